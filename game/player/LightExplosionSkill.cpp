/*
 * Casts an explosion at the caster and pays for it afterwards. ResourceCheck sets the price,
 * StartProcess creates the action, and the action spawns the explosion, starts it and spends the
 * resources. The despawn of a spawned object ends the action.
 */
#include "game/player/LightExplosionSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/player/MagicalExplosion.h"

namespace morvex {

bool LightExplosionSkill::ResourceCheck(SkillResource& resource) {
    // The cost is rewritten on each check, before the base judges it, so it follows a changed
    // maximum: a gauge of 120 costs 120.
    if (resource.name == kAllMana)
        if (GaugeManager* g = resource.gauge.Get()) resource.cost = g->Max();
    return Skill::ResourceCheck(resource);
}

void LightExplosionSkill::StartProcess() {
    std::shared_ptr<LightExplosionSpell> spell = GenerateActionSkill<LightExplosionSpell>(targetPosition);
    lightExplosionSpell = spell;
    if (!spell) End(true);
}

// ---------------------------------------------------------------------------
// spell

void LightExplosionSpell::StartExplosion() {
    if (lightExplosion) return;
    GenerateLightExplosion();
    if (!lightExplosion) return;
    if (Skill* s = skill.Get()) s->UseAllResourcesAndItems();
}

void LightExplosionSpell::GenerateLightExplosion() {
    if (lightExplosion) return;
    Skill* s = skill.Get();
    Entity* caster = s ? s->entity.Get() : nullptr;
    engine::Vector3 at = caster ? caster->GetTransform().Position() : targetPosition;
    engine::Object* spawned = SpawnPrefab(0, at);
    MagicalExplosion* explosion = spawned ? spawned->GetComponent<MagicalExplosion>() : nullptr;
    if (!explosion) {
        End(true);
        return;
    }
    // Stored before it starts, so a despawn reported during StartExplosion clears the reference
    // last instead of leaving a stale one.
    lightExplosion = explosion;
    explosion->StartExplosion();
}

void LightExplosionSpell::InitSpawnedObject(engine::Object* object) {
    Spell::InitSpawnedObject(object);
    Skill* s = skill.Get();
    if (MagicalExplosion* explosion = object->GetComponent<MagicalExplosion>()) explosion->SetEntity(s ? s->entity.Get() : nullptr);
}

void LightExplosionSpell::OnObjectDespawned(Recyclable* recyclable) {
    Spell::OnObjectDespawned(recyclable);
    // The despawned object is not compared with lightExplosion: whichever one is reported ends the
    // action.
    lightExplosion = nullptr;
    End(true);
}

}  // namespace morvex
