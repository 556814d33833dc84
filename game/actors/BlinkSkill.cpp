/*
 * Carries a monster along a curve to a spawn point's waypoint and hands it back to its mover
 * there. The first half holds the steps blinks share, the second picks a destination and runs one
 * blink. StartProcess searches, queues a delayed End and calls BlinkTo, which halts the mover and
 * starts the clock; OnFrame then drives UpdateBlinking until time runs out and it calls Stop. Both
 * halves work on startPosition, targetPoint, blinking and elapsedTime, so the first two must be
 * set before the clock starts. End gives mover and trail back, whether or not the blink landed.
 */
#include "game/actors/BlinkSkill.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariant.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

namespace {

// Depth is left out, so a difference in z counts neither for the range test nor for the choice
// nearest the target.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return glm::length(engine::Vector2(a.x - b.x, a.y - b.y)); }

}  // namespace

// ---------------------------------------------------------------------------
// shared by the blinks

void BlinkingSkill::Describe(engine::TypeBuilder<BlinkingSkill>& t) {
    t.Base<Skill>();
    t.Field("minMaxDistance", &BlinkingSkill::minMaxDistance);
    t.Field("blinkDistanceTolerance", &BlinkingSkill::blinkDistanceTolerance);
    t.Field("distanceFromTargetTolerance", &BlinkingSkill::distanceFromTargetTolerance);
    t.Field("symetricBlink", &BlinkingSkill::symetricBlink);
    t.Field("focusOnTarget", &BlinkingSkill::focusOnTarget);
    t.Field("avoidOccupiedWaypoint", &BlinkingSkill::avoidOccupiedWaypoint);
    t.Field("blinkCurve", &BlinkingSkill::blinkCurve);
}

bool BlinkingSkill::AreSymetricOnY(engine::Vector3 position1, engine::Vector3 position2) {
    // An x of exactly 0 is on neither side: -1.5 and 2 pass, 0 and 2 do not.
    return (position1.x > 0 && position2.x < 0) || (position1.x < 0 && position2.x > 0);
}

float BlinkingSkill::Shift() const {
    const Entity* e = entity.Get();
    const NavMover* m = e ? e->mover.Get() : nullptr;
    return m ? m->shift : 0.f;
}

void BlinkingSkill::AnimateBlink() {
    Entity* e = entity.Get();
    engine::Animator* anim = e ? e->animator() : nullptr;
    // Without an animator this is false as well, so "Attack" is what the entity is asked for.
    const bool hasBlink = anim && anim->HasState(0, engine::StateHash("Blink"));
    if (e) e->Animate(hasBlink ? "Blink" : "Attack");
}

void BlinkingSkill::StartBlinking() {
    // Payment comes before the test below, so a call during a running blink still reaches it while
    // clock, trail and sound are left alone.
    UseAllReservedResources();
    if (blinking) return;
    Entity* e = entity.Get();
    Body* body = e ? e->body() : nullptr;
    if (GhostTrail* trail = body ? body->trail.Get() : nullptr) {
        // The trail is switched on just below, so a second leg would otherwise record "on" as the
        // state to give back.
        if (!trailSaved_) {
            hadTrailEnabled = trail->IsEnabled();
            trailSaved_ = true;
        }
        trail->SetEnabled(true);
        trail->AddNewGhostToTrail();
    }
    if (e) e->MakeSound("Blink", 0);
    // Drops the End that StartProcess queued, which would cut short any blink longer than its
    // delay.
    CancelAllInvokes();
    blinking = true;
    elapsedTime = 0;
}

void BlinkingSkill::RestoreTrail() {
    if (!trailSaved_) return;
    // Clearing the flag lets the next blink record the trail afresh and turns a second call into a
    // no-op. A performance that ended before StartBlinking leaves at the line above.
    trailSaved_ = false;
    Entity* e = entity.Get();
    Body* body = e ? e->body() : nullptr;
    if (GhostTrail* trail = body ? body->trail.Get() : nullptr) trail->SetEnabled(hadTrailEnabled);
}

engine::Vector3 BlinkingSkill::Place(engine::Vector3 to) const {
    // With a linear curve, a duration of 0.4 and 0.1 elapsed the blend is 0.25, so a blink from x
    // = 2 to x = 6 stands at x = 3. The result is not clamped here: a curve value above 1 carries
    // the entity past the destination.
    const float blend = duration > 0 ? blinkCurve.Evaluate(elapsedTime / duration) : 1.f;
    return startPosition + (to - startPosition) * blend;
}

float BlinkingSkill::BlinkDeltaTime() const {
    const Entity* e = entity.Get();
    // At a time scale of 0.5 a frame of 0.02 s adds 0.01 s, so a slowed entity blinks over twice
    // the real time.
    return e ? static_cast<float>(engine::Time::DeltaTime()) * e->timeScale() : 0.f;
}

void BlinkingSkill::OnFrame() {
    if (isPerforming()) UpdateBlinking();
}

void BlinkingSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (isPerforming()) Skill::OnAnimationEvent(source, std::move(eventName));
}

void BlinkingSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    // A source that is no blink still hands over its Skill part; the rest keeps its present
    // values.
    auto* blink = dynamic_cast<BlinkingSkill*>(&source);
    if (!blink) return;
    minMaxDistance = blink->minMaxDistance;
    blinkDistanceTolerance = blink->blinkDistanceTolerance;
    distanceFromTargetTolerance = blink->distanceFromTargetTolerance;
    symetricBlink = blink->symetricBlink;
    focusOnTarget = blink->focusOnTarget;
    avoidOccupiedWaypoint = blink->avoidOccupiedWaypoint;
    blinkCurve = blink->blinkCurve;
}

// ---------------------------------------------------------------------------
// BlinkSkill

BlinkSkill::BlinkSkill() {
    skillName = "Blink";
    SkillResource mana("Mana", 1);
    mana.overTime = false;  // paid once, as the blink starts
    resources.push_back(mana);
}

void BlinkSkill::Describe(engine::TypeBuilder<BlinkSkill>& t) {
    t.Base<BlinkingSkill>();
    t.Field("veruviAudioClip", &BlinkSkill::veruviAudioClip);
    t.Field("isVeruvi", &BlinkSkill::isVeruvi);
    // Calling "End" by name takes no argument, so it goes through EndWithDone and sends the done
    // event.
    t.Method("End", &BlinkSkill::EndWithDone);
}

bool BlinkSkill::CanBePerformed() {
    Entity* e = entity.Get();
    if (!e || e->isInAir) return false;
    // The point found here is not kept. StartProcess searches again and may get another one, or
    // none if things changed in between.
    return Skill::CanBePerformed() && GetTargetSpawnPoint() != nullptr;
}

// ---------------------------------------------------------------------------
// the destination

SpawnPoint* BlinkSkill::GetTargetSpawnPoint() {
    Entity* e = entity.Get();
    if (!e) return nullptr;
    const EntityVariant* variants = e->variant.Get();
    // The record lives for this one search; an entity without variants is looked up as Normal.
    EntitySpawn spawn(e, variants ? variants->CurrentVariant() : EntityVariant::Variant::Normal, 0, -1, -1);
    return FindSpawnPoint(spawn);
}

bool BlinkSkill::IsValid(SpawnPoint* point, EntitySpawn& spawn, engine::Vector3 from) const {
    NavPoint* waypoint = point ? point->waypoint.Get() : nullptr;
    if (!waypoint || !point->CanSpawn(&spawn)) return false;
    // A blink lands on the ground: on a circling waypoint the mover takes no
    // path, so the entity would hang there, out of its moves' (and its
    // target's) reach.
    if (point->type == SpawnPoint::Type::Rotating) return false;
    const engine::Vector3 p = waypoint->Position(Shift());
    // With the default tolerance (0, 2), x is free and y may differ by up to 2.
    if (blinkDistanceTolerance.x != 0 && std::abs(p.x - from.x) > blinkDistanceTolerance.x) return false;
    if (blinkDistanceTolerance.y != 0 && std::abs(p.y - from.y) > blinkDistanceTolerance.y) return false;
    // Both ends of the range are allowed. With the default (0, 2), a point 1.5 across and 1 up is
    // about 1.8 away and passes; 1.5 across and 1.5 up is about 2.12 away and fails, though its y
    // offset is allowed.
    const float distance = Distance2D(p, from);
    if (distance < minMaxDistance.x || distance > minMaxDistance.y) return false;
    return !symetricBlink || AreSymetricOnY(p, from);
}

