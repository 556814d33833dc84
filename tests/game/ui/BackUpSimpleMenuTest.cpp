/*
 * Drives the backups page over copies written straight into the settings store, without making
 * real backups. The fixture supplies a small two-language text table, a page with five buttons and
 * a parent page; each test then stores its copies and calls Display, which reads the list and
 * fills the buttons. Copies and language must therefore be in place before Display. The last test
 * checks the static formatting helpers by themselves, without showing the page.
 */
#include <gtest/gtest.h>

#include "engine/platform/GameServices.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/BackupManager.h"
#include "game/core/Preferences.h"
#include "game/ui/BackUpSimpleMenu.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/game/core/SaveSystemFixture.h"

using engine::SettingsStore;
using morvex::BackUpSimpleMenu;
using morvex::BackupManager;

namespace {

class BackUpSimpleMenuTest : public save_test::SaveGameTest {
protected:
    void SetUp() override {
        // Each row is a key followed by its English and French texts. The French ones have a space
        // before the colon, so a label shows which language it was built in.
        nlohmann::json table = {{"rows",
                                 {{"Menus_Backups_Date", "Date:", "Date :"},
                                  {"Menus_Backups_GameTime", "Time:", "Temps :"},
                                  {"Menus_Backups_Progression", "Done:", "Fait :"}}}};
        nlohmann::json fonts = {{"fonts", {{{"Language", "English"}, {"Font2D", "Latin2D"}}, {{"Language", "French"}}}}};
        // The finder captures the tables by value because it can be called after SetUp has
        // returned and its locals are gone.
        morvex::LocalizationData::SetFinder([table, fonts] {
            return std::vector{morvex::LocalizationData::FromJson(table, fonts, nullptr)};
        });
        SettingsStore::SetString(morvex::LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");

        engine::Object* pageObject = w->world.CreateObject("Backups page");
        page = pageObject->AddComponent<BackUpSimpleMenu>();
        page->backupDate = morvex::TranslatedText(morvex::LocalizedTextKey::Menus_Backups_Date);
        page->backupGameTime = morvex::TranslatedText(morvex::LocalizedTextKey::Menus_Backups_GameTime);
        page->backupProgression = morvex::TranslatedText(morvex::LocalizedTextKey::Menus_Backups_Progression);
        // Five buttons set the limit on how many copies can be shown at once.
        for (int i = 0; i < 5; ++i) {
            engine::Object* b = w->world.CreateChild(*pageObject, "Backup " + std::to_string(i));
            auto* button = b->AddComponent<morvex::MenuSimpleButton>();
            button->menu = page;
            w->world.CreateChild(*b, "Label")->AddComponent<engine::TextMesh>();
            page->backupsButton.push_back(button);
        }
        auto* parentPage = w->world.CreateObject("Options")->AddComponent<morvex::SimpleMenu>();
        // Starts as true so that a test can see Display turn the parent's swipe off.
        parentPage->navigationSwipe = true;
        page->parent = parentPage;
    }
    // A stored copy of a record played for `lifeTime` seconds.
    static void StoreCopy(const std::string& key, float lifeTime) {
        morvex::ProfileData d;
        d.lifeTime = lifeTime;
        engine::SaveFile f;
        f.SaveRecord("Data", d.ToJson());
        // The record is binary and the settings hold strings, hence the encoding.
        SettingsStore::SetString(key, engine::Base64::Encode(f.RawBytes()));
        // The list joins the keys with "/", the newest addition last. The first key goes in
        // without a separator, which would otherwise leave an empty entry at the front.
        std::string list = SettingsStore::GetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY);
        SettingsStore::SetString(BackupManager::EDITOR_BACKUPKEY_LIST_KEY, list.empty() ? key : list + "/" + key);
    }
    std::string Label(int i) {
        return page->backupsButton[static_cast<size_t>(i)]->GetComponentInChildren<engine::TextMesh>(true)->text;
    }

    BackUpSimpleMenu* page = nullptr;
};

}  // namespace

