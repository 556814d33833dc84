/*
 * Pins down when a world calls each component hook, and in what order across scenes, objects and
 * components. Recorder components write a line to a shared Journal for the hooks they receive, and
 * the tests compare the joined lines after changing state or calling Step. Journals are usually
 * cleared after setup, so that each expected string covers a single change or frame. Other tests
 * cover the clocks, lookups, deferred destruction, reparenting, application events and teardown. A
 * fixed step is 0.02 s, and shorter frames are used where no fixed line is wanted.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(FrameOrder, HooksRunInTheDocumentedOrder) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* a = w.world.CreateObject("a");
    a->AddComponent<Recorder>(j, "A");
    EXPECT_EQ(j.Joined(), "A.wake A.enable") << "wake and enable are synchronous";
    j.Clear();

    w.Step(0.02);  // exactly one fixed step
    // Start precedes the first frame hook; the fixed step of that frame runs
    // before start, so a brand-new component skips it.
    EXPECT_EQ(j.Joined(), "A.start A.frame A.late");
    j.Clear();

    w.Step(0.02);
    EXPECT_EQ(j.Joined(), "A.fixed A.frame A.late");
    j.Clear();

    // The doomed object still gets one complete frame; disable and destroy follow after its late
    // hook.
    w.world.Destroy(a);
    EXPECT_EQ(j.Joined(), "") << "destroy is deferred";
    w.Step(0.02);
    EXPECT_EQ(j.Joined(), "A.fixed A.frame A.late A.disable A.destroy");
}

TEST(FrameOrder, ComponentsRunInSceneThenCreationThenComponentOrder) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Scene& second = w.world.CreateScene("Second");
    Object* late = w.world.CreateObject("late", &second);   // created first, but in the later scene
    Object* x = w.world.CreateObject("x", &w.scene);
    Object* y = w.world.CreateObject("y", &w.scene);
    // Added in the order L, Y, X1, X2, P, which differs from the expected order, so the result
    // cannot come from the order of adding.
    late->AddComponent<Recorder>(j, "L");
    y->AddComponent<Recorder>(j, "Y");
    x->AddComponent<Recorder>(j, "X1");
    x->AddComponent<Recorder>(j, "X2");
    Object* kept = w.world.CreateObject("kept", &w.scene);
    w.world.DontDestroyOnLoad(kept);
    kept->AddComponent<Recorder>(j, "P");
    // Gets the starts out of the way. Together with the next step it makes 0.011 s, too little for
    // a fixed step.
    w.Step(0.01);
    j.Clear();
    w.Step(0.001);
    // All frame hooks finish before the first late hook, and both phases use the same order.
    EXPECT_EQ(j.Joined(), "P.frame X1.frame X2.frame Y.frame L.frame P.late X1.late X2.late Y.late L.late");
}

TEST(FrameOrder, NothingOnAnInactiveObjectRuns) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* parent = w.world.CreateObject("parent");
    parent->SetActive(false);
    Object* child = w.world.CreateChild(*parent, "child");
    child->AddComponent<Recorder>(j, "C");
    w.Step(0.02, 3);
    EXPECT_EQ(j.Joined(), "") << "not even wake";

    // Wake was only postponed, so the first activation delivers it together with enable,
    // synchronously. Start still waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(j.Joined(), "C.wake C.enable");
    j.Clear();
    w.Step(0.001);
    EXPECT_EQ(j.Joined(), "C.start C.frame C.late");
    j.Clear();

    parent->SetActive(false);
    EXPECT_EQ(j.Joined(), "C.disable");
    j.Clear();
    w.Step(0.02, 2);
    EXPECT_EQ(j.Joined(), "");
}

TEST(FrameOrder, DisabledComponentWakesButDoesNotEnableOrStart) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* o = w.world.CreateObject("o");
    // The object sleeps while the component is added and disabled; on an active object, wake and
    // enable would already have run.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(j, "R");
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(j.Joined(), "R.wake");
    w.Step(0.01);
    EXPECT_EQ(j.Joined(), "R.wake");
    r->SetEnabled(true);
    w.Step(0.001);
    EXPECT_EQ(j.Joined(), "R.wake R.enable R.start R.frame R.late");
}

TEST(FrameOrder, StartRunsOnceEvenAfterReEnable) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    // With false as the last argument, the expected journal holds no frame, late or fixed lines.
    auto* r = w.world.CreateObject("o")->AddComponent<Recorder>(j, "R", false);
    w.Step(0.01);
    r->SetEnabled(false);
    r->SetEnabled(true);
    w.Step(0.01);
    EXPECT_EQ(j.Joined(), "R.wake R.enable R.start R.disable R.enable");
}

// The number of steps is game time divided by 0.02: at half speed, ten frames of 0.02 s give 0.1 s
// and thus 5 steps.
TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        double dt;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {"one step per 0.02 s", 1.0f, 0.02, 10, 10},
        {"two steps per 0.04 s frame", 1.0f, 0.04, 5, 10},
        {"none at time scale 0", 0.0f, 0.02, 10, 0},
        {"half as many at half speed", 0.5f, 0.02, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        TestWorld w;
        w.world.CreateObject("o")->AddComponent<Recorder>(j, "R");
        // A new component misses the fixed step of its first frame, which would leave the count
        // one or more short. The 0.001 s that this adds is too little for an extra step.
        w.Step(0.001);  // start it
        Time::SetTimeScale(c.timeScale);
        j.Clear();
        w.Step(c.dt, c.frames);
        int fixed = 0;
        // Each comparison adds 1 for a fixed line and 0 for any other.
        for (auto& l : j.lines) fixed += l == "R.fixed";
        EXPECT_EQ(fixed, c.expectedSteps);
    }
}

TEST(FrameOrder, ClocksAdvanceAsDocumented) {
    TestWorld w;
    // 1/64 is exact in binary, so 64 frames add up to 1.0 with no rounding error.
    w.Step(1.0 / 64, 64);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_EQ(Time::FrameCount(), 64);
    Time::SetTimeScale(0);
    w.Step(1.0 / 64, 64);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0) << "game time freezes at scale 0";
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 64);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 2.0);
    Time::SetTimeScale(1);
    // DeltaTime is limited to MaximumDeltaTime, while the unscaled delta reports the whole second.
    w.Step(1.0);  // a long frame is capped for game time only
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
}

// The tree is root, child, hidden, with Derived on child and Other on the inactive leaf. Each
// lookup is tried with a type that it should find and, where it matters, with one that it should
// pass over.
TEST(FrameOrder, LookupsByTypeChildrenParentsAndScenes) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    TestWorld w;
    Object* root = w.world.CreateObject("root");
    Object* child = w.world.CreateChild(*root, "child");
    Object* hidden = w.world.CreateChild(*child, "hidden");
    hidden->SetActive(false);
    auto* d = child->AddComponent<Derived>();
    auto* o = hidden->AddComponent<Other>();

    EXPECT_EQ(child->GetComponent<Base>(), d) << "by base type";
    EXPECT_EQ(child->GetComponentExact<Base>(), nullptr) << "exact type only";
    EXPECT_EQ(child->GetComponentExact<Derived>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr) << "inactive skipped";
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), o);
    // The search starts at an inactive object and finds the component one level up.
    EXPECT_EQ(hidden->GetComponentInParent<Base>(), d);
    EXPECT_EQ(w.world.FindObjectOfType<Base>(), d);
    EXPECT_EQ(w.world.FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(w.world.FindObjectOfType<Other>(true), o);
    // A path is resolved relative to the object and may end at an inactive one. The world's Find
    // below needs only the bare name, although child is not a root.
    EXPECT_EQ(root->Find("child/hidden"), hidden);
    EXPECT_EQ(w.world.Find("child"), child);
}

TEST(FrameOrder, DestroyIsDeferredIdempotentAndTakesChildren) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* root = w.world.CreateObject("root");
    Object* child = w.world.CreateChild(*root, "child");
    root->AddComponent<Recorder>(j, "R", false);
    child->AddComponent<Recorder>(j, "C", false);
    w.Step(0.01);
    j.Clear();
    Ref<Object> rootRef(root), childRef(child);
    // Destroying the root twice and then its child asks for the child's end more than once, yet
    // each hook may run only once.
    w.world.Destroy(root);
    w.world.Destroy(root);
    w.world.Destroy(child);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    w.Step(0.01);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    // The whole tree is disabled before any part of it is destroyed, parent first in both passes.
    EXPECT_EQ(j.Joined(), "R.disable C.disable R.destroy C.destroy") << "each hook exactly once";
}

TEST(FrameOrder, ReparentingUnderAnInactiveParentDisables) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* sleeping = w.world.CreateObject("sleeping");
    sleeping->SetActive(false);
    Object* o = w.world.CreateObject("o");
    o->AddComponent<Recorder>(j, "O", false);
    j.Clear();
    o->GetTransform().SetLocalPosition({3, 4, 0});
    sleeping->GetTransform().SetLocalPosition({1, 1, 0});
    // The world position stays at x = 3, so under a parent at x = 1 the local x becomes 2. Losing
    // an active parent chain also disables O at once.
    o->SetParent(sleeping);
    EXPECT_EQ(j.Joined(), "O.disable");
    EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 3.0f) << "world position stays";
    EXPECT_FLOAT_EQ(o->GetTransform().LocalPosition().x, 2.0f);
    // The object's own active flag was never cleared, so leaving the sleeping parent is enough to
    // enable it again.
    o->SetParent(nullptr);
    EXPECT_EQ(j.Joined(), "O.disable O.enable");
}

TEST(FrameOrder, ApplicationEventsReachWokenComponents) {
    // Upper case stands for true and lower case for false, so one string shows both the order and
    // the arguments of the calls.
    struct App : Component {
        std::string seen;
        void OnApplicationPause(bool p) override { seen += p ? "P" : "p"; }
        void OnApplicationFocus(bool f) override { seen += f ? "F" : "f"; }
        void OnApplicationQuit() override { seen += "Q"; }
    };
    TestWorld w;
    auto* a = w.world.CreateObject("a")->AddComponent<App>();
    w.world.PostApplicationPause(true);
    w.world.PostApplicationFocus(false);
    EXPECT_EQ(a->seen, "") << "queued for the input phase";
    w.Step(0.01);
    EXPECT_EQ(a->seen, "Pf");
    // Unlike the posted events, quit reaches the component without waiting for a Step.
    w.world.Quit();
    EXPECT_EQ(a->seen, "PfQ");
    EXPECT_TRUE(w.world.QuitRequested());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Teardown runs destroy hooks that may make scenes and objects of their own
// (a manager created on demand, say): the world must still end cleanly.
TEST(FrameOrder, WorldTeardownSurvivesHooksThatCreateScenesAndObjects) {
    // Every destroyed Spawner makes a new scene with another Spawner in it, so a teardown that
    // repeated until nothing was left would never finish.
    struct Spawner : Component {
        void OnDestroy() override {
            World* w = GetWorld();
            Scene& extra = w->CreateScene("Extra");
            w->CreateObject("late", &extra)->AddComponent<Spawner>();
        }
    };
    // Declared before the world that holds its address, so it outlives it.
    ManualClock clock;
    auto world = std::make_unique<World>(&clock);
    Scene& s = world->CreateScene("S");
    world->CreateObject("a", &s)->AddComponent<Spawner>();
    // Teardown is triggered here explicitly, and reaching the next line is the whole check.
    world.reset();  // must not touch a moved scene list
    SUCCEED();
}

}  // namespace
}  // namespace engine::test