SpawnPoint* BlinkSkill::FindSpawnPoint(EntitySpawn& spawn) {
    Entity* e = entity.Get();
    SpawnGenerator* generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
    if (!e || !generator) return nullptr;
    const auto& points = generator->spawnPoints;
    const size_t count = points.size();
    if (count == 0) return nullptr;
    // The generator's pick sets where the scan begins; when it has none, the list is not walked at
    // all.
    SpawnPoint* first = generator->FindSpawnPoint(&spawn, SpawnPoint::Type::Any, SpawnPoint::Side::Any, "");
    if (!first) return nullptr;
    // With five points and the pick at index 3 the order is 3, 4, 0, 1, 2. A pick that is not in
    // the list leaves start equal to count, and the modulo below then begins at 0.
    size_t start = 0;
    while (start < count && points[start].Get() != first) ++start;
    const engine::Vector3 from = e->GetTransform().Position();
    Entity* target = e->CurrentTarget();
    // A dead target counts as no target, so the first valid point wins.
    const bool focus = focusOnTarget && target && !target->IsDead();
    const engine::Vector3 targetAt = focus ? target->GetTransform().Position() : engine::Vector3{0, 0, 0};
    const float ownDistance = focus ? Distance2D(from, targetAt) : 0.f;
    SpawnPoint* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < count; ++i) {
        SpawnPoint* candidate = points[(start + i) % count].Get();
        if (!IsValid(candidate, spawn, from)) continue;
        if (!focus) return candidate;
        const float distance = Distance2D(candidate->waypoint->Position(Shift()), targetAt);
        // Standing 3 from the target with a tolerance of 0.1, a point up to 3.1 from it is taken
        // without looking further. Points beyond that compete for nearest.
        if (distance <= ownDistance + distanceFromTargetTolerance) return candidate;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

// ---------------------------------------------------------------------------
// one blink

void BlinkSkill::StartProcess() {
    // targetPoint may still hold the waypoint of an earlier blink; a flag left true would make End
    // put the entity there even if this one fails.
    hasBlinkSucceeded = false;
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    map = m ? m->Map() : nullptr;
    blinking = false;
    CancelAllInvokes();
    if (!m || !map) {
        End(true);  // nowhere to blink on
        return;
    }
    // e needs no test here: m was read from it and is not null.
    if (!target && e->CurrentTarget()) target = e->CurrentTarget()->GetObject();
    SpawnPoint* destination = GetTargetSpawnPoint();
    if (isVeruvi && veruviAudioClip)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(veruviAudioClip.value, false, 0, 0.25f);
    if (destination) {
        // The delayed End is queued before BlinkTo, because StartBlinking cancels pending calls.
        // Queued afterwards, it would survive and end the blink after half a second.
        Invoke(&BlinkSkill::EndWithDone, 0.5f);
        BlinkTo(destination->waypoint.Get());
    } else {
        Invoke(&BlinkSkill::EndWithDone, 0.2f);
    }
}

void BlinkSkill::BlinkTo(NavPoint* waypoint) {
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    if (!waypoint || !m) return;
    startPosition = e->GetTransform().Position();
    targetPoint = waypoint;
    // OnFrame steps the blink only while performing, and a cutscene arrives here without
    // StartProcess, so the state is set here.
    SetPerforming(true);
    SetEnabled(true);
    Entity* target = e->CurrentTarget();
    NavMover* targetMover = target ? target->mover.Get() : nullptr;
    // Tested before the mover is halted and StartBlinking runs, so this way out lights no trail
    // and plays no blink sound.
    if (targetMover && targetMover->CurrentWaypoint() == waypoint) {
        Stop();  // it would land on its target
        return;
    }
    m->StopMoving(true);
    e->FaceToward(startPosition, waypoint->Position(Shift()));
    m->SetTarget(waypoint);
    StartBlinking();
    AnimateBlink();
}

void BlinkSkill::UpdateBlinking() {
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    if (!m) return;
    // At time scale 0 the clock cannot advance, so waiting would never finish. hasBlinkSucceeded
    // is still false, so End does not move the entity to the waypoint.
    if (e->IsFrozen() && e->timeScale() == 0) {
        End(true);
        return;
    }
    NavPoint* waypoint = targetPoint.Get();
    // A freeze with time still running only pauses: elapsedTime is kept, and the blink goes on
    // from the same place on the curve.
    if (!blinking || e->IsFrozen() || !waypoint) {
        m->SetEnabled(true);
        return;
    }
    // The mover stays off so that Place alone decides the position.
    m->SetEnabled(false);
    elapsedTime += BlinkDeltaTime();
    e->GetTransform().SetPosition(Place(waypoint->Position(Shift())));
    // The test is strict: a duration of 0.5 in steps of 0.25 lands on the third step, not the
    // second. The flag must be set before Stop for End to see it.
    if (elapsedTime > duration || duration <= 0) {
        blinking = false;
        hasBlinkSucceeded = true;
        Stop();
    }
}

void BlinkSkill::End(bool sendDoneEvent) {
    Entity* e = entity.Get();
    if (NavMover* m = e ? e->mover.Get() : nullptr) {
        // The mover's start angle setting is off while the waypoint and the facing are set, then
        // put back, so the landing does not change it for later moves.
        oldSetTargetAngle = m->setStartAngleOnWaypoint;
        m->setStartAngleOnWaypoint = false;
        // An interrupted blink or a dead entity keeps the waypoint the mover already had.
        if (!e->IsDead() && hasBlinkSucceeded && targetPoint) m->SetCurrentWaypoint(targetPoint.Get());
        e->FaceTarget();
        m->SetEnabled(true);
        RestoreTrail();
        m->setStartAngleOnWaypoint = oldSetTargetAngle;
    }
    blinking = false;
    Skill::End(sendDoneEvent);
}

void BlinkSkill::CopyFrom(Skill& source) {
    BlinkingSkill::CopyFrom(source);
    auto* blink = dynamic_cast<BlinkSkill*>(&source);
    if (!blink) return;
    veruviAudioClip = blink->veruviAudioClip;
    isVeruvi = blink->isVeruvi;
}

}  // namespace morvex
