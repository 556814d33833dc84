// Menu buttons on a page of two, A and B (B to the right of A): touches and
// the mouse, the keys through the controller actions, the focus and its
// moves, and the locks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputStack.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/SimpleMenu.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using engine::input::InputEvent;
using engine::input::KeyCode;

// Members initialise in the order they are declared, so the world comes first: the scripted input
// and both managers are created in it. The page and the two buttons stay null until the
// constructor body runs, because they depend on the controller setting it receives.
struct ButtonsFixture {
    engine::test::TestWorld w;
    std::unique_ptr<engine::input::InputStack> input =
        engine::input::InputStack::Scripted(w.world, engine::Content::Root() / "input");
    GameManager* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    GameParameters* parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
    SimpleMenu* page = nullptr;
    MenuSimpleButton *a = nullptr, *b = nullptr;
    std::vector<std::string> clicks;  // what the page heard, in order
    std::vector<std::string> heard;   // what the buttons' own listeners heard, in order

    // The page must exist before this is called, since the button is parented to it and reports to
    // it. The collider is what HitOn looks up later. The listener records the name of the button
    // it is handed, so a click passed on to another button shows up under that button's name.
    MenuSimpleButton* Button(const char* name, float x) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetParent(page->GetObject());
        o->GetTransform().SetLocalPosition({x, 0, 0});
        o->AddComponent<engine::BoxCollider2D>();
        auto* button = o->AddComponent<MenuSimpleButton>();
        button->menu = page;
        button->onPressed.Add(nullptr, name, [this](MenuSimpleButton* pressed) { heard.push_back(pressed->GetObject()->name); });
        return button;
    }

    // The controller setting is written before the page and buttons are created, and the only step
    // comes after the neighbour links are set, so a case starts with everything linked and one
    // frame already run.
    explicit ButtonsFixture(bool controllers) {
        parameters->useController = controllers;
        page = w.world.CreateObject("Page")->AddComponent<SimpleMenu>();
        page->onButtonPressed.Add(nullptr, "page", [this](MenuSimpleButton* pressed) { clicks.push_back(pressed->GetObject()->name); });
        a = Button("A", 0);
        b = Button("B", 3);
        a->buttonOnTheRight = b;
        b->buttonOnTheLeft = a;
        w.Step();
    }

    // A null button gives a default hit with no collider or target, which stands for a touch on
    // nothing.
    InputHit HitOn(MenuSimpleButton* button) {
        InputHit hit;
        if (button) {
            hit.collider2D = button->GetObject()->GetComponent<engine::BoxCollider2D>();
            hit.target = button->GetObject();
        }
        return hit;
    }
    // A finger down on `on` (none: on nothing), then lifted over nothing.
    void Tap(MenuSimpleButton* on) {
        // Both buttons receive every event, so a finger down on A is also a touch down elsewhere
        // for B. The lift carries an empty hit for both, so a click can depend only on which
        // button took the touch down.
        for (MenuSimpleButton* button : {a, b}) button->OnTouchDown(HitOn(on));
        for (MenuSimpleButton* button : {a, b}) button->OnTouchUp(HitOn(nullptr));
    }
    void Key(KeyCode key) {
        // The press and the release each get a frame of their own. A button waiting for the
        // release is therefore pressed during the first step and let go during the second.
        input->Script()->Push(InputEvent::KeyDown(key));
        w.Step();
        input->Script()->Push(InputEvent::KeyUp(key));
        w.Step();
    }
    // FocusSelf only asks for the focus and the step settles it. Cases that need two requests in
    // one frame call FocusSelf directly instead.
    void FocusOn(MenuSimpleButton* button) {
        button->FocusSelf();
        w.Step();
    }
    // The text "none" stands in for a null focused button, so the table can hold the expected
    // focus as a plain string.
    std::string Focused() const {
        MenuSimpleButton* f = MenuSimpleButton::GetFocusedButton();
        return f ? f->GetObject()->name : "none";
    }
};

