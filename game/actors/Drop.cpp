/*
 * Runs the life of a pickup that is selected by emptying its darkness gauge. Enabling it
 * subscribes to its entity, sensor and gauge and starts a countdown. An enemy's touch on the
 * sensor drains the gauge, whose depletion reaches OnSelected, stops the countdown and tells the
 * listeners. If that does not happen, the countdown blinks the rim and despawns the entity, taking
 * the place of the entity's own timed despawn, which is suspended meanwhile.
 */
#include "game/actors/Drop.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Damage.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/core/GameManager.h"
#include "game/core/Sensor.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

void Drop::Describe(engine::TypeBuilder<Drop>& t) {
    t.Field("entity", &Drop::entity);
    t.Field("shakeOnSelection", &Drop::shakeOnSelection);
    t.Field("sensor", &Drop::sensor);
    t.Field("sprites", &Drop::sprites);
    t.Field("particles", &Drop::particles);
    t.Method("ApplyEffects", &Drop::ApplyEffects);
}

// ---------------------------------------------------------------------------
// hooks

void Drop::OnWake() { darkness = GetComponent<DarknessManager>(); }

void Drop::OnEnable() {
    if (!GameManager::HasInstance()) return;
    Entity* e = entity.Get();
    if (!e) {
        engine::Log::Warning(Name() + ": a drop without its entity, not listening");
        return;
    }
    if (Sensor* s = sensor.Get()) {
        s->onTriggerEnter.Remove(this, &Drop::OnSensorEnter);
        s->onTriggerEnter.Add(this, &Drop::OnSensorEnter);
    }
    SetRimColor(false);
    e->onDeathEvent.Remove(this, &Drop::OnDeath);
    e->onDeathEvent.Add(this, &Drop::OnDeath);
    ListenToDespawn(e);
    e->onReset.Remove(this, &Drop::OnEntityReset);
    e->onReset.Add(this, &Drop::OnEntityReset);
    player = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer : engine::Ref<Player>();
    if (DarknessManager* d = darkness.Get()) {
        d->onDepleted.Remove(this, &Drop::OnSelected);
        d->onDepleted.Add(this, &Drop::OnSelected);
    }
    PrepareBlinkAndDespawn();
    // Run a moment later, so that colours given to the entity just after this enable are still
    // picked up.
    Invoke("ApplyEffects", 0.01f);
}

void Drop::OnDisable() {
    // Done ahead of the GameManager check, so the sensor is released even when the manager is
    // already gone.
    if (Sensor* s = sensor.Get()) s->onTriggerEnter.Remove(this, &Drop::OnSensorEnter);
    if (!GameManager::HasInstance()) return;
    // The despawn subscription stays: OnDespawn takes it.
    if (Entity* e = entity.Get()) {
        e->onDeathEvent.Remove(this, &Drop::OnDeath);
        e->onReset.Remove(this, &Drop::OnEntityReset);
    }
    if (DarknessManager* d = darkness.Get()) d->onDepleted.Remove(this, &Drop::OnSelected);
}

void Drop::ListenToDespawn(Entity* e) {
    // Always the base's method as identity (the call still reaches an
    // override), and removed first: a life's second enable adds nothing.
    e->onDespawnEvent.Remove(this, &Drop::OnDespawn);
    e->onDespawnEvent.Add(this, &Drop::OnDespawn);
}

void Drop::OnEntityReset(Entity* e) {
    // A pooled drop is enabled before its entity's reset, which clears the
    // suspension of the entity's own timed despawn: the countdown keeps it.
    if (blinkRoutine.IsRunning()) e->preventAutoDespawn = true;
}

// ---------------------------------------------------------------------------
// steps

