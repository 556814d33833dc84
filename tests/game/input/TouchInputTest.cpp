// The touch inputs and the touch-driven elements on the shipped controls,
// driven by scripted touches on the manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include <filesystem>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/input/TouchController.h"
#include "game/base/Recyclable.h"
#include "game/input/GUITouchHandler.h"
#include "tests/game/input/TouchWorld.h"

namespace morvex::test {
namespace {

using V = std::vector<std::string>;

// A point on the Mechanics Area away from every control.
constexpr engine::Vector2 kOpen{0, 2};
// In screen pixels the three points are (640, 504), (712, 504) and (784, 504): same height, 72
// pixels apart. A move from one to the next is therefore purely horizontal and stays on open
// ground.
constexpr engine::Vector2 kOpen2{1, 2};
constexpr engine::Vector2 kOpen3{2, 2};

// TouchLog hooks every event into one list, so Names() shows the order across events and not just
// within one. Each finger's own event must come first and the general touch event right after it,
// before the next finger is handled.
TEST(TouchInputTest, FingersAreReadTwoAtATimeAndEachEventIsFollowedByTheTouchEvent) {
    TouchWorld t;
    TouchLog log(*t.input);
    t.Down(0, kOpen);
    t.Down(1, kOpen2);
    // All three downs are queued before the frame runs, so a single read has three fingers to
    // choose from.
    t.Down(2, kOpen3);
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"down:0", "event:0", "down:1", "event:1"})) << "the third finger is not read";
    ASSERT_TRUE(log.hits[0].collided);
    EXPECT_EQ(log.hits[0].target->name, "Mechanics Area");
    EXPECT_EQ(log.hits[0].dimension, 2);
    EXPECT_NEAR(log.hits[0].point.x, kOpen.x, 1e-4);
    EXPECT_NEAR(log.hits[0].point.y, kOpen.y, 1e-4);
    EXPECT_EQ(log.hits[0].point.z, 0);
    // World x 0 lands on pixel 640 of 1280, which is 0.5 of the view's width.
    EXPECT_NEAR(log.hits[0].viewPosition.x, 0.5, 1e-4);

    log.Clear();
    // Half a unit is 36 pixels, so finger 0 goes from x 640 to 676 while finger 1 gets no input at
    // all.
    t.Move(0, {0.5f, 2});
    t.Frame();
    // Finger 1 rests: stationary is raised (then the touch event); finger 0 moves.
    EXPECT_EQ(log.Names(), (V{"move:0", "event:0", "stay:1", "event:1"}));

    log.Clear();
    t.Up(0, {0.5f, 2});
    t.Cancel(1);
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"up:0", "event:0", "cancel:1", "event:1"}));
    // Finger 2 has not been lifted, so the empty list also shows that the unread finger was never
    // registered.
    EXPECT_TRUE(t.input->currentTouches.empty());
}

TEST(TouchInputTest, TheMouseButtonIsAFingerOnlyWhileNoFingerTouches) {
    TouchWorld t;
    TouchLog log(*t.input);
    // The Down and Up helpers build touch events and convert world points themselves; mouse events
    // are pushed raw, so the pixel position (640, 504) is worked out here.
    const engine::Vector2 at = TouchWorld::Screen(kOpen);

    // A click while a finger touches: ignored.
    t.Down(0, kOpen2);
    t.src.Push(InputEvent::MouseButtonDown(0, at));
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"down:0", "event:0"}));
    // Finger and button are both let go before the next part, which needs neither held. Whatever
    // these two frames raise is cleared from the log.
    t.Up(0, kOpen2);
    t.src.Push(InputEvent::MouseButtonUp(0, at));
    t.Frame(2);

    // With no finger: -1 goes down, moves while held, lifts.
    log.Clear();
    t.src.Push(InputEvent::MouseButtonDown(0, at));
    t.Frame();
    // Nothing new is pushed before this frame, yet a held button is expected to report a move and
    // not a stay, unlike a resting finger.
    t.Frame();
    t.src.Push(InputEvent::MouseButtonUp(0, at));
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"down:-1", "event:-1", "move:-1", "event:-1", "up:-1", "event:-1"}));

    // Down and up in one frame: one touch, ended, of a finger never registered.
    log.Clear();
    t.src.Push(InputEvent::MouseButtonDown(0, at));
    t.src.Push(InputEvent::MouseButtonUp(0, at));
    t.Frame();
    // debugTouches lists what was read, the log what was raised. The click shows up in the first
    // and not in the second, because an end without a registered down raises nothing.
    EXPECT_EQ(t.input->debugTouches, (std::vector<std::string>{"Ended"}));
    EXPECT_TRUE(log.entries.empty());
}

