// The upgrades an entity holds: adding, removing, applying in order, the
// entity's reset, levels, and the companions each upgrade takes from the pool.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "game/actors/Damage.h"
#include "game/actors/HealthManager.h"
#include "tests/game/actors/UpgradesWorld.h"

namespace morvex::test {
namespace {

TEST(EntityUpgrades, AddingAHeldUpgradeKeepsItsXpAndAppliesItOnlyWhenNotActive) {
    UpgradesWorld w;
    Entity* e = w.WithUpgrades("Hero");
    EntityUpgrades* u = e->upgrades.Get();
    ASSERT_NE(u, nullptr) << "found at set-up";

    u->Add(&w.a, 5);
    EXPECT_EQ(w.log, (CallLog{"apply a"}));
    EXPECT_EQ(w.a.lastEntity, e);
    EXPECT_EQ(u->GetData(&w.a)->upgrade, &w.a);

    u->Add(&w.a, 9);
    EXPECT_EQ(w.log, (CallLog{"apply a"})) << "already active";
    EXPECT_EQ(u->GetXP(&w.a), 5) << "the first xp stays";

    // Unapply ends the effect but keeps the entry and its xp, so the next Add applies the upgrade
    // again with the stored 5 and ignores the 9. Three Adds give three updates in all, which also
    // shows that Unapply fires none.
    u->Unapply(&w.a);
    u->Add(&w.a, 9);
    EXPECT_EQ(w.log, (CallLog{"apply a", "unapply a", "apply a"}));
    EXPECT_EQ(u->GetXP(&w.a), 5);
    EXPECT_EQ(w.updates, 3) << "every Add fires onUpdate";
}

TEST(EntityUpgrades, RemoveForgetsAHeldUpgradeAndOtherwiseOnlyFiresOnUpdate) {
    struct Case {
        const char* name;
        bool held;
        // The whole log since the world was made, so it begins with the "apply a" of the Add in
        // the set-up.
        CallLog log;
    };
    const Case kCases[] = {
        {"held", true, {"apply a", "unapply a"}},
        {"not held", false, {"apply a"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UpgradesWorld w;
        EntityUpgrades* u = w.WithUpgrades("Hero")->upgrades.Get();
        u->Add(&w.a, 1);
        // The Add above has fired once already. From 0, the count of 1 belongs to Remove alone,
        // whether or not it found the upgrade.
        w.updates = 0;
        u->Remove(c.held ? &w.a : &w.b);
        EXPECT_EQ(w.updates, 1);
        EXPECT_EQ(w.log, c.log);
        EXPECT_EQ(u->Contains(&w.a), !c.held);
        EXPECT_EQ(u->GetActiveUpgrades().size(), c.held ? 0u : 1u);
        EXPECT_FALSE(u->Contains(&w.b));
    }
}

TEST(EntityUpgrades, AnUpgradeNotHeldAnswersZeroAndIsNeverApplied) {
    UpgradesWorld w;
    EntityUpgrades* u = w.WithUpgrades("Hero")->upgrades.Get();
    Recyclable* halo = w.Companion<Halo>("Halo");
    u->Apply(&w.a);
    u->Unapply(&w.a);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(u->GetData(&w.a), nullptr);
    EXPECT_EQ(u->GetXP(&w.a), 0);
    EXPECT_EQ(u->GetLevel(&w.a), 0);
    EXPECT_EQ(u->Spawn<Halo>(&w.a, halo), nullptr);
    EXPECT_EQ(u->Get<Halo>(&w.a), nullptr);
    u->Clear();
    EXPECT_EQ(w.updates, 0) << "Clear fires nothing";
}

TEST(EntityUpgrades, ResetAppliesEveryHeldUpgradeAgainInTheOrderFirstAdded) {
    UpgradesWorld w;
    Entity* e = w.WithUpgrades("Hero");
    EntityUpgrades* u = e->upgrades.Get();
    u->Add(&w.c, 0);
    u->Add(&w.a, 0);
    u->Add(&w.b, 0);
    u->Unapply(&w.c);
    // Applying again puts c at the end of the active order, while the order of first adding stays
    // c, a, b. The two orders now differ, so the expected log can tell them apart: a reset takes
    // off in active order and applies in order of first adding.
    u->Apply(&w.c);  // active order now a, b, c
    EXPECT_EQ(u->GetActiveUpgrades(), (std::vector<GroupUpgrade*>{&w.a, &w.b, &w.c}));
    const CallLog again{"unapply a", "unapply b", "unapply c", "apply c", "apply a", "apply b"};

    struct Case {
        const char* name;
        std::function<void()> reset;
    };
    const Case kCases[] = {
        {"ResetUpgrades", [&] { u->ResetUpgrades(); }},
        {"the entity's reset", [&] { e->Reset(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        w.log.clear();
        c.reset();
        EXPECT_EQ(w.log, again);
        EXPECT_EQ(u->GetActiveUpgrades(), (std::vector<GroupUpgrade*>{&w.c, &w.a, &w.b}));
        // A reset leaves the active order at c, a, b. Without this the second case would take the
        // upgrades off in a different order from the one expected.
        u->Unapply(&w.c);
        u->Apply(&w.c);  // back to a, b, c for the next case
    }
}

// An item that halves the damage its holder's health takes, in place, as the
// assist mode's does.
class HalfDamage : public GroupUpgrade {
public:
    // Multiplying in place means every apply needs its own unapply. Two applies in a row would
    // leave 0.25, a quarter of the damage. Dividing by 0.5 brings the factor back without
    // rounding.
    void ApplyToEntity(Entity* e) override { e->health->damageFactor *= 0.5f; }
    void UnapplyFromEntity(Entity* e) override { e->health->damageFactor /= 0.5f; }
};

TEST(EntityUpgrades, AnItemOnTheGaugesHoldsThroughEachNewLife) {
    UpgradesWorld w;
    Entity* e = w.WithUpgrades("Hero");
    HalfDamage half;
    e->upgrades->Add(&half, 0);
    HealthManager* health = e->health.Get();
    // Set before the first Reset, which fills the gauge to 10. Each life then takes a hit of -2 *
    // 0.5 = -1 and ends at 9. If a reset applied the item without taking it off first, the second
    // life would already show a smaller factor.
    health->baseMax = health->startAmount = 10;
    for (int life = 1; life <= 3; ++life) {
        SCOPED_TRACE(life);
        e->Reset();  // the pool's reset at each new life
        EXPECT_FLOAT_EQ(health->damageFactor, 0.5f);
        health->ApplyDamage(Damage{}, -2);
        EXPECT_FLOAT_EQ(health->amount, 9) << "a hit of 2 takes 1";
    }
    e->upgrades->Clear();
    EXPECT_FLOAT_EQ(health->damageFactor, 1) << "taken off, the factor is the gauge's own";
}

TEST(EntityUpgrades, TheLevelFollowsTheStoredXpThroughTheLevelFormula) {
    UpgradesWorld w;
    EntityUpgrades* u = w.WithUpgrades("Hero")->upgrades.Get();
    auto formula = std::make_shared<LevelFormula>();
    // The level is the index of the last bound that the xp has reached: 9 stays at 0, 10 reaches
    // 1, and 100, beyond 30, stops at 2.
    formula->bounds = {0, 10, 30};
    struct Case {
        const char* name;
        bool levelled, withFormula;
        int xp, level;
    };
    const Case kCases[] = {
        {"below the second bound", true, true, 9, 0},
        {"at a bound", true, true, 10, 1},
        {"past the last bound", true, true, 100, 2},
        {"no formula", true, false, 100, 0},
        {"an upgrade without levels", false, false, 100, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LoggedUpgrade<GroupUpgradeWithLevel> levelled{"levelled", w.log};
        if (c.withFormula) levelled.xpFormula = formula;
        LoggedUpgrade<> plain{"plain", w.log};
        // The two logged upgrades are unrelated pointer types, so one side is cast to the common
        // base for the conditional to have a type.
        GroupUpgrade* upgrade = c.levelled ? static_cast<GroupUpgrade*>(&levelled) : &plain;
        EXPECT_EQ(u->GetLevel(upgrade), 0) << "not held yet";
        u->Add(upgrade, c.xp);
        EXPECT_EQ(u->GetLevel(upgrade), c.level);
        // The component holds pointers to upgrades that live only for this turn of the loop, so
        // they have to be taken out before the turn ends.
        u->Clear();
    }
}

TEST(EntityUpgrades, ASecondSpawnGivesTheSameCompanionAndTakesNothingFromThePool) {
    UpgradesWorld w;
    Entity* e = w.WithUpgrades("Hero");
    EntityUpgrades* u = e->upgrades.Get();
    e->GetTransform().SetPosition({2, 1, 0});
    // The centre point's offset adds to the entity's position: (2, 1, 0) + (0, 0.5, 0) = (2, 1.5,
    // 0). After the move to x = 5 the companion is at (5, 1.5, 0) with no frame stepped, because
    // it is a child of the entity.
    e->centerPoint->GetTransform().SetLocalPosition({0, 0.5f, 0});
    Recyclable* halo = w.Companion<Halo>("Halo");
    Recyclable* spark = w.Companion<Spark>("Spark");
    u->Add(&w.a, 0);

    Halo* first = u->Spawn<Halo>(&w.a, halo);
    ASSERT_NE(first, nullptr);
    // Counted after the first spawn, so the checks below measure only what later calls take or
    // give back.
    const int pooled = UpgradesWorld::Pooled(halo);
    EXPECT_EQ(first->GetObject()->Parent(), e->GetObject()) << "carried by the entity";
    EXPECT_EQ(first->GetObject()->GetTransform().Position(), engine::Vector3(2, 1.5f, 0)) << "at the centre point";
    EXPECT_EQ(u->Spawn<Halo>(&w.a, halo), first);
    EXPECT_EQ(UpgradesWorld::Pooled(halo), pooled);
    EXPECT_EQ(u->Get<Halo>(&w.a), first);

    e->GetTransform().SetPosition({5, 1, 0});
    EXPECT_EQ(first->GetObject()->GetTransform().Position(), engine::Vector3(5, 1.5f, 0)) << "follows the entity";

    Spark* other = u->Spawn<Spark>(&w.a, spark);
    ASSERT_NE(other, nullptr) << "one companion per type";
    EXPECT_EQ(u->Get<Halo>(&w.a), first);

    // b has to be held first. Otherwise Spawn would answer null for that reason and the missing
    // type would not be tested.
    u->Add(&w.b, 0);
    EXPECT_EQ(u->Spawn<Spark>(&w.b, halo), nullptr) << "a copy without the type asked for";
    EXPECT_EQ(UpgradesWorld::Pooled(halo), pooled) << "went back to the pool";

    u->Despawn<Halo>(&w.a);
    EXPECT_EQ(u->Get<Halo>(&w.a), nullptr);
    EXPECT_EQ(UpgradesWorld::Pooled(halo), pooled + 1);
    EXPECT_FALSE(first->GetObject()->ActiveSelf());
    EXPECT_EQ(u->Get<Spark>(&w.a), other) << "the other type stays";
}

TEST(EntityUpgrades, RemoveAndClearReturnTheCompanionsToThePool) {
    struct Case {
        const char* name;
        // The world comes in as an argument because the table is built before the loop makes a
        // fresh world for each case.
        std::function<void(EntityUpgrades*, UpgradesWorld&)> forget;
        bool bKeepsItsCompanion;
    };
    const Case kCases[] = {
        {"Remove", [](EntityUpgrades* u, UpgradesWorld& w) { u->Remove(&w.a); }, true},
        {"Clear", [](EntityUpgrades* u, UpgradesWorld&) { u->Clear(); }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UpgradesWorld w;
        Entity* e = w.WithUpgrades("Hero");
        EntityUpgrades* u = e->upgrades.Get();
        Recyclable* halo = w.Companion<Halo>("Halo");
        Recyclable* spark = w.Companion<Spark>("Spark");
        u->Add(&w.a, 0);
        u->Add(&w.b, 0);
        Halo* ofA = u->Spawn<Halo>(&w.a, halo);
        Spark* sparkOfA = u->Spawn<Spark>(&w.a, spark);
        Halo* ofB = u->Spawn<Halo>(&w.b, halo);
        ASSERT_TRUE(ofA && sparkOfA && ofB);
        ASSERT_NE(ofA, ofB);
        // Two halos and one spark are out at this point. Remove gives back a's halo and spark, so
        // one of each; Clear also gives back b's halo, which makes two halos and one spark.
        const int halos = UpgradesWorld::Pooled(halo), sparks = UpgradesWorld::Pooled(spark);

        c.forget(u, w);
        EXPECT_EQ(UpgradesWorld::Pooled(halo), halos + (c.bKeepsItsCompanion ? 1 : 2));
        EXPECT_EQ(UpgradesWorld::Pooled(spark), sparks + 1);
        EXPECT_NE(ofA->GetObject()->Parent(), e->GetObject()) << "no longer carried";
        EXPECT_FALSE(ofA->GetObject()->ActiveSelf());
        EXPECT_EQ(ofB->GetObject()->ActiveSelf(), c.bKeepsItsCompanion);
        EXPECT_EQ(u->Get<Halo>(&w.b) != nullptr, c.bKeepsItsCompanion);
    }
}

}  // namespace
}  // namespace morvex::test
