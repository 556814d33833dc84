/*
 * Runs one light beam performance from start to end, driving the caster's animator, the camera
 * shake and the running LightBeamSpell. StartProcess creates the action, then StartBeam makes the
 * spell take a beam, and an end-of-frame routine hooks the clash event and applies the current
 * model. End undoes this in reverse while the skill still counts as performing, because StopBeam
 * does nothing to the beam otherwise. The spell is held weakly, so methods lock it afresh and
 * treat a missing action as "no beam". Aiming flows in through SetAimingAngle and back to the
 * caster in OnFrame.
 */
#include "game/player/LightBeamSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/TimeScaleManager.h"
#include "game/player/ChainManager.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSpell.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

namespace {

engine::Animator* AnimatorOf(const engine::Ref<Entity>& e) { return e ? e->animator() : nullptr; }

}  // namespace

LightBeamSkill::LightBeamSkill() {
    skillName = kSkillName;
    maxSimultaneousSkillActions = 2;
}

// Registers the authored fields only; live state such as spell, currentModel and chainCount stays
// out. duration and powerFactor are inherited, so they are not listed here.
void LightBeamSkill::Describe(engine::TypeBuilder<LightBeamSkill>& t) {
    t.Base<Skill>();
    t.Field("beamModel", &LightBeamSkill::beamModel);
    t.Field("minLerpFactor", &LightBeamSkill::minLerpFactor);
    t.Field("beamSizeFactor", &LightBeamSkill::beamSizeFactor);
    t.Field("animationTrigger", &LightBeamSkill::animationTrigger);
    t.Field("waitForAnimationEvent", &LightBeamSkill::waitForAnimationEvent);
    t.Field("flipedOrientation", &LightBeamSkill::flipedOrientation);
    t.Field("angleDelay", &LightBeamSkill::angleDelay);
    t.Field("maxDelta", &LightBeamSkill::maxDelta);
    t.Field("minBeamAngleSpeed", &LightBeamSkill::minBeamAngleSpeed);
    t.Field("maxBeamAngleSpeed", &LightBeamSkill::maxBeamAngleSpeed);
    t.Field("minBeamDistance", &LightBeamSkill::minBeamDistance);
    t.Field("maxBeamDistance", &LightBeamSkill::maxBeamDistance);
    t.Field("chargeDuration", &LightBeamSkill::chargeDuration);
    t.Field("chargePrefab", &LightBeamSkill::chargePrefab);
    t.Field("chargeScale", &LightBeamSkill::chargeScale);
    t.Method("EndSkill", &LightBeamSkill::EndSkill);
}

// Gives null both when the action is gone and when the action holds no beam, as between
// StartProcess and the animation event. Fetch it again after anything that may end the skill.
LightBeam* LightBeamSkill::CurrentBeam() const {
    std::shared_ptr<LightBeamSpell> s = Spell();
    return s ? s->lightBeam.Get() : nullptr;
}

// ===========================================================================
// aiming

void LightBeamSkill::SetAimingAngle(float angle, engine::Vector2) {
    lightBeamAngle = angle;
    // The turning factor runs from minLerpFactor with an empty time-scale gauge to 1 with a full
    // one. With minLerpFactor 0.2 and a gauge at 5 of 10, it is 0.2 + 0.8 * 0.5 = 0.6. Without a
    // gauge, or with a maximum of 0, which would divide by zero, it stays 1.
    float factor = 1;
    if (Entity* e = entity.Get())
        if (GaugeManager* slow = e->GetGauge(TimeScaleManager::Property::timeScale); slow && slow->Max() > 0)
            factor = engine::Lerp(minLerpFactor, 1.0f, slow->Amount() / slow->Max());
    if (LightBeam* beam = CurrentBeam()) beam->SetAngle(angle, factor);
}

void LightBeamSkill::OnFrame() {
    if (!isPerforming()) return;
    LightBeam* beam = CurrentBeam();
    // The caster aims along the beam's own angle, not lightBeamAngle, so the body follows the beam
    // as it turns and not the raw input.
    if (Entity* e = entity.Get(); e && beam) e->SetAimingAngle(beam->angle);
}

// ===========================================================================
// one performance

bool LightBeamSkill::Perform(bool force) {
    const bool started = Skill::Perform(force);
    if (!started) OnPerformRefused();
    return started;
}

