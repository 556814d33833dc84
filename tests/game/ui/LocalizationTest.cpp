/*
 * Checks how a key becomes shown text: the finder supplies a table, Entity() initialises it and
 * picks the starting language, and a lookup reads the cell for the current language.
 * ChangeLanguage stores the choice and refreshes the registered localisers, which copy text, font
 * and wrap width to their meshes. The serialisation tests cover keys saved both as number and as
 * name, and the JSON test covers which tables are refused. The current table and the hooks are
 * static, so cases that need a new table reset the statics before setting hooks and finder again.
 */
#include "game/ui/LocalizationData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/Text2DLocalizer.h"
#include "game/ui/TranslatedText.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using K = LocalizedTextKey;
using L = AvailableLanguage;

// The settings entry that holds the chosen language by its name, such as "French", not by its
// number.
constexpr const char* kStoreKey = LocalizationData::CURRENT_LANGUAGE_SAVE_KEY;

// A table made in the test, handed to Entity() through the finder.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
    }

    // Each row is the key's name, then English, then French, in the order of the language numbers.
    // The table is not initialised here; that happens when Entity() takes it from the finder.
    std::shared_ptr<LocalizationData> Table(std::vector<std::vector<std::string>> rows, std::vector<FontData> fonts = {}) {
        auto t = std::make_shared<LocalizationData>();
        t->name = "TestTable";
        for (auto& r : rows) t->ExcelDataList.push_back({r});
        t->FontDataList = std::move(fonts);
        return t;
    }
    LocalizationData* Use(std::shared_ptr<LocalizationData> table) {
        // The lambda holds the shared pointer by value, so the table lives on after the caller's
        // temporary is gone and the raw pointer returned below stays usable.
        LocalizationData::SetFinder([table] { return std::vector<std::shared_ptr<LocalizationData>>{table}; });
        return LocalizationData::Entity();
    }
    // The defaults describe a plain left-to-right font with factor 1, so a test names only what it
    // changes.
    static FontData Font(L language, bool rightToLeft = false, float factor = 1, std::string font2D = "DejaVuSans.ttf") {
        FontData f(language, font2D, true);
        f.rightToLeft = rightToLeft;
        f.withFactor = factor;
        return f;
    }

    // As a member it is constructed before SetUp runs, so the language hook is set in a world that
    // already exists.
    engine::test::TestWorld w;
};

