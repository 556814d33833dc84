// The close attacks of monsters on the manual clock: the plain melee attack,
// the grab answer it meets, and what the Creeper template brings.

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/SpellsManager.h"
#include "tests/game/actors/MeleeWorld.h"
#include "tests/game/actors/UseSkillStandIn.h"

namespace morvex::test {
namespace {

// A skill that counts the taps handed to it.
struct HeldSkill : Skill {
    int taps = 0;
    // Lets a test check that the tap names the grab skill as its source.
    Skill* lastSource = nullptr;
    // Does not call the base, so a tap is recorded here and has no other effect.
    void ReceiveEvent(Skill* source) override {
        ++taps;
        lastSource = source;
    }
    static void Describe(engine::TypeBuilder<HeldSkill>& t) { t.Base<Skill>(); }
};

std::vector<Damage> OneHit(float amount) { return {Damage("Physical", "Health", amount)}; }

TEST(MeleeAttackSkill, AttacksWithCopiesOfItsDamagesAimedAtTheTarget) {
    MeleeWorld w;
    CameraShake* shake = w.Shake("Impact shake");
    auto* skill = w.Monster<MeleeAttackSkill>([&](MeleeAttackSkill& s) {
        s.damages = OneHit(-0.5f);
        s.impactCameraShake = shake;
    });
    w.StepSeconds(0.6);  // past the spawn
    UseSkillStandIn use;
    // Performs the skill by its name and counts how it ended, so done and failed below reflect
    // what the user of the skill is told.
    ASSERT_TRUE(use.Perform<MeleeAttackSkill>(w.entity, "Melee Attack"));
    w.Step();
    EXPECT_TRUE(MeleeWorld::Playing(w.entity, "Attack"));
    Impact* area = w.entity->impact.Get();
    ASSERT_EQ(area->damages.size(), 1u);
    EXPECT_FLOAT_EQ(area->damages[0].amount, -0.5f);
    EXPECT_EQ(area->target.Get(), w.hero);
    // Changed only after the attack has filled the area; shared records would now read -3 there.
    skill->damages[0].amount = -3;
    EXPECT_FLOAT_EQ(area->damages[0].amount, -0.5f) << "the area holds copies";

    SCOPED_TRACE("the attack commits: the shake plays");
    // Starting the attack is not enough: the shake waits for UseResourcesEvent, the moment the
    // blow commits.
    EXPECT_FALSE(MeleeWorld::Shaking(shake));
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_TRUE(MeleeWorld::Shaking(shake));
    EXPECT_TRUE(skill->isPerforming());
    w.entity->AnimationEvent("EndEvent");
    // The skill was still performing after the commit, so it is EndEvent that reports it done.
    EXPECT_EQ(use.done, 1);
    EXPECT_EQ(use.failed, 0);
}

TEST(MeleeAttackSkill, AShakeWithoutDurationIsNotPlayed) {
    MeleeWorld w;
    CameraShake* endless = w.Shake("Endless");
    // Set after Shake has built it, so that only the duration sets it apart from the shakes that
    // do play.
    endless->duration = 0;
    auto* skill = w.Monster<MeleeAttackSkill>([&](MeleeAttackSkill& s) { s.impactCameraShake = endless; });
    ASSERT_TRUE(skill->Perform(true));
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FALSE(MeleeWorld::Shaking(endless));
}

TEST(MeleeAttackSkill, AnEntityThatRefusesToAnimateRaisesTheFailEvent) {
    struct Case {
        const char* name;
        void (*refuse)(Entity& e);
    };
    const Case cases[] = {
        {"despawning", [](Entity& e) { e.isDespawning = true; }},
        {"dead", [](Entity& e) { e.Die(false); }},
        {"next animation prevented", [](Entity& e) { e.PreventNextAnimation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeleeWorld w;
        auto* skill = w.Monster<MeleeAttackSkill>([](MeleeAttackSkill& s) {
            s.damages = OneHit(-1);
            // Lets the dead case get past Perform's own check, so that it reaches the refusal to
            // animate like the other two.
            s.mustBeAlive = false;
        });
        SkillEvents events;
        // Listening starts before Perform, because the fail event is raised inside that call.
        events.Follow(skill);
        c.refuse(*w.entity);
        // Perform still returns true: the refusal is reported only through the fail event, so a
        // caller cannot rely on the return value alone.
        ASSERT_TRUE(skill->Perform(true));
        EXPECT_EQ(events.fails, 1);
        EXPECT_TRUE(skill->isPerforming()) << "it performs until it ends otherwise";
        // The damages go into the area only once the animation has been accepted, so a refused
        // attack leaves none behind to hurt anybody.
        EXPECT_TRUE(w.entity->impact->damages.empty()) << "the area is left as it was";
    }
}

TEST(MeleeAttackSkill, CopiesTakeTheShakeAndDamagesAndTheBlastScale) {
    MeleeWorld w;
    CameraShake* shake = w.Shake("Blast");
    auto* source = w.Monster<ExplosionSkill>([&](ExplosionSkill& s) {
        s.damages = OneHit(-2);
        s.impactCameraShake = shake;
        s.explosionScale = 3;
    });
    Impact* sourceArea = w.entity->impact.Get();
    // Given to the source on purpose, so the null area found on the copy shows that CopyFrom
    // leaves it out.
    source->impact = sourceArea;
    auto* copy = w.Monster<ExplosionSkill>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->impactCameraShake.Get(), shake);
    ASSERT_EQ(copy->damages.size(), 1u);
    EXPECT_FLOAT_EQ(copy->damages[0].amount, -2);
    EXPECT_FLOAT_EQ(copy->explosionScale, 3);
    EXPECT_EQ(copy->impact.Get(), nullptr) << "the blast area stays the copy's own";
    EXPECT_EQ(copy->skillName, "Explosion");
}

TEST(EventSkill, HandsEachTapToTheHeldSkillAndEndsAtOnce) {
    engine::RegisterType<HeldSkill>("MeleeSkillsTest.HeldSkill");
    MeleeWorld w;
    auto* held = w.Monster<HeldSkill>();
    Skill* announced = nullptr;
    int announcements = 0;
    // Counts the calls as well as keeping the last skill, because clearing the target has to be
    // announced too, with null.
    w.grab->onSkillTargetDefined.Add(nullptr, "test", [&](EventSkill*, Skill* s) {
        announced = s;
        ++announcements;
    });
    SkillEvents events;
    events.Follow(w.grab);

    w.grab->SetTargetSkill(held);
    EXPECT_EQ(announced, held);
    ASSERT_TRUE(w.grab->Perform(false));
    EXPECT_EQ(held->taps, 1);
    EXPECT_EQ(held->lastSource, w.grab);
    // A tap is a complete performance: it starts, hands over the event and is done within one
    // Perform, so the next tap is accepted right away.
    EXPECT_FALSE(w.grab->isPerforming());
    EXPECT_EQ(events.dones, 1);

    SCOPED_TRACE("cleared: a tap reaches nobody");
    w.grab->SetTargetSkill(nullptr);
    EXPECT_EQ(announced, nullptr);
    // One announcement for setting the target and one for clearing it.
    EXPECT_EQ(announcements, 2);
    ASSERT_TRUE(w.grab->Perform(false));
    EXPECT_EQ(held->taps, 1);
    // A tap without a target still succeeds and reports its end; only the handing over is left
    // out.
    EXPECT_EQ(events.dones, 2);
}

TEST(SpellsManager, SimpleRepelShakePlaysItsShake) {
    MeleeWorld w;
    auto* spells = w.world.CreateObject("Spells")->AddComponent<SpellsManager>();
    // Must pass without a shake assigned, since nothing has been given to the manager yet.
    spells->SimpleRepelShake();  // none set: nothing
    CameraShake* shake = w.Shake("Simple repel");
    spells->simpleRepelShake = shake;
    spells->SimpleRepelShake();
    EXPECT_TRUE(MeleeWorld::Shaking(shake));
}

TEST(MeleeAttackSkill, TheCreeperAttacksThroughItsControllersClipEvents) {
    MeleeWorld w;
    engine::Object* t = engine::Resources::LoadTemplate("entities/monsters/Creeper");
    ASSERT_NE(t, nullptr);
    // Spawned through the pool from its template, so the attack runs with the template's own
    // controller, clips and damages.
    engine::Object* o = Recycler::Spawn(t->GetComponent<RecyclableEntity>(), {0, 0, 0});
    ASSERT_NE(o, nullptr);
    Entity* creeper = o->GetComponent<Entity>();
    auto* skill = creeper->GetSkill<MeleeAttackSkill>("Melee Attack");
    ASSERT_NE(skill, nullptr);
    ASSERT_FALSE(skill->damages.empty());
    creeper->SetTarget(w.hero);
    // Leaves time for the spawn to finish before the attack is asked for.
    w.StepSeconds(1.5);
    UseSkillStandIn use;
    ASSERT_TRUE(use.Perform<MeleeAttackSkill>(creeper, "Melee Attack"));
    EXPECT_EQ(creeper->impact->target.Get(), w.hero);
    EXPECT_EQ(creeper->impact->damages.size(), skill->damages.size());
    // No event is raised by hand here; within this second the clip has to raise them itself, or
    // done would stay 0.
    w.StepSeconds(1);
    EXPECT_EQ(use.done, 1) << "the attack clip raises its end";
    EXPECT_EQ(use.failed, 0);
}

}  // namespace
}  // namespace morvex::test
