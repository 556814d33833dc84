/*
 * Checks which picture stands for an input action, from the lookup in ControllerManager to the
 * components that show the result. ControllerManager maps a controller model and an element name
 * to a sprite; ControllerButton, ControlsSwitcher and ImageInputLocalizer then react when the
 * active controller changes, and CursorAutoHide shows or hides the pointer. The manager has to be
 * started before a pad is attached, and the pad attached before its glyph is registered, because
 * that glyph takes its name from the pad's live binding. Components are mostly set up on inactive
 * objects and then activated, while a field changed later needs a Refresh by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/input/ControllerButton.h"
#include "game/input/CursorAutoHide.h"
#include "game/input/ControlsSwitcher.h"
#include "game/input/ImageInputLocalizer.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"
#include "game/ui/DialogWindow.h"
#include "tests/game/input/ControllerWorld.h"

namespace morvex::test {
namespace {

using Model = ControllerManager::ControllerModel;
using engine::input::ControllerType;

// The sprite carries a name and no texture. The tests compare shared pointers, so identity decides
// whether the right glyph was picked, and the name merely tells the sprites apart for a reader.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// Glyphs for the Sony model's Validate element and the keyboard's Return.
struct ControllerGlyphsTest : ControllerWorld {
    // Kept as members so that a test can compare what a button shows with the very pointers put in
    // the manager's tables.
    std::shared_ptr<engine::Sprite> padGlyph = MakeSprite("pad"), padGlyphLit = MakeSprite("pad lit");
    std::shared_ptr<engine::Sprite> keyGlyph = MakeSprite("key");

    // The shipped glyphs give way to the test's own.
    ControllerManager& StartWithGlyphs() {
        // Start has to come first: it leaves the shipped glyphs in the tables, as the tests that
        // call it alone rely on, so clearing any earlier would be undone. The keyboard set can go
        // in at once because its key name is fixed, while the pad's set waits for AddPadGlyph.
        ControllerManager& m = Start();
        m.glyphs.clear();
        m.animatedGlyphs.clear();
        m.glyphs.push_back({Model::Keyboard, {Glyph("Return", keyGlyph)}});
        return m;
    }
    // Names the Sony glyph after the element the pad binds Validate to.
    void AddPadGlyph(ControllerManager& m, bool animated) {
        // Needs a pad already attached, since front() on an empty list is undefined. Tests call
        // AttachActive before this helper.
        engine::input::InputController& pad = *input.Joysticks().front();
        const auto* binding = InputPlayerAt(0).GetFirstBindingWithAction(pad, input.FindAction("Validate")->id);
        // A fatal assertion in a helper returns from the helper alone. The test would carry on
        // without a pad glyph, so later failures about padGlyph may start here.
        ASSERT_NE(binding, nullptr);
        // The element's name is placed second in a comma-separated list, behind a name the tests
        // expect no match for. A lookup that compared the whole string, or just its first name,
        // would miss the glyph.
        m.glyphs.push_back({Model::SonyController, {Glyph("Nothing," + binding->elementIdentifierName, padGlyph)}});
        if (animated) m.animatedGlyphs.push_back({padGlyph, padGlyphLit});
    }
    // Builds an entry by hand the way the tables need it. SplitNames works from the names field,
    // so it has to run after that field is set; without it the lookup would have no separate names
    // to match.
    static ControllerManager::ElementGlyph Glyph(std::string names, std::shared_ptr<engine::Sprite> sprite) {
        ControllerManager::ElementGlyph g;
        g.names = std::move(names);
        g.sprite = std::move(sprite);
        g.SplitNames();
        return g;
    }

    // Builds a button that is ready as soon as it returns: activation at the end makes it look up
    // its glyph, so callers read the sprite without running a frame. The world owns the object,
    // and the returned pointer is borrowed.
    ControllerButton* MakeButton(const char* action, engine::SpriteRenderer** background = nullptr) {
        engine::Object* o = w.world.CreateObject(std::string("glyph ") + action);
        // The object stays inactive while its parts are added, so the button first wakes with its
        // action name and background in place. Added to an active object, it would wake before
        // either was set.
        o->SetActive(false);
        o->AddComponent<engine::SpriteRenderer>();
        auto* b = o->AddComponent<ControllerButton>();
        b->actionName = action;
        // The background is optional. When asked for, its renderer is both handed to the button
        // and returned through the pointer, so the test can see it switched on and off together
        // with the glyph.
        if (background) {
            engine::Object* back = w.world.CreateObject("background");
            *background = back->AddComponent<engine::SpriteRenderer>();
            b->background = *background;
        }
        o->SetActive(true);
        return b;
    }
    std::shared_ptr<engine::Sprite> Shown(ControllerButton* b) { return b->GetComponent<engine::SpriteRenderer>()->sprite; }

};

// One keyboard glyph and one pad glyph serve the same action, so the sprite shown tells which
// controller the manager took as active. The unbound action then checks that glyph and background
// disappear together.
TEST_F(ControllerGlyphsTest, TheGlyphFollowsTheActiveControllerAndHidesWithNoBinding) {
    ControllerManager& m = StartWithGlyphs();
    AttachActive("Wireless Controller");
    AddPadGlyph(m, false);
    engine::SpriteRenderer* background = nullptr;
    ControllerButton* validate = MakeButton("Validate", &background);
    EXPECT_EQ(Shown(validate), padGlyph);
    EXPECT_TRUE(background->IsEnabled());

    // No Refresh follows the key press: the existing button must change through the manager's own
    // notification.
    PressKey();
    EXPECT_EQ(m.lastActiveController.Get(), &input.Keyboard());
    EXPECT_EQ(Shown(validate), keyGlyph) << "refreshed by onControllerChange";

    engine::SpriteRenderer* unboundBackground = nullptr;
    ControllerButton* unbound = MakeButton("CameraHorizontal", &unboundBackground);  // no key drives it
    EXPECT_EQ(Shown(unbound), nullptr);
    EXPECT_FALSE(unboundBackground->IsEnabled());

    ControllerButton* secondary = MakeButton("CameraHorizontal");
    // The button woke with no secondary action and found nothing to show, so setting the field is
    // not enough; Refresh repeats the lookup. The primary action still has no binding, which is
    // what lets the secondary one through.
    secondary->secondaryActionName = "Validate";
    secondary->Refresh();
    EXPECT_EQ(Shown(secondary), keyGlyph) << "the secondary action stands in";
}

TEST_F(ControllerGlyphsTest, AForcedKeyboardKeepsKeyGlyphsWhileAPadIsInUse) {
    ControllerManager& m = StartWithGlyphs();
    AttachActive("Wireless Controller");
    AddPadGlyph(m, false);
    ControllerButton* line = MakeButton("Validate");
    // Controller and model are forced as a pair, because the lookup takes both: the controller
    // supplies the binding and the model picks the glyph set. They are set after activation, hence
    // the Refresh.
    line->forcedController = &input.Keyboard();
    line->forcedModel = Model::Keyboard;
    line->Refresh();
    EXPECT_EQ(Shown(line), keyGlyph);
}

TEST_F(ControllerGlyphsTest, AnAnimatedGlyphAlternatesAndADisabledButtonStopsItsLoop) {
    ControllerManager& m = StartWithGlyphs();
    AttachActive("Wireless Controller");
    AddPadGlyph(m, true);
    ControllerButton* validate = MakeButton("Validate");
    ASSERT_TRUE(validate->glyphRoutine.IsRunning());
    // Counts the frames on which the sprite differs from the frame before. Comparing with the
    // previous frame, not the first, counts the change back to the plain glyph as well as the
    // change to the lit one.
    auto changesOver = [&](int frames) {
        int changes = 0;
        std::shared_ptr<engine::Sprite> last = Shown(validate);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (Shown(validate) != last) ++changes;
            last = Shown(validate);
        }
        return changes;
    };
    // 500 frames cover 10 s, so a frame lasts 0.02 s. At 1.1 s a change there is room for 9
    // changes (9.9 s), at 0.9 s for 11 (9.9 s), which gives the two bounds below.
    int changes = changesOver(500);  // 10 s: one change every 0.9 to 1.1 s
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 11);

    // Disabling must end the routine, because enabling starts a new one. If the old one lived on,
    // two loops would be changing the same sprite in the second count.
    validate->SetEnabled(false);
    EXPECT_FALSE(validate->glyphRoutine.IsRunning());
    validate->SetEnabled(true);
    changes = changesOver(500);
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 11) << "one loop after re-enabling, never two";

    // The pairs are cleared before this button is made, so it finds its glyph but no second frame
    // and has no reason to start a loop.
    m.animatedGlyphs.clear();
    ControllerButton* still = MakeButton("Validate");
    EXPECT_FALSE(still->glyphRoutine.IsRunning());
}

TEST_F(ControllerGlyphsTest, TheShippedSonyGlyphsLoadWithTheirLitFrames) {
    ControllerManager& m = Start();
    for (const char* face : {"Cross", "Circle", "Square", "Triangle"}) {
        SCOPED_TRACE(face);
        auto glyph = m.GetGlyphWithElement(Model::SonyController, face);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->ContentPath(), std::string("render/sprites/GlyphsSony/") + face);
        auto lit = m.GetSecondaryGlyph(glyph);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->ContentPath(), std::string("render/sprites/GlyphsSony/") + face + "Lit");
    }
    // A name known to one model gives null under another; the lookup does not borrow from a
    // different model's set.
    EXPECT_EQ(m.GetGlyphWithElement(Model::XboxController, "Cross"), nullptr);
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Warning, "did not load"));
}

TEST_F(ControllerGlyphsTest, EveryModelsShippedGlyphsLoadAndEachHasOneAnimatedPair) {
    // One lookup to try: a model and an element name, with the sprite paths expected for the first
    // and second frames.
    struct Case {
        Model model;
        const char* element;
        const char* sprite;  // under render/sprites/
        const char* lit;     // its second frame, or null when it stays still
    };
    // Several rows reach one sprite by different names, such as Return and KeypadEnter, or A and
    // Action Bottom on the Xbox pad. The generic names follow position, so Action Right is the A
    // glyph on the Nintendo pad.
    const Case kCases[] = {
        {Model::XboxController, "A", "GlyphsXbox/A", "GlyphsXbox/ALit"},
        {Model::XboxController, "Action Bottom", "GlyphsXbox/A", "GlyphsXbox/ALit"},
        {Model::XboxController, "RT", "GlyphsXbox/RT", nullptr},
        {Model::XboxController, "Menu", "GlyphsXbox/Menu", nullptr},
        {Model::NintendoProController, "B", "GlyphsNintendo/B", "GlyphsNintendo/BLit"},
        {Model::NintendoProController, "Action Right", "GlyphsNintendo/A", nullptr},
        {Model::NintendoProController, "ZR", "GlyphsNintendo/ZR", nullptr},
        {Model::NintendoProController, "D-Pad Left", "GlyphsNintendo/DPadLeft", nullptr},
        {Model::SonyController, "Action Bottom", "GlyphsSony/Cross", "GlyphsSony/CrossLit"},
        {Model::SonyController, "R2", "GlyphsSony/R2", nullptr},
        {Model::Keyboard, "Return", "GlyphsKeyboard/Return", "GlyphsKeyboard/ReturnLit"},
        {Model::Keyboard, "KeypadEnter", "GlyphsKeyboard/Return", "GlyphsKeyboard/ReturnLit"},
        {Model::Keyboard, "W", "GlyphsKeyboard/W", nullptr},
        {Model::Keyboard, "Alpha7", "GlyphsKeyboard/Digit7", nullptr},
        {Model::Keyboard, "LeftShift", "GlyphsKeyboard/Shift", nullptr},
        {Model::Keyboard, "UpArrow", "GlyphsKeyboard/UpArrow", nullptr},
        {Model::Mouse, "Left Mouse Button", "GlyphsMouse/LeftButton", "GlyphsMouse/LeftButtonLit"},
        {Model::Mouse, "Right Mouse Button", "GlyphsMouse/RightButton", nullptr},
        {Model::Mouse, "Mouse Vertical", "GlyphsMouse/Move", nullptr},
    };
    ControllerManager& m = Start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.element);
        auto glyph = m.GetGlyphWithElement(c.model, c.element);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->ContentPath(), std::string("render/sprites/") + c.sprite);
        auto second = m.GetSecondaryGlyph(glyph);
        // A glyph without a lit frame comes back as its own second frame, not as null. For RT, lit
        // is null, so the path expected here is GlyphsXbox/RT again.
        EXPECT_EQ(second->ContentPath(), std::string("render/sprites/") + (c.lit ? c.lit : c.sprite));
    }
    EXPECT_EQ(m.GetGlyphWithElement(Model::Keyboard, "Cross"), nullptr);
    // The sum is four Sony faces plus one pair each for Xbox, Nintendo, keyboard and mouse: 4 + 4
    // = 8.
    EXPECT_EQ(m.animatedGlyphs.size(), 8u) << "Sony's four faces, one pair for each other model";
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Warning, "did not load"));
}

TEST_F(ControllerGlyphsTest, AGlyphsFileOfTheWrongShapeIsReadAsFarAsItGoes) {
    ControllerManager& m = Start();
    engine::test::TempDir content;
    // Remembers the content root when constructed, before SetRoot below changes it for the whole
    // process, and puts it back even when an ASSERT leaves the test early. Being declared after
    // the temporary directory, it is destroyed first, so the root no longer points there when the
    // directory object goes.
    struct Restore {
        std::filesystem::path root = engine::Content::Root();
        ~Restore() { engine::Content::SetRoot(root); }
    } restore;
    engine::Content::SetRoot(content.Path());
    const std::filesystem::path shipped = std::filesystem::path(MORVEX_SOURCE_DIR) / "content";
    // The link lets sprite paths resolve under the temporary root, while glyphs.json is written
    // beside it and the shipped file stays untouched.
    std::filesystem::create_directory_symlink(shipped / "render", content.Path() / "render");
    struct Case {
        const char* name;
        const char* json;
        bool read;
        size_t sets, glyphs;  // sets read, glyphs in the first
    };
    // Malformed JSON and a top-level list are refused outright, but inside a valid object bad
    // entries are dropped one by one. In the third case 3, "x" and the set whose controller is 4
    // go, leaving one keyboard set with no glyphs, since 5 is not a list. In the fourth, 7, the
    // numeric names and the numeric sprite go, leaving W.
    const Case kCases[] = {
        {"not JSON", "{\"glyphs\": [", false, 0, 0},
        {"a list", "[1, 2]", false, 0, 0},
        {"sets of every kind", R"({"glyphs": [3, "x", {"controller": 4}, {"controller": "Keyboard", "glyphs": 5}]})", true, 1, 0},
        {"entries of every kind",
         R"({"glyphs": [{"controller": "Keyboard", "glyphs": [7, {"names": 8, "sprite": "render/sprites/GlyphsKeyboard/W"},
            {"names": "W", "sprite": 9}, {"names": "W", "sprite": "render/sprites/GlyphsKeyboard/W"}]}],
            "animatedGlyphs": [1, {"baseSprite": []}]})",
         true, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::Content::WriteText("input/glyphs.json", c.json));
        EXPECT_EQ(m.LoadGlyphs(), c.read);
        // After a refused file the tables are not examined; the counts below apply to files that
        // were read.
        if (!c.read) continue;
        // The tables were already filled by Start, so an exact count, and no animated pairs left,
        // shows that a successful read replaces the old contents instead of adding to them.
        ASSERT_EQ(m.glyphs.size(), c.sets);
        EXPECT_EQ(m.glyphs.front().glyphs.size(), c.glyphs);
        EXPECT_TRUE(m.animatedGlyphs.empty());
    }
    // The surviving entry can be found by name, so the loader has split its names as the Glyph
    // helper does by hand.
    EXPECT_NE(m.GetGlyphWithElement(Model::Keyboard, "W"), nullptr);
}

TEST_F(ControllerGlyphsTest, KeysPreferALetterToAnArrowAndTheMouseReadsAsTheKeyboard) {
    ControllerManager& m = StartWithGlyphs();
    auto letter = MakeSprite("W"), arrow = MakeSprite("up arrow");
    // This is a second set for the keyboard model, next to the one holding Return. The checks
    // below find W here and Return in the first set, so a lookup must not stop at the first set of
    // a model.
    m.glyphs.push_back({Model::Keyboard, {Glyph("W", letter), Glyph("UpArrow", arrow)}});
    engine::input::InputPlayer& main = InputPlayerAt(0);
    EXPECT_EQ(m.GetGlyphWithAction("Up", &input.Keyboard(), Model::Keyboard, &main), letter) << "W and the Up arrow: W";
    EXPECT_EQ(m.GetGlyphWithAction("Validate", &input.Mouse(), Model::Keyboard, &main), keyGlyph)
        << "the mouse stands for the keyboard";
    // An empty action name is not an error: it falls back to a default action, which here shows
    // the same Return glyph as Validate. An unknown name gives null instead, as the template test
    // shows.
    EXPECT_EQ(m.GetGlyphWithAction("", &input.Keyboard(), Model::Keyboard, &main), keyGlyph) << "the default action";

    engine::input::ControllerMap& keys = *main.GetFirstMapInCategory(ControllerType::Keyboard, 0, 0);
    // Removes W from Up in the player's live keyboard map, so that the arrow is the binding left
    // to show.
    for (const auto* b : keys.BindingsOfAction(input.FindAction("Up")->id))
        if (b->keyCode() == engine::input::KeyCode::W) {
            // The loop ends right after the deletion, so neither the deleted binding nor the list
            // being walked is used again.
            keys.DeleteBinding(b->id);
            break;
        }
    EXPECT_EQ(m.GetGlyphWithAction("Up", &input.Keyboard(), Model::Keyboard, &main), arrow) << "an arrow bound alone shows";
}

TEST_F(ControllerGlyphsTest, TheTemplateRouteNamesThePadsElementsByTheirGenericNames) {
    ControllerManager& m = StartWithGlyphs();
    engine::test::VirtualPad& sony = pads.Attach("Wireless Controller", 0x054c, 0x09cc);
    Frame();
    Press(sony);
    engine::input::InputController* pad = input.Joysticks().front();
    // Confirms that attaching, running a frame and pressing have together made this pad the
    // current controller, before any lookup depends on it.
    ASSERT_EQ(m.GetCurrentController(), pad);
    auto own = MakeSprite("cross"), generic = MakeSprite("action bottom"), fallback = MakeSprite("default pad");
    // Both entries describe the button bound to Validate, once by the pad's own name and once by
    // its generic name. Giving them different sprites makes the route taken visible in the result.
    m.glyphs.push_back({Model::SonyController, {Glyph("Cross", own), Glyph("Action Bottom", generic)}});
    m.glyphs.push_back({Model::DefaultController, {Glyph("Action Bottom", fallback)}});
    engine::input::InputPlayer& main = InputPlayerAt(0);

    EXPECT_EQ(m.GetGlyphWithAction("Validate", pad, Model::SonyController, &main), own) << "the pad's own element name";
    parameters->useGamepadTemplate = true;
    EXPECT_EQ(m.GetGlyphWithAction("Validate", pad, Model::SonyController, &main), generic) << "through the template";
    // Switched off again so that the next check proves the default model uses generic names by
    // itself, not because of this setting.
    parameters->useGamepadTemplate = false;
    EXPECT_EQ(m.GetGlyphWithAction("Validate", pad, Model::DefaultController, &main), fallback)
        << "the default model always goes through the template";
    EXPECT_EQ(m.GetGlyphWithAction("Nothing", pad, Model::SonyController, &main), nullptr) << "no such action";
}

TEST_F(ControllerGlyphsTest, ASwitcherShowsTheModelsObjectAndWithLayoutDisplayOnlyTheSiriRemotes) {
    Start();
    AttachActive("Wireless Controller");
    engine::Object* sony = w.world.CreateObject("sony");
    engine::Object* keys = w.world.CreateObject("keys");
    engine::Object* fallback = w.world.CreateObject("default");
    engine::Object* host = w.world.CreateObject("switcher");
    // The host sleeps until the table and the default object are set, so that its first choice on
    // activation already uses them.
    host->SetActive(false);
    auto* switcher = host->AddComponent<ControlsSwitcher>();
    switcher->modelObjects = {{Model::SonyController, sony}, {Model::Keyboard, keys}};
    switcher->defaultObject = fallback;
    host->SetActive(true);
    EXPECT_TRUE(sony->ActiveSelf());
    EXPECT_FALSE(keys->ActiveSelf());
    EXPECT_FALSE(fallback->ActiveSelf());

    // The model is worked out from the hardware name, so renaming the attached pad stands in for
    // plugging in another. No controller change is announced, which is why each renaming is
    // followed by a Refresh.
    input.Joysticks().front()->hardwareName = "Some Pad";
    switcher->Refresh();
    EXPECT_TRUE(fallback->ActiveSelf()) << "no entry for the default model";
    EXPECT_FALSE(sony->ActiveSelf());

    // With this flag a Sony pad shows nothing at all: its own entry is passed over and the default
    // object does not stand in.
    switcher->displayLayoutController = true;
    input.Joysticks().front()->hardwareName = "Wireless Controller";
    switcher->Refresh();
    EXPECT_FALSE(sony->ActiveSelf()) << "only the Siri Remote's object shows";
    EXPECT_FALSE(fallback->ActiveSelf());
    EXPECT_FALSE(keys->ActiveSelf());

    engine::Object* remote = w.world.CreateObject("remote");
    switcher->modelObjects.push_back({Model::SiriRemote, remote});
    ControllerManager::ControllerToModel siri;
    siri.controller = Model::SiriRemote;
    siri.names = {"Siri Remote"};
    ControllerManager::Instance()->models.push_back(siri);
    // The name lookup is built from the models list, so an entry pushed after Start has to be
    // followed by a rebuild before the pad's new name can match it.
    ControllerManager::Instance()->BuildModelTable();
    input.Joysticks().front()->hardwareName = "Siri Remote";
    switcher->Refresh();
    EXPECT_TRUE(remote->ActiveSelf()) << "the Siri Remote's object shows with the layout display";
    EXPECT_FALSE(sony->ActiveSelf());
}

// The model tables and the cursor's states as content writes them.
TEST_F(ControllerGlyphsTest, TheSwitcherTheLocalizerAndTheCursorStatesReadFromContent) {
    // In this brace notation a list made up of pairs that each begin with a string becomes a JSON
    // object, and other lists become arrays. The extra braces around the single modelObjects and
    // images entries therefore matter: they make arrays of one object.
    const nlohmann::json j = {
        {"id", 1},
        {"name", "Hints"},
        {"components",
         {{{"id", 2},
           {"type", "ControlsSwitcher"},
           {"fields", {{"modelObjects", {{{"model", "SonyController"}, {"sceneObject", {{"ref", 10}}}}}}}}},
          {{"id", 3},
           {"type", "ImageInputLocalizer"},
           {"fields", {{"images", {{{"model", "Keyboard"}, {"sprite", "render/sprites/GlyphsKeyboard/E"}}}}}}},
          {{"id", 4}, {"type", "CursorAutoHide"}, {"fields", {{"cursorVisible", {"Menu", "Pause"}}}}}}},
        {"children", {{{"id", 10}, {"name", "Sony"}}}}};
    engine::ObjectReader reader(w.world, "test/Hints");
    engine::Object* o = reader.Read(j, w.world.ActiveScene());
    // Finish comes before the fields are inspected, since the switcher's sceneObject is a
    // reference by id to the child numbered 10 and must be resolved to the real object by then.
    ASSERT_TRUE(reader.Finish());
    ASSERT_NE(o, nullptr);
    auto* switcher = o->GetComponent<ControlsSwitcher>();
    ASSERT_EQ(switcher->modelObjects.size(), 1u);
    EXPECT_EQ(switcher->modelObjects[0].model, Model::SonyController);
    EXPECT_EQ(switcher->modelObjects[0].sceneObject.Get(), o->Children().front());
    auto* localizer = o->GetComponent<ImageInputLocalizer>();
    ASSERT_EQ(localizer->images.size(), 1u);
    EXPECT_EQ(localizer->images[0].model, Model::Keyboard);
    EXPECT_NE(localizer->images[0].sprite, nullptr);
    auto* cursor = o->GetComponent<CursorAutoHide>();
    EXPECT_EQ(cursor->cursorVisible, (std::vector<GameState>{GameState::Menu, GameState::Pause}));
}

TEST_F(ControllerGlyphsTest, AnImageLocalizerWearsTheModelsSpriteOrItsOwn) {
    Start();
    auto own = MakeSprite("own"), sonySprite = MakeSprite("sony");
    engine::Object* o = w.world.CreateObject("image");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    // The sprite has to be on the renderer before activation, because the localizer takes its
    // default from there when it wakes. Set later, it would not be the one to fall back to.
    renderer->sprite = own;
    auto* localizer = o->AddComponent<ImageInputLocalizer>();
    localizer->images = {{Model::SonyController, sonySprite}, {Model::Keyboard, nullptr}};
    o->SetActive(true);
    EXPECT_EQ(localizer->defaultSprite, own);
    EXPECT_EQ(renderer->sprite, own) << "an entry without sprite falls back";

    AttachActive("Wireless Controller");
    EXPECT_EQ(renderer->sprite, sonySprite) << "refreshed by onControllerChange";
}

// the cursor -------------------------------------------------------------------

struct CursorTest : ControllerGlyphsTest {
    // Null until StartCursor has run; the world owns the component.
    CursorAutoHide* cursor = nullptr;
    void StartCursor() {
        Start();
        cursor = w.world.CreateObject("cursor")->AddComponent<CursorAutoHide>();
        // Gives the new component a first update, so a test starts from a settled cursor.
        Frame();
    }
    void MoveMouse(int x, int y) {
        // The event is zeroed and just the absolute position is filled in, so its relative motion
        // stays 0. Movement must therefore be derived from the difference between two positions.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        sdl.HandleEvent(e);
    }
};

// Uses no GameManager, so the pointer here depends on the active controller alone. Visibility and
// lock mode have to change together in both directions.
TEST_F(CursorTest, ThePadHidesAndLocksTheCursorAndTheKeyboardShowsIt) {
    StartCursor();
    EXPECT_TRUE(raw.CursorVisible());
    AttachActive("Wireless Controller");
    EXPECT_FALSE(raw.CursorVisible());
    EXPECT_EQ(raw.GetCursorLockMode(), engine::input::CursorLockMode::Locked);
    PressKey();
    EXPECT_TRUE(raw.CursorVisible());
    EXPECT_EQ(raw.GetCursorLockMode(), engine::input::CursorLockMode::None);
}

TEST_F(CursorTest, InPlayTheCursorWearsTheShippedHoverImage) {
    StartCursor();
    cursor->attackHoverCursor.value = engine::Resources::Load<engine::input::CursorImage>("render/sprites/Cursors/AttackHover.png");
    ASSERT_NE(cursor->attackHoverCursor.value, nullptr);
    EXPECT_TRUE(cursor->attackHoverCursor->Valid());
    EXPECT_EQ(cursor->attackHoverCursor->width, 32);
    // Reads the alpha byte of pixel (16, 16) in rows of 32 pixels with 4 bytes each: 16 * 32 + 16
    // = 528, times 4 is 2112, plus 3 is 2115. Index 3 below is likewise the alpha of the top-left
    // pixel.
    auto centre = [](const engine::input::CursorImage& image) { return image.rgba[(16 * 32 + 16) * 4 + 3]; };
    EXPECT_EQ(centre(*cursor->attackHoverCursor.Get()), 255) << "the hot spot's dot is solid";
    EXPECT_EQ(cursor->attackHoverCursor->rgba[3], 0) << "the corners are clear";
    EXPECT_EQ(engine::Resources::Load<engine::input::CursorImage>("render/sprites/Cursors/Nothing.png"), nullptr);

    GameManager* game = w.world.CreateObject("game")->AddComponent<GameManager>();
    game->SetState(GameState::Play);
    // Leaves frames for the new state and then the cursor to update; the assertion makes sure Play
    // was reached before the image is judged.
    Frame(2);
    ASSERT_EQ(game->state(), GameState::Play);
    EXPECT_EQ(raw.GetCursorImage(), cursor->attackHoverCursor.Get());
    game->SetState(GameState::Menu);
    Frame(2);
    EXPECT_EQ(raw.GetCursorImage(), nullptr) << "the system pointer outside play";
}

TEST_F(CursorTest, OutsideItsStatesTheCursorShowsOnlyForAPopupOrAPause) {
    StartCursor();
    GameManager* game = w.world.CreateObject("game")->AddComponent<GameManager>();
    // Menu is the one state listed, and the assertion below makes sure the game is in another, so
    // each later appearance must come from the popup or the pause.
    cursor->cursorVisible = {GameState::Menu};
    Frame();
    ASSERT_NE(game->state(), GameState::Menu);
    EXPECT_FALSE(raw.CursorVisible());

    engine::Object* popup = w.world.CreateObject("popup");
    DialogWindow* dialog = popup->AddComponent<DialogWindow>();
    dialog->OpenDialog(nullptr);
    Frame();
    EXPECT_TRUE(raw.CursorVisible()) << "a popup is open";
    dialog->Close();
    Frame();
    EXPECT_FALSE(raw.CursorVisible());

    // Sets the flag without changing the state, so the pointer returns although the current state
    // is still not listed.
    game->isPaused = true;
    Frame();
    EXPECT_TRUE(raw.CursorVisible()) << "paused";
}

TEST_F(CursorTest, DuringAVideoTheCursorShowsForTwoSecondsAfterEachMove) {
    StartCursor();
    // The flag alone puts the cursor under the video rule; no video has to be loaded.
    VideoManager::Instance()->isPlaying = true;
    MoveMouse(10, 10);
    Frame();
    EXPECT_FALSE(raw.CursorVisible()) << "the first position is no movement";
    MoveMouse(30, 20);
    Frame();
    EXPECT_TRUE(raw.CursorVisible());
    // At 0.02 s a frame, 100 frames bring the clock to the 2 s limit with the pointer still
    // showing, and the 2 after that carry it past. Checking both sides pins the limit to within a
    // couple of frames.
    Frame(100);  // 2 s
    EXPECT_TRUE(raw.CursorVisible());
    Frame(2);
    EXPECT_FALSE(raw.CursorVisible());

    CutscenesDirector* director = w.world.CreateObject("director")->AddComponent<CutscenesDirector>();
    // The video flag is still set and the mouse has not moved since the pointer was hidden, so its
    // return can be put down to the director's animation name.
    director->animationToPlay = "CreditsOption";
    Frame();
    EXPECT_TRUE(raw.CursorVisible()) << "the credits always show it";
}

}  // namespace
}  // namespace morvex::test
