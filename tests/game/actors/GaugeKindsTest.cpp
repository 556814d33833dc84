// The gauge kinds: darkness (chains, kills, light level, hit-box layers),
// time scale (slows, freezes, refills), and mana's planner fact.

#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/DarknessManager.h"
#include "game/actors/ManaManager.h"
#include "game/actors/TimeScaleManager.h"
#include "game/player/ChainManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "tests/game/actors/DamageWorld.h"

namespace morvex::test {
namespace {

// Puts darkness, time scale and mana gauges on fighters and checks what a change of amount does to
// the entity that owns them. Add() fits a gauge of the wanted kind to an existing fighter and has
// the entity collect its gauges again, and MainPlayerIs() decides who can be credited with a kill.
// The chain manager counts chainings and unchainings, which shows whether an emptied darkness
// gauge went through the chain or skipped it. Most effects are checked right after the change, but
// a chained monster's death comes with a later frame, so the order of checks and steps matters.
struct KindsWorld : DamageWorld {
    ChainManager* chains = world.CreateObject("Chains")->AddComponent<ChainManager>();
    int chained = 0, unchained = 0;
    KindsWorld() {
        chains->mode = ChainManager::Mode::lockOn;  // chained alive: the darkness's own frame work kills
        chains->onEntityChained.Add(nullptr, "t", [this](Entity*, Entity*, int) { ++chained; });
        chains->onEntityUnchained.Add(nullptr, "t", [this](Entity*, Entity*, int) { ++unchained; });
    }
    void MainPlayerIs(Entity* e) {
        PlayerManager* players = world.CreateObject("Players")->AddComponent<PlayerManager>();
        // With null the main player still exists but has no entity, which is the uncredited case
        // of the depletion table.
        players->mainPlayer->entity = e;
    }
    // The object is off while maximum and amount are set, so the gauge wakes with its final
    // values, full. Init() runs after the object is active again, with `initiated` cleared so that
    // it does not take the entity as already set up.
    template <class T>
    T* Add(Entity* e, float max = 1) {
        engine::Object* o = e->GetObject();
        o->SetActive(false);
        T* g = o->AddComponent<T>();
        g->baseMax = max;
        g->amount = max;
        e->initiated = false;  // the gauges are collected again
        o->SetActive(true);
        e->Init();
        return g;
    }
};

TEST(DarknessManager, EmptiedByTheLightChainsThenDiesCreditedAndRefills) {
    KindsWorld w;
    w.MainPlayerIs(w.hero);
    Entity* m = w.Fighter("M", 0);
    auto* dark = w.Add<DarknessManager>(m);
    dark->isObstacle = true;
    dark->darkLayer = 8;
    dark->litLayer = 9;
    // The obstacle flag and the layers were set after the gauge woke, so the reset comes after
    // them and the hit box is then expected on the dark layer.
    dark->Reset();
    EXPECT_EQ(m->hitbox->GetObject()->layer, 8) << "blocks while darkness is left";
    int credits = 0;
    w.hero->onKillEvent.Add(nullptr, "t", [&](Entity*, Entity* v) { credits += v == m; });
    // A negative amount takes away: 1 - 1 leaves 0, which empties the gauge in a single hit.
    m->ApplyDamage(Damage("Light", "Darkness", -1), w.hero);
    EXPECT_EQ(m->hitbox->GetObject()->layer, 9);
    EXPECT_EQ(w.chained, 1);
    EXPECT_FALSE(m->IsDead());
    EXPECT_TRUE(m->preventAutoDespawn);
    EXPECT_TRUE(m->preventFreezing);
    w.Step();
    EXPECT_TRUE(m->IsDead()) << "killed the next frame";
    EXPECT_EQ(m->killer.Get(), w.hero);
    EXPECT_EQ(credits, 1);
    EXPECT_FLOAT_EQ(dark->Amount(), 1) << "the death refills";
    EXPECT_EQ(w.unchained, 1);
    // The refill on death also puts the hit box back from the lit layer to the dark one.
    EXPECT_EQ(m->hitbox->GetObject()->layer, 8);
}

TEST(DarknessManager, DepletionTable) {
    struct Case {
        const char* name;
        bool child, killedWhenDepleted, withSender, mainEntity;
        int chained;
        bool deadAtOnce, deadNextFrame;
    };
    // The last three columns tell the ways apart: with a sender the monster is chained and dies on
    // a later frame, without one it dies inside SetAmount and is never chained.
    const Case cases[] = {
        {"a child never chains nor kills", true, true, true, true, 0, false, false},
        {"without sender: dies at once", false, true, false, true, 0, true, true},
        {"killedWhenDepleted false: neither", false, false, true, true, 0, false, false},
        {"no main player entity: dies uncredited", false, true, true, false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KindsWorld w;
        w.MainPlayerIs(c.mainEntity ? w.hero : nullptr);
        Entity* m = w.Fighter("M", 0);
        auto* dark = w.Add<DarknessManager>(m);
        dark->killedWhenDepleted = c.killedWhenDepleted;
        dark->isObstacle = true;
        dark->darkLayer = 8;
        dark->litLayer = 9;
        // Keeps hold of the first gauge, the one that is emptied. In the child case a second
        // gauge, added to the same object under another name, becomes its parent.
        DarknessManager* emptied = dark;
        if (c.child) {
            auto* root = w.Add<DarknessManager>(m);
            root->gaugeName = "Shell";
            dark->parent = root;
        }
        emptied->SetAmount(0, c.withSender ? w.hero : nullptr);
        EXPECT_EQ(w.chained, c.chained);
        EXPECT_EQ(m->IsDead(), c.deadAtOnce);
        // A monster that died at once has already been refilled, so it is back on layer 8. One
        // that is still alive has an empty gauge and sits on 9.
        EXPECT_EQ(m->hitbox->GetObject()->layer, c.deadAtOnce ? 8 : 9) << "the layer follows, child or not";
        EXPECT_EQ(m->preventAutoDespawn, !c.child);
        w.Step(2);
        EXPECT_EQ(m->IsDead(), c.deadNextFrame);
        // The hero sent the change in the last case too, yet the killer is null there because the
        // main player has no entity.
        if (c.deadNextFrame) EXPECT_EQ(m->killer.Get(), c.withSender && c.mainEntity ? w.hero : nullptr);
    }
}

TEST(DarknessManager, AChainedMonsterThatDespawnsIsRefilledAndUnchained) {
    KindsWorld w;
    Entity* m = w.Fighter("M", 0);
    auto* dark = w.Add<DarknessManager>(m);
    dark->SetAmount(0, w.hero);
    ASSERT_EQ(w.chained, 1);
    // No frame is stepped after the chaining, so the despawn comes before the kill and has to undo
    // the chain by itself.
    m->Despawn(true);
    EXPECT_FLOAT_EQ(dark->Amount(), 1);
    EXPECT_EQ(w.unchained, 1);
    // A second life: the object is activated, then reset, then spawned, before the gauge is
    // emptied again.
    m->GetObject()->SetActive(true);
    m->Reset();
    m->Spawn();
    dark->SetAmount(0, w.hero);
    m->Despawn(true);
    EXPECT_EQ(w.unchained, 2) << "again in the next life";
}

TEST(DarknessManager, OneStunPerRunOfDecreasesAndTheLightLevel) {
    KindsWorld w;
    Entity* m = w.Fighter("M", 0);
    auto* dark = w.Add<DarknessManager>(m, 10);
    dark->hitAnimationOnCollision = true;
    int stuns = 0;
    m->onStunEvent.Add(nullptr, "t", [&](Entity*) { ++stuns; });
    dark->SetAmount(8, w.hero);
    // 10 to 8 to 6 is one run of decreases, so it stuns once. The light level is the missing
    // share: 1 - 6/10 = 0.4.
    dark->SetAmount(6, w.hero);
    EXPECT_EQ(stuns, 1);
    EXPECT_FLOAT_EQ(dark->LightLevel(), 0.4f);
    // The gain from 6 to 7 ends the run, so the drop to 5 starts a new one and stuns again.
    dark->SetAmount(7, w.hero);
    dark->SetAmount(5, w.hero);
    EXPECT_EQ(stuns, 2) << "again only after a gain";
    auto* none = w.Add<DarknessManager>(w.Fighter("N", 5), 0);
    none->gaugeName = "Other";
    EXPECT_FLOAT_EQ(none->LightLevel(), 1) << "a maximum of 0 is fully lit";
}

TEST(TimeScaleManager, SlowsFreezesAndRefills) {
    KindsWorld w;
    Entity* m = w.Fighter("M", 0);
    auto* ts = w.Add<TimeScaleManager>(m);
    ts->SetAmount(0.5f, w.hero);
    EXPECT_FLOAT_EQ(m->timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(m->mover->timeScale, 0.5f) << "half speed";
    ts->SetAmount(1, w.hero);
    w.StepSeconds(0.5);
    ts->SetAmount(0, w.hero);
    EXPECT_TRUE(m->IsFrozen());
    EXPECT_FLOAT_EQ(m->timeScale(), 0);
    // About half of the 10 s refill has passed. The scale must still be 0 and not follow the
    // amount up.
    w.StepSeconds(5);
    EXPECT_TRUE(m->IsFrozen()) << "frozen while it refills";
    EXPECT_FLOAT_EQ(m->timeScale(), 0) << "frozen, changes leave the scale alone";
    // 10.5 s in all since the gauge was emptied, just past the full refill.
    w.StepSeconds(5.5);
    EXPECT_FLOAT_EQ(ts->Amount(), 1) << "refilled in 10 s";
    EXPECT_FALSE(m->IsFrozen());
    w.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(m->timeScale(), 1);

    // Emptied once more while it refills: it stays at 0.
    ts->SetAmount(0, w.hero);
    w.StepSeconds(3);
    const float refilling = ts->Amount();
    EXPECT_GT(refilling, 0);
    ts->SetAmount(0, w.hero);
    // Longer than a whole refill of 10 s, so a refill that had started again would show here as an
    // amount above 0.
    w.StepSeconds(12);
    EXPECT_FLOAT_EQ(ts->Amount(), 0);
    EXPECT_TRUE(m->IsFrozen());

    Entity* n = w.Fighter("N", 5);
    auto* zero = w.Add<TimeScaleManager>(n, 0);
    zero->SetAmount(0.5f);
    EXPECT_FLOAT_EQ(n->timeScale(), 0) << "a maximum of 0 gives 0, never a division by zero";
}

TEST(ManaManager, FactWhileEnabled) {
    KindsWorld w;
    auto* mana = w.Add<ManaManager>(w.hero, 5);
    EXPECT_TRUE(w.hero->CurrentState().HasKey("Mana"));
    mana->SetEnabled(false);
    EXPECT_FALSE(w.hero->CurrentState().HasKey("Mana"));
    // Enabled a second time to show that the fact comes back with the component and is not written
    // once at the start.
    mana->SetEnabled(true);
    EXPECT_TRUE(w.hero->CurrentState().HasKey("Mana"));
}

}  // namespace
}  // namespace morvex::test