// A language's number is its cell index. French reads cell 2; in the row that ends at "Options"
// that cell is absent, so the last one, cell 1, answers. In a row with just a name, the last cell
// is the name itself.
TEST_F(LocalizationTest, TextFallbacks) {
    LocalizationData* table = Use(Table({
        {"Modes_Main_Title", "Main", "Principal"},
        {"Menus_Options_Label", "Options"},
        {"Menus_Run_Play"},
        {"Menus_Common_Back", "Back (first row)"},
        {"Menus_Common_Back", "Back (second row)"},
        {"Menus_Common_Ok", "OK", ""},
    }));
    // The errorLine flag says whether the lookup must log its one error; every other fallback has
    // to stay silent.
    struct Case {
        const char* name;
        L language;
        K key;
        const char* text;
        bool errorLine;
    } cases[] = {
        {"the language's cell", L::French, K::Modes_Main_Title, "Principal", false},
        {"English cell", L::English, K::Modes_Main_Title, "Main", false},
        {"short row gives its last cell", L::Dutch, K::Modes_Main_Title, "Principal", false},
        {"English-only row read in French", L::French, K::Menus_Options_Label, "Options", false},
        {"key-only row gives the key's name", L::French, K::Menus_Run_Play, "Menus_Run_Play", false},
        {"first of two rows wins", L::French, K::Menus_Common_Back, "Back (first row)", false},
        {"an empty cell is an empty text", L::French, K::Menus_Common_Ok, "", false},
        {"no row: (Null) and an error", L::French, K::Menus_Common_Skip, "(Null)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below belongs to this lookup alone.
        w.log.Clear();
        table->ChangeLanguage(c.language);
        EXPECT_EQ(table->GetLocalizedText(c.key), c.text);
        EXPECT_EQ(w.log.Count("No data found.(Key : Menus_Common_Skip, DataName : TestTable)"), c.errorLine ? 1 : 0);
    }
    EXPECT_EQ(table->GetAllText(K::Menus_Common_Skip).size(), 0u);
    // Comparing addresses shows that a missing row gives a reference to the shared static list,
    // not to a temporary that would dangle.
    EXPECT_EQ(&table->GetAllText(K::Menus_Common_Skip), &LocalizationData::emptyList);
    EXPECT_EQ(table->GetAllText(K::Modes_Main_Title).size(), 3u);
    EXPECT_EQ(table->GetExcelData("Menus_Common_Back")->DataList[1], "Back (first row)");
}

// A stored name is matched exactly, and once something is stored the system's language is no
// longer asked: "dutch" gives English, even though the system says French.
TEST_F(LocalizationTest, StartingLanguage) {
    struct Case {
        const char* name;
        const char* stored;  // null: nothing stored
        const char* system;
        L expected;
    } cases[] = {
        {"nothing stored: the system's language", nullptr, "French", L::French},
        {"stored name wins", "Dutch", "French", L::Dutch},
        {"stored in lower case: English", "dutch", "French", L::English},
        {"stored nonsense: English", "Klingon", "French", L::English},
        {"system language outside the game's", nullptr, "Chinese", L::English},
        {"stored Arabic", "Arabic", "English", L::Arabic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the hook, the stored name and the finder are set, because it may
        // clear what was set earlier.
        engine::test::ResetAllStatics();
        std::string system = c.system;
        LocalizationData::systemLanguageName = [system] { return system; };
        // Stored before Use(), since the table picks its starting language while Entity()
        // initialises it.
        if (c.stored) engine::SettingsStore::SetString(kStoreKey, c.stored);
        LocalizationData* table = Use(Table({{"Modes_Main_Title", "Main"}}));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->CurrentLanguage(), c.expected);
    }
}

// Counts refreshes; the component's own UpdateUI is what the table calls.
class CountingLocalizer : public UILocalizer {
public:
    int updates = 0;
    void UpdateUI() override { ++updates; }
};

TEST_F(LocalizationTest, ChangeLanguageStoresAndRefreshesEveryLocaliser) {
    LocalizationData* table = Use(Table({{"Modes_Main_Title", "Main", "Principal"}}));
    // The object is active, so adding the component wakes it at once and the count starts at 1.
    engine::Object* a = w.world.CreateObject("a");
    auto* first = a->AddComponent<CountingLocalizer>();
    EXPECT_EQ(first->updates, 1) << "a localiser refreshes when it wakes";
    engine::Object* hidden = w.world.CreateObject("hidden");
    auto* second = hidden->AddComponent<CountingLocalizer>();
    hidden->SetActive(false);  // still registered: registration follows waking

    table->ChangeLanguage(L::French);
    EXPECT_EQ(engine::SettingsStore::GetString(kStoreKey), "French");
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(second->updates, 2);

    // Overwriting the stored name makes the second write visible; otherwise a skipped one would
    // look the same.
    engine::SettingsStore::SetString(kStoreKey, "changed behind its back");
    table->ChangeLanguage(L::French);
    EXPECT_EQ(engine::SettingsStore::GetString(kStoreKey), "French") << "the same language is stored again";
    EXPECT_EQ(first->updates, 3) << "and refreshed again";

    // The component behind first dies with its object, so from here only second may be read. Its
    // count runs 1 on waking, then 2, 3 and 4 for the three language changes.
    w.world.DestroyImmediate(a);
    table->ChangeLanguage(L::English);
    EXPECT_EQ(second->updates, 4);
    EXPECT_EQ(table->CurrentLanguage(), L::English);

    w.log.Clear();
    // Languages start at 1 with English. An unknown number is logged and leaves the current
    // language as it was.
    table->ChangeLanguage(static_cast<L>(0));
    EXPECT_EQ(table->CurrentLanguage(), L::English);
    EXPECT_TRUE(w.log.Contains("no language numbered 0"));
}

// The mesh's width is the first seen width times the factor, so 100 with 1.25 gives 125. A missing
// or zero factor takes English's, a negative one counts as 1, and with no fonts at all the result
// is 0.
TEST_F(LocalizationTest, WordWrapFactorCases) {
    struct Case {
        const char* name;
        std::vector<FontData> fonts;
        L language;
        float factor;
        int wrap;  // of a mesh first seen with a width of 100
    } cases[] = {
        {"no entry: English's factor", {Font(L::English, false, 1.5f)}, L::French, 1.5f, 150},
        {"negative factor counts as 1", {Font(L::English, false, 2), Font(L::French, false, -1)}, L::French, 1, 100},
        {"factor 1.25", {Font(L::English), Font(L::French, false, 1.25f)}, L::French, 1.25f, 125},
        {"zero factor: English's", {Font(L::English, false, 1.5f), Font(L::French, false, 0)}, L::French, 1.5f, 150},
        {"no entry anywhere: 0", {}, L::French, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::ResetAllStatics();
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
        LocalizationData* table = Use(Table({{"Modes_Main_Title", "Main"}}, c.fonts));
        table->ChangeLanguage(c.language);
        EXPECT_FLOAT_EQ(table->GetFontWithFactor(), c.factor);

        engine::Object* o = w.world.CreateObject("label");
        // Components added to an inactive object don't wake yet, so the width and Key are in place
        // before the first refresh reads them.
        o->SetActive(false);
        auto* mesh = o->AddComponent<engine::TextMesh>();
        mesh->wordWrapWidth = 100;
        auto* localizer = o->AddComponent<Text2DLocalizer>();
        localizer->Key = K::Modes_Main_Title;
        o->SetActive(true);
        EXPECT_EQ(mesh->wordWrapWidth, c.wrap);
        // The original width is kept apart from the mesh's, so a later language change can scale
        // from 100 again instead of from an already scaled value.
        EXPECT_EQ(localizer->initWordWrap, 100);
        // Removed before the next case resets the statics, so no localiser of this case is left in
        // the world.
        w.world.DestroyImmediate(o);
    }
}

TEST_F(LocalizationTest, Text2DLocalizerSetsTextFontAndDirection) {
    LocalizationData* table = Use(Table({{"Dialogue_Zuvir_GameIntro3", "Only your [beam]", "Seul ton [rayon]"}},
                                        {Font(L::English), Font(L::French, false, 1, "DejaVuSerif.ttf")}));
    engine::Object* o = w.world.CreateObject("label");
    o->SetActive(false);
    auto* mesh = o->AddComponent<engine::TextMesh>();
    auto* localizer = o->AddComponent<Text2DLocalizer>();
    localizer->Key = K::Dialogue_Zuvir_GameIntro3;
    // With emphasis on, the brackets are dropped and the words between them get a colour code: ^C
    // followed by red, green, blue and alpha in hex. The text after them returns to white.
    localizer->emphasis = true;
    localizer->emphasisColor = engine::Color::Red();
    o->SetActive(true);
    EXPECT_EQ(mesh->text, "^CFFFFFFFFOnly your ^CFF0000FFbeam^CFFFFFFFF");
    EXPECT_EQ(mesh->fontName, "DejaVuSans.ttf");
    EXPECT_FALSE(mesh->IsDirty()) << "committed";

    table->ChangeLanguage(L::French);
    EXPECT_EQ(mesh->text, "^CFFFFFFFFSeul ton ^CFF0000FFrayon^CFFFFFFFF");
    EXPECT_EQ(mesh->fontName, "DejaVuSerif.ttf");

    // Switching autoText off leaves the text to other code; the localiser still gets the language
    // change but must not overwrite it.
    localizer->autoText = false;
    mesh->text = "kept";
    table->ChangeLanguage(L::English);
    EXPECT_EQ(mesh->text, "kept");
}

// A key is saved as number and name because numbers shift when keys are inserted. A name that is
// found decides; otherwise the number stays and the name is rewritten from it. Number 50 with the
// name of key 51 therefore becomes 51, while number 50 with an unknown name stays 50.
TEST_F(LocalizationTest, TranslatedTextRepairsItsKeyFromTheName) {
    struct Case {
        const char* name;
        int storedNumber;
        const char* storedName;
        K key;
        const char* keyName;
    } cases[] = {
        {"renumbered: the name wins", 50, "Menus_Options_Label", K::Menus_Options_Label, "Menus_Options_Label"},
        {"unknown name: the number wins", 50, "Menus_Gone", static_cast<K>(50), "Menus_Options_60FPS"},
        {"empty name: the number wins", 1, "", K::Modes_Main_Title, "Modes_Main_Title"},
        {"a number without a name keeps its digits", 99999, "", static_cast<K>(99999), "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslatedText t;
        t.key = static_cast<K>(c.storedNumber);
        t.keyName = c.storedName;
        t.OnAfterDeserialize();
        EXPECT_EQ(t.key, c.key);
        EXPECT_EQ(t.keyName, c.keyName);
    }
    // Pins the number the first case relies on: if the keys are renumbered, the 50s in the table
    // above need another look.
    EXPECT_EQ(static_cast<int>(K::Menus_Options_Label), 51);
    TranslatedText saved(K::Gauges_Mana);
    // An empty name shows that saving fills it in from the key.
    saved.keyName.clear();
    saved.OnBeforeSerialize();
    EXPECT_EQ(saved.keyName, "Gauges_Mana");

    // ToString() has no table of its own; it asks the current one, so a table and a language must
    // be in place first.
    Use(Table({{"Gauges_Mana", "Mana", "Mana FR"}}))->ChangeLanguage(L::French);
    EXPECT_EQ(saved.ToString(), "Mana FR");
    EXPECT_FALSE(saved.IsEmpty());
    EXPECT_TRUE(TranslatedText().IsEmpty());
}

// The localiser is never attached to an object and so never wakes; the serialisation hooks are
// called by hand. The key exists three times, as the number Key, the name key and the translation,
// and the hooks bring them together again.
TEST_F(LocalizationTest, Text2DLocalizerKeyRepair) {
    Text2DLocalizer l;
    l.Key = K::Gauges_Mana;
    l.OnBeforeSerialize();
    EXPECT_EQ(l.translation.key, K::Gauges_Mana) << "a missing translation is made from Key";
    EXPECT_EQ(l.key, "Gauges_Mana");

    l.Key = static_cast<K>(3);  // renumbered
    l.OnAfterDeserialize();
    EXPECT_EQ(l.Key, K::Gauges_Mana);

    l.key = "Gone_Key";
    l.OnAfterDeserialize();
    EXPECT_EQ(l.translation.key, K::Gauges_Mana) << "no such name: the translation takes Key";
}

// An empty result is not remembered, so each call asks the finder again and logs again. That lets
// a table that turns up later still be found.
TEST_F(LocalizationTest, EntityLooksAgainWhenNoneAndKeepsTheFirstOfSeveral) {
    int looks = 0;
    LocalizationData::SetFinder([&looks] {
        ++looks;
        return std::vector<std::shared_ptr<LocalizationData>>{};
    });
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_EQ(LocalizationData::Entity(), nullptr);
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(w.log.Count("LocalizationData is null!"), 2);

    auto a = Table({{"Gauges_Mana", "A"}});
    auto b = Table({{"Gauges_Mana", "B"}});
    LocalizationData::SetFinder([a, b] { return std::vector<std::shared_ptr<LocalizationData>>{a, b}; });
    EXPECT_EQ(LocalizationData::Entity(), a.get());
    // The three bytes are the full-width exclamation mark U+FF01, which is part of the logged
    // text.
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "LocalizationData is duplicate\xEF\xBC\x81"));
    EXPECT_TRUE(a->IsInitialized());
    // The surplus table is left untouched; only the first is initialised.
    EXPECT_FALSE(b->IsInitialized());
    EXPECT_EQ(LocalizationData::Entity(), a.get());
}

TEST_F(LocalizationTest, OnUpdateLocalizerIsNeverEmptyAndRemoveDiacritics) {
    LocalizationData table;
    EXPECT_TRUE(table.OnUpdateLocalizer.HasListeners());
    table.UpdateLocalizer();  // only the empty handler: nothing happens
    // The literal is split before the last e because a hex escape takes in every hex digit that
    // follows, and e is one.
    EXPECT_EQ(Text2DLocalizer::RemoveDiacritics("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"), "Creme brulee");
}

// One wrong value refuses the whole table, while a null fonts document and empty rows are
// accepted.
TEST_F(LocalizationTest, JsonShapesAreChecked) {
    struct Case {
        const char* name;
        const char* table;
        const char* fonts;
        bool ok;
    } cases[] = {
        {"table and fonts", R"({"name":"T","rows":[["Gauges_Mana","Mana"]]})",
         R"({"fonts":[{"Language":"Arabic","Font2D":"a.ttf","rightToLeft":true,"withFactor":1.1}]})", true},
        {"no rows", R"({"name":"T"})", "null", false},
        {"a cell that is no text", R"({"rows":[["Gauges_Mana",3]]})", "null", false},
        {"a font of no language", R"({"rows":[]})", R"({"fonts":[{"Language":"Elvish"}]})", false},
        {"rows without cells are skipped", R"({"rows":[[],["Gauges_Mana","Mana"]]})", "null", true},
        // A font value of the wrong kind threw out of the reader.
        {"a font that is no text", R"({"rows":[]})", R"({"fonts":[{"Language":"Arabic","Font":1}]})", false},
        {"a 2D font that is no text", R"({"rows":[]})", R"({"fonts":[{"Language":"Arabic","Font2D":[]}]})", false},
        {"a direction that is no flag", R"({"rows":[]})", R"({"fonts":[{"Language":"Arabic","rightToLeft":"yes"}]})", false},
        {"a factor that is no number", R"({"rows":[]})", R"({"fonts":[{"Language":"Arabic","withFactor":"big"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // Both documents are valid JSON, so a null result comes from the shape checks, and why
        // carries the reason into the failure message.
        auto data = LocalizationData::FromJson(nlohmann::json::parse(c.table), nlohmann::json::parse(c.fonts), &why);
        EXPECT_EQ(data != nullptr, c.ok) << why;
        // Only the first case both loads and has a font, so the Arabic values are those of its
        // entry.
        if (data && !data->FontDataList.empty()) {
            EXPECT_TRUE(data->IsRightToLeft(L::Arabic));
            EXPECT_FLOAT_EQ(data->GetFontWithFactor(L::Arabic), 1.1f);
        }
    }
}

}  // namespace
}  // namespace morvex


namespace morvex {
namespace {

// Types and fields are looked up by string, so the registered names must stay in step with what
// content files write.
TEST(LocalizationTypesTest, ContentNamesTheLocalisers) {
    const engine::TypeInfo* type = engine::Types::Find("Text2DLocalizer");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA(*engine::Types::Find("UILocalizer")));
    EXPECT_NE(engine::FindField(*type, "Key"), nullptr);
    EXPECT_NE(engine::FindField(*type, "translation"), nullptr);
}

}  // namespace
}  // namespace morvex
