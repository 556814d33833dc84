// The gauge's locks, recovery, reservations and child gauges, on the manual clock.

#include "tests/game/actors/GaugeFixture.h"
#include "tests/support/AllocationCounter.h"

namespace morvex::test {
namespace {

// Checks the rules that decide whether a gauge's amount may change: locks on the whole gauge or on
// one direction, recovery over time, parts held by reservations, and parents that follow their
// children. A test makes a gauge, changes it through its methods and steps the clock by hand, so
// the expected amounts follow from rate times time. Recovery is switched off wherever it would
// blur the numbers. GaugeEvents is attached where the order or the absence of events matters. The
// tables run their cases in one world, with a new gauge for each.
GaugeManager* Still(GaugeManager* g) {
    g->recoveryIsOn = false;
    return g;
}
// Has the signature of MakeGauge's `tune`, so recovery is off before the gauge wakes and the reset
// finds it off. Still() on a finished gauge comes after that reset, so a test that steps the clock
// wants this one.
void NoRecovery(GaugeManager& g) { g.recoveryIsOn = false; }

// ---------------------------------------------------------------------------
// locks

TEST_F(GaugeTest, WholeLockEndsAtTheFrameThatBringsItToZero) {
    struct Case {
        const char* name;
        float duration;
        double frame;
        int framesStillLocked;
    };
    // The 0.01 s lock on frames of 0.0039 s has 0.0061 s left after one frame and 0.0022 s after
    // two, and the third frame ends it. A frame of 0.0156 s ends it at once.
    const Case cases[] = {
        {"no duration: until the next frame", -1, kFrame, 0},
        {"0.01 s on frames of 1/256 s", 0.01f, 1.0 / 256, 2},
        {"0.01 s on frames longer than it", 0.01f, kFrame, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeManager* gauge = MakeGauge(1, 0.5f, NoRecovery);
        GaugeEvents events(*gauge);
        gauge->Lock(c.duration);
        // A second lock on a locked gauge raises no event of its own: the record ends up with one
        // "lock" and one "unlock".
        gauge->Lock(c.duration);
        gauge->SetAmount(0.1f);
        EXPECT_FLOAT_EQ(gauge->amount, 0.5f) << "refused while locked";
        for (int i = 0; i < c.framesStillLocked; ++i) {
            w.Step(c.frame);
            EXPECT_TRUE(gauge->isLocked) << "frame " << i + 1;
        }
        w.Step(c.frame);
        EXPECT_FALSE(gauge->isLocked);
        // Exactly 0 even when the last frame is longer than what was left, as with 0.0022 s left
        // on a frame of 0.0039 s.
        EXPECT_EQ(gauge->lockRemainingTime, 0);
        EXPECT_EQ(events.lines, (Lines{"lock", "unlock"}));
        gauge->ForceAmount(0.3f);
        EXPECT_FLOAT_EQ(gauge->amount, 0.3f) << "ForceAmount ignores locks";
    }
}

TEST_F(GaugeTest, ATimedDirectionLockCountsOnlyPlayTimeInQuarterSeconds) {
    StartGame(GameState::Menu);
    GaugeManager* gauge = MakeGauge(1, 0.5f, NoRecovery);
    w.Step(kFrame);
    gauge->LockDecreaseForDelay(0.3f);
    // Far longer than the 0.3 s asked for, so a timer that ran in the menu would have ended.
    w.StepSeconds(2);
    EXPECT_TRUE(gauge->decreaseIsLocked) << "does not run down outside Play";
    game->SetState(GameState::Play);
    w.StepSeconds(1);
    EXPECT_FALSE(gauge->decreaseIsLocked);

    gauge->LockIncreaseForDelay(0.3f);
    // The delay is counted in steps of 0.25 s, so 0.3 s needs two of them and lasts 0.5 s. 31
    // frames are 0.484 s, and the two that follow reach 0.516 s.
    w.Step(kFrame, 31);
    EXPECT_TRUE(gauge->increaseIsLocked) << "0.3 s is not over at 0.484 s";
    gauge->SetAmount(0.9f);
    EXPECT_FLOAT_EQ(gauge->amount, 0.5f);
    w.Step(kFrame, 2);
    EXPECT_FALSE(gauge->increaseIsLocked) << "it ends at 0.5 s";
    gauge->SetAmount(0.9f);
    EXPECT_FLOAT_EQ(gauge->amount, 0.9f);

    gauge->LockIncreaseForDelay(5);
    // The second call drops the running timer and keeps the lock. The 6 s below outlast the first
    // delay of 5 s, so from here UnlockIncrease() has to open it.
    gauge->LockIncreaseForDelay(0);
    EXPECT_TRUE(gauge->increaseIsLocked) << "a delay of 0 only stops the timed unlock";
    w.StepSeconds(6);
    EXPECT_TRUE(gauge->increaseIsLocked);
    gauge->UnlockIncrease();
    EXPECT_FALSE(gauge->increaseIsLocked);
}

TEST_F(GaugeTest, OnceEmptyAGaugeLockedUntilFullRefusesDecreasesAndReservations) {
    StartGame();
    GaugeManager* mana = MakeGauge(1, 0.3f, [](GaugeManager& g) {
        g.gaugeName = "Mana";
        g.lockUntilFullWhenDepleted = true;
        g.baseRecoveryRate = 0.5f;
    });
    GaugeEvents events(*mana);
    // Reaching 0 is what sets the decrease lock. Gains stay open, so recovery can fill the gauge
    // and lift the lock.
    mana->SetAmount(0);
    ASSERT_TRUE(mana->decreaseIsLocked);
    w.StepSeconds(1);
    const float recovered = mana->amount;
    EXPECT_GT(recovered, 0.4f);
    // Recovery has brought back about 0.5 by now, so 0.1 is a decrease and is refused.
    mana->SetAmount(0.1f);
    EXPECT_EQ(mana->amount, recovered) << "a decrease before it is full again";
    // About 0.5 is there for a request of 0.1, so the refusal comes from the lock and not from a
    // lack of mana.
    EXPECT_EQ(mana->Reserve(0.1f), nullptr);
    EXPECT_EQ(events.lines.back(), "refused");
    // At 0.5 per second the gauge needs 2 s from empty, and 2.1 s have passed with this step.
    w.StepSeconds(1.1);
    ASSERT_TRUE(mana->IsFull());
    EXPECT_FALSE(mana->decreaseIsLocked);
    EXPECT_NE(mana->Reserve(0.1f), nullptr);
    mana->SetAmount(0.5f);
    // Accepted; the loss restarts recovery at once, which adds its first step.
    EXPECT_NEAR(mana->amount, 0.5f + 0.5f * kFrame, 1e-5f);
}

TEST_F(GaugeTest, ARunOfChangesInOneDirectionLocksOnce) {
    StartGame();
    // The clock is never stepped in this test, so the 10 s delay cannot run out and each release
    // below is an explicit UnlockIncrease().
    GaugeManager* gauge = MakeGauge(1, 1, [](GaugeManager& g) {
        g.recoveryIsOn = false;
        g.lockWhenAmountChanged = true;
        g.lockOncePerChange = true;
        g.lockIncreaseDelay = 10;  // a loss locks gains
    });
    gauge->SetAmount(0.9f);
    EXPECT_TRUE(gauge->increaseIsLocked) << "the first loss";
    gauge->UnlockIncrease();
    gauge->SetAmount(0.8f);
    EXPECT_FALSE(gauge->increaseIsLocked) << "the second loss of the run";
    // This gain is accepted because the second loss did not lock again. It ends the run of losses,
    // so the next loss counts as a first one.
    gauge->SetAmount(0.85f);  // the direction turns
    gauge->SetAmount(0.7f);
    EXPECT_TRUE(gauge->increaseIsLocked) << "the first loss of a new run";

    // Without this unlock the gain to 0.75 would be refused and the direction would not turn.
    gauge->UnlockIncrease();
    gauge->lockOncePerChange = false;
    gauge->SetAmount(0.75f);  // a gain opens the gate again
    gauge->SetAmount(0.6f);
    EXPECT_TRUE(gauge->increaseIsLocked);
    gauge->UnlockIncrease();
    gauge->SetAmount(0.5f);
    EXPECT_TRUE(gauge->increaseIsLocked) << "without lockOncePerChange every loss locks";
}

// ---------------------------------------------------------------------------
// recovery

TEST_F(GaugeTest, RecoveryRefillsAtItsRatePerSecondOfGameTime) {
    GaugeManager* mana = MakeGauge(1, 0, [](GaugeManager& g) {
        g.gaugeName = "Mana";
        g.baseRecoveryRate = 0.1f;
    });
    EXPECT_TRUE(mana->isRecovering) << "started by the reset";
    w.StepSeconds(9.9);
    // 9.9 s at 0.1 per second give 0.99. The tolerance covers a few frames, each worth about
    // 0.0016.
    EXPECT_NEAR(mana->amount, 0.99f, 0.005f);
    // The last step would reach 1.01. The gauge stops at its maximum, and recovery ends with it.
    w.StepSeconds(0.2);
    EXPECT_TRUE(mana->IsFull());
    EXPECT_FALSE(mana->isRecovering);
    EXPECT_TRUE(HasFact("HasMana"));
}

TEST_F(GaugeTest, APhysicsStepWithALossAddsNothing) {
    GaugeManager* mana = MakeGauge(1, 0.5f, [](GaugeManager& g) { g.baseRecoveryRate = 1; });
    const double step = 0.02;  // one physics step per frame
    // One step to get recovery going, before anything is measured.
    w.Step(step);
    float before = mana->amount;
    w.Step(step);
    EXPECT_NEAR(mana->amount - before, 0.02f, 1e-5f);
    mana->SetAmount(mana->amount - 0.1f);
    before = mana->amount;
    w.Step(step);
    // Compared exactly, since the loss must cancel the whole step and not just shrink it.
    EXPECT_EQ(mana->amount, before) << "the step after a loss";
    w.Step(step);
    EXPECT_NEAR(mana->amount - before, 0.02f, 1e-5f) << "and on again";
    // The flag is set directly, so no timer runs that could lift it. Recovery stays on during the
    // lock but adds nothing, and it continues once the lock is gone.
    mana->increaseIsLocked = true;
    before = mana->amount;
    w.Step(step, 3);
    EXPECT_EQ(mana->amount, before) << "an increase lock suspends it";
    EXPECT_TRUE(mana->isRecovering);
    mana->UnlockIncrease();
    w.Step(step);
    EXPECT_GT(mana->amount, before);
}

TEST_F(GaugeTest, PausedRecoveryWaitsForAResume) {
    GaugeManager* mana = MakeGauge(1, 0.5f, [](GaugeManager& g) { g.baseRecoveryRate = 1; });
    w.Step(0.02);
    mana->PauseRecovery();
    mana->SetAmount(0.3f);
    // At 1 per second a running recovery would have gone from 0.3 to about 0.8.
    w.StepSeconds(0.5, 0.02);
    EXPECT_FLOAT_EQ(mana->amount, 0.3f) << "a loss does not restart a paused recovery";
    mana->ResumeRecovery();
    w.StepSeconds(0.2, 0.02);
    // 0.2 s bring about 0.5. The lower bound leaves room for a step or two lost at the start.
    EXPECT_GT(mana->amount, 0.45f);

    mana->PauseRecoveryForSeconds(0.5f);
    const float paused = mana->amount;
    // 0.4 s lie inside the pause of 0.5 s and the next 0.2 s go past its end. The amount is about
    // 0.5 here, so there is room to see it rise.
    w.StepSeconds(0.4, 0.02);
    EXPECT_EQ(mana->amount, paused);
    w.StepSeconds(0.2, 0.02);
    EXPECT_GT(mana->amount, paused) << "a timed pause resumes by itself";
}

TEST_F(GaugeTest, ResumeRecoversAGaugeWhoseRecoveryIsOff) {
    GaugeManager* gauge = MakeGauge(1, 0.5f, [](GaugeManager& g) {
        g.recoveryIsOn = false;
        g.baseRecoveryRate = 1;
    });
    w.StepSeconds(0.2);
    gauge->SetAmount(0.4f);
    w.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(gauge->amount, 0.4f) << "nothing restarts it by itself";
    // recoveryIsOn decides whether recovery starts by itself, at the reset or after a loss. An
    // explicit resume works without it: 0.4 + 0.7 goes past the maximum of 1, so the gauge fills.
    gauge->ResumeRecovery();
    w.StepSeconds(0.7);
    EXPECT_TRUE(gauge->IsFull());
    EXPECT_FALSE(gauge->isRecovering);
}

TEST_F(GaugeTest, RecoveryStepsAllocateNothing) {
    StartGame();
    // The maximum of 1000 keeps recovery from ending during the count. The Play state, the
    // positive feedbacks and a listener are there so that the counted steps include that work.
    GaugeManager* mana = MakeGauge(1000, 0, [](GaugeManager& g) {
        g.gaugeName = "Mana";
        g.baseRecoveryRate = 1;
        g.positiveFeedbacks = true;
    });
    mana->onIncreased.Add(nullptr, "listener", [](GaugeManager*, float) {});
    // Steps before the counter exists, so what is allocated once at the start is not counted.
    w.Step(0.02, 10);
    engine::test::AllocationCounter allocations;
    w.Step(0.02, 100);
    EXPECT_EQ(allocations.Count(), 0u);
    // 110 steps of 0.02 s at 1 per second make 2.2, so the count of 0 does not come from an idle
    // gauge.
    EXPECT_NEAR(mana->amount, 2.2f, 0.01f) << "it recovered all along";
}

TEST_F(GaugeTest, ResetRestoresTheStartWithoutAnEvent) {
    GaugeManager* health = MakeGauge(1, 1, [](GaugeManager& g) { g.baseRecoveryRate = 0.1f; });
    // Puts the gauge out of its starting state in several ways. The loss and the reservation come
    // before Lock(), which would refuse the change of amount.
    health->SetAmount(0.4f);
    health->Reserve(0.2f);
    health->LockIncreaseForDelay(5);
    health->Lock(5);
    health->damageFactor = 2;
    // Attached after those changes, so an event in the record could come only from the reset or
    // from what follows it.
    GaugeEvents events(*health);
    health->Reset();
    EXPECT_EQ(health->amount, 1);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_TRUE(health->reservations.empty());
    EXPECT_EQ(health->reserved, 0);
    EXPECT_EQ(health->nextReservationID, 1);
    EXPECT_FALSE(health->isLocked || health->increaseIsLocked || health->decreaseIsLocked);
    // The timer has to stop along with the flag, or the old 5 s delay could still end later and
    // open a lock set after the reset.
    EXPECT_FALSE(health->increaseLockRoutine.IsRunning());
    EXPECT_EQ(health->damageFactor, 1);
    w.StepSeconds(1);
    EXPECT_FALSE(health->isRecovering) << "recovery resumed, found it full and ended";
    EXPECT_TRUE(events.lines.empty());
}

// ---------------------------------------------------------------------------
// reservations

TEST_F(GaugeTest, ReservationsHoldPartOfTheAmountUntilPaid) {
    GaugeManager* mana = Still(MakeGauge(10, 6));
    GaugeEvents events(*mana);
    EXPECT_EQ(mana->Reserve(10), nullptr) << "10 on 6";
    EXPECT_EQ(events.lines, (Lines{"refused"}));
    auto zero = mana->Reserve(0);
    ASSERT_NE(zero, nullptr) << "a request of 0 with something available";
    // Cancelled so that it does not add to the number of reservations checked further down.
    mana->CancelReservation(zero.get());
    auto first = mana->Reserve(4);
    ASSERT_NE(first, nullptr);
    // The id is 2 because the request of 0 took 1. The refused request of 10 used up none.
    EXPECT_EQ(first->id, 2);
    EXPECT_EQ(mana->Reserved(), 4);
    EXPECT_EQ(mana->Available(), 2);
    EXPECT_EQ(mana->Amount(), 6) << "nothing is paid yet";
    EXPECT_EQ(mana->Reserve(3), nullptr);
    // Takes exactly the 2 that are left, so even a request of 0 is refused afterwards.
    auto second = mana->Reserve(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mana->Reserve(0), nullptr) << "nothing available";
    // Paying takes the 4 from the amount and from the held total together: 6 - 4 = 2 in the gauge,
    // and 6 - 4 = 2 still held for the second reservation.
    EXPECT_EQ(mana->UseReserved(first.get()), 4);
    EXPECT_EQ(mana->amount, 2);
    EXPECT_EQ(mana->reserved, 2);
    EXPECT_EQ(mana->reservations.size(), 1u);
    mana->CancelAllReservations();
    EXPECT_EQ(mana->reserved, 0);

    GaugeManager* empty = Still(MakeGauge(10, 0));
    EXPECT_EQ(empty->Reserve(0), nullptr) << "a request of 0 on an empty gauge";
}

TEST_F(GaugeTest, PayingOnADecreaseLockedGaugeLosesTheReservationAndPaysNothing) {
    GaugeManager* mana = Still(MakeGauge(10, 6));
    auto r = mana->Reserve(4);
    ASSERT_NE(r, nullptr);
    // Locked only after the reservation was made, since a gauge with this lock refuses new ones.
    mana->decreaseIsLocked = true;
    // The result is the size that was held, not what left the gauge: it is 4 although the amount
    // stays at 6.
    EXPECT_EQ(mana->UseReserved(r.get()), 4);
    EXPECT_EQ(mana->amount, 6);
    EXPECT_TRUE(mana->reservations.empty());
    EXPECT_EQ(mana->reserved, 0);
}

TEST_F(GaugeTest, ConsumingPaysPartOfAReservationUpToWhatItHolds) {
    GaugeManager* mana = Still(MakeGauge(10, 6));
    auto r = mana->Reserve(4);
    // A part payment lowers three numbers by the same 1.5: the amount to 4.5, the reservation to
    // 2.5 and the held total to 2.5.
    EXPECT_FLOAT_EQ(mana->ConsumeReserved(r.get(), 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(mana->amount, 4.5f);
    EXPECT_FLOAT_EQ(r->amount, 2.5f);
    EXPECT_FLOAT_EQ(mana->reserved, 2.5f);
    EXPECT_FLOAT_EQ(mana->ConsumeReserved(r.get(), -1), 0) << "never a negative payment";
    // 5 is cut to the 2.5 still held, so the amount ends at 4.5 - 2.5 = 2 and nothing beyond the
    // reservation is touched.
    EXPECT_FLOAT_EQ(mana->ConsumeReserved(r.get(), 5), 2.5f) << "clamped";
    EXPECT_FLOAT_EQ(mana->amount, 2);
    EXPECT_TRUE(mana->reservations.empty()) << "removed at 0";
    EXPECT_EQ(mana->reserved, 0);
}

TEST_F(GaugeTest, UpdatingAReservationResizesItWhenTheRestAllows) {
    struct Case {
        const char* name;
        float to;
        bool reserveAvailableIfFail;
        bool resized;
        float expected;
    };
    // The gauge holds 6, of which 2 are reserved, so 4 more are available. Growing to 5 needs 3
    // and fits, growing to 8 needs 6 and does not. With the fallback the reservation takes those 4
    // and ends at 6.
    const Case cases[] = {
        {"within what is available", 5, false, true, 5},
        {"smaller", 1, false, true, 1},
        {"beyond what is available", 8, false, false, 2},
        {"beyond, taking what is available", 8, true, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeManager* mana = Still(MakeGauge(10, 6));
        auto r = mana->Reserve(2);
        // The result tells whether the requested size was reached, so it is false in the fallback
        // case even though the reservation grew.
        EXPECT_EQ(mana->UpdateReservation(r.get(), c.to, c.reserveAvailableIfFail), c.resized);
        EXPECT_FLOAT_EQ(r->amount, c.expected);
        EXPECT_FLOAT_EQ(mana->reserved, c.expected);
        EXPECT_FLOAT_EQ(mana->amount, 6);
    }
}

TEST_F(GaugeTest, CancellingAReservationFreesItAndPaysThePenalty) {
    GaugeManager* mana = Still(MakeGauge(10, 6));
    auto r = mana->Reserve(3);
    // The 3 are freed without being paid and the penalty alone leaves the gauge: 6 - 1 = 5, all of
    // it available again.
    mana->CancelReservation(r.get(), 1);
    EXPECT_EQ(mana->amount, 5);
    EXPECT_EQ(mana->reserved, 0);
    EXPECT_EQ(mana->Available(), 5);
    r = mana->Reserve(3);
    mana->CancelReservation(r.get());
    EXPECT_EQ(mana->amount, 5) << "no penalty";
    EXPECT_TRUE(mana->reservations.empty());
}

// ---------------------------------------------------------------------------
// children

struct Boss {
    Entity* entity;
    GaugeManager* parent;
    GaugeManager* left;   // a weak point open while stunned
    GaugeManager* right;  // one open while not
};

// Builds an entity whose parent gauge sits on the root object and whose two weak points sit on
// child objects of their own, where they can be switched on and off separately.
class ChildGaugeTest : public GaugeTest {
protected:
    Boss MakeBoss(float parentMax, bool handleWeakness = false) {
        Boss b{};
        b.entity = MakeEntity([&](engine::Object& o) {
            // The parent starts at 0, so an amount above that in a test shows that it was computed
            // from the children.
            b.parent = Still(AddGauge(o, parentMax, 0, "Weakness"));
            b.parent->handleWeakness = handleWeakness;
            b.left = Child(o, "Left", 3, true, b.parent);
            b.right = Child(o, "Right", 5, false, b.parent);
        });
        // MakeEntity() does not set the fixture's `entity`, and HasFact() reads it.
        entity = b.entity;
        return b;
    }
    GaugeManager* Child(engine::Object& root, const char* name, float amount, bool whenStun, GaugeManager* parent) {
        engine::Object* o = w.world.CreateChild(root, name);
        GaugeManager* g = Still(AddGauge(*o, 5, amount, name));
        // The link goes both ways: the child knows its parent, and the parent holds a record of
        // the child with its own flags. Both are set before the objects wake.
        g->parent = parent;
        g->whenStun = whenStun;
        parent->children.emplace_back(g);
        return g;
    }
};

TEST_F(ChildGaugeTest, AParentFollowsItsChildrensSumWhenOneTakesADamage) {
    struct Case {
        const char* name;
        float parentMax;
        bool leftCounts, rightCounts;
        float expected, expectedBaseMax;
    };
    // The damage leaves 3 on the left and 4 on the right, so the sum is 7 and the base maximum is
    // 5 + 5 = 10. With the left alone they are 3 and 5. A parent whose current maximum is 6 is cut
    // to 6, while its base maximum still becomes 10.
    const Case cases[] = {
        {"the sum", 10, true, true, 7, 10},
        {"clamped by the parent's current maximum", 6, true, true, 6, 10},
        {"a child that does not count", 10, true, false, 3, 5},
        {"no child counts: the parent stays as it was", 10, false, false, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boss b = MakeBoss(c.parentMax);
        b.parent->children[0].countsInTotal = c.leftCounts;
        b.parent->children[1].countsInTotal = c.rightCounts;
        b.right->ApplyDamage(Damage{}, -1);
        EXPECT_FLOAT_EQ(b.right->amount, 4);
        EXPECT_FLOAT_EQ(b.parent->amount, c.expected);
        EXPECT_FLOAT_EQ(b.parent->baseMax, c.expectedBaseMax);
        EXPECT_FLOAT_EQ(b.parent->GetMax(), c.parentMax) << "the current maximum stays";
        // The children's sum is now 8, but the parent is recomputed on a child's damage and not on
        // this direct change.
        b.right->SetAmount(5);
        EXPECT_FLOAT_EQ(b.parent->amount, c.expected) << "not when a child is set directly";
    }
}

TEST_F(ChildGaugeTest, AChildAnswersWithItsRootsEntity) {
    Boss b = MakeBoss(10);
    EXPECT_EQ(b.left->GetEntity(), b.entity);
    EXPECT_EQ(b.left->GetComponent<Entity>(), nullptr) << "its own object has none";
    b.left->SetAmount(1);
    EXPECT_FLOAT_EQ(b.left->amount, 1) << "so it accepts changes";
    EXPECT_FALSE(HasFact("LeftIsEmpty"));
    b.left->SetAmount(0);
    EXPECT_TRUE(HasFact("LeftIsEmpty")) << "and writes its facts on the root's entity";
}

TEST_F(ChildGaugeTest, WeaknessSwitchesTheChildrenOnEachStunAndUnstun) {
    Boss b = MakeBoss(10, true);
    // Both values are equal, so the stun lasts 0.25 s and is over after the half second stepped
    // below.
    b.entity->stunningDuration = {0.25f, 0.25f};
    // The second round shows that the switching still works after each child has been turned off
    // and on once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        b.entity->Stun(false, 1);
        EXPECT_TRUE(b.left->GetObject()->ActiveSelf()) << "open while stunned";
        EXPECT_FALSE(b.right->GetObject()->ActiveSelf());
        w.StepSeconds(0.5);
        ASSERT_FALSE(b.entity->IsStun());
        EXPECT_FALSE(b.left->GetObject()->ActiveSelf());
        EXPECT_TRUE(b.right->GetObject()->ActiveSelf()) << "open while not stunned";
    }
    // The boss is not stunned here, so the right weak point would be open if its record were
    // enabled.
    b.parent->children[1].enabled = false;
    b.parent->UpdateChildren();
    EXPECT_FALSE(b.right->GetObject()->ActiveSelf()) << "a disabled record stays off";
}

TEST_F(GaugeTest, AGaugeWithoutEntityListensToNothingAndRefusesChanges) {
    engine::Object* o = w.world.CreateObject("Orphan");
    o->SetActive(false);
    GaugeManager* parent = Still(AddGauge(*o, 10, 2));
    parent->handleWeakness = true;
    engine::Object* weak = w.world.CreateChild(*o, "Weak");
    GaugeManager* child = Still(AddGauge(*weak, 5, 3));
    child->parent = parent;
    child->whenStun = true;
    parent->children.emplace_back(child);
    o->SetActive(true);
    EXPECT_EQ(parent->GetEntity(), nullptr);
    // The child's 3 does not reach the parent, which keeps its 2 because a gauge without an entity
    // refuses changes.
    parent->UpdateChildren();
    EXPECT_FALSE(weak->ActiveSelf()) << "taken as not stunned";
    EXPECT_FLOAT_EQ(parent->amount, 2) << "refused without an entity";
    // Turned off and on once more so that the gauges go through disabling and enabling without an
    // entity before the log is checked for errors.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace morvex::test
