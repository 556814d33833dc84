/*
 * Drives the key remapping page from scripted key events through to the stored bindings. Pressing
 * a line's button makes its ActionMapper the static focus and locks the other menu buttons; the
 * next key is then either refused or bound to the line's button action and to one side of its
 * axis. A change raises the static changedLayout, and closing the page or quitting saves the maps
 * through the remap store. RemapPage builds all of this around a data directory, and CountingStore
 * counts the saves. Building a second RemapPage on the same directory plays a restart of the game.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputContent.h"
#include "engine/input/RawInput.h"
#include "engine/input/RemapStore.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SettingsKeyValueStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameParameters.h"
#include "game/input/ActionMapper.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using engine::input::ControllerType;
using engine::input::InputEvent;
using engine::input::KeyCode;
using engine::input::Pole;

// The settings-backed store, counting the saves asked of it.
struct CountingStore final : engine::input::KeyValueStore {
    engine::input::SettingsKeyValueStore settings;
    int saves = 0;
    std::optional<std::string> GetString(std::string_view key) const override { return settings.GetString(key); }
    void SetString(std::string_view key, std::string_view value) override { settings.SetString(key, value); }
    // The save is passed on as well as counted, since the restart tests need the data to reach the
    // directory.
    bool Save() override {
        ++saves;
        return settings.Save();
    }
};

// One start of the remapping page on the data directory `data`: the shipped
// maps, the remap store on the settings, and the lines Up and Left.
struct RemapPage {
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. raw uses w and source, input uses w and raw, and remap uses input and store, so
    // each must come after what it refers to.
    engine::test::TestWorld w;
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{w.world, source};
    engine::input::ControllerInput input{
        w.world, raw,
        engine::input::InputContent::LoadFolder(std::filesystem::path(MORVEX_SOURCE_DIR) / "content" / "input").value()};
    CountingStore store;
    engine::input::RemapStore remap{input, store};
    engine::Object* page = nullptr;
    ActionMapper* up = nullptr;
    ActionMapper* left = nullptr;

    // Without lines of its own, the page is left for the shipped template.
    explicit RemapPage(const std::filesystem::path& data, bool withLines = true) {
        // The final 1 overwrites the value left by an earlier page, so each page works on its own
        // test's directory.
        setenv("MORVEX_DATA_DIR", data.c_str(), 1);
        input.SetUserDataStore(&remap);
        w.world.CreateObject("Android")->AddComponent<GameParameters>()->useController = true;
        page = w.world.CreateObject("KeysPage");
        if (withLines) {
            up = Line("UpLine", "Up", "FlyVertical");
            left = Line("LeftLine", "Left", "FlyHorizontal");
        }
        // One frame lets the new lines finish their setup; the tests press them straight after
        // construction.
        Frame();
    }
    // The store goes before the world, whose lines may still ask it to save.
    ~RemapPage() { input.SetUserDataStore(nullptr); }

    // Builds one line as a child of the page. The button action and the axis go to the glyph
    // component, where the mapper reaches them through controllerButton. All references are filled
    // in before the next frame, when the mapper checks them.
    ActionMapper* Line(const char* name, const char* button, const char* axis) {
        engine::Object* line = w.world.CreateObject(name);
        line->SetParent(page);
        auto* menuButton = line->AddComponent<MenuSimpleButton>();
        menuButton->ignoreLocking = true;  // a line still answers while the wait locks the other buttons
        auto* glyph = line->AddComponent<ControllerButton>();
        glyph->actionName = button;
        glyph->secondaryActionName = axis;
        engine::Object* label = w.world.CreateObject("PressAKey");
        label->SetParent(line);
        auto* mapper = line->AddComponent<ActionMapper>();
        mapper->simpleButton = menuButton;
        mapper->controllerButton = glyph;
        mapper->pressAKeyLabel = label;
        return mapper;
    }

    // A frame lasts 0.02 seconds, so 50 frames make one second.
    void Frame(int n = 1) { w.Step(0.02, n); }
    // Sends a whole key stroke, down in one frame and up in the next, so the key is no longer held
    // when the caller goes on.
    void Release(KeyCode k) {
        source.Push(InputEvent::KeyDown(k));
        Frame();
        source.Push(InputEvent::KeyUp(k));
        Frame();
    }
    void PressLine(ActionMapper* line) { line->simpleButton->Press(); }
    engine::input::ControllerMap& Map() {
        return *input.GetPlayer(0)->GetFirstMapInCategory(ControllerType::Keyboard, 0, 0);
    }
    int Id(const char* action) { return input.FindAction(action)->id; }
    // The keys bound to an action (on one side, for axes).
    std::vector<KeyCode> Keys(const char* action, Pole pole = Pole::Positive) {
        std::vector<KeyCode> keys;
        for (const auto* b : Map().BindingsOfAction(Id(action)))
            if (b->pole == pole) keys.push_back(b->keyCode());
        return keys;
    }
};

struct ActionMapperTest : ::testing::Test {
    // Belongs to the fixture, so all pages built within one test share the directory and other
    // tests do not see it.
    engine::test::TempDir data;
};

TEST_F(ActionMapperTest, RefusedKeysAndTheTimeOutChangeNothing) {
    RemapPage p(data.Path());
    ASSERT_TRUE(p.up->IsSetUp());
    // Each refused key also ends the wait, so the line has to be pressed again for every round.
    // Focus and lock change at once on the press, while the label is only checked after a frame.
    for (KeyCode refused : {KeyCode::Escape, KeyCode::Return, KeyCode::Tab, KeyCode::Backspace, KeyCode::F1,
                            KeyCode::LeftShift, KeyCode::KeypadEnter}) {
        SCOPED_TRACE(std::string(engine::input::KeyCodeName(refused)));
        p.PressLine(p.up);
        EXPECT_EQ(ActionMapper::focus, p.up);
        EXPECT_TRUE(MenuSimpleButton::Locked);
        p.Frame();
        EXPECT_TRUE(p.up->pressAKeyLabel->ActiveSelf());
        p.Release(refused);
        EXPECT_EQ(ActionMapper::focus, nullptr);
        EXPECT_FALSE(MenuSimpleButton::Locked);
        EXPECT_FALSE(p.up->pressAKeyLabel->ActiveSelf());
        // The shipped bindings in their shipped order show that nothing was removed and added
        // again.
        EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::W, KeyCode::UpArrow}));
    }
    EXPECT_TRUE(p.w.log.Contains("Invalid or escape key was pressed for action: Up ignoring mapping attempt"));
    EXPECT_FALSE(ActionMapper::changedLayout);

    p.PressLine(p.up);
    // 250 frames of 0.02 s make exactly 5 s, where the wait must still be open. Two more frames,
    // 5.04 s in all, must end it without a key.
    p.Frame(250);  // 5 s
    EXPECT_EQ(ActionMapper::focus, p.up) << "still waiting at 5 s";
    p.Frame(2);
    EXPECT_EQ(ActionMapper::focus, nullptr) << "timed out";
    EXPECT_FALSE(MenuSimpleButton::Locked);
    EXPECT_FALSE(ActionMapper::changedLayout);
}

TEST_F(ActionMapperTest, AKeyOnUpReplacesTheLetterOnBothActionsAndKeepsTheArrow) {
    RemapPage p(data.Path());
    p.PressLine(p.up);
    p.Frame();
    p.Release(KeyCode::T);
    EXPECT_TRUE(p.w.log.Contains("User pressed: T"));
    EXPECT_TRUE(p.w.log.Contains("Valid key was pressed for action: FlyVertical updating mapping"));
    // W is gone, the arrow has stayed and T is added behind it. The same must hold for the
    // positive side of FlyVertical, or the button and the axis would answer to different keys.
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::T}));
    EXPECT_EQ(p.Keys("FlyVertical"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::T}));
    EXPECT_EQ(p.Keys("FlyVertical", Pole::Negative), (std::vector<KeyCode>{KeyCode::S, KeyCode::DownArrow}))
        << "the other side keeps its keys";
    EXPECT_TRUE(ActionMapper::changedLayout);

    // The lists show only what is stored; pressing T again checks that the new binding really
    // drives both actions.
    p.source.Push(InputEvent::KeyDown(KeyCode::T));
    p.Frame();
    EXPECT_TRUE(p.input.GetPlayer(0)->GetButton("Up"));
    EXPECT_FLOAT_EQ(p.input.GetPlayer(0)->GetAxis("FlyVertical"), 1.0f);
    p.source.Push(InputEvent::KeyUp(KeyCode::T));
    p.Frame();
}

// Choosing the key the line already has is the edge case. W is taken off and bound again, so it
// moves behind the arrow, and it must neither vanish nor appear twice.
TEST_F(ActionMapperTest, WOnUpIsBoundOnceOnBothActionsBesideTheArrow) {
    RemapPage p(data.Path());
    p.PressLine(p.up);
    p.Frame();
    p.Release(KeyCode::W);
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::W}));
    EXPECT_EQ(p.Keys("FlyVertical"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::W}));
    EXPECT_EQ(p.Keys("FlyVertical", Pole::Negative), (std::vector<KeyCode>{KeyCode::S, KeyCode::DownArrow}));
    p.source.Push(InputEvent::KeyDown(KeyCode::W));
    p.Frame();
    EXPECT_TRUE(p.input.GetPlayer(0)->GetButton("Up"));
    EXPECT_FLOAT_EQ(p.input.GetPlayer(0)->GetAxis("FlyVertical"), 1.0f);
}

TEST_F(ActionMapperTest, AKeyOnLeftPushesTheHorizontalAxisNegative) {
    RemapPage p(data.Path());
    p.PressLine(p.left);
    p.Frame();
    p.Release(KeyCode::J);
    // Left belongs to the negative side of its axis, so J replaces A there while D and the right
    // arrow stay on the positive side. Holding J then reads -1.
    EXPECT_EQ(p.Keys("FlyHorizontal", Pole::Negative), (std::vector<KeyCode>{KeyCode::LeftArrow, KeyCode::J}));
    EXPECT_EQ(p.Keys("FlyHorizontal"), (std::vector<KeyCode>{KeyCode::D, KeyCode::RightArrow}));
    p.source.Push(InputEvent::KeyDown(KeyCode::J));
    p.Frame();
    EXPECT_FLOAT_EQ(p.input.GetPlayer(0)->GetAxis("FlyHorizontal"), -1.0f);
}

TEST_F(ActionMapperTest, PressingALineTwiceCancelsAndAnotherLineTakesTheWait) {
    RemapPage p(data.Path());
    p.PressLine(p.up);
    p.Frame();
    p.PressLine(p.up);
    EXPECT_EQ(ActionMapper::focus, nullptr);
    EXPECT_FALSE(MenuSimpleButton::Locked);
    // With the wait cancelled, T is an ordinary key stroke and must not reach the bindings.
    p.Release(KeyCode::T);
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::W, KeyCode::UpArrow})) << "the cancelled wait took nothing";

    p.PressLine(p.up);
    p.Frame();
    // The first line is still waiting here. Focus moves over at once and the first line's label
    // goes out, so the key that follows belongs to Left alone.
    p.PressLine(p.left);
    EXPECT_EQ(ActionMapper::focus, p.left);
    EXPECT_FALSE(p.up->pressAKeyLabel->ActiveSelf());
    p.Frame();
    p.Release(KeyCode::J);
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::W, KeyCode::UpArrow}));
    EXPECT_EQ(p.Keys("Left"), (std::vector<KeyCode>{KeyCode::LeftArrow, KeyCode::J}));
}

TEST_F(ActionMapperTest, TwoKeysInOneFrameGiveTheLowerCode) {
    RemapPage p(data.Path());
    p.PressLine(p.up);
    p.Frame();
    // Z is sent first but K is bound: the choice follows the key code, not the order of arrival.
    p.source.Push(InputEvent::KeyDown(KeyCode::Z));
    p.source.Push(InputEvent::KeyDown(KeyCode::K));
    p.Frame();
    p.source.Push(InputEvent::KeyUp(KeyCode::Z));
    p.source.Push(InputEvent::KeyUp(KeyCode::K));
    p.Frame();
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::K}));
}

// Each block is one start of the game on the same directory. The blocks end a page before the next
// one is built, and each page counts its saves from zero. Closing the page is played by
// deactivating it.
TEST_F(ActionMapperTest, ALayoutIsSavedOnceOnCloseOrAtQuitAfterAChangeAndNeverWithout) {
    {
        RemapPage p(data.Path());
        p.page->SetActive(false);
        EXPECT_EQ(p.store.saves, 0) << "closed without a change";
        p.page->SetActive(true);
        p.Frame();
        p.PressLine(p.up);
        p.Frame();
        p.Release(KeyCode::T);
        p.page->SetActive(false);
        EXPECT_EQ(p.store.saves, 1) << "closed after a change";
        // Opening and closing once more shows that the save also cleared the mark for a change;
        // otherwise every later close would write again.
        p.page->SetActive(true);
        p.page->SetActive(false);
        EXPECT_EQ(p.store.saves, 1) << "closed again without a change";
    }
    {
        RemapPage p(data.Path());
        EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::T})) << "remapped after a restart";
        p.PressLine(p.left);
        p.Frame();
        p.Release(KeyCode::J);
        // Quitting can reach the mapper in more than one way, by the quit itself and by the page
        // going away, but the layout may be written only once.
        p.w.world.Quit();
        EXPECT_EQ(p.store.saves, 1) << "saved once at quit, the page still open";
    }
    {
        RemapPage p(data.Path());
        EXPECT_EQ(p.Keys("Left"), (std::vector<KeyCode>{KeyCode::LeftArrow, KeyCode::J}));
        p.w.world.Quit();
        EXPECT_EQ(p.store.saves, 0) << "nothing changed, nothing saved";
    }
}

// Takes three starts: the first stores a remapped key, the second restores the defaults, and the
// third proves that the stored layout was really replaced.
TEST_F(ActionMapperTest, RestoredDefaultsAreSavedWhenThePageCloses) {
    {
        RemapPage p(data.Path());
        p.PressLine(p.up);
        p.Frame();
        p.Release(KeyCode::T);
        p.page->SetActive(false);
        ASSERT_EQ(p.store.saves, 1);
    }
    {
        RemapPage p(data.Path());
        ASSERT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::T}));
        // No line has been pressed in this start, so the save expected below can come only from
        // the restore marking the layout as changed.
        ActionMapper::RestoreDefaults();
        EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::W, KeyCode::UpArrow}));
        p.page->SetActive(false);
        EXPECT_EQ(p.store.saves, 1);
    }
    RemapPage p(data.Path());
    EXPECT_EQ(p.Keys("Up"), (std::vector<KeyCode>{KeyCode::W, KeyCode::UpArrow})) << "the defaults came back";
}

// Uses the lines from the shipped template, so it also fails when a template's names or references
// no longer fit the code.
TEST_F(ActionMapperTest, TheShippedLinesSetUpShowTheirKeysAndRemap) {
    struct Case {
        const char* line;
        const char* glyph;  // under render/sprites/GlyphsKeyboard/
    };
    const Case kCases[] = {{"PrimaryLine", "F"}, {"SecondaryLine", "Space"}, {"SpecialLine", "Q"}, {"ActionLine", "E"},
                           {"UpLine", "W"},      {"DownLine", "S"},          {"LeftLine", "A"},    {"RightLine", "D"}};
    // The page is built without lines of its own, because actionMappers is shared by all mappers
    // and must hold exactly the eight from the template.
    RemapPage p(data.Path(), false);
    p.w.world.CreateObject("controllers")->AddComponent<ControllerManager>();
    p.Frame();
    engine::InstantiateOptions options;
    options.parent = p.page;
    engine::Object* lines = engine::Resources::Instantiate("ui/pages/RemapLines", options);
    ASSERT_NE(lines, nullptr);
    p.Frame();
    ASSERT_EQ(ActionMapper::actionMappers.size(), std::size(kCases));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        engine::Object* line = lines->Find(c.line);
        ASSERT_NE(line, nullptr);
        ActionMapper* mapper = line->GetComponent<ActionMapper>();
        ASSERT_NE(mapper, nullptr);
        EXPECT_TRUE(mapper->IsSetUp());
        auto shown = line->GetComponent<engine::SpriteRenderer>()->sprite;
        ASSERT_NE(shown, nullptr);
        // The sprite's path ends in the key's name, so this compares the glyph on screen with the
        // key bound by default.
        EXPECT_EQ(shown->ContentPath(), std::string("render/sprites/GlyphsKeyboard/") + c.glyph);
        EXPECT_FALSE(mapper->pressAKeyLabel->ActiveSelf());
    }
    EXPECT_FALSE(p.w.log.Contains(engine::LogLevel::Error, "Action mapper"));

    ActionMapper* primary = lines->Find("PrimaryLine")->GetComponent<ActionMapper>();
    p.PressLine(primary);
    p.Frame();
    EXPECT_TRUE(primary->pressAKeyLabel->ActiveSelf());
    p.Release(KeyCode::K);
    // K stands alone here, since Primary has no arrow binding to keep as Up has. The sprite must
    // follow to the new key as well.
    EXPECT_EQ(p.Keys("Primary"), (std::vector<KeyCode>{KeyCode::K}));
    EXPECT_EQ(lines->Find("PrimaryLine")->GetComponent<engine::SpriteRenderer>()->sprite->ContentPath(),
              "render/sprites/GlyphsKeyboard/K");
    // Deactivating the lines' own root is enough to count as closing; the page above it stays
    // active.
    lines->SetActive(false);
    EXPECT_EQ(p.store.saves, 1) << "saved as the page closes";
}

TEST_F(ActionMapperTest, ALineWithoutItsGlyphIsInertAndSaysWhy) {
    RemapPage p(data.Path());
    engine::Object* broken = p.w.world.CreateObject("BrokenLine");
    // Only simpleButton is set and controllerButton stays null. The first frame must report this
    // as an error that names the object, so the faulty line can be found in the content.
    broken->AddComponent<ActionMapper>()->simpleButton = broken->AddComponent<MenuSimpleButton>();
    p.Frame();
    EXPECT_TRUE(p.w.log.Contains(engine::LogLevel::Error,
                                 "Action mapper: BrokenLine is not setup properly, it needs a simpleButton AND a controllerButton setup"));
}

}  // namespace
}  // namespace morvex::test
