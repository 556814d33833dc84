/*
 * Drives a short burst of speed as a coroutine that writes straight into FlyingSkill's velocity.
 * StartProcess starts Blink, which lifts the flight's speed limit, sets the velocity, keeps the
 * looks going for `duration`, restores the limit and fades out before calling Stop. End puts back
 * what Blink changed, so it also serves when the blink is cut short at any of its waits. The two
 * skills share currentVelocity and isVelocityClamped, and FlyingSkill goes on moving the character
 * throughout.
 */
#include "game/player/FlyingBlinkSkill.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/core/Sensor.h"
#include "game/player/FlyingSkill.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/GhostTrail.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

void FlyingBlinkSkill::Describe(engine::TypeBuilder<FlyingBlinkSkill>& t) {
    t.Base<Skill>();
    t.Field("blinkVelocity", &FlyingBlinkSkill::blinkVelocity);
    t.Field("recoveryDuration", &FlyingBlinkSkill::recoveryDuration);
    t.Field("interruptLightbeam", &FlyingBlinkSkill::interruptLightbeam);
    t.Field("specialFX", &FlyingBlinkSkill::specialFX);
    t.Field("particles", &FlyingBlinkSkill::particles);
    t.Field("specialFXDistance", &FlyingBlinkSkill::specialFXDistance);
    t.Field("blinkSpeedCurve", &FlyingBlinkSkill::blinkSpeedCurve);
    t.Field("minVelocityToImpact", &FlyingBlinkSkill::minVelocityToImpact);
}

void FlyingBlinkSkill::OnEnable() {
    flyingSkill = GetComponent<FlyingSkill>();
    lightBeamSkill = GetComponent<LightBeamSkill>();
    trails.clear();
    for (GhostTrail* trail : GetObject()->GetComponentsInChildren<GhostTrail>(true)) trails.emplace_back(trail);
    // Hides the trails until a blink shows them. The colour found below reaches them with the next
    // SetTrailAlpha, since each call writes the whole tint.
    SetTrailAlpha(0);
    trailColor = engine::Color::White();
    // An entity that belongs to no player keeps white.
    if (const Player* owner = PlayerManager::FindPlayerWithEntity(GetComponent<Entity>())) trailColor = owner->color;
    Skill::OnEnable();
}

// ---------------------------------------------------------------------------
// the skill

bool FlyingBlinkSkill::CanBePerformed() {
    // A blink needs a flight that is already moving; a velocity of exactly zero refuses it before
    // the general conditions are asked.
    const FlyingSkill* flight = flyingSkill.Get();
    if (!flight || flight->currentVelocity == engine::Vector3{0, 0, 0}) return false;
    return Skill::CanBePerformed();
}

void FlyingBlinkSkill::StartProcess() {
    Skill::StartProcess();
    interruptible = true;
    blinkRoutine = StartRoutine(Blink());
}

void FlyingBlinkSkill::End(bool sendDoneEvent) {
    // Taken before Skill::End, so that the beam's restart below depends on the state the skill had
    // on entry.
    const bool wasBlinking = isPerforming();
    EndSpecialFX();
    SetBodyRotation({0, 0, 0});
    SetImpactActive(false);
    Skill::End(sendDoneEvent);
    // Blink may be stopped before it restores the limit itself, and the flight would then stay
    // without one.
    if (FlyingSkill* flight = flyingSkill.Get()) flight->isVelocityClamped = true;
    // The beam returns only when this blink called StopBeam on it; the flag is cleared afterwards
    // so that a second End does not start it again.
    if (interruptLightbeam && wasBlinking && beamStopped_)
        if (LightBeamSkill* beam = lightBeamSkill.Get()) beam->StartBeam();
    beamStopped_ = false;
    blinkRoutine.Stop();
    SetTrailActive(false);
}

void FlyingBlinkSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    // A source of another type passes on only what Skill::CopyFrom takes. The speed curve, the
    // effect's distance and the impact threshold stay this skill's own.
    auto* other = dynamic_cast<FlyingBlinkSkill*>(&source);
    if (!other) return;
    blinkVelocity = other->blinkVelocity;
    recoveryDuration = other->recoveryDuration;
    specialFX = other->specialFX;
}

void FlyingBlinkSkill::SetAimingAngle(float, engine::Vector2 vector) { aimingVector = vector; }

// ---------------------------------------------------------------------------
// looks

void FlyingBlinkSkill::EndSpecialFX() {
    // Both Blink and End call this; emptying currentFX makes the second call do nothing.
    SpecialFX* fx = currentFX.Get();
    if (!fx) return;
    fx->End(true);
    fx->SetParent(nullptr, false);
    currentFX = nullptr;
}

void FlyingBlinkSkill::SetTrailAlpha(float alpha) {
    for (const auto& ref : trails)
        if (GhostTrail* trail = ref.Get()) trail->trailTint = {trailColor.r, trailColor.g, trailColor.b, alpha};
}

void FlyingBlinkSkill::SetTrailActive(bool active) {
    engine::ParticleSystem* p = particles.Get();
    if (!p) return;
    p->emission.enabled = active;
    // Authored not to play on wake, so that nothing shows before the first blink.
    if (active && !p->IsPlaying()) p->Play();
}

