/*
 * Moves an orb to its target and reports the arrival. The shared part stores the target, listens
 * for hits on the orb's impact, starts a routine that subclasses override, and after the callback
 * arms a delayed death. Each start or stop raises a flight number, by which code resuming after a
 * callback or a wait can tell whether its flight is still the current one. The simple flight
 * blends a free path with the aim point over a fixed time, while the circular one steers by angle
 * until it arrives or the orb dies.
 */
#include "game/actors/OrbTrajectory.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {

constexpr float kDieAfterArrival = 0.5f;

// The shortest signed turn between two angles, within -180 to 180. From 350 to 10, fmod gives -340
// and adding 360 makes it 20, a short turn across zero instead of a long one back.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Never overshoots: a turn smaller than maxDelta lands exactly on the target's direction. The
// result is not wrapped, so going from 350 to 10 with enough maxDelta returns 370, which is the
// same rotation.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    return std::abs(d) <= maxDelta ? current + d : current + (d > 0 ? maxDelta : -maxDelta);
}

float ZAngle(const engine::Transform& t) { return engine::ToEulerDegrees(t.Rotation()).z; }

void SetZAngle(engine::Transform& t, float degrees) { t.SetRotation(engine::EulerDegrees({0, 0, degrees})); }

}  // namespace

// ---------------------------------------------------------------------------
// OrbTrajectory

void OrbTrajectory::GetToTarget(Orb* flown, engine::Object* targetObject, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                                Callback reachedTargetCallback, float flightDuration) {
    StopFlight();
    if (!flown) return;
    orb = flown;
    // The circular flight turns faster as precision grows, so a reused trajectory must begin again
    // at 0.
    precision = 0;
    speedFactor = 1;
    flown->target = targetObject;
    flown->targetPosition = targetObject ? targetObject->GetTransform().Position() : targetPoint;
    collisionWithTarget = false;
    target = targetObject;
    if (Impact* impact = flown->impact.Get()) {
        // Removed before it is added, so an orb flown repeatedly holds one subscription and not
        // one per flight.
        impact->onHitboxEnter.Remove(this, &OrbTrajectory::OnHitBoxEnter);
        impact->onHitboxEnter.Add(this, &OrbTrajectory::OnHitBoxEnter);
    }
    if (!IsActiveAndEnabled()) return;
    flight_ = StartRoutine(OrbTrajectoryRoutine(flown, targetPoint, startDirection, std::move(reachedTargetCallback), flightDuration));
}

void OrbTrajectory::StopFlight() {
    // Raised even when no flight is running, because SendReachedTargetEvent compares this number
    // to notice that its callback stopped or replaced the flight.
    ++flightId_;
    StopRoutine(flight_);
    CancelInvoke("Die");
}

engine::Routine OrbTrajectory::OrbTrajectoryRoutine(Orb*, engine::Vector3, engine::Vector3, Callback reachedTargetCallback, float) {
    SendReachedTargetEvent(reachedTargetCallback);
    co_await engine::NextFrame{};
}

// Turns the orb back on whoever sent it. The pending death is cancelled first, even when no sender
// is found and the rest is skipped.
void OrbTrajectory::RepelToSender(Entity* newSender) {
    CancelInvoke();
    Orb* flown = orb.Get();
    Impact* impact = flown ? flown->impact.Get() : nullptr;
    Entity* sender = impact ? impact->sender.Get() : nullptr;
    if (!sender) return;
    // Both targets have to change together: the flight steers by this one, while OnHitBoxEnter
    // compares hits with the orb's. The old sender is read before newSender takes its place.
    target = sender->centerPoint;
    flown->target = sender->centerPoint;
    impact->sender = newSender;
}

float OrbTrajectory::GetAngleToTarget(engine::Object* to) const {
    if (!to) to = target.Get();
    const engine::Vector3 aim = to ? to->GetTransform().Position() : engine::Vector3(0, 1, 0);
    const engine::Vector3 way = aim - GetTransform().Position();
    // Measured from the right axis, so a target straight above gives 90. That matches the z
    // rotation of an orb that moves along its right axis, as the circular flight does.
    return std::atan2(way.y, way.x) * 57.29578f;
}

bool OrbTrajectory::ReachedTarget() const {
    if (collisionWithTarget) return true;
    const Orb* flown = orb.Get();
    if (!flown) return false;
    const engine::Vector3 p = GetTransform().Position();
    // Depth is left out: with the default tolerance of 0.2, an offset of (0.09, 0.12) is 0.15 away
    // and counts as arrived whatever the z difference.
    const float distance = glm::length(engine::Vector2(flown->targetPosition.x - p.x, flown->targetPosition.y - p.y));
    return distance > 0 && distance <= targetTolerance;
}

