/*
 * Runs coroutines hosted by components through a TestWorld and checks in which frame each wait
 * ends and what stops a routine. StartRoutine runs the body up to its first suspension, and later
 * calls to Step resume it when its wait is over. A routine ends by finishing, by throwing, through
 * its handle, or with its host when that is deactivated or destroyed. Most tests count resumptions
 * or set a flag in the body, then compare that with the number of frames stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

struct Host : Component {
    // Null keeps the hooks silent, so a test can step the world first and attach a journal later.
    Journal* journal = nullptr;
    void OnFrame() override {
        if (journal) journal->Add("frame");
    }
    void OnLateFrame() override {
        if (journal) journal->Add("late");
    }
};

// Steps frames until `done` or `limit` frames; returns frames stepped.
int StepUntil(TestWorld& w, const bool& done, double dt, int limit = 10000) {
    int n = 0;
    // done is a reference that a routine sets during Step. The limit turns a wait that never ends
    // into a wrong frame count instead of an endless loop.
    while (!done && n < limit) {
        w.Step(dt);
        ++n;
    }
    return n;
}

TEST(Routines, FirstStepRunsInsideStart) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    int steps = 0;
    // A coroutine lambda reads its captures through the closure object and does not copy them into
    // its own frame. The closure therefore needs a name and must live until the routine ends;
    // calling a capturing temporary would leave the body with dangling captures after the first
    // suspension.
    auto body = [&]() -> Routine {
        ++steps;
        co_await NextFrame{};
        ++steps;
    };
    RoutineHandle h = host->StartRoutine(body());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.IsRunning());
    w.Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, EachWaitInEachTimeBase) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(bool&)> make;
        int expectedFrames;  // frames of 1/64 s until done
    };
    // Frames of 1/64 s add up exactly in binary, so the counts are sharp: 1 s is 64 frames, or 128
    // when each frame brings only half its time. A fixed step of 0.02 s is 1.28 frames long, so it
    // falls due in the second frame.
    const Case cases[] = {
        {"next frame", 1, [](bool& done) -> Routine { co_await NextFrame{}; done = true; }, 1},
        {"one game second", 1, [](bool& done) -> Routine { co_await WaitSeconds{1.0}; done = true; }, 64},
        {"game seconds at half speed", 0.5f, [](bool& done) -> Routine { co_await WaitSeconds{1.0}; done = true; }, 128},
        {"real seconds ignore the scale", 0, [](bool& done) -> Routine { co_await WaitRealSeconds{1.0}; done = true; }, 64},
        {"zero seconds still waits a frame", 1, [](bool& done) -> Routine { co_await WaitSeconds{0}; done = true; }, 1},
        {"one fixed step (0.02 s)", 1, [](bool& done) -> Routine { co_await NextFixedStep{}; done = true; }, 2},
        {"end of frame of the start frame", 1, [](bool& done) -> Routine { co_await EndOfFrame{}; done = true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto* host = w.world.CreateObject("h")->AddComponent<Host>();
        // Set before the routine starts, so the whole wait runs at this scale.
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        host->StartRoutine(c.make(done));
        EXPECT_EQ(StepUntil(w, done, 1.0 / 64), c.expectedFrames);
    }
}

TEST(Routines, GameSecondsFreezeAtTimeScaleZero) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    bool game = false, real = false;
    // The flag is passed as a parameter here, and the coroutine frame keeps its own copy of
    // parameters, in this case the reference. With nothing captured, the lambda may be a
    // temporary.
    host->StartRoutine([](bool& d) -> Routine { co_await WaitSeconds{0.5}; d = true; }(game));
    host->StartRoutine([](bool& d) -> Routine { co_await WaitRealSeconds{0.5}; d = true; }(real));
    Time::SetTimeScale(0);
    // 128 frames are 2 s of real time, four times the wait, while no game time passes at all.
    w.Step(1.0 / 64, 128);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // 32 frames of 1/64 s are just the 0.5 s that the frozen wait still has to run.
    w.Step(1.0 / 64, 32);
    EXPECT_TRUE(game);
}

// The clock's sums round either way of a whole number of frames depending on
// how long it has run: a wait must still end on the same frame after its start.
TEST(Routines, AWaitOfWholeFramesEndsOnItsLastFrameWhenEverItStarts) {
    // 1/60 has no exact binary form, so the summed clock drifts slightly with each frame. Trying
    // 240 starting points covers sums that land just below and just above a whole frame.
    for (int before = 0; before < 240; ++before) {
        SCOPED_TRACE("started after " + std::to_string(before) + " frames");
        TestWorld w;
        auto* host = w.world.CreateObject("h")->AddComponent<Host>();
        w.Step(1.0 / 60, before);
        bool real = false, game = false, called = false;
        host->StartRoutine([](bool& d) -> Routine { co_await WaitRealSeconds{0.5}; d = true; }(real));
        host->StartRoutine([](bool& d) -> Routine { co_await WaitSeconds{0.5}; d = true; }(game));
        // A delayed call has to keep the same rule as the two waits.
        host->InvokeKey("call", [&called] { called = true; }, 0.5f, TimeBase::Real);
        // 0.5 s is 30 frames of 1/60 s. After 29 frames, about 0.483 s, nothing may have ended;
        // the single step after the check has to end all three.
        w.Step(1.0 / 60, 29);
        EXPECT_FALSE(real || game || called);
        w.Step(1.0 / 60);
        EXPECT_TRUE(real);
        EXPECT_TRUE(game);
        EXPECT_TRUE(called);
    }
}

TEST(Routines, ConditionsAreCheckedFromTheNextFrame) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    // With open true from the start, WaitUntil could pass at once, which shows that it is held
    // back until the next frame. The same value keeps WaitWhile waiting.
    bool open = true, passedUntil = false, passedWhile = false;
    auto body1 = [&]() -> Routine { co_await WaitUntil{[&] { return open; }}; passedUntil = true; };
    host->StartRoutine(body1());
    auto body2 = [&]() -> Routine { co_await WaitWhile{[&] { return open; }}; passedWhile = true; };
    host->StartRoutine(body2());
    EXPECT_FALSE(passedUntil) << "not checked inside the start call";
    w.Step();
    EXPECT_TRUE(passedUntil);
    EXPECT_FALSE(passedWhile);
    open = false;
    w.Step();
    EXPECT_TRUE(passedWhile);
}

// A condition may own what it reads: captured by value, a shared_ptr and a
// string live in the awaited temporary across the suspension and are released
// exactly once (ASan catches a double destruction; use_count shows a leak).
TEST(Routines, AConditionMayCaptureOwnedStateByValue) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    auto gate = std::make_shared<bool>(false);
    std::string seen;
    // The parameters live in the coroutine frame and the condition captures copies of them, so the
    // gate has several owners while the routine is suspended.
    auto body = [&](std::shared_ptr<bool> owned, std::string name) -> Routine {
        co_await WaitUntil{[owned, name, &seen] {
            seen = name;
            return *owned;
        }};
        seen += " passed";
    };
    host->StartRoutine(body(gate, std::string(40, 'x')));  // longer than any small-string buffer
    EXPECT_GT(gate.use_count(), 1) << "the routine holds its own copies while it waits";
    // Several checks against a closed gate read the captured string again after the suspension,
    // when a capture that had not survived would show up as wrong text.
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(seen, std::string(40, 'x'));
    *gate = true;
    w.Step();
    EXPECT_EQ(seen, std::string(40, 'x') + " passed");
    EXPECT_EQ(gate.use_count(), 1) << "every copy released once the routine ended";
}

TEST(Routines, EndOfFrameComesAfterFrameAndLateHooks) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    w.Step();  // started
    // Attached only after the first step, so the text begins with the frame that follows the start
    // of the routine.
    host->journal = &j;
    auto body3 = [&]() -> Routine {
        // Awaiting the end of the frame again right after it was reached has to wait for the next
        // frame, not resume in the same one.
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame{};
            j.Add("end");
        }
    };
    host->StartRoutine(body3());
    w.Step(1.0 / 64, 2);
    EXPECT_EQ(j.Joined(), "frame late end frame late end");
}

TEST(Routines, DeactivatedHostStopsItsRoutinesButNotOthers) {
    TestWorld w;
    Object* a = w.world.CreateObject("a");
    Object* b = w.world.CreateObject("b");
    auto* hostA = a->AddComponent<Host>();
    auto* hostB = b->AddComponent<Host>();
    int ticksA = 0, ticksB = 0;
    // Counts before it suspends, so n is already 1 when StartRoutine returns.
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    RoutineHandle ha = hostA->StartRoutine(ticker(ticksA));
    // Started by A's code but hosted by B: it outlives A.
    RoutineHandle hb = hostB->StartRoutine(ticker(ticksB));
    w.Step(1.0 / 64, 3);
    a->SetActive(false);
    // Deactivation stops the routine at once; no step is needed for the handle to show it.
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_TRUE(hb.IsRunning());
    w.Step(1.0 / 64, 3);
    // One tick at the start plus three frames make 4 for A. B has three more frames after that: 1
    // + 3 + 3 = 7.
    EXPECT_EQ(ticksA, 4);
    EXPECT_EQ(ticksB, 7);
    a->SetActive(true);
    w.Step();
    EXPECT_EQ(ticksA, 4) << "reactivation does not restart it";
    w.world.Destroy(b);
    // Destroy is deferred, so the routine of B ends only when this step carries it out.
    w.Step();
    EXPECT_FALSE(hb.IsRunning());
}

TEST(Routines, StopByHandleStopAllAndSelfStop) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    int n = 0;
    auto ticker = [](int& c) -> Routine {
        for (;;) {
            ++c;
            co_await NextFrame{};
        }
    };
    RoutineHandle one = host->StartRoutine(ticker(n));
    RoutineHandle two = host->StartRoutine(ticker(n));
    one.Stop();
    w.Step();
    // The two starts bring n to 2. With the first routine stopped, the step adds just one more.
    EXPECT_EQ(n, 3);
    host->StopAllRoutines();
    EXPECT_FALSE(two.IsRunning());
    EXPECT_EQ(host->RoutineCount(), 0);

    // A routine that stops itself ends at its next suspension.
    RoutineHandle self;
    int after = 0;
    auto body4 = [&]() -> Routine {
        // The body runs up to here inside StartRoutine, before its result is assigned to self.
        // Waiting a frame first ensures that self refers to this routine when Stop is called.
        co_await NextFrame{};
        self.Stop();
        ++after;
        co_await NextFrame{};
        ++after;
    };
    self = host->StartRoutine(body4());
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST(Routines, AwaitingAnotherRoutine) {
    TestWorld w;
    auto* host = w.world.CreateObject("h")->AddComponent<Host>();
    Journal j;
    auto child = [&]() -> Routine {
        j.Add("child-start");
        co_await NextFrame{};
        j.Add("child-end");
    };
    bool done = false;
    auto body5 = [&]() -> Routine {
        // Awaiting a Routine runs the child as part of the parent, which goes on once the child
        // has finished.
        co_await child();
        j.Add("parent-after");
        // Here the child is a routine of its own on the host. Its first part runs inside this
        // call, so "child-start" is logged before the parent begins to wait on the handle.
        RoutineHandle h = host->StartRoutine(child());
        co_await h;
        j.Add("parent-done");
        done = true;
    };
    host->StartRoutine(body5());
    // Ten frames are ample for the two one-frame waits; if the parent were never resumed, the
    // journal text would come out short.
    StepUntil(w, done, 1.0 / 64, 10);
    EXPECT_EQ(j.Joined(), "child-start child-end parent-after child-start child-end parent-done");
}

TEST(Routines, ThrowingRoutineIsStoppedAndLogged) {
    TestWorld w;
    auto* host = w.world.CreateObject("thrower")->AddComponent<Host>();
    // Throws after a suspension, so the exception arises while the world steps and not inside
    // StartRoutine. It must not leave Step: the routine ends, and the log names the host object
    // and the message.
    RoutineHandle h = host->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    w.Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "Routine on 'thrower' stopped: boom"));
    w.Step();  // nothing left to crash on
}

TEST(Routines, CannotStartOnAnInactiveHost) {
    TestWorld w;
    Object* o = w.world.CreateObject("sleepy");
    auto* host = o->AddComponent<Host>();
    o->SetActive(false);
    bool ran = false;
    auto body6 = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body6() only creates the coroutine and runs none of its body, so a refused start
    // leaves ran false. The caller still gets a handle, one that reads as not running.
    RoutineHandle h = host->StartRoutine(body6());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(w.log.Contains("sleepy"));
}

TEST(Routines, HostDeactivatedByItsOwnRoutine) {
    TestWorld w;
    Object* o = w.world.CreateObject("o");
    auto* host = o->AddComponent<Host>();
    int after = 0;
    auto body7 = [&]() -> Routine {
        co_await NextFrame{};
        o->SetActive(false);  // stops this very routine at its next suspension
        // Still runs, because deactivating the host does not cut the body off in the middle. Only
        // the code behind the next co_await is never reached, which is why after ends at 1.
        ++after;
        co_await NextFrame{};
        ++after;
    };
    host->StartRoutine(body7());
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace engine::test