void FlyingBlinkSkill::SetImpactActive(bool active) {
    Entity* e = entity.Get();
    if (Impact* area = e ? e->impact.Get() : nullptr) area->SetEnabled(active);
}

void FlyingBlinkSkill::SetBodyRotation(engine::Vector3 degrees) {
    Entity* e = entity.Get();
    if (Body* body = e ? e->body() : nullptr) body->GetTransform().SetLocalEulerAngles(degrees);
}

void FlyingBlinkSkill::ActivateSensor() {
    FlyingSkill* flight = flyingSkill.Get();
    if (Sensor* sensor = flight ? flight->sensor2D.Get() : nullptr) sensor->GetObject()->SetActive(true);
}

// ---------------------------------------------------------------------------
// the blink

engine::Routine FlyingBlinkSkill::Blink() {
    FlyingSkill* flight = flyingSkill.Get();
    Entity* e = entity.Get();
    if (!flight || !e) co_return;
    if (interruptLightbeam)
        if (LightBeamSkill* beam = lightBeamSkill.Get()) {
            // Recorded in beamStopped_ for End, which is where the beam is started again.
            beam->StopBeam();
            beamStopped_ = true;
        }
    // With the limit on, FlyingSkill::UpdateVelocity would cut the burst down to the normal flying
    // speed in the next frame.
    flight->isVelocityClamped = false;
    flight->ActivePhysics();
    const engine::Vector2 stick = flight->flyingVector;
    const float deflection = glm::length(stick);
    // Direction and strength are separated, because the curve shapes the strength. A stick at
    // (0.3, 0.4) has deflection 0.5 and direction (0.6, 0.8); if the curve gives 1 there and
    // blinkVelocity is 20, the velocity becomes (12, 16, 0). A centred stick would divide by zero,
    // so it gets a zero direction.
    const engine::Vector2 direction = deflection > 0 ? stick / deflection : engine::Vector2{0, 0};
    const float speed = blinkSpeedCurve.Evaluate(deflection) * blinkVelocity;
    // Replaces the velocity instead of adding to it, so the burst does not depend on how fast the
    // character was flying.
    flight->currentVelocity = {direction.x * speed, direction.y * speed, 0};
    e->MakeSound("Blink", 0);
    co_await engine::EndOfFrame{};

    // Refs are checked after each wait: the character may go mid-blink.
    if (!(flight = flyingSkill.Get()) || !(e = entity.Get())) co_return;
    // Starts the physics window afresh, as the flight may have used up part of it during the wait.
    flight->ActivePhysics();
    float elapsed = 0;
    // Measured a frame after the velocity was set, so drag may already have taken something off.
    // Only a fast blink gets the trail, the effect, the turned body and, unless the character is
    // stunned, the impact area.
    const bool fast = glm::length(flight->currentVelocity) > minVelocityToImpact;
    SetImpactActive(fast && !e->IsStun());

    if (fast) {
        SetTrailActive(true);
        SetTrailAlpha(1);
        const float angle = flight->flyingAngle;
        currentFX = SpecialFX::Spawn(specialFX.Get(), nullptr, 1, e->mainColor);
        if (SpecialFX* fx = currentFX.Get()) fx->GetTransform().SetLocalEulerAngles({0, 0, -angle});
        const engine::Vector3 blinkDirection = flight->currentVelocity;
        const float length = glm::length(blinkDirection);
        // Fixed once at the start: the effect keeps the same offset even if the flight turns
        // during the burst.
        const engine::Vector3 ahead = length > 0 ? blinkDirection / length * specialFXDistance : engine::Vector3{0, 0, 0};
        while (elapsed < duration) {
            // The effect was spawned without a parent, so it has to be carried along by hand. The
            // reference is looked up each time because the effect may end before the blink does.
            if (SpecialFX* fx = currentFX.Get()) fx->GetTransform().SetPosition(GetEventPosition() + ahead);
            elapsed += static_cast<float>(engine::Time::DeltaTime());
            co_await engine::EndOfFrame{};
            if (!(flight = flyingSkill.Get())) co_return;
            SetBodyRotation({0, 0, -flight->flyingAngle});
        }
        EndSpecialFX();
    } else {
        co_await engine::WaitSeconds{duration};
        if (!(flight = flyingSkill.Get())) co_return;
    }
    // The order matters little to the flight, but both must follow the burst: the limit would
    // brake it if it came back earlier.
    flight->isVelocityClamped = true;
    ActivateSensor();

    // A recoveryDuration of 0 never enters the loop, which also keeps the division below from
    // dividing by zero.
    while (elapsed < recoveryDuration) {
        elapsed += static_cast<float>(engine::Time::DeltaTime());
        const float t = elapsed / recoveryDuration;
        if (fast && (flight = flyingSkill.Get()))
            SetBodyRotation(engine::Lerp(engine::Vector3{1, 1, -flight->flyingAngle}, engine::Vector3{0, 0, 0}, t));
        SetTrailAlpha(1 - t);
        co_await engine::EndOfFrame{};
    }
    SetTrailActive(false);
    // Emptied before Stop, so that an End reached from there does not stop the routine that is
    // still running it.
    blinkRoutine = {};
    Stop();
}

}  // namespace morvex
