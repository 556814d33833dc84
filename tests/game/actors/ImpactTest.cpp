// Impacts on 2D triggers reaching hit boxes: who may be affected, how often,
// the over-time impacts, the shared records, the hit boxes' own reactions,
// and the free-standing impact collider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider3D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ImpactCollider.h"
#include "game/player/LightRepel.h"
#include "tests/game/actors/DamageWorld.h"

namespace morvex::test {
namespace {

// Brings impact areas into contact with fighters' hit boxes in a simulated world and reads the
// outcome from health, from the impact's own records and from listeners on both sides. Touch
// stands for a brief contact, MoveTo with FixedSteps for one that lasts, and StepSeconds lets
// timers run out. Fighters start with 10 health unless told otherwise and the default area takes 1
// per accepted contact, which the expected numbers build on. The last tests leave damage aside and
// look at the fading disc and at ImpactCollider.
float HealthOf(Entity* e) { return e->health->Amount(); }

TEST(Impact, SingleHitAreaThroughThreeEnemies) {
    struct Case {
        const char* name;
        int maxImpacts;
        float afterFirst[3], afterRepeat[3], afterReset[3];
    };
    // With a limit of 2, A and B use it up and C stays at 10. The repeat changes nothing, as A and
    // B are already recorded. The reset frees both, they are touched first again, and C is refused
    // once more: 8, 8, 10.
    const Case cases[] = {
        {"no limit", 0, {9, 9, 9}, {9, 9, 9}, {8, 8, 8}},
        {"two at most", 2, {9, 9, 10}, {9, 9, 10}, {8, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageWorld w;
        Entity* enemies[] = {w.Fighter("A", 0), w.Fighter("B", 3), w.Fighter("C", 6)};
        Impact* area = w.Area();
        area->maxImpacts = c.maxImpacts;
        auto sweep = [&](const float (&expected)[3], const char* when) {
            for (Entity* e : enemies) w.Touch(area, e->GetTransform().Position().x);
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HealthOf(enemies[i]), expected[i]) << when << ", enemy " << i;
        };
        sweep(c.afterFirst, "first sweep");
        sweep(c.afterRepeat, "again at once");
        w.StepSeconds(2.1);  // nobody accepted for 2 s: the impact forgets
        // Both records have to go: a remaining list would refuse A and B as already hit, and a
        // remaining count of 2 would refuse everyone in the limited case.
        EXPECT_EQ(area->impacts, 0);
        EXPECT_TRUE(area->affected.empty());
        sweep(c.afterReset, "after the reset");
    }
}

// The sender is refused even with both flags on and as the target. For others, being the target
// outweighs the flags, so a friend is hit with areaDamage and friendlyfire off; when not the
// target, an enemy needs areaDamage and a friend is spared unless friendlyfire is on.
TEST(Impact, WhoMayBeAffected) {
    struct Case {
        const char* name;
        bool areaDamage, friendlyfire, asTarget;
        const char* victim;  // "sender", "friend" or "enemy"
        bool hit;
    };
    const Case cases[] = {
        {"never its sender, even with friendlyfire", true, true, false, "sender", false},
        {"its sender, even as its target", true, true, true, "sender", false},
        {"a friend is spared", true, false, false, "friend", false},
        {"a friend with friendlyfire", true, true, false, "friend", true},
        {"a friendly target, no area", false, false, true, "friend", true},
        {"an enemy that is not the target, no area", false, false, false, "enemy", false},
        {"an enemy by area", true, false, false, "enemy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageWorld w;
        const std::string victim = c.victim;
        Entity* e = victim == "sender" ? w.hero : w.Fighter("V", 0, victim == "friend" ? "Player" : "Enemy");
        Impact* area = w.Area();
        area->areaDamage = c.areaDamage;
        area->friendlyfire = c.friendlyfire;
        if (c.asTarget) area->target = e;
        const float before = HealthOf(e);
        w.Touch(area, e->GetTransform().Position().x);
        EXPECT_EQ(HealthOf(e) < before, c.hit);
    }
}

// The link is one way: a writes into b's record, while b has no link back. b ends up holding x
// from a's contact and y from its own, so after its reset a refuses y, which it never touched.
TEST(Impact, SharedImpactRecordsBothWays) {
    DamageWorld w;
    Entity* x = w.Fighter("X", 0);
    Entity* y = w.Fighter("Y", 3);
    Impact* a = w.Area();
    Impact* b = w.Area();
    a->sharedImpact = b;
    w.Touch(a, 0);
    EXPECT_FLOAT_EQ(HealthOf(x), 9);
    EXPECT_FALSE(b->CanAffect(x)) << "what a affects is recorded in b";
    w.Touch(b, 0);
    EXPECT_FLOAT_EQ(HealthOf(x), 9) << "so b refuses it";
    w.Touch(b, 3);
    EXPECT_FLOAT_EQ(HealthOf(y), 9);
    a->Reset();
    EXPECT_FALSE(a->CanAffect(y)) << "a takes over b's record at its reset";
    EXPECT_FALSE(a->CanAffect(x));
    b->Reset();
    EXPECT_TRUE(b->CanAffect(x)) << "b's own reset forgets";
}

TEST(Impact, OverTimeDealsItsAmountPerSecondWhileInside) {
    DamageWorld w;
    Entity* e = w.Fighter("E", 0, "Enemy", 10);
    Impact* area = w.Area(-2);
    area->impactsOverTime = true;
    std::vector<float> handed;
    area->onDamages = [&](Entity*, std::vector<Damage>& d) { handed.push_back(d.front().amount); };
    w.MoveTo(area, 0);
    w.FixedSteps(1);
    EXPECT_FLOAT_EQ(HealthOf(e), 10) << "the contact's beginning deals nothing";
    EXPECT_TRUE(handed.empty());
    // 50 steps make one second, so each deals 1/50 of the amount: -2 / 50 = -0.04, and 10 falls to
    // 8. The sum of 50 small floats is inexact, hence the tolerance.
    w.FixedSteps(50);  // one second of physics steps, each staying
    EXPECT_NEAR(HealthOf(e), 8, 1e-3);
    EXPECT_EQ(handed.size(), 50u);
    // A record here would make the second step refuse the same entity.
    EXPECT_EQ(area->affected.size(), 0u) << "over time nobody is recorded";
    w.MoveTo(area, -100);
    w.FixedSteps(10);
    EXPECT_NEAR(HealthOf(e), 8, 1e-3) << "outside, nothing more";
}

// The two sides differ: the impact still reports the hit box it entered, but the hit box raises no
// onImpactStart and the entity isn't marked as attacked.
TEST(Impact, InvincibleHitBoxTakesNothingButIsSeen) {
    DamageWorld w;
    Entity* e = w.Fighter("E", 0);
    e->hitbox->invincible = true;
    Impact* area = w.Area();
    int entered = 0, started = 0;
    area->onHitboxEnter.Add(nullptr, "test", [&](HitBox*) { ++entered; });
    e->hitbox->onImpactStart.Add(nullptr, "test", [&](HitBox*, Impact*) { ++started; });
    w.Touch(area, 0);
    EXPECT_FLOAT_EQ(HealthOf(e), 10);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(e->CurrentState().HasKey(Impact::Property::attacked));
}

TEST(Impact, ContactMarksAttackedUntilItEndsOrTheHitBoxGoes) {
    DamageWorld w;
    // 1000 health against 1 per second keeps the entity alive for the whole test.
    Entity* e = w.Fighter("E", 0, "Enemy", 1000);
    Impact* area = w.Area(-1);
    area->impactsOverTime = true;
    int started = 0, stopped = 0;
    e->hitbox->onImpactStart.Add(nullptr, "test", [&](HitBox*, Impact* i) { started += i == area; });
    e->hitbox->onImpactStop.Add(nullptr, "test", [&](HitBox*, Impact* i) { stopped += i == area; });
    w.MoveTo(area, 0);
    w.FixedSteps(3);
    EXPECT_TRUE(e->CurrentState().HasKey(Impact::Property::attacked));
    EXPECT_EQ(e->LastReceivedImpact(), area);
    EXPECT_EQ(started, 1);
    // No physics step runs between this and the check, so the mark can't wait for the contact to
    // end. The area hasn't moved, which is why enabling the hit box again brings the mark back
    // within three steps.
    e->hitbox->SetEnabled(false);
    EXPECT_FALSE(e->CurrentState().HasKey(Impact::Property::attacked)) << "removed at once";
    e->hitbox->SetEnabled(true);
    w.FixedSteps(3);
    EXPECT_TRUE(e->CurrentState().HasKey(Impact::Property::attacked));
    w.MoveTo(area, -100);
    w.FixedSteps(2);
    EXPECT_FALSE(e->CurrentState().HasKey(Impact::Property::attacked)) << "the contact's end removes it";
    // At least one, which leaves open whether disabling the hit box also raised a stop.
    EXPECT_GE(stopped, 1);
}

TEST(Impact, LerpCopiesAndBlends) {
    DamageWorld w;
    Impact* a = w.Area(-2);
    Impact* b = w.Area(-4);
    b->damages.push_back(Damage("Light", "Darkness", -1));
    b->maxImpacts = 3;
    b->impactsOverTime = true;
    Impact* mixed = w.Area();
    // Halfway between -2 and -4 is -3. The limit and the flag come out as b's at 0.5.
    mixed->ApplyLerp(*a, *b, 0.5f);
    ASSERT_EQ(mixed->damages.size(), 2u);
    EXPECT_FLOAT_EQ(mixed->damages[0].amount, -3);
    EXPECT_EQ(mixed->damages[1].type, "Light");
    EXPECT_EQ(mixed->maxImpacts, 3);
    EXPECT_TRUE(mixed->impactsOverTime);
    mixed->damages[1].amount = -9;
    EXPECT_FLOAT_EQ(b->damages[1].amount, -1) << "past a's count, b's records are copied, never shared";

    // With no first damage the amount runs from 0, so half of -4 is -2. Duration and factor are
    // taken whole, 3 and not 1.5, and time comes out as 0.
    const Damage half = Damage::Lerp(nullptr, Damage("Fire", "Mana", -4, 3, 5, 2, w.hero), 0.5f);
    EXPECT_FLOAT_EQ(half.amount, -2);
    EXPECT_FLOAT_EQ(half.duration, 3);
    EXPECT_FLOAT_EQ(half.factor, 2);
    EXPECT_FLOAT_EQ(half.time, 0);
    EXPECT_EQ(half.gaugeName, "Mana");
    EXPECT_EQ(half.sender.Get(), w.hero);
}

TEST(HitBox, DiscFadesOnEachRepel) {
    DamageWorld w;
    Entity* e = w.Fighter("E", 0);
    HitBox* plain = w.Fighter("Plain", 5)->hitbox.Get();
    auto* disc = w.world.CreateChild(*e->hitbox->GetObject(), "Disc")->AddComponent<engine::SpriteRenderer>();
    e->hitbox->disc = disc;
    // The disc was assigned after the hit box had been set up, so the box is switched off and on
    // to run the step that hides it.
    e->hitbox->SetEnabled(false);
    e->hitbox->SetEnabled(true);
    EXPECT_FALSE(disc->IsEnabled()) << "hidden while enabled";
    auto repel = [&] {
        engine::Object* o = w.world.CreateObject("Repel");
        o->AddComponent<LightRepel>();
    };
    repel();
    EXPECT_TRUE(disc->IsEnabled());
    EXPECT_FLOAT_EQ(disc->color.a, 1);
    w.StepSeconds(0.5);
    EXPECT_NEAR(disc->color.a, 0.5f, 0.05f);
    repel();
    EXPECT_FLOAT_EQ(disc->color.a, 1) << "a new repel restarts the fade at full alpha";
    w.StepSeconds(0.9);
    // This is 1.4 s after the first repel and 0.9 s after the second: were the first fade still
    // running, the disc would be hidden by now.
    EXPECT_TRUE(disc->IsEnabled());
    EXPECT_NEAR(disc->color.a, 0.1f, 0.05f);
    w.StepSeconds(0.2);
    EXPECT_FALSE(disc->IsEnabled()) << "hidden 1 s after the second repel";
    EXPECT_EQ(plain->disc.Get(), nullptr);
}

TEST(ImpactCollider, CountsAcceptedContactsAndRunsOut) {
    DamageWorld w;
    std::vector<engine::Object*> others;
    for (const char* name : {"Yes1", "No", "Yes2", "Yes3"}) {
        engine::Object* o = w.world.CreateObject(name);
        o->AddComponent<engine::SphereCollider3D>();
        others.push_back(o);
    }
    ImpactCollider* counted = ImpactCollider::Create({0, 0, 0}, 1, ImpactLevel::medium, -1, 2);
    ASSERT_NE(counted, nullptr);
    int offered = 0;
    counted->AddTrigger([&](ImpactCollider*, engine::Collider& other) {
        ++offered;
        return other.GetObject()->name != "No";
    });
    w.FixedSteps(2);
    EXPECT_EQ(counted->collisions, 2) << "two accepted at most; the refused one is not counted";
    // In creation order Yes1 counts, No is refused, Yes2 counts and fills the limit of 2, so Yes3
    // is not offered.
    EXPECT_EQ(offered, 3) << "offered while fewer than two were counted";
    EXPECT_EQ(counted->level, ImpactLevel::medium);
    EXPECT_FLOAT_EQ(counted->radius(), 1);

    ImpactCollider* brief = ImpactCollider::Create({50, 0, 0}, 1, ImpactLevel::normal, 0.5f);
    // brief must not be used once its lifespan has ended; this reference turns false when the
    // object goes, and so can be asked afterwards.
    engine::Ref<engine::Object> briefObject(brief->GetObject());
    int destroyed = 0;
    brief->onDestroy.Add(nullptr, "test", [&](ImpactCollider*) { ++destroyed; });
    w.StepSeconds(0.4);
    EXPECT_EQ(destroyed, 0);
    w.StepSeconds(0.2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(briefObject) << "its object is gone";
    w.StepSeconds(3);
    EXPECT_TRUE(counted->GetObject()->ActiveSelf()) << "a negative lifespan never runs out";
}

}  // namespace
}  // namespace morvex::test