TEST_F(BackUpSimpleMenuTest, ShowsOneButtonPerCopyNewestFirst) {
    // Stored oldest first, so the expected labels prove that the page reverses the order. The date
    // comes from the key: 20261203 reads as 12/3/2026.
    StoreCopy("|20261203|111111", 3725);
    // 90300 seconds, chosen to pass a full day: hours run on to 25 instead of wrapping at 24.
    StoreCopy("|20261205|222222", 25 * 3600 + 5 * 60);
    page->Display();
    EXPECT_TRUE(page->IsDisplayed());
    EXPECT_FALSE(page->parent->navigationSwipe);
    ASSERT_EQ(page->displayBackupButton.size(), 2u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page->backupsButton[static_cast<size_t>(i)]->IsShown(), i < 2) << i;
    EXPECT_EQ(Label(0), "Date: 12/5/2026 - Done: 00% - Time: 25H 05M");
    EXPECT_EQ(Label(1), "Date: 12/3/2026 - Done: 00% - Time: 1H 02M");
    EXPECT_EQ(page->backupsButton[0]->GetComponentInChildren<engine::TextMesh>(true)->fontName, "Latin2D");
}

TEST_F(BackUpSimpleMenuTest, TextsFollowTheLanguage) {
    StoreCopy("|20261203|111111", 60);
    // Changed before Display, because the labels are composed there. The date's form follows the
    // language too, with day before month and leading zeros.
    morvex::LocalizationData::Entity()->ChangeLanguage(morvex::AvailableLanguage::French);
    page->Display();
    EXPECT_EQ(Label(0), "Date : 03/12/2026 - Fait : 00% - Temps : 0H 01M");
}

TEST_F(BackUpSimpleMenuTest, MoreCopiesThanButtonsShowAsManyAsFit) {
    // Makes seven keys, from "|20261201|123451" to "|20261207|123457", two more than there are
    // buttons. The newest must take the first button, so the surplus is dropped from the old end.
    for (int day = 1; day <= 7; ++day) StoreCopy("|2026120" + std::to_string(day) + "|12345" + std::to_string(day), 1);
    page->Display();
    EXPECT_EQ(page->displayBackupButton.size(), 5u);
    EXPECT_NE(Label(0).find("12/7/2026"), std::string::npos);
}

TEST_F(BackUpSimpleMenuTest, PressingAButtonAsksToRestoreItsCopy) {
    StoreCopy("|20261203|111111", 1);
    StoreCopy("|20261205|222222", 2);
    page->Display();
    page->backupsButton[1]->Press();
    // loadIndex counts as the page shows the copies, newest first, so 1 is the older copy although
    // it was stored first.
    EXPECT_EQ(BackupManager::Instance()->loadIndex, 1);
    page->backupsButton[0]->Press();
    EXPECT_EQ(BackupManager::Instance()->loadIndex, 0);
}

TEST_F(BackUpSimpleMenuTest, PlayTimeProgressionAndDateForms) {
    struct Time {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59 is still 00 minutes; 3725 is 3600 + 2 * 60 + 5. Negative
    // times count as zero.
    constexpr Time kTimes[] = {{0, "0H 00M"}, {59, "0H 00M"}, {3725, "1H 02M"}, {90300, "25H 05M"}, {-5, "0H 00M"}};
    for (const Time& t : kTimes) EXPECT_EQ(BackUpSimpleMenu::PlayTime(t.seconds), t.text) << t.seconds;
    struct Percent {
        float value;
        const char* text;
    };
    // Rounded to a whole number and padded to at least two digits: 5.4 gives "05" and 37.5 gives
    // "38".
    constexpr Percent kPercents[] = {{0, "00"}, {5.4f, "05"}, {37.5f, "38"}, {100, "100"}};
    for (const Percent& p : kPercents) EXPECT_EQ(BackUpSimpleMenu::Progression(p.value), p.text) << p.value;
    struct Date {
        const char* culture;
        const char* text;
    };
    // Cultures differ in order, separator, padding and length of the year. The last one has no
    // form of its own, so it gets the en-US form along with the warning checked below.
    constexpr Date kDates[] = {{"en-US", "12/3/2026"}, {"fr-FR", "03/12/2026"}, {"ar-SA", "03/12/26"},
                               {"ja-JP", "2026/12/03"}, {"nl-NL", "3-12-2026"},  {"zh-HK", "12/3/2026"}};
    for (const Date& d : kDates) EXPECT_EQ(BackUpSimpleMenu::ShortDate(20261203, d.culture), d.text) << d.culture;
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "no culture zh-HK"));
}