void OrbTrajectory::SendReachedTargetEvent(const Callback& reachedTargetCallback) {
    const uint64_t flight = flightId_;
    if (reachedTargetCallback) reachedTargetCallback(orb.Get());
    // A callback that launched the orb again has replaced this flight.
    if (flight == flightId_) Invoke("Die", kDieAfterArrival);
}

void OrbTrajectory::Die() {
    Orb* flown = orb.Get();
    if (!flown) return;
    // Dies with animation but not as a manual death, so an orb with manualDeath set stays alive
    // here.
    flown->Die(true, false);
    if (Impact* impact = flown->impact.Get()) impact->onHitboxEnter.Remove(this, &OrbTrajectory::OnHitBoxEnter);
}

// Only a hit on the entity whose centerPoint is the orb's target counts, so passing through others
// does not end the flight. It merely sets a flag, which the running flight picks up at its next
// ReachedTarget check.
void OrbTrajectory::OnHitBoxEnter(HitBox* hitbox) {
    const Orb* flown = orb.Get();
    Entity* entity = hitbox ? hitbox->entity.Get() : nullptr;
    if (flown && entity && entity->centerPoint.Get() == flown->target.Get()) collisionWithTarget = true;
}

float OrbTrajectory::GameTimeScale(bool withAssist) {
    // The instance is asked for only when one exists; otherwise flights run at normal speed.
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!game) return 1;
    return withAssist ? game->gameTimeScale() : game->gameUnscaledTimeScale();
}

void OrbTrajectory::Describe(engine::TypeBuilder<OrbTrajectory>& t) {
    t.Field("precisionSpeed", &OrbTrajectory::precisionSpeed);
    t.Field("targetTolerance", &OrbTrajectory::targetTolerance);
    // The same name that Invoke and CancelInvoke pass for the delayed death, so keep them in step.
    t.Method("Die", &OrbTrajectory::Die);
}

// ---------------------------------------------------------------------------
// OrbSimpleTrajectory

engine::Routine OrbSimpleTrajectory::OrbTrajectoryRoutine(Orb* flown, engine::Vector3 targetPoint, engine::Vector3 startDirection,
                                                          Callback reachedTargetCallback, float flightDuration) {
    engine::Ref<Orb> orbRef(flown);
    const uint64_t flight = FlightId();
    // The flight sets positions itself, so physics must let go: a kinematic body also ends the
    // pull that Orb::OnFixedStep adds.
    if (engine::Rigidbody3D* body = flown->body.Get()) {
        body->SetGravityScale(0);
        body->SetKinematic(true);
    }
    if (engine::Collider3D* c = flown->collider.Get()) c->SetEnabled(false);
    engine::Transform& moved = flown->GetTransform();
    float elapsed = 0;
    engine::Vector3 aim = target ? target->GetTransform().Position() : targetPoint;
    engine::Vector2 start(startDirection.x, startDirection.y);
    // Without a start direction the orb sets off in a random one, so several launched together
    // spread out.
    if (glm::length(start) == 0) start = engine::Random::Global().InsideUnitCircle();
    const engine::Vector3 startWay(start, 0);
    const engine::Vector3 toAim = aim - moved.Position();
    // Already standing on the aim point, the way is kept as zero, since normalising a zero vector
    // gives no usable direction. This way stays fixed for the flight, while aim follows a moving
    // target.
    const engine::Vector3 targetWay = glm::length(toAim) > 0 ? glm::normalize(toAim) : toAim;
    engine::Vector3 free = moved.Position();
    flown->ResetPreviousPositions();
    // The time check keeps a flightDuration of 0 out of the loop, and so out of the division
    // below; such a flight arrives at once.
    while (elapsed < flightDuration && !ReachedTarget()) {
        // While the game is frozen neither time nor the free path advances. The check matters
        // because the path moves by a distance per frame that does not shrink with the frame time.
        if (engine::Time::TimeScale() > 0) {
            elapsed += engine::Time::DeltaTime() * GameTimeScale(false);
            if (engine::Object* followed = target.Get()) aim = followed->GetTransform().Position();
            const float t = elapsed / flightDuration;
            const float speed = flown->maxSpeed * velocityCurve.Evaluate(t);
            const engine::Vector3 way = engine::Lerp(startWay, targetWay, aimingCurve.Evaluate(t));
            // The free path advances per frame, as maxSpeed is per frame.
            if (glm::length(way) > 0) free += glm::normalize(way) * speed;
            // With free at (0, 0), aim at (4, 0) and a curve value of 0.25 the orb stands at (1,
            // 0). The blend is not written back to free, which keeps its own course throughout.
            moved.SetPosition(engine::Lerp(free, aim, linearPositionCurve.Evaluate(t)));
        }
        co_await engine::EndOfFrame{};
        if (!orbRef) co_return;
    }
    // Reached both by arriving and by running out of time, so a flight that used up its duration
    // also counts as an arrival.
    SendReachedTargetEvent(reachedTargetCallback);
    // Holds the orb on a moving target until it is gone or another flight takes over. A flight to
    // a bare point has no target and ends here.
    while (engine::Object* stuck = target.Get()) {
        // Tested before moved is used, as that reference belongs to the orb. The flight number
        // also covers a callback that has just launched the orb again.
        if (!orbRef || flight != FlightId()) co_return;
        moved.SetPosition(stuck->GetTransform().Position());
        co_await engine::EndOfFrame{};
    }
}