TEST(TouchInputTest, AHoverOverTwoDimensionsRaisesOverAndLeaveEveryFrame) {
    TouchWorld t;
    t.parameters->useMouse = true;
    t.input->raycast3D = true;
    TouchLog log(*t.input);
    t.src.MouseMoveTo(TouchWorld::Screen(kOpen));
    t.Frame();
    // 2D: over the area (nothing before it); 3D: no 2D collider, so over
    // (empty) and leave (the area).
    EXPECT_EQ(log.Names(), (V{"over:0", "over:0", "leave:0"}));
    // hits and entries grow together, so hits[i] is the payload of the i-th name: 0 is the 2D
    // over, 1 the empty 3D over, 2 the leave.
    ASSERT_EQ(log.hits.size(), 3u);
    EXPECT_EQ(log.hits[0].collider2D->GetObject()->name, "Mechanics Area");
    EXPECT_FALSE(log.hits[1].collider2D);
    EXPECT_EQ(log.hits[2].collider2D->GetObject()->name, "Mechanics Area") << "the leave carries the collider left";
    log.Clear();
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"over:0", "over:0", "leave:0"})) << "resting on the area raises both every frame";
    // The 3D pass comes last and finds nothing, so the frame ends with no remembered hit. That is
    // why the next frame raises the same three events again instead of settling on the area.
    EXPECT_FALSE(t.input->lastHit);
}

TEST(TouchInputTest, AFingerDownOnAnotherInputRaisesNothingHere) {
    TouchWorld t;
    // The down must be consumed in a frame before the second input exists; otherwise that input
    // could register the finger itself and the later move and up would be legitimate.
    t.Down(0, kOpen);
    t.Frame();
    engine::Object* other = t.w.world.CreateObject("GameInput");
    auto* game = other->AddComponent<TouchInput>();
    game->cam = t.camera;
    game->layerMaskOrder = {1 << 5};
    // The log is hooked to the second input alone, so whatever the shipped input raises for the
    // same finger stays out of it.
    TouchLog log(*game);
    t.Frame();  // the other input starts
    t.Move(0, kOpen2);
    t.Frame(2);
    t.Up(0, kOpen2);
    t.Frame();
    EXPECT_TRUE(log.entries.empty()) << testing::PrintToString(log.Names());
}

// The log stores copies of the hits. If a hit merely pointed at a shared touch record, hits[0]
// would turn into a later touch once finger 1 is read, and the finger id and phase checked below
// would change.
TEST(TouchInputTest, EveryKeptHitHoldsItsOwnTouch) {
    TouchWorld t;
    TouchLog log(*t.input);
    t.Down(0, kOpen);
    t.Frame();
    t.Down(1, kOpen2);  // finger 1 is read through the same cache record next frame
    t.Up(0, kOpen);
    t.Frame();
    ASSERT_GE(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].touch.fingerId, 0);
    EXPECT_EQ(log.hits[0].touch.phase, TouchPhase::Began);
    const InputHit* down1 = t.input->FindTouch(1);
    ASSERT_NE(down1, nullptr);
    EXPECT_EQ(down1->touch.fingerId, 1);
}

