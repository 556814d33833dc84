/*
 * Schedules calls on a component by method name or by key, advances the world in small frames, and
 * checks when each call runs, is replaced or is cancelled. The fixture registers Caller so that
 * names can be resolved, and supplies one instance in a fresh world for each test. Frames last
 * 1/64 s, which binary floating point holds exactly, so a delay can be counted in whole frames.
 */
#include <gtest/gtest.h>

#include "engine/core/DelayedCalls.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

struct Caller : Component {
    int fired = 0;
    std::string last;
    void Fire() { ++fired; }
    void Say(std::string s) { last = s; }
    // Binds the strings passed to Invoke to member functions; a name that is not listed here is
    // refused.
    static void Describe(TypeBuilder<Caller>& t) {
        t.Method("Fire", &Caller::Fire);
        t.Method("Say", &Caller::Say);
    }
};

struct DelayedCallsTest : ::testing::Test {
    void SetUp() override { RegisterType<Caller>("DelayedCallsTest.Caller"); }
    TestWorld w;
    // Initialised from w, so it must stay declared after it.
    Caller* c = w.world.CreateObject("caller")->AddComponent<Caller>();
};

TEST_F(DelayedCallsTest, ByMethodNameInGameTime) {
    ASSERT_TRUE(c->Invoke("Fire", 0.5f));
    EXPECT_TRUE(c->IsInvoking("Fire"));
    // 0.5 s is 32 frames of 1/64 s. After 31 the call is still one frame short, and the next one
    // fires it.
    w.Step(1.0 / 64, 31);
    EXPECT_EQ(c->fired, 0);
    w.Step(1.0 / 64);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking("Fire"));
}

TEST_F(DelayedCallsTest, FrozenWhilePausedUnlessRealTime) {
    c->Invoke("Fire", 0.25f);
    c->InvokeKey("real", [this] { c->last = "real"; }, 0.25f, TimeBase::Real);
    Time::SetTimeScale(0);
    // 64 frames are one second of real time, well past the 0.25 s delay, while game time does not
    // move. Only the real-time call can come due.
    w.Step(1.0 / 64, 64);
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(c->last, "real");
    Time::SetTimeScale(1);
    // 16 frames are exactly 0.25 s of game time, so the paused call still had its whole delay to
    // wait.
    w.Step(1.0 / 64, 16);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(DelayedCallsTest, CancelByNameAndCancelAll) {
    c->Invoke("Fire", 0.1f);
    c->Invoke("Say", 0.1f, std::string("hi"));
    c->CancelInvoke("Fire");
    // 0.1 s lies between frame 6 (0.094 s) and frame 7 (0.109 s), so ten frames are enough for any
    // call that is still pending.
    w.Step(1.0 / 64, 10);
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(c->last, "hi") << "argument carried";
    c->Invoke("Fire", 0.1f);
    c->InvokeKey("k", [this] { ++c->fired; }, 0.1f);
    // Without a name it drops every pending call of this component, both the named and the keyed
    // one.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    w.Step(1.0 / 64, 10);
    EXPECT_EQ(c->fired, 0);
}

TEST_F(DelayedCallsTest, KeyedCallIsReplacedWhenReRequested) {
    c->InvokeKey("k", [this] { c->fired += 1; }, 0.1f);
    c->InvokeKey("k", [this] { c->fired += 10; }, 0.2f);
    // 20 frames (0.3125 s) pass both due times. A result of 10 shows that the first request was
    // dropped; 11 would mean that both ran.
    w.Step(1.0 / 64, 20);
    EXPECT_EQ(c->fired, 10);
}

TEST_F(DelayedCallsTest, SurvivesDeactivationButNotDestruction) {
    c->Invoke("Fire", 0.1f);
    c->GetObject()->SetActive(false);
    w.Step(1.0 / 64, 10);
    EXPECT_EQ(c->fired, 1) << "the caller decides whether to cancel on disable";
    c->GetObject()->SetActive(true);
    c->Invoke("Fire", 0.1f);
    // The object goes at the end of the first frame below, long before the call is due in the
    // seventh. The zero count shows that the entry itself is discarded.
    w.world.Destroy(c->GetObject());
    w.Step(1.0 / 64, 10);  // must not touch the freed component
    EXPECT_EQ(w.world.Delayed().Count(), 0u);
}

TEST_F(DelayedCallsTest, UnknownMethodIsLoggedNotScheduled) {
    EXPECT_FALSE(c->Invoke("Nope", 0.1f));
    EXPECT_TRUE(w.log.Contains("Nope"));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(DelayedCallsTest, ACallCancelledByAnEarlierDueCallDoesNotRun) {
    // Both calls come due in the same frame, so a cancel must also reach calls already picked out
    // as due.
    c->InvokeKey("first", [this] { c->CancelInvoke("second"); }, 0.1f);
    c->InvokeKey("second", [this] { ++c->fired; }, 0.1f);
    w.Step(1.0 / 64, 10);
    EXPECT_EQ(c->fired, 0);
}

}  // namespace
}  // namespace engine::test
