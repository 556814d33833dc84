/*
 * Drives the overbeam by listening to the caster's light beam skill. StartProcess subscribes to
 * the beam, then either begins a charge or casts at once; CastOverbeam puts the model on the held
 * beam and starts the routine that blends it back. The beam's start and done events stop, restart
 * or end that work, and End undoes the subscriptions and the model. The isReady flag holds the
 * charge across pauses, while the emitter point shows it only in Play.
 */
#include "game/player/OverBeamSkill.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSkill.h"

namespace morvex {

void OverBeamSkill::Describe(engine::TypeBuilder<OverBeamSkill>& t) {
    t.Base<Skill>();
    t.Field("beamModel", &OverBeamSkill::beamModel);
    t.Field("minBeamModel", &OverBeamSkill::minBeamModel);
    t.Field("revertCurve", &OverBeamSkill::revertCurve);
    t.Field("beamSizeFactor", &OverBeamSkill::beamSizeFactor);
    t.Field("lightBeamSkill", &OverBeamSkill::lightBeamSkill);
    t.Method("CastOverbeam", &OverBeamSkill::CastOverbeam);
}

// ===========================================================================
// enabling and the game state

void OverBeamSkill::OnEnable() {
    // A beam skill already set is kept; otherwise it is looked up on the entity's object, or on
    // this one when there is no entity.
    if (!lightBeamSkill) {
        engine::Object* caster = entity ? entity->GetObject() : GetObject();
        lightBeamSkill = caster->GetComponent<LightBeamSkill>();
    }
    Skill::OnEnable();
    if (GameManager::HasInstance()) GameManager::Instance()->onGameStateChange.Add(this, &OverBeamSkill::OnGameStateChange);
}

void OverBeamSkill::OnDisable() {
    Skill::OnDisable();
    if (GameManager::HasInstance()) GameManager::Instance()->onGameStateChange.Remove(this, &OverBeamSkill::OnGameStateChange);
}

void OverBeamSkill::OnGameStateChange(GameState state) {
    // Leaving Play hides the emitter point but keeps isReady, so a charge survives a pause and is
    // shown again on the return to Play. A skill that is not performing loses it.
    if (!isPerforming())
        SetReady(false);
    else if (state == GameState::Play)
        SetReady(isReady);
    else
        ShowReadyDisplay(false);
}

void OverBeamSkill::SetReady(bool ready) {
    ShowReadyDisplay(ready && GameManager::StateIs(GameState::Play));
    isReady = ready;
}

void OverBeamSkill::ShowReadyDisplay(bool shown) {
    if (Entity* e = entity.Get())
        if (engine::Object* point = e->emitPoint.Get()) point->SetActive(shown);
}

// ===========================================================================
// one performance

bool OverBeamSkill::CanBePerformed() {
    if (!lightBeamSkill || !beamModel) return false;
    return Skill::CanBePerformed();
}

void OverBeamSkill::StartProcess() {
    Skill::StartProcess();
    // Subscribed before the beam is performed below, so the end of that beam is heard however soon
    // it comes.
    ListenToBeamSkill(true);
    if (IsPassive()) {
        PrepareOverbeam();
        return;
    }
    LightBeamSkill* beam = lightBeamSkill.Get();
    if (beam && !beam->isPerforming()) {
        beam->SetAimingAngle(0);
        beam->Perform(false);
    }
    CastOverbeam();
}

void OverBeamSkill::ListenToBeamSkill(bool listen) {
    LightBeamSkill* beam = lightBeamSkill.Get();
    if (!beam) return;
    // Both handlers come off first, so repeated calls leave one subscription each and listen =
    // false leaves none.
    beam->onStartEvent.Remove(this, &OverBeamSkill::OnLightBeamStart);
    beam->onDoneEvent.Remove(this, &OverBeamSkill::OnLightBeamEnd);
    if (!listen) return;
    if (IsPassive()) beam->onStartEvent.Add(this, &OverBeamSkill::OnLightBeamStart);
    beam->onDoneEvent.Add(this, &OverBeamSkill::OnLightBeamEnd);
}

void OverBeamSkill::End(bool sendDoneEvent) {
    // An End on a skill that is not performing leaves the beam's model and handlers alone.
    if (LightBeamSkill* beam = lightBeamSkill.Get(); beam && isPerforming()) {
        overbeamIsActive = false;
        if (LightBeam* held = beam->CurrentBeam()) UnlinkFromBeam(held);
        beam->RevertBeamModel();
        ListenToBeamSkill(false);
    }
    Skill::End(sendDoneEvent);
}

// ===========================================================================
// the charge of the passive form

void OverBeamSkill::PrepareOverbeam() {
    // Two charges running together would both add to loadingTime.
    StopOverbeamPreparation();
    SetReady(false);
    prepareRoutine = StartRoutine(Charge());
}

void OverBeamSkill::StopOverbeamPreparation() { StopRoutine(prepareRoutine); }

engine::Routine OverBeamSkill::Charge() {
    loadingTime = 0;
    for (;;) {
        co_await engine::EndOfFrame{};
        // Tested before the frame's time is added: with a delay of 1 s and frames of 0.25 s the
        // fourth frame reaches 1 and the fifth sets ready.
        if (loadingTime >= delay) {
            SetReady(true);
            co_return;
        }
        if (GameManager::StateIs(GameState::Play)) loadingTime += engine::Time::DeltaTime();
    }
}

void OverBeamSkill::OnLightBeamStart(Skill*) {
    // CastOverbeam checks the beam again when the delay is over, so a beam gone by then gets no
    // cast.
    if (isReady) Invoke(&OverBeamSkill::CastOverbeam, 0.05f);
    StopOverbeamPreparation();
}

void OverBeamSkill::OnLightBeamEnd(Skill*) {
    // Ends a blend still running as well as a charge, so neither goes on after the beam.
    StopAllRoutines();
    if (!IsPassive())
        Stop();
    else if (!isReady)
        PrepareOverbeam();  // a charge cut by the beam starts again
    // Charged, it stays so: it fires again at the next beam start.
}

// ===========================================================================
// the overbeam on the beam

void OverBeamSkill::CastOverbeam() {
    LightBeamSkill* beam = lightBeamSkill.Get();
    if (!beam || !beam->isPerforming() || !beam->CurrentBeam()) return;
    // Set before ApplyBeamModel, which does nothing while this is false.
    overbeamIsActive = true;
    ShowReadyDisplay(false);
    // A ready skill casts at beam start after beam start; removing first keeps a single
    // subscription.
    beam->onLightbeamRemoved.Remove(this, &OverBeamSkill::UnlinkFromBeam);
    beam->onLightbeamRemoved.Add(this, &OverBeamSkill::UnlinkFromBeam);
    ApplyBeamModel();
    StartRoutine(Revert());
}

void OverBeamSkill::ApplyBeamModel() {
    LightBeamSkill* beam = lightBeamSkill.Get();
    LightBeamModel* model = beamModel.Get();
    if (!beam || !overbeamIsActive || !model) return;
    model->beamSizeFactor = beamSizeFactor;
    beam->ApplyBeamModel(model);
}

// With a duration of 10 s, the frame at 5 s blends by the curve's value at 0.5, and from 7 s on
// the weight is 0.
engine::Routine OverBeamSkill::Revert() {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
        // Looked up again after each wait, since the beam skill or a model may have gone in the
        // meantime.
        LightBeamSkill* beam = lightBeamSkill.Get();
        if (!beam || !beam->beamModel || !beamModel) co_return;
        // The curve's tail is cut: the last 30 % run on the base model.
        const float weight = elapsed >= 0.7f * duration ? 0.0f : revertCurve.Evaluate(elapsed / duration);
        beam->ApplyLerpModel(*beam->beamModel, *beamModel, weight, false);
    }
    if (!IsPassive()) Stop();
}

void OverBeamSkill::UnlinkFromBeam(LightBeam*) {
    if (LightBeamSkill* beam = lightBeamSkill.Get()) beam->onLightbeamRemoved.Remove(this, &OverBeamSkill::UnlinkFromBeam);
}

void OverBeamSkill::RevertBeam() {
    // A model put on the beam by something else since the cast is left in place.
    if (LightBeamSkill* beam = lightBeamSkill.Get(); beam && beam->currentModel.Get() == beamModel.Get()) {
        overbeamIsActive = false;
        beam->RevertBeamModel();
    }
    SetReady(false);
}

void OverBeamSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* other = dynamic_cast<OverBeamSkill*>(&source);
    // A source of another skill type gives only what Skill::CopyFrom takes.
    if (!other) return;
    beamModel = other->beamModel;
    minBeamModel = other->minBeamModel;
    revertCurve = other->revertCurve;
}

}  // namespace morvex