// detectTouches is static and so outlives this world. Each part that switches it off switches it
// on again, and it must end up true or later tests in the same process would read no touches.
TEST(TouchInputTest, DetectionOffReadsNothingAndAFingerLiftedMeanwhileIsReleasedWhenItResumes) {
    TouchWorld t;
    TouchLog log(*t.input);
    // Id 3 is used for a lone finger, so nothing here can pass by treating the id as an index into
    // the fingers being read.
    t.Down(3, kOpen);
    t.Frame();
    TouchInput::detectTouches = false;
    log.Clear();
    t.Move(3, kOpen2);
    t.Frame();
    EXPECT_TRUE(t.input->debugTouches.empty());
    t.Up(3, kOpen2);
    // The up is delivered and gone while nothing is being read. On resuming, the finger's absence
    // is the one sign left that it was lifted.
    t.Frame(2);
    EXPECT_TRUE(log.entries.empty());
    ASSERT_NE(t.input->FindTouch(3), nullptr) << "its up was never seen";

    TouchInput::detectTouches = true;
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"up:3", "event:3"})) << "released with its down hit";
    EXPECT_EQ(t.input->FindTouch(3), nullptr);

    log.Clear();
    t.Down(3, kOpen3);
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"down:3", "event:3"})) << "the id's next touch is a fresh down";

    // Lifted and down again while detection is off: the old touch ends, the new one starts.
    TouchInput::detectTouches = false;
    // The up gets its own frame with detection off, then the new down is queued and detection
    // resumes before the next frame. That frame finds id 3 touching again and has to tell the new
    // touch from the one it still has registered.
    t.Up(3, kOpen3);
    t.Frame();
    t.Down(3, kOpen);
    TouchInput::detectTouches = true;
    log.Clear();
    t.Frame();
    EXPECT_EQ(log.Names(), (V{"up:3", "event:3", "down:3", "event:3"}));
}

TEST(TouchInputTest, NoCameraNoTouchesAndHugeOrNaNPositionsHitNothing) {
    TouchWorld t;
    TouchLog log(*t.input);
    t.input->cam = nullptr;
    t.Down(0, kOpen);
    t.Frame();
    EXPECT_TRUE(log.entries.empty());
    t.input->cam = t.camera;
    t.Up(0, kOpen);
    t.Frame(2);

    log.Clear();
    // These positions are pushed as raw pixels, bypassing Screen(). 3e38 is still finite but close
    // to the largest float, about 3.4e38, so further arithmetic on it can easily overflow.
    t.src.Push(InputEvent::TouchDown(1, {std::nanf(""), 5}));
    t.src.Push(InputEvent::TouchDown(2, {3e38f, -3e38f}));
    t.Frame();
    // Nothing is hit, but the downs register (the game's elements check the target).
    ASSERT_EQ(log.hits.size(), 4u);
    // Each down is followed by its touch event, so indexes 0 and 2 are the two downs: first the
    // NaN position, then the huge one.
    EXPECT_FALSE(log.hits[0].collided);
    EXPECT_FALSE(log.hits[2].collided);
}

// -----------------------------------------------------------------------------
// GUITouchHandler

// Counts its handler's enable and disable events; it leaves before the world
// that disables the handler once more on the way out.
struct Element {
    GUITouchHandler* handler;
    // Checked in the destructor, so a handler that is already gone is left alone; the raw pointer
    // above cannot tell.
    engine::Ref<GUITouchHandler> alive;
    int enables = 0, disables = 0;
    Element(TouchWorld& t, TouchInput* input) {
        engine::Object* o = t.w.world.CreateObject("Element");
        // The object stays inactive until the input and both counters are attached. Activated
        // earlier, the first enable event would go uncounted and the handler would start without
        // its input.
        o->SetActive(false);
        handler = o->AddComponent<GUITouchHandler>();
        alive = handler;
        handler->touchInput = input;
        handler->onTouchEnable.Add(this, "count", [this](GUITouchHandler*) { ++enables; });
        handler->onTouchDisable.Add(this, "count", [this](GUITouchHandler*) { ++disables; });
        o->SetActive(true);
    }
    ~Element() {
        if (GUITouchHandler* h = alive.Get()) {
            // The listeners capture this Element, and they are registered under its address so
            // that RemoveAll can find them. Tests declare the Element after the TouchWorld, so it
            // is destroyed first; a disable raised later by the world would otherwise write to a
            // dead counter.
            h->onTouchEnable.RemoveAll(this);
            h->onTouchDisable.RemoveAll(this);
        }
    }
    // A copy would leave the listeners counting into the original, and its destructor would look
    // for them under the wrong address.
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
};

TEST(GUITouchHandlerTest, AnUpOfAFingerItNeverSawCountsDownBelowZero) {
    TouchWorld t;
    t.Down(0, kOpen);
    t.Frame();
    // The handler is created after finger 0 went down, so the up is the first it hears of that
    // finger: 0 - 1 = -1. The count is not clamped at zero.
    Element e(t, t.input);
    t.Up(0, kOpen);
    t.Frame();
    EXPECT_EQ(e.handler->touchesDownCount, -1);
}

