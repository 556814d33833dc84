/*
 * Keeps a hold on one ally at a time for as long as touches keep coming. The callback set in
 * OnEnable passes the impact's touches to OnApplyDamages, which takes hold of an ally and stamps
 * the time; OnFrame lets go through RemoveEffects once the stamp is stale. buffedEntity, the lock,
 * the particles and fx are set and cleared together. OnFrame also counts frame time towards the
 * despawn.
 */
#include "game/actors/Totem.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/BuffAreaSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/core/GameManager.h"
#include "game/core/Sensor.h"

namespace morvex {

namespace {
float Now() { return static_cast<float>(engine::Time::GameTime()); }
}  // namespace

void Totem::Describe(engine::TypeBuilder<Totem>& t) {
    t.Base<Drop>();
    t.Field("impact", &Totem::impact);
    t.Field("baseParticle", &Totem::baseParticle);
    t.Field("fx", &Totem::fx);
}

// ---------------------------------------------------------------------------
// hooks

void Totem::OnWake() {
    Drop::OnWake();
    buffSkill = GetComponent<BuffAreaSkill>();
    if (const Entity* e = entity.Get()) despawnDelay = e->despawnAfterDelay;
}

void Totem::OnEnable() {
    if (!GameManager::HasInstance()) return;
    Drop::OnEnable();
    // A totem is drained by the light only, never picked up by a touch.
    if (Sensor* s = sensor.Get()) s->onTriggerEnter.Remove(static_cast<Drop*>(this), &Drop::OnSensorEnter);
    if (Impact* area = impact.Get()) {
        // The callback holds a Ref, not a bare this, so a touch reported after the totem is
        // destroyed finds null and does nothing.
        engine::Ref<Totem> self(this);
        area->onDamages = [self](Entity* target, std::vector<Damage>& damages) {
            if (Totem* t = self.Get()) t->OnApplyDamages(target, damages);
        };
    }
    // OnFrame moves the particles in world space, so a totem enabled again must bring them back to
    // their parent's origin.
    if (engine::ParticleSystem* p = baseParticle.Get()) p->GetTransform().SetLocalPosition({0, 0, 0});
    SetEmitting(false);
    if (engine::Object* o = fx.Get()) o->SetActive(false);
}

void Totem::OnDisable() {
    Drop::OnDisable();
    if (Impact* area = impact.Get()) area->onDamages = nullptr;
    // An ally must not stay locked by a totem that is gone.
    if (buffedEntity) RemoveEffects();
}

void Totem::OnFrame() {
    if (Entity* ally = buffedEntity.Get()) {
        // Each touch renews lastBuffedTime: last touched at 5.0, an ally is kept at 5.1 and let go
        // on the first frame past 5.2.
        if (Now() - lastBuffedTime > buffTimeout) {
            RemoveEffects();
        } else if (engine::ParticleSystem* p = baseParticle.Get()) {
            p->GetTransform().SetPosition(ally->GetTransform().Position());
        }
    }
    // The sum is tested before this frame's time is added, so the despawn comes one frame after
    // the count passes the delay.
    if (GetObject()->ActiveInHierarchy() && elapsedtime > despawnDelay) {
        elapsedtime = 0;
        if (Entity* e = entity.Get()) e->Despawn();
    } else {
        elapsedtime += engine::Time::DeltaTime();
    }
}

// ---------------------------------------------------------------------------
// steps

bool Totem::LocksAllies() const {
    const BuffAreaSkill* skill = buffSkill.Get();
    return skill && skill->lockEntity;
}

void Totem::SetEmitting(bool on) {
    if (engine::ParticleSystem* p = baseParticle.Get()) p->emission.enabled = on;
}

void Totem::ApplyEffects() {
    Drop::ApplyEffects();
    Entity* e = entity.Get();
    Impact* area = e ? e->impact.Get() : nullptr;
    const BuffAreaSkill* skill = buffSkill.Get();
    if (!area || !skill) return;
    area->damages = Damage::Copy(skill->damages);
    const float s = skill->areaScale;
    area->GetTransform().SetLocalScale({s, s, s});
}

void Totem::OnApplyDamages(Entity* target, std::vector<Damage>&) {
    Entity* self = entity.Get();
    if (!target || !self || self->IsEnemyWith(target)) return;
    // A repeated touch by the same ally skips this block and only renews the time stamp, so Lock
    // is called once per hold.
    if (buffedEntity.Get() != target) {
        // One ally at a time: the previous one is set free first.
        if (buffedEntity) RemoveEffects();
        buffedEntity = target;
        if (LocksAllies()) target->Lock();
        if (engine::ParticleSystem* p = baseParticle.Get()) p->GetTransform().SetPosition(target->GetTransform().Position());
        SetEmitting(true);
        if (engine::Object* o = fx.Get()) o->SetActive(true);
    }
    lastBuffedTime = Now();
}

void Totem::RemoveEffects() {
    Entity* ally = buffedEntity.Get();
    // lockEntity is read again here, not remembered from the touch, so it must keep its value
    // during a hold for Lock and Unlock to pair up.
    if (ally && LocksAllies()) ally->Unlock();
    buffedEntity = nullptr;
    SetEmitting(false);
    if (engine::Object* o = fx.Get()) o->SetActive(false);
}

void Totem::DespawnTotem() { PrepareBlinkAndDespawn(); }

void Totem::PrepareBlinkAndDespawn() {
    elapsedtime = 0;
    Drop::PrepareBlinkAndDespawn();
}

}  // namespace morvex
