/*
 * Runs a melee skill that becomes a timed charge when the current target moves freely.
 * StartProcess picks the mode and saves the entity's pose, OnFrame keeps re-aiming for a short
 * window, and the animation's UseResourcesEvent starts Dash, which moves the entity and then calls
 * End. Aiming writes goalPosition and directionToMove and Dash reads them, so an aim must come
 * before the dash. End can come at any stage and uses aimed_ to know whether there is a pose to
 * give back.
 */
#include "game/actors/DashAttackSkill.h"

#include <cmath>

#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/ai/NavMover.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GhostTrail.h"

namespace morvex {

void DashAttackSkill::Describe(engine::TypeBuilder<DashAttackSkill>& t) {
    t.Base<MeleeAttackSkill>();
    t.Field("targetPosDelay", &DashAttackSkill::targetPosDelay);
    t.Field("dashAttackCurve", &DashAttackSkill::dashAttackCurve);
    t.Field("dashDuration", &DashAttackSkill::dashDuration);
    t.Field("audioClip", &DashAttackSkill::audioClip);
    t.Field("audioClipDelay", &DashAttackSkill::audioClipDelay);
    t.Field("impact", &DashAttackSkill::impact);
    t.Method("PlaySound", &DashAttackSkill::PlaySound);
}

// Removes first in both cases, so asking to listen twice still leaves one subscription.
void DashAttackSkill::ListenToDeath(bool listen) {
    Entity* e = entity.Get();
    if (!e) return;
    e->onDeathEvent.Remove(this, &DashAttackSkill::OnDeathEvent);
    if (listen) e->onDeathEvent.Add(this, &DashAttackSkill::OnDeathEvent);
}

void DashAttackSkill::StartProcess() {
    // Cleared before the mode is chosen, so that OnFrame cannot go on aiming with a window left
    // from an earlier run.
    remainingTimeForRotation = 0;
    Entity* e = entity.Get();
    Entity* target = e ? e->CurrentTarget() : nullptr;
    if (target) {
        NavMover* m = target->mover.Get();
        isFlyMode = m && m->FreeMovement();
    }
    if (!isFlyMode) {
        StartAttack("Attack");
        return;
    }
    // isFlyMode is rewritten only when there is a target, so it can still be true from an earlier
    // dash when the target is gone. Past this check e is not null either, since target was reached
    // through it.
    if (!target) {
        End(true);  // nothing to aim at
        return;
    }
    // A refused attack leaves here before the pose is saved or the death event subscribed, so
    // there is nothing to undo.
    if (!e->Attack("Special1")) {
        SendFailEvent();
        return;
    }
    ListenToDeath(true);
    SetCharacterImpact(damages);
    // The rotation and the facing flag must be saved before UpdateTargetPosition tilts the entity
    // and the flag is cleared below; otherwise End would restore the aiming pose.
    initRotation = e->GetTransform().Rotation();
    initAlwaysFaceTarget_ = e->alwaysFaceTarget;
    aimed_ = true;
    // Zero marks the length as not yet measured, which makes the next UpdateTargetPosition measure
    // it afresh for this dash.
    dashDistance = 0;
    dashTimer = dashDuration;
    startPosition = CenterOf(e);
    myPosWithoutZ = {startPosition.x, startPosition.y, 0};
    UpdateTargetPosition();
    e->alwaysFaceTarget = false;
    remainingTimeForRotation = targetPosDelay;
}

void DashAttackSkill::UpdateTargetPosition() {
    Entity* e = entity.Get();
    Entity* target = e ? e->CurrentTarget() : nullptr;
    if (!target) return;
    directionToMove = CenterOf(target) - myPosWithoutZ;
    const float length = glm::length(directionToMove);
    // The goal lies past the target, at twice its first distance, however it moves.
    if (dashDistance == 0) dashDistance = 2 * length;
    // A target first seen 3 away fixes dashDistance at 6, a factor of 2. If it then moves to 4
    // away the factor is 1.5 and the length is still 6. With a length of 0 the scaling is skipped,
    // which avoids a division by zero, and dashDistance stays open for the next call.
    if (length > 0) directionToMove *= dashDistance / length;
    goalPosition = myPosWithoutZ + directionToMove;
    if (length > 0) {
        // A goal to the left has its direction reversed, so the tilt stays between -90 and 90
        // degrees and the body is not turned upside down. A direction of (-4, 2) becomes (4, -2),
        // about -27 degrees.
        const engine::Vector3 right = goalPosition.x > myPosWithoutZ.x ? directionToMove : -directionToMove;
        e->GetTransform().SetRotation(engine::EulerDegrees({0, 0, std::atan2(right.y, right.x) * engine::kRad2Deg}));
    }
    e->FaceTarget();
}

void DashAttackSkill::OnFrame() {
    if (!isPerforming() || !isFlyMode || remainingTimeForRotation <= 0) return;
    Entity* e = entity.Get();
    if (!e) return;
    remainingTimeForRotation -= e->DeltaTime(true, true);
    // Dash reads goalPosition anew each frame, so if the aiming window is still open when the dash
    // starts, its path bends with the target.
    UpdateTargetPosition();
}

void DashAttackSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    MeleeAttackSkill::OnAnimationEvent(source, eventName);
    // Performing is tested again because the base's handler may have ended the skill in the
    // meantime.
    if (eventName != "UseResourcesEvent" || !isFlyMode || !isPerforming()) return;
    Invoke(&DashAttackSkill::PlaySound, audioClipDelay);
    StartRoutine(Dash());
}

