// The gauge's gate (SetAmount), its facts, damages and the damage watch, and
// copies from a template.

#include "tests/game/actors/GaugeFixture.h"

namespace morvex::test {
namespace {

// Builds gauges on a test entity, moves them with SetAmount, ApplyDamage, Reset and CopyFrom, and
// compares the amount, the entity's facts and the ordered text lines that GaugeEvents records. The
// recorder is attached after the gauge has been made, so its lines hold what the test itself
// causes. Recovery is mostly switched off to leave the test's own calls as the source of change.
// An update line carries the amount before the change; increased and decreased lines carry the
// size of the change after clamping.
TEST_F(GaugeTest, SetAmountRaisesWhatTheChangeIsAndRefusesWhatTheGaugeForbids) {
    struct Case {
        const char* name;
        float start, set;
        void (*tune)(GaugeManager&);  // after the reset
        bool onEntity;
        float expected;
        Lines events;
    };
    // Requests are clamped before the change is measured: 3 on a maximum of 1 goes from 0.5 to 1
    // and reports 0.50 gained, and -1 ends at 0 with 0.50 lost. A refused or unchanged request
    // raises nothing, not even an update; the line in the whole lock row comes from Lock itself.
    const Case cases[] = {
        {"the same value", 0.5f, 0.5f, nullptr, true, 0.5f, {}},
        {"above the maximum", 0.5f, 3, nullptr, true, 1, {"update 0.50", "increased 0.50", "full"}},
        {"0.2 to 0", 0.2f, 0, nullptr, true, 0, {"update 0.20", "decreased 0.20", "depleted"}},
        {"0 to 0 again", 0, 0, nullptr, true, 0, {}},
        {"below 0", 0.5f, -1, nullptr, true, 0, {"update 0.50", "decreased 0.50", "depleted"}},
        {"fixed", 0.5f, 0.8f, [](GaugeManager& g) { g.isFixed = true; }, true, 0.5f, {}},
        {"whole lock", 0.5f, 0.8f, [](GaugeManager& g) { g.Lock(5); }, true, 0.5f, {"lock"}},
        {"increase lock refuses a gain", 0.5f, 0.8f, [](GaugeManager& g) { g.increaseIsLocked = true; }, true, 0.5f, {}},
        {"increase lock lets a loss through", 0.5f, 0.2f, [](GaugeManager& g) { g.increaseIsLocked = true; }, true, 0.2f,
         {"update 0.50", "decreased 0.30"}},
        {"increase lock refuses the same value", 0.5f, 0.5f, [](GaugeManager& g) { g.increaseIsLocked = true; }, true, 0.5f, {}},
        {"decrease lock refuses a loss", 0.5f, 0.2f, [](GaugeManager& g) { g.decreaseIsLocked = true; }, true, 0.5f, {}},
        {"decrease lock lets a gain through", 0.5f, 0.8f, [](GaugeManager& g) { g.decreaseIsLocked = true; }, true, 0.8f,
         {"update 0.50", "increased 0.30"}},
        {"no entity", 0.5f, 0.8f, nullptr, false, 0.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeManager* gauge = nullptr;
        if (c.onEntity) {
            gauge = MakeGauge(1, c.start, [](GaugeManager& g) { g.recoveryIsOn = false; });
        } else {
            engine::Object* o = w.world.CreateObject("Orphan");
            o->SetActive(false);
            gauge = AddGauge(*o, 1, c.start);
            o->SetActive(true);
            // There is no entity here to pass a reset on, so the gauge is reset by hand.
            gauge->Reset();
        }
        GaugeEvents events(*gauge);
        if (c.tune) c.tune(*gauge);
        gauge->SetAmount(c.set);
        EXPECT_FLOAT_EQ(gauge->Amount(), c.expected);
        EXPECT_EQ(events.lines, c.events);
    }
}

// The two facts are not opposites. HealthIsEmpty goes at the first gain above 0, but HasHealth
// comes back at the maximum or at a reset, so at 0.5 after a depletion neither is set.
TEST_F(GaugeTest, EmptyingSwapsTheFactsAndHasReturnsOnlyWhenFullAgain) {
    GaugeManager* health = MakeGauge(1, 0.2f, [](GaugeManager& g) { g.recoveryIsOn = false; });
    EXPECT_TRUE(HasFact("HasHealth")) << "a reset with an amount";
    EXPECT_FALSE(HasFact("HealthIsEmpty"));
    health->SetAmount(0);
    EXPECT_TRUE(HasFact("HealthIsEmpty"));
    EXPECT_FALSE(HasFact("HasHealth"));
    health->SetAmount(0.5f);
    EXPECT_FALSE(HasFact("HealthIsEmpty"));
    EXPECT_FALSE(HasFact("HasHealth")) << "not at the first gain";
    health->SetAmount(1);
    EXPECT_TRUE(HasFact("HasHealth"));
    health->SetAmount(0);
    entity->Reset();
    EXPECT_TRUE(HasFact("HasHealth")) << "a reset to the start amount";
    EXPECT_FALSE(HasFact("HealthIsEmpty"));
}

TEST_F(GaugeTest, ListenersThatMoveTheAmountFromInsideAreReadBack) {
    {
        SCOPED_TRACE("a refill inside onUpdate");
        GaugeManager* health = MakeGauge(1, 0.8f, [](GaugeManager& g) { g.recoveryIsOn = false; });
        GaugeEvents events(*health);
        // The nested SetAmount raises onUpdate again, with the amount at 0.5, so the test for 0 is
        // what ends the recursion. This listener was added after the recorder, hence update 0.80
        // is written before the nested update 0.00.
        health->onUpdate.Add(nullptr, "refill", [health](GaugeManager*, float) {
            if (health->amount == 0) health->SetAmount(0.5f);
        });
        health->SetAmount(0);
        EXPECT_FLOAT_EQ(health->Amount(), 0.5f);
        // The outer call reports the change that stuck: a loss of 0.3, no depletion.
        EXPECT_EQ(events.lines, (Lines{"update 0.80", "update 0.00", "increased 0.50", "decreased 0.30"}));
        EXPECT_FALSE(HasFact("HealthIsEmpty"));
        EXPECT_TRUE(HasFact("HasHealth"));
    }
    {
        SCOPED_TRACE("onFull and onDepleted listeners that move it away");
        GaugeManager* health = MakeGauge(1, 0, [](GaugeManager& g) { g.recoveryIsOn = false; });
        // The listener runs inside the outer SetAmount, which must look at the amount again before
        // it writes the fact: 0.9 is no longer the maximum of 1.
        health->onFull.Add(nullptr, "away", [health](GaugeManager*) { health->SetAmount(0.9f); });
        health->SetAmount(1);
        EXPECT_FLOAT_EQ(health->Amount(), 0.9f);
        EXPECT_FALSE(HasFact("HasHealth")) << "no longer full when the fact would be written";
        // With the listener still there, the next SetAmount(1) would end at 0.9 again and
        // HasHealth would not appear for the depletion half.
        health->onFull.Clear();
        health->SetAmount(1);
        ASSERT_TRUE(HasFact("HasHealth"));
        health->onDepleted.Add(nullptr, "away", [health](GaugeManager*) { health->SetAmount(0.1f); });
        health->SetAmount(0);
        EXPECT_FLOAT_EQ(health->Amount(), 0.1f);
        EXPECT_TRUE(HasFact("HasHealth")) << "no longer empty when the fact would be removed";
        EXPECT_FALSE(HasFact("HealthIsEmpty"));
    }
}

// The maximum is 100, so percentages and amounts read alike. 80 - 50 would be 30 and is held at
// 50; from 30 a loss of 10 leaves 30, since the floor does not lift an amount already under it.
// Gains ignore the floor: 30 + 10 gives 40 below a floor of 50.
TEST_F(GaugeTest, DamagesMoveOneWayAndStopAtTheirFloor) {
    struct Case {
        const char* name;
        float start, floorPercent, change, expected;
    };
    const Case cases[] = {
        {"a loss stops at the floor", 80, 50, -50, 50},
        {"below the floor a loss changes nothing", 30, 50, -10, 30},
        {"a gain below the floor", 30, 50, 10, 40},
        {"no floor", 30, 0, -40, 0},
        {"a gain stops at the maximum", 95, 0, 10, 100},
        {"a floor over the maximum: a loss changes nothing", 30, 150, -10, 30},
        {"a floor over the maximum: a gain", 30, 150, 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeManager* gauge = MakeGauge(100, c.start, [](GaugeManager& g) { g.recoveryIsOn = false; });
        GaugeEvents events(*gauge);
        Damage damage;
        damage.minGaugePercentage = c.floorPercent;
        gauge->ApplyDamage(damage, c.change);
        EXPECT_FLOAT_EQ(gauge->Amount(), c.expected);
        ASSERT_FALSE(events.lines.empty());
        char scaled[32];
        std::snprintf(scaled, sizeof scaled, "damage %.2f", c.change);
        // The damage line follows the lines of the amount change and holds the requested change:
        // the first row writes damage -50.00 though 30 was lost.
        EXPECT_EQ(events.lines.back(), scaled) << "raised whether or not the amount moved";
    }
}

// A factor of 2 turns -10 into -20, so 50 falls to 30 and the event carries the scaled value. A
// factor of 0 raises no event at all, unlike a damage that a floor cancels.
TEST_F(GaugeTest, DamageFactorScalesDamagesAndZeroMakesThemNothing) {
    GaugeManager* gauge = MakeGauge(100, 50, [](GaugeManager& g) { g.recoveryIsOn = false; });
    GaugeEvents events(*gauge);
    gauge->damageFactor = 2;
    gauge->ApplyDamage(Damage{}, -10);
    EXPECT_FLOAT_EQ(gauge->Amount(), 30);
    EXPECT_EQ(events.lines.back(), "damage -20.00");
    events.lines.clear();
    gauge->damageFactor = 0;
    gauge->ApplyDamage(Damage{}, -10);
    EXPECT_FLOAT_EQ(gauge->Amount(), 30);
    EXPECT_TRUE(events.lines.empty());
    entity->Reset();
    EXPECT_EQ(gauge->damageFactor, 1) << "back to 1 at a reset";
}

// Counts the calls of the virtual hook that reports the end of the damage watch.
struct WatchedGauge : GaugeManager {
    int noMoreDamages = 0;
    void OnNoMoreDamages() override { ++noMoreDamages; }
};

TEST_F(GaugeTest, TheDamageWatchEndsAtTheEndOfTheSecondFrameWithoutADamage) {
    WatchedGauge* gauge = nullptr;
    MakeEntity([&](engine::Object& o) {
        gauge = o.AddComponent<WatchedGauge>();
        gauge->gaugeName = "Health";
        gauge->baseMax = 100;
        gauge->amount = 100;
    });
    w.Step(kFrame);
    gauge->ApplyDamage(Damage{}, -1);
    EXPECT_TRUE(gauge->isCheckingIfStillGetsDamages);
    // Above 0 before another frame has run, while 0 goes with a watch that has ended.
    EXPECT_GT(gauge->timeSinceLastDamage, 0);
    w.Step(kFrame);
    gauge->ApplyDamage(Damage{}, -1);  // keeps it going
    w.Step(kFrame);
    EXPECT_EQ(gauge->noMoreDamages, 0) << "one frame without a damage";
    w.Step(kFrame);
    EXPECT_EQ(gauge->noMoreDamages, 1) << "the second frame without a damage";
    EXPECT_FALSE(gauge->isCheckingIfStillGetsDamages);
    EXPECT_EQ(gauge->timeSinceLastDamage, 0);
    w.Step(kFrame, 4);
    EXPECT_EQ(gauge->noMoreDamages, 1) << "once";

    gauge->ApplyDamage(Damage{}, -1);
    // OnNoMoreDamages is not called for this kind of end: the count is still 1 after four more
    // frames.
    gauge->Reset();  // stops the watch
    w.Step(kFrame, 4);
    EXPECT_EQ(gauge->noMoreDamages, 1);
    gauge->ApplyDamage(Damage{}, -1);
    w.Step(kFrame, 2);
    EXPECT_EQ(gauge->noMoreDamages, 2) << "a stopped watch starts again at the next damage";
}

TEST_F(GaugeTest, CopyTakesTheTemplatesSettingsAndAmountWithoutAnEvent) {
    GaugeManager* from = MakeGauge(4, 3, [](GaugeManager& g) {
        g.baseRecoveryRate = 0.5f;
        g.recoveryIsOn = false;
        g.lockDecreaseDelay = 2;
        g.lockUntilFullWhenDepleted = true;
        g.isFixed = true;
        g.feedbackSubtitle = "mana";
        g.damageFactor = 3;
        g.hurtWhenEmpty = true;
    });
    // Written straight to the field, because isFixed makes SetAmount refuse. It also sets the
    // current amount apart from the 3 the template was made with, so the check on startAmount
    // shows that the copy starts from the current one.
    from->amount = 2.5f;
    GaugeManager* to = MakeGauge(1, 1);
    GaugeEvents events(*to);
    to->CopyFrom(*from);
    EXPECT_EQ(to->baseMax, 4);
    // The effective maximum and recovery rate must follow at once, without a reset of the copy.
    EXPECT_EQ(to->GetMax(), 4);
    EXPECT_EQ(to->GetRecoveryRate(), 0.5f);
    EXPECT_FALSE(to->recoveryIsOn);
    EXPECT_EQ(to->lockDecreaseDelay, 2);
    EXPECT_TRUE(to->lockUntilFullWhenDepleted);
    EXPECT_TRUE(to->isFixed);
    EXPECT_EQ(to->feedbackSubtitle, "mana");
    EXPECT_EQ(to->amount, 2.5f);
    EXPECT_EQ(to->startAmount, 2.5f);
    EXPECT_EQ(to->damageFactor, 1) << "not copied";
    EXPECT_FALSE(to->hurtWhenEmpty) << "not copied";
    EXPECT_TRUE(events.lines.empty());
}

}  // namespace
}  // namespace morvex::test
