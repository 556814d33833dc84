/*
 * Checks delayed calls on a component: Invoke schedules a member function, the fixture moves time
 * forward, and the counters a and b show whether the call ran. Each test gets a fresh world and a
 * fresh component, so the counters start at zero. Time moves in steps of 1/64 s, which binary
 * floating point holds exactly, so whole and half seconds are reached without rounding drift.
 */
#include <gtest/gtest.h>

#include "game/base/ExtendedBehaviour.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct Skillish : ExtendedBehaviour {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
    void Again() {
        ++a;
        // The first two runs schedule a further call from inside the running one; the third leaves
        // a at 3 and ends the chain.
        if (a < 3) Invoke(&Skillish::Again, 0.25f);
    }
};

struct ExtendedBehaviourTest : ::testing::Test {
    engine::test::TestWorld w;
    Skillish* s = w.world.CreateObject("skill")->AddComponent<Skillish>();
    void Seconds(double t) { w.StepSeconds(t, 1.0 / 64); }
};

TEST_F(ExtendedBehaviourTest, ReInvokingReplacesThePendingCall) {
    s->Invoke(&Skillish::A, 1);
    s->Invoke(&Skillish::A, 2);
    // 1.5 s lies between the two deadlines: a call left over from the first Invoke would already
    // have run at 1 s.
    Seconds(1.5);
    EXPECT_EQ(s->a, 0);
    Seconds(0.5);
    EXPECT_EQ(s->a, 1) << "once, 2 s after";
    Seconds(2);
    EXPECT_EQ(s->a, 1);
}

TEST_F(ExtendedBehaviourTest, CancelByActionAndByHandle) {
    s->Invoke(&Skillish::A, 1);
    engine::RoutineHandle hb = s->Invoke(&Skillish::B, 1);
    s->CancelInvoke(&Skillish::A);
    s->CancelInvoke(hb);
    Seconds(2);
    EXPECT_EQ(s->a, 0);
    EXPECT_EQ(s->b, 0);
    EXPECT_TRUE(s->invokeCoroutinesEmpty());
}

TEST_F(ExtendedBehaviourTest, DoneCallLeavesTheMapAndItsHandleCancelsNothing) {
    engine::RoutineHandle h = s->Invoke(&Skillish::A, 0.5f);
    EXPECT_TRUE(s->IsInvokePending(&Skillish::A));
    Seconds(1);
    EXPECT_EQ(s->a, 1);
    EXPECT_FALSE(s->IsInvokePending(&Skillish::A));
    s->Invoke(&Skillish::B, 0.5f);
    // A has finished, so its handle must not reach the call to B that is now pending.
    s->CancelInvoke(h);  // stale handle
    Seconds(1);
    EXPECT_EQ(s->b, 1);
}

TEST_F(ExtendedBehaviourTest, FrozenAtTimeScaleZero) {
    s->Invoke(&Skillish::A, 0.5f);
    engine::Time::SetTimeScale(0);
    // Five seconds at scale 0 use up none of the 0.5 s wait; it goes on once the scale is 1 again.
    Seconds(5);
    EXPECT_EQ(s->a, 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_EQ(s->a, 1);
}

TEST_F(ExtendedBehaviourTest, InactiveComponentSchedulesNothingButStillCancels) {
    s->Invoke(&Skillish::A, 0.5f);
    s->SetEnabled(false);
    // On a disabled component Invoke still drops the pending call to A, but starts no new one.
    engine::RoutineHandle h = s->Invoke(&Skillish::A, 0.5f);
    EXPECT_FALSE(h.IsRunning());
    s->SetEnabled(true);
    Seconds(1);
    EXPECT_EQ(s->a, 0) << "the earlier call was cancelled";
}

TEST_F(ExtendedBehaviourTest, DeactivationStopsTheWaitsEntriesStayUntilTouched) {
    s->Invoke(&Skillish::A, 0.5f);
    s->GetObject()->SetActive(false);
    s->GetObject()->SetActive(true);
    Seconds(1);
    EXPECT_EQ(s->a, 0);
    // The entry outlives its stopped wait, so "pending" here does not mean that the call will
    // still come.
    EXPECT_TRUE(s->IsInvokePending(&Skillish::A)) << "not cleaned on disable";
    s->CancelAllInvokes();
    EXPECT_FALSE(s->IsInvokePending(&Skillish::A));
}

TEST_F(ExtendedBehaviourTest, AnActionThatReInvokesItselfStaysCancellable) {
    s->Invoke(&Skillish::Again, 0.25f);
    // 0.3 s covers the first wait of 0.25 s but not the second, which started when the first
    // ended.
    Seconds(0.3);
    EXPECT_EQ(s->a, 1);
    EXPECT_TRUE(s->IsInvokePending(&Skillish::Again)) << "the new call keeps its entry";
    s->CancelInvoke(&Skillish::Again);
    Seconds(1);
    EXPECT_EQ(s->a, 1);
}

TEST_F(ExtendedBehaviourTest, SameMethodOnTwoObjectsAreTwoKeys) {
    Skillish* other = w.world.CreateObject("other")->AddComponent<Skillish>();
    Action mine = Action::Of(s, &Skillish::A);
    EXPECT_EQ(mine.key, Action::Of(s, &Skillish::A).key);
    EXPECT_NE(mine.key, Action::Of(other, &Skillish::A).key);
    EXPECT_NE(mine.key, Action::Of(s, &Skillish::B).key);
}

}  // namespace
}  // namespace morvex
