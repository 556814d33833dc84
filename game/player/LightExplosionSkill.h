#pragma once
// LightExplosionSkill: the player's light explosion, a burst of light at the
// character that spends the whole mana gauge. A resource named "AllMana"
// costs its gauge's maximum, so the spell is cast only with a full gauge.
// Performing makes one LightExplosionSpell, which takes the explosion object
// (a MagicalExplosion) from the pool at the caster; the explosion returns to
// the pool by itself and that ends the spell. The skill itself ends by the
// base rules ("EndEvent" or maxDuration).
//
// The resources are spent only once an explosion is out: a cast that
// spawns nothing keeps the mana.

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"
#include "game/actors/Spell.h"

namespace morvex {

class LightExplosionSpell;
class MagicalExplosion;

class LightExplosionSkill : public Skill {
public:
    static constexpr const char* kSkillName = "Light Explosion";
    static constexpr const char* kAllMana = "AllMana";

    LightExplosionSkill() { skillName = kSkillName; }

    std::weak_ptr<LightExplosionSpell> lightExplosionSpell;  // the current action

    bool ResourceCheck(SkillResource& resource) override;
    void StartProcess() override;

    static void Describe(engine::TypeBuilder<LightExplosionSkill>& t) { t.Base<Skill>(); }
};

class LightExplosionSpell : public Spell {
public:
    engine::Ref<MagicalExplosion> lightExplosion;  // the spawned one, or none

    void Start() override { StartExplosion(); }
    void StartExplosion();
    void InitSpawnedObject(engine::Object* object) override;
    void OnObjectDespawned(Recyclable* recyclable) override;

protected:
    virtual void GenerateLightExplosion();
};

}  // namespace morvex