void LightBeamSkill::OnPerformRefused() {
    if (!resources.empty()) {
        SkillResource& first = resources.front();
        // Only the first resource is looked at, and the comparison is strict: with a cost of 10,
        // an amount of 9 shows the feedback and an amount of 10 does not.
        if (GaugeManager* g = first.gauge.Get(); g && g->Amount() < first.cost) g->DisplayNoMoreFeedback();
    }
    if (Entity* e = entity.Get()) e->Stun(true, 1);
}

void LightBeamSkill::StartProcess() {
    // Resources are paid on "UseResourcesEvent" (or drained over time), not here.
    std::shared_ptr<LightBeamSpell> made = GenerateActionSkill<LightBeamSpell>(targetPosition);
    // Must be stored before RevertBeamModel, which reaches the action through Spell(). No beam
    // exists yet, so that call only records currentModel and sets the caster's "Super"; the mesh
    // gets its model in ListenToBeamAtEndOfFrame.
    spell = made;
    chainCount = 0;
    RevertBeamModel();
    if (!made) {
        End(true);
        return;
    }
    if (Entity* e = entity.Get()) e->Animate(animationTrigger.empty() ? std::string("CastSpell") : animationTrigger);
    ListenToChains(true);
    if (!waitForAnimationEvent) {
        StartBeam();
    } else if (Recyclable* charge = chargePrefab.Get(); charge && entity) {
        chargingFX = SpecialFX::Spawn(charge, entity->GetObject(), chargeScale, engine::Color(0, 0, 0, 0));
    }
}

void LightBeamSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    // Without waitForAnimationEvent the beam is already out, so the event goes straight to the
    // base class. The base receives every event, whichever branch ran here.
    if (isPerforming() && eventName == "UseResourcesEvent" && Spell() && waitForAnimationEvent) {
        StartBeam();
        if (GetObject()->tag == "Enemy") Invoke(&LightBeamSkill::EndSkill, duration);
    }
    Skill::OnAnimationEvent(source, std::move(eventName));
}

void LightBeamSkill::OnEntityIsHurt(Entity*, float) {
    Entity* e = entity.Get();
    if (!Spell() || !e || !e->IsAttacked()) return;
    ClearReservedResources();
    // Cancelling comes before the new call is queued, or it would drop that one too. Two hurts 0.1
    // s apart therefore give one resume, 0.25 s after the second.
    CancelAllInvokes();
    Invoke(&LightBeamSkill::ResumeCastAnimation, 0.25f);
}

void LightBeamSkill::ResumeCastAnimation() {
    Entity* e = entity.Get();
    // Checked again because the beam may have stopped or the caster died during the delay.
    if (!CurrentBeam() || !e || e->IsDead()) return;
    if (engine::Animator* a = e->animator()) a->SetTrigger("CastSpell");
}

void LightBeamSkill::End(bool sendDoneEvent) {
    if (engine::Animator* a = AnimatorOf(entity)) a->SetInteger("Casting", 0);
    // The charge effect is ended even when the skill is not performing, so it cannot stay on the
    // caster.
    if (SpecialFX* charge = chargingFX.Get()) charge->End(true);
    chargingFX = nullptr;
    if (isPerforming()) {
        // StopBeam needs both isPerforming() and a live spell, so it has to run before Skill::End
        // and before spell is reset. A dead caster gets neither "StopCast" nor idle.
        StopBeam();
        ListenToChains(false);
        if (Entity* e = entity.Get(); e && !e->IsDead()) {
            if (chainCount > 0)
                e->Animate("StopCast");
            else
                e->Idle(true, true);
        }
    }
    Skill::End(sendDoneEvent);
    spell.reset();
}

// ===========================================================================
// the beam

void LightBeamSkill::StartBeam() {
    std::shared_ptr<LightBeamSpell> s = Spell();
    // A second call while a beam is out is ignored, so one performance holds at most one beam.
    if (!s || s->lightBeam || !isPerforming()) return;
    Shake(true);
    angles.clear();
    timing.clear();
    if (engine::Animator* a = AnimatorOf(entity)) a->SetInteger("Casting", 1);
    s->GenerateLightBeam();
    StartRoutine(ListenToBeamAtEndOfFrame());
}