engine::Routine DashAttackSkill::Dash() {
    Entity* e = entity.Get();
    if (!e) co_return;
    Body* b = e->body();
    if (GhostTrail* trail = b ? b->trail.Get() : nullptr) {
        trail->SetEnabled(true);
        trail->AddNewGhostToTrail();
    }
    // No length or no time to cover it: the dash lands at once.
    if (dashDuration <= 0 || glm::length(directionToMove) <= 0) dashTimer = 0;
    while (dashTimer > 0) {
        // Fetched again on each pass, since the entity may have gone while the routine was
        // suspended.
        e = entity.Get();
        if (!e) co_return;
        const bool frozen = e->IsFrozen();
        if (frozen != isFrozen) {
            isFrozen = frozen;
            if (Impact* area = impact.Get()) area->SetEnabled(!frozen);
        }
        dashTimer -= e->DeltaTime(true, true);
        // With a duration of 2 and 1.5 left, the curve is read at 0.25. The position is computed
        // from the start rather than added up, so the frame rate does not change the path.
        const float progress = dashAttackCurve.Evaluate((dashDuration - dashTimer) / dashDuration);
        e->GetTransform().SetPosition(startPosition + (goalPosition - startPosition) * progress);
        co_await engine::NextFrame{};
    }
    // The loop was skipped in this case, so the entity is put on its goal here.
    if (dashDuration <= 0 || glm::length(directionToMove) <= 0)
        if ((e = entity.Get())) e->GetTransform().SetPosition(goalPosition);
    End(true);
}

void DashAttackSkill::PlaySound() {
    if (!audioClip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(audioClip.value, false, 0, 0.25f);
}

void DashAttackSkill::OnDeathEvent(Entity*) {
    // Death while frozen would otherwise leave the attack area switched off.
    if (Impact* area = impact.Get()) area->SetEnabled(true);
}

void DashAttackSkill::End(bool sendDoneEvent) {
    ListenToDeath(false);
    Entity* e = entity.Get();
    if (Body* b = e ? e->body() : nullptr)
        if (GhostTrail* trail = b->trail.Get()) trail->SetEnabled(false);
    if (isFrozen) {
        isFrozen = false;
        if (Impact* area = impact.Get()) area->SetEnabled(true);
    }
    // However the dash ends, the entity takes back how it stood.
    if (aimed_ && e) {
        e->GetTransform().SetRotation(initRotation);
        e->alwaysFaceTarget = initAlwaysFaceTarget_;
    }
    // Cleared so that a second End, or the end of a grounded attack, does not bring back an old
    // rotation.
    aimed_ = false;
    remainingTimeForRotation = 0;
    // Comes last, so that the pose and flags are restored before the base can report the end.
    MeleeAttackSkill::End(sendDoneEvent);
}

void DashAttackSkill::CopyFrom(Skill& source) {
    MeleeAttackSkill::CopyFrom(source);
    auto* dash = dynamic_cast<DashAttackSkill*>(&source);
    if (!dash) return;
    // impact is not copied, so this skill goes on switching its own attack area and not the
    // source's.
    targetPosDelay = dash->targetPosDelay;
    dashAttackCurve = dash->dashAttackCurve;
    dashDuration = dash->dashDuration;
    audioClip = dash->audioClip;
    audioClipDelay = dash->audioClipDelay;
}

}  // namespace morvex
