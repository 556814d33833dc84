// The shipped table in content/localisation: a row for every key, English
// everywhere, the right-to-left Arabic entry.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Utf8.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/SaveSlotButton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Runs each test against the shipped table inside a fresh test world, whose log records the errors
// a lookup raises.
class ContentTableTest : public ::testing::Test {
protected:
    // With no language stored, the table starts in the system's one, so a fixed answer keeps the
    // English expectations independent of the machine.
    void SetUp() override { LocalizationData::systemLanguageName = [] { return std::string("English"); }; }
    engine::test::TestWorld w;
};

TEST_F(ContentTableTest, EveryKeyHasARowWithEnglish) {
    LocalizationData* table = LocalizationData::Entity();
    ASSERT_NE(table, nullptr) << "content/localisation/table.json loads";
    EXPECT_EQ(table->ExcelDataList.size(), static_cast<size_t>(kLocalizedTextKeyCount));
    std::set<std::string> names;
    for (const ExcelData& row : table->ExcelDataList) {
        ASSERT_FALSE(row.DataList.empty());
        // The first row with a name answers the lookups, so a second one would be unreachable;
        // insert reports the repeat through its second member.
        EXPECT_TRUE(names.insert(row.DataList[0]).second) << "one row per key: " << row.DataList[0];
    }
    // Number 0 counts towards the row total above but is not looked up; the first key read is
    // number 1.
    for (int i = 1; i < kLocalizedTextKeyCount; ++i) {
        const auto key = static_cast<LocalizedTextKey>(i);
        SCOPED_TRACE(std::string(LocalizedTextKeyName(key)));
        const auto& cells = table->GetAllText(key);
        // Cell 0 holds the key's name and cell 1 the English text, so the check guards the read of
        // cells[1].
        ASSERT_GE(cells.size(), 2u);
        EXPECT_FALSE(cells[1].empty());
        EXPECT_NE(table->GetLocalizedText(key), "(Null)");
    }
    EXPECT_FALSE(w.log.Contains("No data found"));
}

TEST_F(ContentTableTest, FrenchAndArabicRowsAndFonts) {
    LocalizationData* table = LocalizationData::Entity();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetLocalizedFont2D(), "DejaVuSans.ttf");
    EXPECT_TRUE(table->IsRightToLeft(AvailableLanguage::Arabic));
    EXPECT_FALSE(table->IsRightToLeft(AvailableLanguage::French));
    EXPECT_FLOAT_EQ(table->GetFontWithFactor(AvailableLanguage::Arabic), 1.1f);

    table->ChangeLanguage(AvailableLanguage::French);
    EXPECT_EQ(table->GetLocalizedText(LocalizedTextKey::Menus_Common_Back), "Retour");
    EXPECT_EQ(table->GetLocalizedText(LocalizedTextKey::Phases_DefaultWave), "Vague {0}");
    // The row ends at its English cell, and a language past the end of a row gets the last cell.
    EXPECT_EQ(table->GetLocalizedText(LocalizedTextKey::Modes_Main_Title), "Adventure") << "English-only rows";

    table->ChangeLanguage(AvailableLanguage::Italian);
    EXPECT_EQ(table->GetLocalizedText(LocalizedTextKey::Menus_Common_Back), "Back") << "columns 3-11 copy English";

    table->ChangeLanguage(AvailableLanguage::Arabic);
    const std::u32string wave = engine::Utf8::Decode(table->GetLocalizedText(LocalizedTextKey::Phases_DefaultWave));
    // The lookup returns Arabic already in display order, so a font drawn left to right shows the
    // placeholder first.
    EXPECT_EQ(wave.substr(0, 4), U"{0} ") << "the placeholder, shown on the left";
    for (char32_t c : wave) EXPECT_FALSE(c >= 0x064B && c <= 0x0652) << "no vowel marks";
    const auto& raw = table->GetAllText(LocalizedTextKey::Phases_DefaultWave);
    // One key name plus twelve languages; Arabic is number 12 and so the last cell.
    ASSERT_EQ(raw.size(), 13u);
    // These two bytes are U+064E, inside the range rejected above: the marks go when the text is
    // read, not from the table.
    EXPECT_NE(raw[12].find("\xD9\x8E"), std::string::npos) << "the stored text has its fatha";
}

TEST_F(ContentTableTest, ShippedTextsAuthoredByKeyNameReadTheirKeys) {
    engine::Object* popup = engine::Resources::LoadTemplate("ui/popups/SaveSelection");
    ASSERT_NE(popup, nullptr);
    // A localiser that names its key: the title reads its row once woken.
    engine::Object* title = engine::Instantiate(*popup->Find("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::TextMesh>()->text, "Choose a save");
    // Texts held by a component, authored by name alone.
    auto* slot = popup->Find("Slot")->GetComponent<SaveSlotButton>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->SaveSlotText.key, LocalizedTextKey::Popup_SaveSelection_Slot_Titlte);
    EXPECT_EQ(slot->SaveSlotText.ToString(), "Save {0}");
    EXPECT_EQ(slot->PlayTimeText.key, LocalizedTextKey::Popup_SaveSelection_Slot_PlayTime);
}

}  // namespace
}  // namespace morvex
