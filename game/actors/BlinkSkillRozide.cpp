/*
 * Flies a boss through a chain of blinks in free space, ending next to its target when it has one.
 * StartProcess picks the first destination and hides the listed objects; after that UpdateBlinking
 * moves the boss, counts finished legs and starts the following one through BlinkTo. The chain
 * rests on blinkCount and blinking: the count chooses the kind of leg, and blinking must be false
 * before BlinkTo or the new leg inherits the old clock. End and the death handler both bring the
 * hidden objects back.
 */
#include "game/actors/BlinkSkillRozide.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

void BlinkSkillRozide::Describe(engine::TypeBuilder<BlinkSkillRozide>& t) {
    t.Base<BlinkingSkill>();
    t.Field("maxBlinks", &BlinkSkillRozide::maxBlinks);
    t.Field("distanceFromTarget", &BlinkSkillRozide::distanceFromTarget);
    t.Field("objectsToDeactivate", &BlinkSkillRozide::objectsToDeactivate);
    t.Field("boundariesSizeFactor", &BlinkSkillRozide::boundariesSizeFactor);
}

void BlinkSkillRozide::ListenToDeath(bool listen) {
    Entity* e = entity.Get();
    if (!e) return;
    // Removing first keeps one registration even when StartProcess runs again before End.
    e->onDeathEvent.Remove(this, &BlinkSkillRozide::OnDeathEvent);
    if (listen) e->onDeathEvent.Add(this, &BlinkSkillRozide::OnDeathEvent);
}

void BlinkSkillRozide::SetObjectsActive(bool active) {
    for (const auto& ref : objectsToDeactivate)
        if (engine::Object* o = ref.Get()) o->SetActive(active);
}

engine::Vector3 BlinkSkillRozide::RandomPointAround() {
    engine::Random& random = engine::Random::Global();
    // A point in the unit circle is scaled by a factor from minMaxDistance, so y caps the distance
    // while x bounds only the factor: a point of length 0.5 with factor 2 gives an offset of 1.
    const engine::Vector2 offset = random.InsideUnitCircle() * random.Range(minMaxDistance.x, minMaxDistance.y);
    return GetTransform().Position() + engine::Vector3(offset, 0);
}

engine::Vector3 BlinkSkillRozide::Clamp(engine::Vector3 point) const {
    CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
    LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
    return rig ? rig->GetClampedPosition(point, boundariesSizeFactor) : point;
}

// ---------------------------------------------------------------------------
// the chain

void BlinkSkillRozide::StartProcess() {
    // The first leg is counted as it starts, so the count names the leg under way.
    blinkCount = 1;
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    map = m ? m->Map() : nullptr;
    blinking = false;
    CancelAllInvokes();
    // Leaves before the objects are hidden and the death event is heard.
    if (!m) {
        End(true);  // nothing carries the boss
        return;
    }
    ListenToDeath(true);
    if (!target && e->CurrentTarget()) target = e->CurrentTarget()->GetObject();
    engine::Vector3 destination;
    if (engine::Object* aim = target.Get()) {
        engine::Random& random = engine::Random::Global();
        engine::Vector2 direction{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
        // Normalising puts the point on a circle round the target: (0.3, 0.4) has length 0.5 and
        // becomes (0.6, 0.8), an offset of exactly distanceFromTarget. A draw of (0, 0) falls back
        // to the right, which avoids dividing by zero.
        const float length = glm::length(direction);
        direction = length > 0 ? direction / length : engine::Vector2(1, 0);
        destination = aim->GetTransform().Position() + engine::Vector3(direction * distanceFromTarget, 0);
    } else {
        destination = RandomPointAround();
    }
    SetObjectsActive(false);
    BlinkTo(destination);
}

void BlinkSkillRozide::BlinkTo(engine::Vector3 point) {
    engine::Log::Info("Trying to blink!");
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    if (!m) return;
    // Read anew for each leg, so a leg begins where the last one left the boss.
    startPosition = e->GetTransform().Position();
    // The point is fixed as the leg starts; a target that walks on is not followed during it.
    targetPos = point;
    SetPerforming(true);
    SetEnabled(true);
    m->StopMoving(true);
    e->FaceToward(startPosition, point);
    m->SetFreeMovement(true);
    StartBlinking();
    AnimateBlink();
}

void BlinkSkillRozide::BlinkTo(NavPoint* waypoint) {
    if (!waypoint) return;
    // Keeping the waypoint lets UpdateBlinking read its position again each frame and End hand it
    // to the mover.
    targetPoint = waypoint;
    BlinkTo(waypoint->Position(Shift()));
}

void BlinkSkillRozide::UpdateBlinking() {
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    if (!m) return;
    // While frozen the clock stands still, so the leg resumes where it paused.
    if (!blinking || e->IsFrozen()) {
        m->SetEnabled(true);
        return;
    }
    m->SetEnabled(false);
    elapsedTime += BlinkDeltaTime();
    if (NavPoint* waypoint = targetPoint.Get()) targetPos = waypoint->Position(Shift());
    e->GetTransform().SetPosition(Place(targetPos));
    if (elapsedTime <= duration && duration > 0) return;
    // With maxBlinks 3 and a target: leg one ends, count 2, random leg; leg two ends, count 3, leg
    // to the target; leg three ends, count 4, stop. Without a target the chain stops at count 3,
    // after two legs. A maxBlinks of 1 gives one leg either way.
    ++blinkCount;
    engine::Vector3 next;
    engine::Object* aim = target.Get();
    if (blinkCount == maxBlinks && aim) {
        // Anywhere inside the circle, unlike the first leg, which aims at its edge.
        next = aim->GetTransform().Position() + engine::Vector3(engine::Random::Global().InsideUnitCircle() * distanceFromTarget, 0);
    } else if (blinkCount >= maxBlinks) {
        blinking = false;
        Stop();
        return;
    } else {
        next = RandomPointAround();
    }
    // StartBlinking resets elapsedTime only when no blink is running; without this the next leg
    // would start with its time already used up.
    blinking = false;
    BlinkTo(Clamp(next));
}

void BlinkSkillRozide::OnDeathEvent(Entity*) { SetObjectsActive(true); }

void BlinkSkillRozide::End(bool sendDoneEvent) {
    // Done before the mover is looked up, so the objects return even when StartProcess ended for
    // want of one.
    SetObjectsActive(true);
    ListenToDeath(false);
    Entity* e = entity.Get();
    if (NavMover* m = e ? e->mover.Get() : nullptr) {
        if (targetPoint) m->SetCurrentWaypoint(targetPoint.Get());
        e->FaceTarget();
        m->SetEnabled(true);
        RestoreTrail();
    }
    blinking = false;
    Skill::End(sendDoneEvent);
}

void BlinkSkillRozide::CopyFrom(Skill& source) {
    BlinkingSkill::CopyFrom(source);
    auto* blink = dynamic_cast<BlinkSkillRozide*>(&source);
    if (!blink) return;
    maxBlinks = blink->maxBlinks;
    distanceFromTarget = blink->distanceFromTarget;
    boundariesSizeFactor = blink->boundariesSizeFactor;
}

}  // namespace morvex