TEST(GUITouchHandlerTest, KeptHitsAreTheDownAndTheLatestMovesWithinBounds) {
    TouchWorld t;
    Element e(t, t.input);
    t.Down(0, kOpen);
    t.Frame();
    for (int i = 1; i <= 5; ++i) {
        t.Move(0, {0.1f * i, 2});
        t.Frame();
    }
    // This pointer is used again after the hundred moves below, so the finger's list has to stay
    // at the same address while the finger remains down.
    std::vector<InputHit>* hits = e.handler->Hits(0);
    ASSERT_NE(hits, nullptr);
    ASSERT_EQ(hits->size(), 2u) << "the down hit and the fifth move";
    EXPECT_EQ(hits->front().touch.phase, TouchPhase::Began);
    EXPECT_NEAR(hits->back().point.x, 0.5, 1e-4);

    // Saving moves: the down hit and at most the latest 64.
    e.handler->SaveMoveEvents = true;
    for (int i = 0; i < 100; ++i) {
        t.Move(0, {0.01f * i, 2});
        t.Frame();
    }
    // The down hit plus kMaxKeptHits moves. Of the hundred moves the oldest are dropped, while the
    // front entry survives the trimming and the last move, 0.01 * 99 = 0.99, is at the back.
    ASSERT_EQ(hits->size(), GUITouchHandler::kMaxKeptHits + 1);
    EXPECT_EQ(hits->front().touch.phase, TouchPhase::Began);
    EXPECT_NEAR(hits->back().point.x, 0.99, 1e-4);

    // A cancel keeps the list; the finger's next down starts a fresh one.
    t.Cancel(0);
    t.Frame();
    EXPECT_EQ(e.handler->Hits(0)->size(), GUITouchHandler::kMaxKeptHits + 1);
    // The cancel does not lower the count. The next down raises it to 2 and adds a second code 0;
    // the up then takes one of each away, leaving a count of 1 and a single code although no
    // finger is down.
    EXPECT_EQ(e.handler->touchesDownCount, 1);
    t.Down(0, kOpen2);
    t.Frame();
    ASSERT_EQ(e.handler->Hits(0)->size(), 1u);
    EXPECT_EQ(e.handler->touchCodes, (std::vector<int>{0, 0}));
    t.Up(0, kOpen2);
    t.Frame();
    EXPECT_EQ(e.handler->Hits(0), nullptr);
    EXPECT_EQ(e.handler->touchCodes, (std::vector<int>{0}));
    EXPECT_EQ(e.handler->touchesDownCount, 1);
}

TEST(GUITouchHandlerTest, EnableAndDisableRaiseTheirEventsOnceAlsoWithoutAnInput) {
    TouchWorld t;
    // The cast gives both list elements the type TouchInput*, without which the loop's list type
    // could not be deduced. Both passes share one world, so finger 5 has to be lifted by the end
    // of the first.
    for (TouchInput* input : {t.input, static_cast<TouchInput*>(nullptr)}) {
        SCOPED_TRACE(input ? "with an input" : "without an input");
        Element e(t, input);
        EXPECT_EQ(e.enables, 1);
        e.handler->controlEnabled(true);
        EXPECT_EQ(e.enables, 1);
        e.handler->controlEnabled(false);
        e.handler->controlEnabled(false);
        EXPECT_EQ(e.disables, 1);
        EXPECT_FALSE(e.handler->controlEnabled());
        t.Down(5, kOpen);
        t.Frame();
        EXPECT_EQ(e.handler->touchesDownCount, 0) << "switched off, it hears nothing";
        e.handler->controlEnabled(true);
        EXPECT_EQ(e.enables, 2);
        t.Up(5, kOpen);
        t.Frame();
        // The down fell in the switched-off stretch, so with an input the up alone is counted: 0 -
        // 1 = -1. Without an input neither is heard.
        EXPECT_EQ(e.handler->touchesDownCount, input ? -1 : 0);
    }
}

