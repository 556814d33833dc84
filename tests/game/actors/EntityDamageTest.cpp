// The entity's damage pass: drains, kill credits, hurt and stun, the order
// of its events, damages over time, and freezing with its timed unfreeze.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Orb.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/SpellsManager.h"
#include "tests/game/actors/DamageWorld.h"

namespace morvex::test {
namespace {

// Puts damages through an entity and reads what they leave behind: gauges, flags, pending drains
// and the events raised on the way. A test builds a fresh DamageWorld, sets up a target,
// subscribes listeners before the damage so that nothing is missed, and then applies it as a
// single Damage, a list or an Impact. Amounts are signed: a negative one is a loss. Effects that
// need time, such as orbs, poison and the unfreeze ramp, move on only when the test steps the
// world. Hit takes the amount first because it is what varies most here, and reorders it for
// Damage.
Damage Hit(float amount, const char* gauge = "Health", const char* type = "Physical") { return Damage(type, gauge, amount); }

// The two sides of a drain happen at different times. The monster loses 10 at once (20 to 10),
// while the hero's share, 10 × 0.5 = 5, waits in drainingValues until its orb arrives.
TEST(EntityDamage, DrainPaysTheAttackerOnArrival) {
    struct Case {
        const char* name;
        bool orb;
        const char* meanwhile;  // what happens while the orb flies
        float paid;
    };
    const Case cases[] = {
        {"paid when the orb arrives", true, "", 5},
        {"nothing to a dead attacker", true, "die", 0},
        {"nothing to a despawned attacker", true, "despawn", 0},
        {"an orb despawned on the way pays nothing", true, "orb", 0},
        {"paid where he has gone: the orb follows him", true, "move", 5},
        {"no orb: nothing is kept", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageWorld w;
        // The orb template is reached through a SpellsManager in the world. Without one the damage
        // still lands, but no draining value is queued, which is what the last case checks.
        if (c.orb) {
            engine::Object* orb = engine::Resources::LoadTemplate("fx/orbs/SpellOrb");
            ASSERT_NE(orb, nullptr);
            w.world.CreateObject("Spells")->AddComponent<SpellsManager>()->spellOrb = orb->GetComponent<Recyclable>();
        }
        HealthManager* h = w.hero->health.Get();
        // The hero starts at 10 so that the payment is visible: 15 when paid, 10 when not.
        h->ForceAmount(10);
        Entity* monster = w.Fighter("M", 0, "Enemy", 20);
        Damage drain = Hit(-10);
        drain.drainFactor = 0.5f;
        monster->ApplyDamage(drain, w.hero);
        EXPECT_FLOAT_EQ(monster->health->Amount(), 10);
        ASSERT_EQ(w.hero->drainingValues.size(), c.orb ? 1u : 0u);
        if (!c.orb) continue;
        // Taken now because the queue entry is gone after the arrival, while the "move" case still
        // reads the orb's position at the end.
        Orb* flying = w.hero->drainingValues.front().orb.Get();
        ASSERT_NE(flying, nullptr);
        EXPECT_FLOAT_EQ(w.hero->drainingValues.front().amount, 5);
        // Half of the 0.8 s flight, so each interruption below strikes while the orb is on its
        // way.
        w.StepSeconds(0.4);
        const std::string meanwhile = c.meanwhile;
        if (meanwhile == "die") w.hero->Die(false);
        if (meanwhile == "despawn") w.hero->Despawn(true);
        if (meanwhile == "orb") Recycler::Despawn(flying->GetObject());
        if (meanwhile == "move") w.hero->GetTransform().SetPosition({-23, 1, 0});
        if (meanwhile == "orb") EXPECT_TRUE(w.hero->drainingValues.empty()) << "removed when its orb is lost";
        // 0.4 + 0.35 = 0.75 s, just short of the arrival. The 0.1 s that follows makes it 0.85 s,
        // just past it.
        w.StepSeconds(0.35);
        if (meanwhile.empty()) EXPECT_FLOAT_EQ(h->Amount(), 10) << "not before 0.8 s";
        w.StepSeconds(0.1);
        // A dead hero reads 0 because death emptied his gauge, so a payment of 5 would show there
        // too. In the despawn and orb cases he keeps his 10.
        EXPECT_FLOAT_EQ(h->Amount(), meanwhile == "die" ? 0 : 10 + c.paid);
        if (meanwhile == "move")
            EXPECT_LT(glm::distance(flying->GetTransform().Position(), w.hero->CenterPoint()->GetTransform().Position()), 0.1f)
                << "it reached his centre";
        EXPECT_TRUE(w.hero->drainingValues.empty()) << "only values in flight are kept";
    }
}

// Each row is one pass over a list of damages. The flags choose the situation and the remaining
// fields give the result, so a new rule of the pass can be covered by adding a row.
TEST(EntityDamage, PassTable) {
    struct Case {
        const char* name;
        std::vector<Damage> damages;
        bool withSender, deadBefore, dontDeplete;
        float health;  // after
        int credits, hurts;
        // These two are separate outcomes: a damage on an entity that is already dead still counts
        // as an attack, but stuns nobody.
        bool stunned, attacked;
    };
    const Case cases[] = {
        {"an attack hurts and stuns", {Hit(-1)}, true, false, false, 9, 0, 1, true, true},
        {"a loss without sender hurts without stun", {Hit(-1)}, false, false, false, 9, 0, 1, false, false},
        {"a lethal damage credits its sender", {Hit(-10)}, true, false, false, 0, 1, 1, true, true},
        {"two lethal damages credit once", {Hit(-10), Hit(-10)}, true, false, false, 0, 1, 1, true, true},
        {"dead before: no credit", {Hit(-10)}, true, true, false, 0, 0, 0, false, true},
        {"dontDepleteOnImpact gains a trifle", {Hit(-5)}, true, false, true, 10, 0, 0, false, false},
        {"\"Hurt\" on a missing gauge still hurts", {Hit(-1, "Nope", "Hurt")}, true, false, false, 10, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageWorld w;
        Entity* e = w.Fighter("M", 0, "Enemy", 10);
        // Taken as a normal loss, the 5 would leave 4.9995. With the flag the health stays at
        // about 10 and no hurt is raised.
        if (c.dontDeplete) {
            e->health->dontDepleteOnImpact = true;
            e->health->ForceAmount(9.9995f);
        }
        // Died before the listeners are added, so the events of this death are not counted as
        // results of the pass.
        if (c.deadBefore) e->Die(false);
        int credits = 0, hurts = 0, attackedEvents = 0;
        // Both arguments are compared, so only a kill of this entity by the hero counts. The row
        // with two lethal damages relies on the exact count: the second one finds the entity dead
        // and must not credit again.
        w.hero->onKillEvent.Add(nullptr, "t", [&](Entity* by, Entity* victim) { credits += by == w.hero && victim == e; });
        e->onHurtEvent.Add(nullptr, "t", [&](Entity*, float) { ++hurts; });
        e->onGetsAttackedEvent.Add(nullptr, "t", [&](Entity* by) { attackedEvents += by == w.hero; });
        // The case is const, so the pass gets a copy of the list to work on.
        std::vector<Damage> list = c.damages;
        e->UpdateDamagesWith(list, c.withSender ? w.hero : nullptr);
        EXPECT_NEAR(e->health->Amount(), c.health, 1e-3);
        EXPECT_EQ(credits, c.credits);
        EXPECT_EQ(hurts, c.hurts);
        EXPECT_EQ(e->IsStun(), c.stunned);
        EXPECT_EQ(attackedEvents > 0, c.attacked);
        // The timer outlives the pass, unlike the attacked fact checked next, which has been
        // cleared again by the time the call returns.
        EXPECT_EQ(e->attackedRemainingTime > 0, c.attacked);
        EXPECT_FALSE(e->CurrentState().HasKey(Impact::Property::attacked)) << "only during the pass";
        EXPECT_FALSE(e->IsAttacked());
    }
}

// Fixes the full sequence, since listeners may depend on it: the gauge has changed before the hurt
// is told, and the death comes before the kill credit.
TEST(EntityDamage, EventOrderOfAPass) {
    DamageWorld w;
    // Health 2 against an area of -1 would be survived. Only the listener's change to -2 makes the
    // hit lethal, so the death and kill entries also prove that the changed amount was used.
    Entity* e = w.Fighter("M", 0, "Enemy", 2);
    Impact* area = w.Area(-1);
    std::vector<std::string> order;
    e->onBeforeDamageEvent.Add(nullptr, "t", [&](Entity*, Impact*, std::vector<Damage>& d) {
        order.push_back("before");
        d.front().amount = -2;  // listeners may change the damages
    });
    e->health->onUpdate.Add(nullptr, "t", [&](GaugeManager*, float) { order.push_back("update"); });
    e->onHurtEvent.Add(nullptr, "t", [&](Entity*, float) { order.push_back("hurt"); });
    e->onDeathEvent.Add(nullptr, "t", [&](Entity*) { order.push_back("death"); });
    e->onInterruptEvent.Add(nullptr, "t", [&](Entity*) { order.push_back("interrupt"); });
    e->onGetsAttackedEvent.Add(nullptr, "t", [&](Entity*) { order.push_back("attacked"); });
    w.hero->onKillEvent.Add(nullptr, "t", [&](Entity*, Entity*) { order.push_back("kill"); });
    e->ApplyImpactsFrom(area);
    // The interrupt appears twice, once after the hurt and once after the death. Removing either
    // one breaks this list.
    const std::vector<std::string> expected = {"before", "update", "hurt", "interrupt", "death", "interrupt", "kill", "attacked"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(area->impacts, 1);
}

TEST(EntityDamage, DamagesOverTime) {
    DamageWorld w;
    Entity* e = w.Fighter("M", 0, "Enemy", 100);
    Entity* other = w.Fighter("Other", -30, "Player");
    // The fourth argument is what makes the damage last, here 5 s. Its amount is per second, not
    // per pass.
    auto lasting = [](float amount) { return Damage("Poison", "Health", amount, 5); };
    e->ApplyDamage(lasting(-4), w.hero);
    EXPECT_FLOAT_EQ(e->health->Amount(), 99) << "applied at once, a quarter per pass";
    EXPECT_TRUE(e->isDotted);
    EXPECT_FALSE(e->IsStun()) << "a damage over time does not stun";
    w.StepSeconds(1);
    // Four passes of 1 take 99 to 95. The tolerance allows for one pass more or less at the edge
    // of the second.
    EXPECT_NEAR(e->health->Amount(), 95, 1.01);
    // Amounts are compared with their sign, so -4 is greater than -8 and the weaker poison stays.
    e->ApplyDamage(lasting(-8), w.hero);
    ASSERT_EQ(e->damagesOverTime.size(), 1u);
    ASSERT_EQ(e->damagesOverTime[0].damages.size(), 1u) << "a refresh by the same sender";
    EXPECT_FLOAT_EQ(e->damagesOverTime[0].damages[0].amount, -4) << "keeps the greater amount";
    e->ApplyDamage(lasting(-4), other);
    EXPECT_EQ(e->damagesOverTime[0].damages.size(), 2u) << "a second sender stacks";
    const float stacked = e->health->Amount();
    w.StepSeconds(1);
    // Two copies at 4 per second lose 8. One pass now takes 2, hence the wider tolerance of 2.01.
    EXPECT_NEAR(stacked - e->health->Amount(), 8, 2.01) << "both apply, 4 per second each";

    w.game->SetState(GameState::Pause);
    // One step goes by after the change of state before the health is read, so the comparison
    // covers paused time only.
    w.Step();
    const float paused = e->health->Amount();
    w.StepSeconds(1);
    EXPECT_FLOAT_EQ(e->health->Amount(), paused) << "the cadence stops while paused";
    w.game->SetState(GameState::Play);
    w.StepSeconds(0.6);
    EXPECT_LT(e->health->Amount(), paused);
    w.StepSeconds(3);
    const float settled = e->health->Amount();
    w.StepSeconds(1);
    EXPECT_FLOAT_EQ(e->health->Amount(), settled) << "expired copies deal nothing";
    EXPECT_FALSE(e->isDotted) << "the routine ends when nothing is active";
}

TEST(EntityDamage, TheEndOfTheDamagesOverTimeTakesTheBodysStateColourOff) {
    DamageWorld w;
    // Made inactive so that the sprite and its body can be attached before the entity's set-up
    // runs on activation.
    Entity* e = w.Make("M", false);
    engine::Object* sprite = w.world.CreateChild(*e->GetObject(), "Sprite");
    sprite->AddComponent<engine::SpriteRenderer>();
    Body* body = sprite->AddComponent<Body>();
    body->entity = e;
    e->GetObject()->SetActive(true);  // its set-up finds the body
    e->Reset();
    e->Spawn();
    DamageWorld::SetGauge(e->health.Get(), 100, 100);
    Body::State poisoned;
    poisoned.name = "Poisoned";
    poisoned.color = {0.2f, 0.6f, 0.1f, 0};
    // The same type as the damage applied below, which ties the colour to that damage.
    poisoned.damageType = "Poison";
    e->ApplyDamage(Damage("Poison", "Health", -4, 1), w.hero);
    // This check and the one on currentState keep the end of the test meaningful: if the poison or
    // the colour had never started, the final expectations would pass for nothing.
    ASSERT_TRUE(e->isDotted);
    body->UpdateStateWith(&poisoned);  // as a damage state of the roster would
    ASSERT_TRUE(body->currentState.has_value());
    // Twice the duration of 1 s, so the damage has expired and its routine has had time to end.
    w.StepSeconds(2);
    EXPECT_FALSE(e->isDotted);
    EXPECT_FALSE(body->currentState.has_value()) << "its colour went with the damage";
}

// The two waits bracket the delay: still active at 0.9 s, gone at 1.1 s, with one despawn event in
// total.
TEST(EntityDamage, DespawnAfterDelayEndsTheLifeAfterThatMuchGameTime) {
    DamageWorld w;
    Entity* e = w.Fighter("M", 0);
    int despawns = 0;
    e->onDespawnEvent.Add(nullptr, "count", [&despawns](Entity*) { ++despawns; });
    e->DespawnAfterDelay(1);
    w.StepSeconds(0.9);
    EXPECT_TRUE(e->GetObject()->ActiveSelf());
    w.StepSeconds(0.2);
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
    EXPECT_EQ(despawns, 1);
}

// A second freeze raises its event again but does not hurt again. Unfreezing splits in two: the
// facts change at once, while the time scale climbs back over the given time.
TEST(EntityDamage, FreezeTwiceThenTimedUnfreeze) {
    DamageWorld w;
    Entity* e = w.Fighter("M", 0);
    e->hurtWhenFrozen = true;
    int freezes = 0, hurts = 0, unfreezes = 0;
    e->onFreezeEvent.Add(nullptr, "t", [&](Entity*) { ++freezes; });
    e->onUnfreezeEvent.Add(nullptr, "t", [&](Entity*) { ++unfreezes; });
    e->onHurtEvent.Add(nullptr, "t", [&](Entity*, float) { ++hurts; });
    e->Freeze(true);
    e->Freeze(true);
    EXPECT_EQ(freezes, 2);
    EXPECT_EQ(hurts, 1) << "a frozen entity is not hurt again";
    EXPECT_FLOAT_EQ(e->timeScale(), 0);
    e->Unfreeze(0.25f);
    EXPECT_FALSE(e->IsFrozen()) << "facts, mover and gauges at once";
    EXPECT_FALSE(e->CurrentState().HasKey(Entity::Property::frozen));
    EXPECT_EQ(unfreezes, 1);
    EXPECT_LT(e->timeScale(), 0.2f) << "the scale starts near 0";
    // Eight steps are about half of the 0.25 s, so the scale is near 0.5. Ten more go past the
    // end, where it must rest at exactly 1 and not climb further.
    w.Step(8);
    EXPECT_NEAR(e->timeScale(), 0.5f, 0.1f);
    w.Step(10);
    EXPECT_FLOAT_EQ(e->timeScale(), 1);
}

}  // namespace
}  // namespace morvex::test