TEST(MenuSimpleButtonTest, PressesFocusAndLocks) {
    struct Case {
        const char* name;
        bool controllers;
        std::function<void(ButtonsFixture&)> act;
        std::vector<std::string> clicks;  // heard by the page
        const char* focused;
    };
    const Case kCases[] = {
        {"a touch down on it and a lift anywhere clicks", false, [](ButtonsFixture& f) { f.Tap(f.a); }, {"A"}, "none"},
        {"a touch down elsewhere clears its press", false,
         [](ButtonsFixture& f) {
             // Only A is driven here, without Tap, because it needs two touch downs before the
             // lift. The second one, on nothing, drops the press, so the lift has nothing left to
             // click.
             f.a->OnTouchDown(f.HitOn(f.a));
             f.a->OnTouchDown(f.HitOn(nullptr));
             f.a->OnTouchUp(f.HitOn(nullptr));
         },
         {}, "none"},
        {"the hovering mouse takes the focus", true,
         [](ButtonsFixture& f) {
             f.b->OnTouchOver(f.HitOn(f.b));
             f.w.Step();
         },
         {}, "B"},
        {"Validate presses the focused button only", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.b);
             f.Key(KeyCode::Return);
         },
         {"B"}, "B"},
        {"its own input presses it wherever the focus is", true,
         [](ButtonsFixture& f) {
             // Escape reaches B through its own input name while A holds the focus. The expected
             // result is a click on B with the focus still on A: such a press does not move it.
             f.b->inputName = "Back";
             f.FocusOn(f.a);
             f.Key(KeyCode::Escape);
         },
         {"B"}, "A"},
        {"Right moves the focus to the neighbour set", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             f.Key(KeyCode::RightArrow);
         },
         {}, "B"},
        {"Down without a neighbour keeps the focus", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             f.Key(KeyCode::DownArrow);
         },
         {}, "A"},
        {"a hidden neighbour keeps the focus", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             // A still has B set as its right neighbour, so it is B being hidden, not a missing
             // link, that stops the move.
             f.b->Hide();
             f.Key(KeyCode::RightArrow);
         },
         {}, "A"},
        {"two requests on one frame: the last wins", true,
         [](ButtonsFixture& f) {
             // Both requests are made before any frame runs. Using FocusOn would step in between
             // and settle A first, which would no longer test the tie.
             f.a->FocusSelf();
             f.b->FocusSelf();
             f.w.Step();
         },
         {}, "B"},
        {"a first button takes the focus when none holds it", true,
         [](ButtonsFixture& f) {
             f.b->first = true;
             f.w.Step(1.0 / 64, 2);
         },
         {}, "B"},
        {"locked: neither touches nor keys press", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             // Locked is static, so one write covers both buttons. It is set after A has the
             // focus, which A keeps: the lock stops presses without taking the focus away.
             MenuSimpleButton::Locked = true;
             f.Tap(f.a);
             f.Key(KeyCode::Return);
         },
         {}, "A"},
        {"locked: a button that ignores the lock still presses", false,
         [](ButtonsFixture& f) {
             MenuSimpleButton::Locked = true;
             f.b->ignoreLocking = true;
             // A is tapped too, under the same lock, so the single click from B shows that the
             // exemption belongs to the one button.
             f.Tap(f.a);
             f.Tap(f.b);
         },
         {"B"}, "none"},
        {"controllers disabled: keys press nothing, touches still do", true,
         [](ButtonsFixture& f) {
             // The focus is given before controllers are disabled. The three keys then cover
             // validation, a button's own input and a move: no click comes from the first two, and
             // the focus staying on A shows that the third did nothing.
             f.FocusOn(f.a);
             MenuSimpleButton::controllerDisabled = true;
             f.b->inputName = "Back";
             f.Key(KeyCode::Return);
             f.Key(KeyCode::Escape);
             f.Key(KeyCode::RightArrow);
             f.Tap(f.b);
         },
         {"B"}, "A"},
        {"controllers off: no focus and no keys, touches still press", false,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             f.Key(KeyCode::Return);
             f.Tap(f.a);
         },
         {"A"}, "none"},
        {"a popup open: buttons outside it neither take the focus nor press", true,
         [](ButtonsFixture& f) {
             DialogWindow* popup = f.w.world.CreateObject("Popup")->AddComponent<DialogWindow>();
             // The popup is made current by hand, without being opened. A and B sit under the page
             // and not under the popup, so both the focus request and the tap are refused.
             DialogWindow::currentDialog = popup;
             f.FocusOn(f.a);
             f.Tap(f.a);
         },
         {}, "none"},
        {"a key press while the menu cooldown runs does not click", true,
         [](ButtonsFixture& f) {
             f.FocusOn(f.a);
             SystemManager::isLoaded(true);
             // The timer is set high enough to be still running when the frames of Key are over.
             f.game->menuTimer = 10;
             f.Key(KeyCode::Return);
         },
         {}, "A"},
        {"an alternate's click is its parent's", false,
         [](ButtonsFixture& f) {
             // The finger goes down on B, yet the page hears A, because an alternate reports its
             // parent as the pressed button.
             f.b->parentButton = f.a;
             f.Tap(f.b);
         },
         {"A"}, "none"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own world, page and listeners, so clicks and focus from one case
        // cannot reach the next.
        ButtonsFixture f(c.controllers);
        c.act(f);
        EXPECT_EQ(f.clicks, c.clicks);
        EXPECT_EQ(f.Focused(), c.focused);
        int focusedCount = 0;
        // This asks each button in turn, apart from the static focused button checked above, so
        // the two answers have to agree: one button when a name is expected, zero for "none".
        for (MenuSimpleButton* button : {f.a, f.b}) focusedCount += button->IsFocused();
        EXPECT_EQ(focusedCount, c.focused == std::string("none") ? 0 : 1) << "one focused look at most";
    }
}

// Listeners of the button hear a click after its page, an alternate's parent
// first; a press held through a blur is let go without a click.
TEST(MenuSimpleButtonTest, ListenersHearClicksAfterThePageAndABlurLetsAPressGo) {
    ButtonsFixture f(true);
    f.b->parentButton = f.a;
    // This page listener writes to the same list as the buttons' own listeners, which makes the
    // order between page and buttons visible. The fixture's page listener writes to clicks, so it
    // adds nothing here.
    f.page->onButtonPressed.Add(nullptr, "order", [&](MenuSimpleButton*) { f.heard.push_back("page"); });
    f.Tap(f.b);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"page", "A", "B"}));

    f.heard.clear();
    // With instant press off, the key going down only holds the button and the click waits for the
    // release. That leaves a frame in which the focus can move away mid-press.
    f.a->controllerInstantPress = false;
    f.FocusOn(f.a);
    f.input->Script()->Push(InputEvent::KeyDown(KeyCode::Return));
    f.w.Step();
    EXPECT_TRUE(f.a->IsPressed()) << "held until the key is let go";
    // Return is still down while the focus moves to B. When it is released later, B has the focus
    // but did not start the press, so it must stay silent as well.
    f.FocusOn(f.b);
    EXPECT_FALSE(f.a->IsPressed()) << "the blur let it go";
    f.input->Script()->Push(InputEvent::KeyUp(KeyCode::Return));
    f.w.Step();
    EXPECT_TRUE(f.heard.empty()) << "and nothing clicked";
}

}  // namespace
}  // namespace morvex
