/*
 * Checks the culture table, its lookups by language number and by name, and the choice of the
 * current culture. The table tests only read; the last test changes the current culture, which is
 * static state, so the fixture resets the statics around each test.
 */
#include "engine/text/Cultures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

class CulturesTest : public ::testing::Test {
protected:
    // Reset on both sides, so a test neither inherits a culture chosen earlier nor leaves its own
    // behind.
    void SetUp() override { Statics::ResetAll(); }
    void TearDown() override { Statics::ResetAll(); }
};

TEST_F(CulturesTest, TableCoversEveryLanguageOnce) {
    // 14 entries, together with 14 numbers that each find a differently named one, leave no room
    // for a gap or a spare entry.
    ASSERT_EQ(Cultures::All().size(), 14u);
    std::set<std::string_view> names;
    for (int language = 1; language <= 14; ++language) {
        SCOPED_TRACE(language);
        const CultureInfo* c = Cultures::FindByLanguage(language);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->language, language);
        EXPECT_FALSE(c->groupSeparator.empty());
        EXPECT_FALSE(c->decimalSeparator.empty());
        EXPECT_NE(c->groupSeparator, c->decimalSeparator);
        EXPECT_FALSE(c->shortDatePattern.empty());
        EXPECT_FALSE(c->timePattern.empty());
        // insert reports false for a name already in the set, so two languages sharing a culture
        // name fail here.
        EXPECT_TRUE(names.insert(c->name).second);
    }
}

// The French group separator is U+202F, a narrow no-break space, and the Russian one is U+00A0, a
// no-break space. Neither equals an ordinary space, though they look alike in output.
TEST_F(CulturesTest, KnownCultures) {
    struct Case {
        int language;
        const char* name;
        const char* group;
        const char* decimal;
        const char* date;
    } cases[] = {
        {1, "en-US", ",", ".", "M/d/yyyy"},
        {2, "fr-FR", "\u202F", ",", "dd/MM/yyyy"},
        {3, "de-DE", ".", ",", "dd.MM.yyyy"},
        {6, "pt-BR", ".", ",", "dd/MM/yyyy"},
        {7, "ru-RU", "\u00A0", ",", "dd.MM.yyyy"},
        {8, "ja-JP", ",", ".", "yyyy/MM/dd"},
        {11, "zh-TW", ",", ".", "yyyy/M/d"},
        {14, "nl-NL", ".", ",", "d-M-yyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CultureInfo* byName = Cultures::FindByName(c.name);
        ASSERT_NE(byName, nullptr);
        // Compares pointers, not contents: both lookups must return the same table entry.
        EXPECT_EQ(byName, Cultures::FindByLanguage(c.language));
        EXPECT_EQ(byName->groupSeparator, c.group);
        EXPECT_EQ(byName->decimalSeparator, c.decimal);
        EXPECT_EQ(byName->shortDatePattern, c.date);
    }
}

TEST_F(CulturesTest, CurrentCultureIsSetByNumberOrName) {
    EXPECT_EQ(Cultures::Current().name, "en-US");
    struct Case {
        const char* name;
        bool byNumber;
        int language;
        const char* cultureName;
        bool accepted;
        const char* expected;
    } cases[] = {
        {"by number", true, 3, "", true, "de-DE"},
        {"by name", false, 0, "ko-KR", true, "ko-KR"},
        {"name in any case", false, 0, "PT-br", true, "pt-BR"},
        {"unknown number keeps the current", true, 15, "", false, "pt-BR"},
        {"zero is no language", true, 0, "", false, "pt-BR"},
        {"unknown name keeps the current", false, 0, "en-GB", false, "pt-BR"},
        {"bare language is not a culture", false, 0, "fr", false, "pt-BR"},
    };
    // The cases share the current culture and depend on their order. The third sets pt-BR through
    // a name in another case, and the refused ones after it must leave that in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        bool accepted = c.byNumber ? Cultures::SetCurrent(c.language) : Cultures::SetCurrent(std::string_view(c.cultureName));
        EXPECT_EQ(accepted, c.accepted);
        // Checked in both directions: a refusal must log a warning and an accepted change must
        // not. The capture is made anew for each case, so earlier warnings do not count.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Cultures"), !c.accepted);
        EXPECT_EQ(Cultures::Current().name, c.expected);
    }
    Statics::ResetAll();
    EXPECT_EQ(Cultures::Current().name, "en-US");
}

}  // namespace
}  // namespace engine
