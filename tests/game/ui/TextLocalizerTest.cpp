// TextLocalizer: an interface-layer text (a text mesh) in the current
// language, with the interface font of the language, English's, or the mesh's
// default; an object without a text is logged once and left alone.

#include "game/ui/TextLocalizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "game/ui/LocalizationData.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using K = LocalizedTextKey;
using L = AvailableLanguage;

class TextLocalizerTest : public ::testing::Test {
protected:
    // Fixes the system language before a test makes its table, so the starting language does not
    // depend on the machine.
    void SetUp() override { LocalizationData::systemLanguageName = [] { return std::string("English"); }; }

    // Makes a table with a single row, key, English and French, and installs a finder that returns
    // it. The finder holds the shared pointer, which keeps the table alive, and it must be set
    // before Entity is called.
    LocalizationData* Use(std::vector<FontData> fonts) {
        auto t = std::make_shared<LocalizationData>();
        t->name = "TestTable";
        t->ExcelDataList = {{{"Menus_Options_Label", "Options", "R\xC3\xA9glages"}}};
        t->FontDataList = std::move(fonts);
        LocalizationData::SetFinder([t] { return std::vector<std::shared_ptr<LocalizationData>>{t}; });
        return LocalizationData::Entity();
    }

    // An interface text with the key, woken with its localiser.
    engine::TextMesh* Label(K key, const std::string& fontBefore = "DejaVuSansMono.ttf") {
        engine::Object* o = w.world.CreateObject("label");
        // Inactive until the key is set, so the localiser wakes with the right key and the mesh
        // has its text on return.
        o->SetActive(false);
        auto* mesh = o->AddComponent<engine::TextMesh>();
        // The default here is a font that no table in these tests names, so a localiser that left
        // the font alone would be noticed.
        mesh->fontName = fontBefore;
        o->AddComponent<TextLocalizer>()->Key = key;
        o->SetActive(true);
        return mesh;
    }

    engine::test::TestWorld w;
};

TEST_F(TextLocalizerTest, ALanguageChangeRefreshesTextAndInterfaceFont) {
    LocalizationData* table = Use({FontData(L::English, "DejaVuSans.ttf"), FontData(L::French, "DejaVuSerif.ttf")});
    engine::TextMesh* mesh = Label(K::Menus_Options_Label);
    EXPECT_EQ(mesh->text, "Options");
    EXPECT_EQ(mesh->fontName, "DejaVuSans.ttf");
    // No frame has run in between, so the localiser itself has to commit the new text and font.
    EXPECT_FALSE(mesh->IsDirty()) << "committed";

    table->ChangeLanguage(L::French);
    EXPECT_EQ(mesh->text, "R\xC3\xA9glages");
    EXPECT_EQ(mesh->fontName, "DejaVuSerif.ttf");
    EXPECT_FALSE(mesh->IsDirty());
}

TEST_F(TextLocalizerTest, AKeyWithoutARowShowsNullWithTheErrorLine) {
    Use({FontData(L::English, "DejaVuSans.ttf")});
    // The table's only row is for another key. The missing one gives a visible "(Null)" and a log
    // line naming both key and table.
    engine::TextMesh* mesh = Label(K::Menus_Run_Play);
    EXPECT_EQ(mesh->text, "(Null)");
    EXPECT_TRUE(w.log.Contains("No data found.(Key : Menus_Run_Play, DataName : TestTable)"));
}

TEST_F(TextLocalizerTest, AMissingFontFallsBackToEnglishThenToTheMeshDefault) {
    // The third argument of FontData marks a 2D font, which does not count for an interface text:
    // a French entry with it is passed over, and an English one with it leaves only the mesh's
    // default.
    struct Case {
        const char* name;
        std::vector<FontData> fonts;
        std::string font;
    } cases[] = {
        {"French has no entry: English's font", {FontData(L::English, "DejaVuSerif.ttf")}, "DejaVuSerif.ttf"},
        {"French has only a 2D font: English's", {FontData(L::English, "DejaVuSerif.ttf"), FontData(L::French, "DejaVuSans.ttf", true)},
         "DejaVuSerif.ttf"},
        {"none anywhere: set to none, the mesh's default", {FontData(L::English, "DejaVuSerif.ttf", true)},
         engine::TextMesh::kDefaultFontName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come first in each case: it clears the static state, including the system
        // language from SetUp, which is then set to French before the new table is used.
        engine::test::ResetAllStatics();
        LocalizationData::systemLanguageName = [] { return std::string("French"); };
        Use(c.fonts);
        engine::TextMesh* mesh = Label(K::Menus_Options_Label, "DejaVuSansMono.ttf");
        EXPECT_EQ(mesh->fontName, c.font) << "the font before is never kept";
        // Only the font's name is set, not a font object; the mesh finds the font to draw with
        // from that name.
        EXPECT_EQ(mesh->font, nullptr);
        ASSERT_NE(mesh->ResolvedFont(), nullptr) << "the mesh draws with it";
        EXPECT_EQ(mesh->text, "R\xC3\xA9glages");
    }
}

TEST_F(TextLocalizerTest, AnObjectWithoutATextLogsOnceAndDoesNothing) {
    LocalizationData* table = Use({FontData(L::English, "DejaVuSans.ttf")});
    engine::Object* o = w.world.CreateObject("bare");
    auto* localizer = o->AddComponent<TextLocalizer>();
    localizer->Key = K::Menus_Options_Label;
    // With the change back to English and the direct call, the localiser is asked to refresh three
    // times after it was added, yet one log line is allowed.
    table->ChangeLanguage(L::French);
    table->ChangeLanguage(L::English);
    localizer->UpdateUI();
    EXPECT_EQ(w.log.Count("TextLocalizer has no text to localise"), 1);
}

}  // namespace
}  // namespace morvex
