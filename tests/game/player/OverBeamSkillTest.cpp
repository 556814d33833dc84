// The overbeam on the manual clock: the cut revert curve, the performed form
// starting the beam, the passive form's charge, ready display and casts, and
// a cast without a beam object.

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "game/core/GameManager.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/OverBeamSkill.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

constexpr float kBaseWidth = 1;
constexpr float kOverWidth = 3;

// A caster with an emitter point, the shipped beam template on a beam skill
// (base model 1 wide) and an overbeam (model 3 wide, curve held at 1).
struct OverbeamWorld : SkillWorld {
    LightBeamSkill* beam = nullptr;
    OverBeamSkill* over = nullptr;
    engine::Object* emit = nullptr;

    explicit OverbeamWorld(Skill::Type type, float delay = 0, float duration = 2, bool beamWaitsForAnimation = false) {
        engine::Object* o = Caster(10);
        emit = world.CreateChild(*o, "Emit");
        entity->emitPoint = emit;
        engine::Object* beamTemplate = engine::Resources::LoadTemplate("fx/LightBeam");
        EXPECT_NE(beamTemplate, nullptr);
        beam = o->AddComponent<LightBeamSkill>();
        beam->coolDown = 0;
        beam->maxDuration = 0;
        beam->waitForAnimationEvent = beamWaitsForAnimation;
        beam->prefabs = {beamTemplate};
        beam->beamModel = Model("Base", kBaseWidth);
        over = o->AddComponent<OverBeamSkill>();
        over->type = type;
        over->coolDown = 0;
        over->maxDuration = 0;
        over->delay = delay;
        over->duration = duration;
        over->beamModel = Model("Over", kOverWidth);
        over->revertCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        o->SetActive(true);
        entity->Reset();
        entity->Spawn();
    }
    LightBeamModel* Model(const char* name, float width) {
        auto* m = world.CreateChild(*entity->GetObject(), name)->AddComponent<LightBeamModel>();
        Plain(*m);
        m->baseWidth = width;
        return m;
    }
    // The width the held beam's mesh was last sent to (it eases toward it); 0 without a beam.
    float Width() const {
        LightBeam* b = beam->CurrentBeam();
        if (!b || !b->mesh || !b->mesh->targetModel) return 0;
        return b->mesh->targetModel->baseWidth;
    }
    bool EmitShown() const { return emit->ActiveSelf(); }
};

// The curve stays at 1, yet from 70 % of the duration on the beam is back at
// its base model; at the end the performed form stops itself.
TEST(OverBeamSkill, RevertCurveIsCutAtSeventyPercent) {
    OverbeamWorld w(Skill::Type::Special, 0, 2);
    ASSERT_TRUE(w.over->Perform(false));
    w.StepSeconds(1.0);
    EXPECT_TRUE(w.over->overbeamIsActive);
    EXPECT_FLOAT_EQ(w.Width(), kOverWidth) << "weight 1 before 1.4 s";
    w.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(w.Width(), kBaseWidth) << "weight 0 from 1.4 s";
    EXPECT_TRUE(w.over->isPerforming());
    w.StepSeconds(0.6);
    EXPECT_FALSE(w.over->isPerforming());
    EXPECT_FALSE(w.over->overbeamIsActive);
    EXPECT_TRUE(w.beam->isPerforming()) << "the beam itself goes on";
}

// Performed without a held beam, the overbeam starts it at angle 0 and casts
// at once; the beam's end stops the overbeam.
TEST(OverBeamSkill, PerformedWithoutBeamStartsItAtAngleZero) {
    OverbeamWorld w(Skill::Type::Special);
    w.beam->SetAimingAngle(45);
    ASSERT_TRUE(w.over->Perform(false));
    EXPECT_TRUE(w.beam->isPerforming());
    EXPECT_FLOAT_EQ(w.beam->GetAimingAngle(), 0);
    ASSERT_NE(w.beam->CurrentBeam(), nullptr);
    EXPECT_TRUE(w.over->overbeamIsActive);
    w.Step(2);
    EXPECT_FLOAT_EQ(w.Width(), kOverWidth);
    w.beam->Stop();
    EXPECT_FALSE(w.over->isPerforming());
}

// The passive form charges in Play only, shows its ready display only in
// Play, and once charged casts 0.05 s after every later beam start without
// charging anew; a beam started during a charge stops it and is not swelled.
TEST(OverBeamSkill, PassiveChargesShowsReadyOnlyInPlayAndFiresAtLaterBeamStarts) {
    OverbeamWorld w(Skill::Type::Passive, 1, 2);
    ASSERT_TRUE(w.over->isPerforming()) << "performed by the entity's reset";
    w.game->SetState(GameState::Pause);
    w.StepSeconds(2);
    EXPECT_FALSE(w.over->isReady) << "no charge outside Play";
    w.game->SetState(GameState::Play);
    w.StepSeconds(0.5);
    EXPECT_FALSE(w.over->isReady);
    EXPECT_FALSE(w.EmitShown());
    w.StepSeconds(0.6);
    EXPECT_TRUE(w.over->isReady);
    EXPECT_TRUE(w.EmitShown());

    w.game->SetState(GameState::Menu);
    EXPECT_TRUE(w.over->isReady) << "kept outside Play";
    EXPECT_FALSE(w.EmitShown()) << "hidden outside Play";
    w.game->SetState(GameState::Play);
    EXPECT_TRUE(w.EmitShown());

    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(w.beam->Perform(false));
        w.Step(1);
        EXPECT_FLOAT_EQ(w.Width(), kBaseWidth) << "not before 0.05 s";
        w.StepSeconds(0.1);
        EXPECT_TRUE(w.over->overbeamIsActive);
        EXPECT_FLOAT_EQ(w.Width(), kOverWidth);
        EXPECT_FALSE(w.EmitShown()) << "hidden while casting";
        w.beam->Stop();
        EXPECT_TRUE(w.over->isReady) << "still charged: the next beam swells at once";
        w.Step(2);
    }

    // During a charge: the charge stops and nothing is cast.
    w.over->PrepareOverbeam();
    ASSERT_FALSE(w.over->isReady);
    ASSERT_TRUE(w.beam->Perform(false));
    w.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(w.Width(), kBaseWidth) << "not charged: no cast";
    w.beam->Stop();
    EXPECT_FALSE(w.over->isReady) << "charging again from the start";
    w.StepSeconds(0.5);
    ASSERT_TRUE(w.beam->Perform(false));
    w.StepSeconds(1.5);
    EXPECT_FALSE(w.over->isReady) << "a beam stops the charge";
    EXPECT_FLOAT_EQ(w.Width(), kBaseWidth);
}

// While the beam waits for its cast animation there is no beam object: the
// cast does nothing and the overbeam keeps performing.
TEST(OverBeamSkill, CastWithoutBeamObjectDoesNothing) {
    OverbeamWorld w(Skill::Type::Special, 0, 2, true);
    ASSERT_TRUE(w.over->Perform(false));
    EXPECT_TRUE(w.beam->isPerforming());
    EXPECT_EQ(w.beam->CurrentBeam(), nullptr);
    EXPECT_FALSE(w.over->overbeamIsActive);
    w.StepSeconds(3);
    EXPECT_TRUE(w.over->isPerforming());
    EXPECT_FALSE(w.over->overbeamIsActive);
}

}  // namespace
}  // namespace morvex::test