void OrbSimpleTrajectory::Describe(engine::TypeBuilder<OrbSimpleTrajectory>& t) {
    t.Base<OrbTrajectory>();
    t.Field("linearPositionCurve", &OrbSimpleTrajectory::linearPositionCurve);
    t.Field("velocityCurve", &OrbSimpleTrajectory::velocityCurve);
    t.Field("aimingCurve", &OrbSimpleTrajectory::aimingCurve);
    t.Field("spritesFadeCurve", &OrbSimpleTrajectory::spritesFadeCurve);
}

// ---------------------------------------------------------------------------
// OrbCircularTrajectory

engine::Routine OrbCircularTrajectory::OrbTrajectoryRoutine(Orb* flown, engine::Vector3, engine::Vector3 startDirection,
                                                            Callback reachedTargetCallback, float) {
    engine::Ref<Orb> orbRef(flown);
    engine::Random& random = engine::Random::Global();
    const engine::Vector2 start(startDirection.x, startDirection.y);
    // Counter-clockwise degrees from up, random to either side when no start is given. The 90
    // added below turns it into a right-axis angle: a start of (1, 0) gives -90 and then 0.
    const float heading = glm::length(start) > 0 ? std::atan2(-start.x, start.y) * engine::kRad2Deg : random.Range(-90.0f, 90.0f);
    rotationSpeed = random.Range(minRotationSpeed, maxRotationSpeed);
    movementSpeed = random.Range(minMovementSpeed, maxMovementSpeed);
    engine::Transform& moved = flown->GetTransform();
    SetZAngle(moved, heading + 90);
    rotationFactor = 1;
    for (;;) {
        if (!orbRef) co_return;
        // The orb's death ends the flight like an arrival, so the callback comes in that case too.
        if (ReachedTarget() || flown->isDead) {
            SendReachedTargetEvent(reachedTargetCallback);
            co_return;
        }
        const float dt = engine::Time::DeltaTime() * flown->generalFactor * GameTimeScale(true);
        // Homing tightens with time so the orb does not circle its target endlessly. With 100
        // drawn, a maximum of 120 and precision 0.1 the rate is 100 + 0.1 * 140 = 114 degrees per
        // second. At the default precisionSpeed that takes about 5 s of flight.
        const float rate = engine::Lerp(rotationSpeed, 2 * maxRotationSpeed, precision * speedFactor);
        SetZAngle(moved, MoveTowardsAngle(ZAngle(moved), GetAngleToTarget(target.Get()), dt * rate * rotationFactor));
        // Moves along the heading just turned to. At a speed of 2 and a dt of 0.02 that is 0.04
        // units.
        moved.SetPosition(moved.Position() + moved.Right() * (movementSpeed * speedFactor * dt));
        precision += dt * precisionSpeed;
        co_await engine::EndOfFrame{};
    }
}

void OrbCircularTrajectory::Describe(engine::TypeBuilder<OrbCircularTrajectory>& t) {
    t.Base<OrbTrajectory>();
    t.Field("minRotationSpeed", &OrbCircularTrajectory::minRotationSpeed);
    t.Field("maxRotationSpeed", &OrbCircularTrajectory::maxRotationSpeed);
    t.Field("minMovementSpeed", &OrbCircularTrajectory::minMovementSpeed);
    t.Field("maxMovementSpeed", &OrbCircularTrajectory::maxMovementSpeed);
}

}  // namespace morvex