void Drop::ApplyEffects() {
    // The entity may have gone during the delay before this call.
    Entity* e = entity.Get();
    if (!e) return;
    for (auto& s : sprites)
        if (engine::SpriteRenderer* sprite = s.Get()) sprite->color = e->mainColor;
    for (auto& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->startColor = e->secondaryColor;
}

void Drop::OnDespawn(Entity* despawned) {
    if (despawned) despawned->onDespawnEvent.Remove(this, &Drop::OnDespawn);
    onDespawn.Invoke(this);
}

void Drop::OnDeath(Entity* dead) {
    if (dead) dead->StopAllSounds();
}

void Drop::OnSelected(GaugeManager*) {
    // Halts the countdown before the listeners are told, so it cannot despawn a drop that has just
    // been selected.
    StopAllRoutines();
    onSelected.Invoke(this);
    if (CameraShake* shake = shakeOnSelection.Get())
        if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
}

void Drop::ApplyToEntity(Entity* target) { onAppliedToEntity.Invoke(this, target); }

void Drop::OnSensorEnter(Sensor*, engine::Collider2D* other) {
    Entity* self = entity.Get();
    DarknessManager* d = darkness.Get();
    // A drop with no darkness left ignores further touches, so a second toucher does not select it
    // again.
    if (!self || !d || d->Amount() <= 0 || !other) return;
    HitBox* hitBox = other->GetObject()->GetComponent<HitBox>();
    Entity* toucher = hitBox ? hitBox->entity.Get() : nullptr;
    // Colliders without a hit box, the drop's own hit box and anyone who is not its enemy are
    // ignored.
    if (!toucher || toucher == self || !toucher->IsEnemyWith(self)) return;
    // The default maximum is 1 and the damage's floor is 0 percent, so a loss of 100 empties such
    // a gauge in one touch. The toucher goes in as the second argument; the record's own sender
    // stays null.
    self->ApplyDamage(Damage("Light", DarknessManager::Property::darkness, -100, 0, 0, 1, nullptr), toucher);
}

void Drop::PrepareBlinkAndDespawn() {
    // Enabling again restarts the countdown; without the stop, two would run and the older one
    // would despawn the drop early.
    if (blinkRoutine.IsRunning()) blinkRoutine.Stop();
    Entity* e = entity.Get();
    // A delay of 0 or less means no countdown, and the entity's own despawn setting is then left
    // as it was.
    if (!e || e->despawnAfterDelay <= 0) return;
    // Without this the entity's own timer could remove the drop before it has finished blinking.
    e->preventAutoDespawn = true;
    blinkRoutine = StartRoutine(BlinkAndDespawnCoroutine());
}

void Drop::SetRimColor(bool white) {
    Entity* e = entity.Get();
    if (Body* b = e ? e->body() : nullptr) b->SetRimColor(white ? engine::Color::White() : engine::Color::Clear());
}

engine::Routine Drop::BlinkAndDespawnCoroutine() {
    // A local reference, tested after each wait because the entity can disappear while the
    // coroutine is suspended.
    engine::Ref<Entity> owner = entity;
    if (!owner) co_return;
    const float lifeTime = owner->despawnAfterDelay;
    // The blink is meant to fill the end of the life: a life of 10 with a blink of 3 waits 7. A
    // life of 2 would give -1 and is raised to 0.5, so that drop lasts 3.5 in all. The caller has
    // checked that the life is above 0, which keeps the upper bound above 0.5, as std::clamp
    // needs.
    const float delay = std::clamp(lifeTime - blinkDuration, 0.5f, lifeTime + 0.5f);
    float elapsed = 0;
    while (elapsed < delay) {
        // Counts down within the current phase, not over the whole life: with a wait of 7 and a
        // blink of 3 it falls from 7 towards 0, then starts again from 3.
        remainingTime = delay - elapsed;
        co_await engine::EndOfFrame{};
        if (!owner) co_return;
        // Time outside the Play state is not counted, so a pause does not shorten the drop's life.
        if (GameManager::StateIs(GameState::Play)) elapsed += engine::Time::DeltaTime() * owner->globalTimeScale();
    }

    elapsed = 0;
    owner->MakeSound("Special", 0);
    bool visible = true;
    float blinkClock = 0, interval = 0;
    while (elapsed < blinkDuration) {
        // The interval starts at 0, so the first pass flips at once: visible becomes false, the
        // rim turns white and stays so for whiteDuration. The next flip clears it for
        // clearDuration.
        if (blinkClock >= interval) {
            visible = !visible;
            SetRimColor(!visible);
            blinkClock = 0;
            interval = visible ? clearDuration : whiteDuration;
        }
        co_await engine::EndOfFrame{};
        if (!owner) co_return;
        if (owner->IsFrozen()) {
            // A frozen drop shows no rim. Neither clock advances during this wait, so the blink
            // goes on from where it stopped, with the rim staying clear until the next flip.
            SetRimColor(false);
            while (owner && owner->IsFrozen()) co_await engine::WaitSeconds{frozenCheckInterval};
            if (!owner) co_return;
        }
        remainingTime = blinkDuration - elapsed;
        const float dt = owner->DeltaTime(true, true);
        if (GameManager::StateIs(GameState::Play)) {
            elapsed += dt;
            blinkClock += dt;
        }
    }
    // Cleared before the despawn, since the loop can end on a white phase and a pooled entity
    // would keep that rim.
    SetRimColor(false);
    owner->Despawn(false);
}

}  // namespace morvex
