/*
 * Checks the three texts of a save slot as plain functions from a value to a string: last save
 * date, play time and progression. The first two run through tables of named cases that include
 * unusable input; such input gives an empty date or a zero play time. No popup is needed.
 */
#include <gtest/gtest.h>

#include "game/ui/SaveSlotTexts.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Of these languages, English, French and Spanish show the play time with letters, German and
// Japanese with a colon.
constexpr int kEnglish = 1, kFrench = 2, kGerman = 4, kSpanish = 5, kJapanese = 8;

// A date is fourteen digits from year to second. Ten digits or a month of 13 give an empty text,
// as does "0". In en-US hour 0 is written as 12 AM and hour 15 as 3 PM.
TEST(SaveSlotTextsTest, LastSaveDateInTheCultureGeneralForm) {
    engine::test::TestWorld w;
    struct Case {
        const char* name;
        const char* date;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {"never saved", "0", "en-US", ""},
        {"en-US afternoon", "20261227150405", "en-US", "12/27/2026 3:04:05 PM"},
        {"en-US midnight hour", "20260102000907", "en-US", "1/2/2026 12:09:07 AM"},
        {"de-DE", "20261227150405", "de-DE", "27.12.2026 15:04:05"},
        {"fr-FR", "20260102080900", "fr-FR", "02/01/2026 08:09:00"},
        {"unknown culture falls back to en-US", "20261227150405", "xx-XX", "12/27/2026 3:04:05 PM"},
        {"not a date", "2026122715", "en-US", ""},
        {"month 13", "20261327150405", "en-US", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveSlotTexts::LastSave(c.date, c.culture), c.expected);
    }
    // The fallback to en-US is reported in the log, which is why the test holds a world.
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Warning, "no culture \"xx-XX\""));
}

// Seconds are dropped, not rounded: 3725.9 s is one hour and 125 s, so 1H 02M. 363540 s gives 100
// hours and 59 minutes.
TEST(SaveSlotTextsTest, PlayTimeShowsWholeHoursAndMinutes) {
    struct Case {
        const char* name;
        float lifeTime;
        int language;
        const char* expected;
    };
    const Case cases[] = {
        {"3725 s in English", 3725.9f, kEnglish, "1H 02M"},
        {"3725 s in German", 3725.0f, kGerman, "1:02"},
        {"French and Spanish use letters", 59.0f, kFrench, "0H 00M"},
        {"Spanish", 7260.0f, kSpanish, "2H 01M"},
        {"Japanese uses a colon", 600.0f, kJapanese, "0:10"},
        // More than a day: the hours go on counting instead of starting again at 0.
        {"a day and an hour", 90000.0f, kEnglish, "25H 00M"},
        {"a hundred hours", 360000.0f + 59 * 60, kGerman, "100:59"},
        {"negative time", -5.0f, kEnglish, "0H 00M"},
        {"not a number", std::nanf(""), kEnglish, "0H 00M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveSlotTexts::PlayTime(c.lifeTime, c.language), c.expected);
    }
}

TEST(SaveSlotTextsTest, ProgressionIsRoundedToAWholePercent) {
    // Rounds to the nearest whole number, so 99.6 already shows as 100%.
    EXPECT_EQ(SaveSlotTexts::Progression(42.4f), "42%");
    EXPECT_EQ(SaveSlotTexts::Progression(99.6f), "100%");
    EXPECT_EQ(SaveSlotTexts::Progression(0), "0%");
}

}  // namespace
}  // namespace morvex
