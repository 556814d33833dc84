/*
 * Launches one explosion from the caster and lends it scaled values for the length of a spell.
 * StartProcess creates the spell, whose StartExplosion spawns and scales the explosion, then
 * charges the skill. The spell keeps the authored values in its own fields, and RestoreExplosion
 * writes them back on both the despawn path and the End path.
 */
#include "game/actors/TimeFreezeExplosionSkill.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/base/Recyclable.h"
#include "game/player/MagicalExplosion.h"

namespace morvex {

void TimeFreezeExplosionSkill::StartProcess() {
    Entity* e = entity.Get();
    if (!e) {
        End(true);
        return;
    }
    Entity* aimed = e->CurrentTarget();
    target = (aimed ? aimed : e)->CenterPoint();
    engine::Object* centre = e->CenterPoint();
    // An entity without a centre point uses its own position.
    targetPosition = centre ? centre->GetTransform().Position() : e->GetTransform().Position();
    std::shared_ptr<TimeFreezeExplosionSpell> spell = GenerateActionSkill<TimeFreezeExplosionSpell>(targetPosition);
    timeFreezeSpell = spell;
    if (!spell) End(true);
}

// ---------------------------------------------------------------------------
// spell

float TimeFreezeExplosionSpell::Scaled(float v, float p, float lo, float hi) {
    // std::clamp is undefined when the lower bound exceeds the upper one. A radius of 0.3 gives
    // bounds 0.4 and 0.3, so it stays 0.3.
    if (lo > hi) return v;
    return std::clamp(v * p, lo, hi);
}

void TimeFreezeExplosionSpell::StartExplosion() {
    if (timeFreezeExplosion) return;
    GenerateExplosion();
    // When nothing was spawned, GenerateExplosion has already ended the spell, and the skill is
    // not charged.
    if (!timeFreezeExplosion) return;
    if (Skill* s = skill.Get()) s->UseAllResourcesAndItems();
}

void TimeFreezeExplosionSpell::GenerateExplosion() {
    engine::Object* spawned = SpawnPrefab(0, targetPosition);
    MagicalExplosion* explosion = spawned ? spawned->GetComponent<MagicalExplosion>() : nullptr;
    if (!explosion) {
        End(true);
        return;
    }
    timeFreezeExplosion = explosion;
    // The authored values must be saved before the scaled ones overwrite them below.
    colliderMaxRadius = explosion->colliderMaxRadius;
    maxOffset = explosion->maxOffset;
    animationDuration = explosion->animationDuration;
    Skill* s = skill.Get();
    const float p = s ? s->powerFactor : 1;
    // The authored radius is the ceiling, so power above 1 does not enlarge it: a radius of 2
    // gives 1 at power 0.5, 0.4 at power 0.1 and 2 at power 3.
    explosion->colliderMaxRadius = Scaled(colliderMaxRadius, p, 0.4f, colliderMaxRadius);
    // Offsets are negative, so the authored value is the lower bound: -4 at power 0.5 becomes -2,
    // and at power 0.1 it stops at -0.5.
    explosion->maxOffset = Scaled(maxOffset, p, maxOffset, -0.5f);
    explosion->animationDuration = Scaled(animationDuration, p, 1, animationDuration);
    explosion->StartExplosion();
}

void TimeFreezeExplosionSpell::InitSpawnedObject(engine::Object* object) {
    Spell::InitSpawnedObject(object);
    Skill* s = skill.Get();
    if (MagicalExplosion* explosion = object->GetComponent<MagicalExplosion>()) explosion->SetEntity(s ? s->entity.Get() : nullptr);
}

void TimeFreezeExplosionSpell::RestoreExplosion() {
    MagicalExplosion* explosion = timeFreezeExplosion.Get();
    // Clearing the reference makes a second restore do nothing, as when a despawn restores and
    // then calls End, which restores again.
    timeFreezeExplosion = nullptr;
    if (!explosion) return;
    explosion->colliderMaxRadius = colliderMaxRadius;
    explosion->maxOffset = maxOffset;
    explosion->animationDuration = animationDuration;
}

void TimeFreezeExplosionSpell::OnObjectDespawned(Recyclable* recyclable) {
    Spell::OnObjectDespawned(recyclable);
    RestoreExplosion();
    End(true);
}

void TimeFreezeExplosionSpell::End(bool sendEndAction) {
    RestoreExplosion();
    Spell::End(sendEndAction);
}

bool TimeFreezeExplosionSpell::CorrectNumberOfTouchesArePressed() const {
    Skill* s = skill.Get();
    return s && s->touchesDownCount == 1;
}

}  // namespace morvex