engine::Routine LightBeamSkill::ListenToBeamAtEndOfFrame() {
    // If the spell got no beam, or lost it before the frame ended, the routine stops here and
    // nothing is hooked.
    co_await engine::EndOfFrame{};
    LightBeam* beam = CurrentBeam();
    if (!beam) co_return;
    // Removing first keeps a single subscription per beam. listenedBeam_ remembers which beam was
    // hooked, so StopBeam can unhook that very one.
    beam->onIntersectionExplosion.Remove(this, &LightBeamSkill::OnBeamIntersectionExplosion);
    beam->onIntersectionExplosion.Add(this, &LightBeamSkill::OnBeamIntersectionExplosion);
    listenedBeam_ = beam;
    ApplyBeamModel(currentModel.Get());
}

void LightBeamSkill::StopBeam() {
    std::shared_ptr<LightBeamSpell> s = Spell();
    if (s && s->lightBeam && isPerforming()) {
        // Unhook before the beam returns to the pool; otherwise its next user's clash would stop
        // this skill and stun this caster.
        if (LightBeam* beam = listenedBeam_.Get()) beam->onIntersectionExplosion.Remove(this, &LightBeamSkill::OnBeamIntersectionExplosion);
        listenedBeam_ = nullptr;
        s->RemoveLightBeam();
    }
    Shake(false);
}

void LightBeamSkill::Shake(bool on) {
    if (!SpellsManager::HasInstance() || !CameraManager::HasInstance()) return;
    CameraShake* shake = SpellsManager::Instance()->lightbeamShake.Get();
    if (!shake) return;
    if (on)
        CameraManager::Instance()->Shake(shake);
    else
        CameraManager::Instance()->RemoveShake(shake);
}

void LightBeamSkill::OnBeamIntersectionExplosion() {
    Stop();
    if (Entity* e = entity.Get()) e->Stun(true, 1);
}

// ===========================================================================
// chains

void LightBeamSkill::ListenToChains(bool listen) {
    if (!ChainManager::HasInstance()) return;
    ChainManager* chains = ChainManager::Instance();
    // Always removed first, so repeated calls with true still leave one subscription.
    chains->onEntityChained.Remove(this, &LightBeamSkill::OnEntityChained);
    if (listen) chains->onEntityChained.Add(this, &LightBeamSkill::OnEntityChained);
}

void LightBeamSkill::OnEntityChained(Entity* sender, Entity*, int count) {
    // Another caster's chain is not ours to count.
    if (sender != entity.Get()) return;
    // Listening stops at the first chain of the caster's own, so chainCount keeps that count until
    // the next StartProcess sets it to 0. A count above 0 makes End play "StopCast".
    ListenToChains(false);
    chainCount = count;
}

// ===========================================================================
// models

void LightBeamSkill::RevertBeamModel() {
    if (LightBeamModel* base = beamModel.Get()) {
        // The factors are written into the model object itself, so anything else referring to that
        // model sees them too. They must be set before the model is applied.
        base->beamSizeFactor = beamSizeFactor;
        base->powerFactor = powerFactor;
    }
    ApplyBeamModel(beamModel.Get());
}

void LightBeamSkill::ApplyBeamModel(LightBeamModel* model) {
    // Recorded even when no action runs or no beam is out; the end-of-frame routine applies it
    // once the beam exists. With null, currentModel becomes null while the action falls back to
    // beamModel.
    currentModel = model;
    if (std::shared_ptr<LightBeamSpell> s = Spell()) s->ApplyBeamModel(model ? model : beamModel.Get());
}

void LightBeamSkill::ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition) {
    // currentModel is left as it was: the blend lives only in the beam's mesh, and without a
    // running action the call does nothing.
    if (std::shared_ptr<LightBeamSpell> s = Spell()) s->ApplyLerpModel(a, b, t, useTransition);
}

void LightBeamSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* other = dynamic_cast<LightBeamSkill*>(&source);
    // A source of another skill type hands over only what the base class copies.
    if (!other) return;
    beamModel = other->beamModel;
    animationTrigger = other->animationTrigger;
    waitForAnimationEvent = other->waitForAnimationEvent;
    flipedOrientation = other->flipedOrientation;
    angleDelay = other->angleDelay;
    maxDelta = other->maxDelta;
    duration = other->duration;
    minBeamAngleSpeed = other->minBeamAngleSpeed;
    maxBeamAngleSpeed = other->maxBeamAngleSpeed;
    minBeamDistance = other->minBeamDistance;
    maxBeamDistance = other->maxBeamDistance;
    chargePrefab = other->chargePrefab;
    chargeScale = other->chargeScale;
    chargeDuration = other->chargeDuration;
}

}  // namespace morvex
