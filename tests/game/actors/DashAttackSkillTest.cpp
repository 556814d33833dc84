// The dash on the manual clock: at a flying hero it charges past it to twice
// its distance, re-aiming for a moment; at a grounded hero it is a melee hit.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Resources.h"
#include "game/actors/DashAttackSkill.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/actors/MeleeWorld.h"

namespace morvex::test {
namespace {

// The dash is driven by hand: `Perform` chooses between flight and melee and sets the goal, the
// "UseResourcesEvent" animation event starts the movement, and stepping the clock carries the
// entity along. The fixture puts a monster at the origin and a flying hero 3 units away, so the
// usual goal lies 6 units out. Hero position and movement mode are set before `Perform`, as they
// decide what kind of dash begins. The last test uses a shipped monster, whose own clip raises the
// event.
struct DashWorld : MeleeWorld {
    Impact* dashArea = nullptr;

    // A monster at the origin dashing in 1 s; the hero flies 3 units to its right.
    DashAttackSkill* Dasher(float duration = 1) {
        // The lambda captures `this` to store the new impact in `dashArea`, which stays null until
        // `Dasher` has been called.
        auto* s = Monster<DashAttackSkill>([this, duration](DashAttackSkill& d) {
            d.dashDuration = duration;
            d.damages = {Damage("Physical", "Health", -1)};
            dashArea = world.CreateChild(*d.GetObject(), "Dash")->AddComponent<Impact>();
            d.impact = dashArea;
        });
        // Switched on so that the tests can see the skill turn it off for the dash and restore it
        // at the end.
        entity->alwaysFaceTarget = true;
        entity->GetTransform().SetPosition({0, 0, 0});
        hero->GetTransform().SetPosition({3, 0, 0});
        // Free movement makes the hero a flyer, the condition for a dash; the melee test turns it
        // off again.
        hero->mover->SetFreeMovement(true);
        return s;
    }
    engine::Vector3 At() { return entity->GetTransform().Position(); }
};

TEST(DashAttackSkill, ChargesToTwiceTheFlyersDistanceFollowingItBriefly) {
    DashWorld w;
    auto* s = w.Dasher();
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(true));
    EXPECT_TRUE(s->isFlyMode);
    EXPECT_NEAR(glm::length(s->goalPosition - engine::Vector3{0, 0, 0}), 6, 1e-4);
    EXPECT_FALSE(w.entity->alwaysFaceTarget);

    SCOPED_TRACE("the hero moves during the aim: the goal follows, 6 units away");
    // Still 3 units away, but now straight up, so the goal swings from (6, 0) to (0, 6).
    w.hero->GetTransform().SetPosition({0, 3, 0});
    w.Step();
    EXPECT_NEAR(s->goalPosition.x, 0, 1e-4);
    EXPECT_NEAR(s->goalPosition.y, 6, 1e-4);
    w.StepSeconds(0.15);
    // Back on the right, where a goal that still followed the hero would drop to a y of 0.
    w.hero->GetTransform().SetPosition({3, 0, 0});
    w.Step();
    EXPECT_NEAR(s->goalPosition.y, 6, 1e-4) << "the aim is over";