TEST(TouchFeedbackTest, TheControllerManagerSpawnsUprightFeedbackWhereTheInterfaceIsTouched) {
    TouchWorld t;
    t.controllers->guiInput = t.input;
    t.controllers->touchFeedback = engine::Resources::LoadTemplate("fx/TouchFeedback")->GetComponent<Recyclable>();
    t.controllers->ListenToTouches();
    t.controllers->ListenToTouches();  // once, whatever the calls
    t.Down(0, kOpen);
    t.Frame();
    std::vector<engine::Object*> spawned;
    for (Recyclable* r : t.w.world.FindObjectsOfType<Recyclable>()) spawned.push_back(r->GetObject());
    ASSERT_EQ(spawned.size(), 1u);
    engine::Vector3 p = spawned[0]->GetTransform().Position();
    EXPECT_NEAR(p.x, kOpen.x, 1e-4);
    EXPECT_NEAR(p.y, kOpen.y, 1e-4);
    engine::Quaternion q = spawned[0]->GetTransform().Rotation();
    EXPECT_NEAR(q.w, 1, 1e-6) << "the identity rotation";

    // A feedback listener element does the same for its own input.
    engine::Object* o = t.w.world.CreateObject("Listener");
    o->SetActive(false);
    auto* listener = o->AddComponent<TouchFeedbackListener>();
    listener->touchInput = t.input;
    listener->feedbackPrefab = t.controllers->touchFeedback;
    o->SetActive(true);
    t.Down(1, kOpen2);
    t.Frame();
    int upright = 0;
    for (Recyclable* r : t.w.world.FindObjectsOfType<Recyclable>())
        if (std::abs(r->GetObject()->GetTransform().Position().x - kOpen2.x) < 1e-4 &&
            std::abs(r->GetObject()->GetTransform().Rotation().w - 1) < 1e-6)
            ++upright;
    // The manager still listens to the same input, so finger 1 spawns one feedback from each. The
    // one left by finger 0 stands at x 0, not 1, and is not counted.
    EXPECT_EQ(upright, 2) << "the manager's and the listener's";
    // Finger 0 went down before the listener existed, so it has seen one down.
    EXPECT_EQ(listener->touchesDownCount, 1);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

TEST(TouchControllerTest, OnlyABackTriggerHitIsReAimedAlongItsUpOntoTheInteractiveSurface) {
    TouchWorld t(false);
    // The layer names have to be loaded before NameToLayer below can resolve the surface's layer.
    ASSERT_TRUE(engine::PhysicsLayers::LoadFile(std::filesystem::path(MORVEX_SOURCE_DIR) / "content" / "physics" / "layers.json"));
    engine::Object* trigger = t.w.world.CreateObject("Trigger");
    trigger->tag = "BackTrigger";
    engine::Object* surface = t.w.world.CreateObject("Surface");
    surface->layer = engine::PhysicsLayers::NameToLayer("Interactive Surface");
    surface->GetTransform().SetPosition({0, 3, 0});
    surface->AddComponent<engine::BoxCollider3D>();
    engine::Object* other = t.w.world.CreateObject("Other");
    // Placed on the same vertical line as the surface but further up, so it is the one box left
    // there once the surface is switched off.
    other->GetTransform().SetPosition({0, 6, 0});
    other->AddComponent<engine::BoxCollider3D>();  // on Default: not seen
    t.Frame();

    InputHit hit;
    hit.point = {0, 0, 0};
    EXPECT_FALSE(TouchController::CorrectRaycastHit(hit)) << "no target";
    hit.target = other;
    EXPECT_FALSE(TouchController::CorrectRaycastHit(hit)) << "not a back trigger";
    EXPECT_FALSE(hit.hit3D);

    hit.target = trigger;
    EXPECT_TRUE(TouchController::CorrectRaycastHit(hit));
    ASSERT_TRUE(hit.hit3D);
    EXPECT_EQ(hit.hit3D.collider->GetObject(), surface);
    surface->SetActive(false);
    t.Frame();
    EXPECT_TRUE(TouchController::CorrectRaycastHit(hit)) << "true whether the ray hit anything or not";
    // The same hit is passed in again and still holds the surface from the call before, so a miss
    // has to clear the old result as well.
    EXPECT_FALSE(hit.hit3D);
}

}  // namespace
}  // namespace morvex::test