    SCOPED_TRACE("the dash");
    w.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(0.5);
    EXPECT_GT(w.At().y, 1);
    // The bounds are wide because the test asks for a dash under way at half its time, not for a
    // particular speed curve.
    EXPECT_LT(w.At().y, 5);
    // Together with the half second above this makes 1.1 s, just past the dash's duration of 1 s.
    w.StepSeconds(0.6);
    EXPECT_NEAR(w.At().y, 6, 1e-3);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_TRUE(w.entity->alwaysFaceTarget);
}

TEST(DashAttackSkill, AFrozenDasherStandsStillWithItsAreaOff) {
    DashWorld w;
    auto* s = w.Dasher();
    ASSERT_TRUE(s->Perform(true));
    w.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(0.25);
    w.entity->Freeze(false);
    w.Step();
    // Read one step after the freeze, so the comparison covers the time in which the entity is
    // already held.
    const engine::Vector3 frozenAt = w.At();
    w.StepSeconds(0.5);
    EXPECT_NEAR(glm::length(w.At() - frozenAt), 0, 1e-5);
    EXPECT_FALSE(w.dashArea->IsEnabled());
    EXPECT_TRUE(s->isPerforming());
    w.entity->Unfreeze();
    w.StepSeconds(0.1);
    EXPECT_TRUE(w.dashArea->IsEnabled());
    // The hero is on the right, so progress along the dash shows as a growing x.
    EXPECT_GT(w.At().x, frozenAt.x) << "it moves again";
}

TEST(DashAttackSkill, AtAGroundedTargetItIsAMeleeAttack) {
    DashWorld w;
    auto* s = w.Dasher();
    w.hero->mover->SetFreeMovement(false);
    w.StepSeconds(0.6);
    ASSERT_TRUE(s->Perform(true));
    w.Step();
    EXPECT_FALSE(s->isFlyMode);
    EXPECT_TRUE(MeleeWorld::Playing(w.entity, "Attack"));
    EXPECT_EQ(w.entity->impact->target.Get(), w.hero);
    w.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(0.5);
    // The same event that starts a dash against a flyer must leave the entity at the origin here.
    EXPECT_NEAR(glm::length(w.At()), 0, 1e-5) << "no dash";
}

// However the dash ends, it must report done once, restore facing and rotation and leave a valid
// position. With no duration the entity lands after one step at twice the hero's 3 units, (6, 0,
// 0). With the hero at the same spot there is no direction to follow, and it stays at the origin.
TEST(DashAttackSkill, EndsEarlyOrDegenerateDashesLeaveTheEntityAsItStood) {
    struct Case {
        const char* name;
        float duration;
        engine::Vector3 hero;
        bool stopDuringDash;
        engine::Vector3 landing;  // where the entity ends, unless stopped
    };
    const Case cases[] = {
        {"stopped mid-dash", 1, {0, 3, 0}, true, {0, 0, 0}},
        {"no duration: lands at once", 0, {3, 0, 0}, false, {6, 0, 0}},
        {"no direction: lands at once", 1, {0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashWorld w;
        auto* s = w.Dasher(c.duration);
        w.hero->GetTransform().SetPosition(c.hero);
        const engine::Quaternion rotation = w.entity->GetTransform().Rotation();
        SkillEvents events;
        events.Follow(s);
        ASSERT_TRUE(s->Perform(true));
        w.entity->AnimationEvent("UseResourcesEvent");
        w.Step();
        if (c.stopDuringDash) {
            w.StepSeconds(0.25);
            s->Stop();
        } else {
            EXPECT_NEAR(glm::length(w.At() - c.landing), 0, 1e-4);
        }
        EXPECT_FALSE(s->isPerforming());
        EXPECT_EQ(events.dones, 1);
        EXPECT_TRUE(w.entity->alwaysFaceTarget);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(w.entity->GetTransform().Rotation(), rotation)), 1, 1e-5);
        // Guards against a zero distance or duration turning the position into NaN.
        EXPECT_FALSE(std::isnan(w.At().x));
    }
}

TEST(DashAttackSkill, AFlyingDashWithNothingToAimAtEnds) {
    DashWorld w;
    auto* s = w.Dasher();
    // This first dash is stopped before the target is cleared and before `events` listens, so its
    // end is not counted below.
    ASSERT_TRUE(s->Perform(true));
    s->Stop();
    w.entity->SetTarget(nullptr);
    SkillEvents events;
    events.Follow(s);
    // `Perform` still returns true without a target, but the skill is over by the time it returns,
    // and it counts as done, not failed.
    ASSERT_TRUE(s->Perform(true));
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_EQ(events.fails, 0);
}

TEST(DashAttackSkill, TheJumperDashesThroughItsOwnClipAtAFlyer) {
    MeleeWorld w;
    Entity* jumper = w.SpawnShipped("entities/monsters/Jumper");
    ASSERT_NE(jumper, nullptr);
    auto* s = jumper->GetSkill<DashAttackSkill>("Dash Attack");
    ASSERT_NE(s, nullptr);
    w.hero->GetTransform().SetPosition({3, 0, 0});
    w.hero->mover->SetFreeMovement(true);
    jumper->SetTarget(w.hero);
    w.StepSeconds(3.1);  // spawned, and cooled down
    // Taken at the centre point, since the distance to the hero below is measured between centres
    // too.
    const engine::Vector3 start = jumper->CenterPoint()->GetTransform().Position();
    ASSERT_TRUE(s->Perform(false));
    EXPECT_TRUE(s->isFlyMode);
    EXPECT_TRUE(MeleeWorld::Playing(jumper, "Special1"));
    w.StepSeconds(0.5);
    EXPECT_TRUE(s->isPerforming()) << "its clip raised the dash, the skill decides the end";
    w.StepSeconds(1);
    EXPECT_FALSE(s->isPerforming());
    const engine::Vector3 travelled = jumper->CenterPoint()->GetTransform().Position() - start;
    // Twice the distance to the flyer, measured in the plane (the dash drops depth).
    const engine::Vector3 toHero = w.hero->CenterPoint()->GetTransform().Position() - start;
    EXPECT_NEAR(glm::length(engine::Vector2(travelled)), 2 * glm::length(engine::Vector2(toHero)), 0.1f);
}

}  // namespace
}  // namespace morvex::test
