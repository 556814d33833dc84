#pragma once
// TimeFreezeExplosionSkill: a time-freeze explosion (a MagicalExplosion) on
// the caster, sized by the skill's powerFactor. The start aims at the centre
// point of the caster's target (of the caster without one) and generates one
// TimeFreezeExplosionSpell at the caster's centre point.
//
// The spell spawns the skill's template 0 there, pays the skill, scales the
// explosion's authored radius, wave offset and duration by the power and sets
// it off; it ends when the explosion goes back to the pool. The authored
// values are written back into the pooled explosion when it despawns, or when
// the spell is ended first (the explosion reads its values once, at its
// start): a pooled explosion never keeps a scaled value.
//
// Power p, authored radius r, offset o, duration d:
//   radius   clamp(r * p, 0.4, r)
//   offset   clamp(o * p, o, -0.5)
//   duration clamp(d * p, 1, d)
// A clamp whose bounds cross (r below 0.4, o above -0.5, d below 1) keeps the
// authored value.

#include <memory>

#include "engine/core/Ref.h"
#include "game/actors/Skill.h"
#include "game/actors/Spell.h"

namespace morvex {

class MagicalExplosion;
class TimeFreezeExplosionSpell;

class TimeFreezeExplosionSkill : public Skill {
public:
    std::weak_ptr<TimeFreezeExplosionSpell> timeFreezeSpell;  // the running spell; the skill owns it

    TimeFreezeExplosionSkill() {
        skillName = "Time Freeze Explosion";
        maxSimultaneousSkillActions = 1;
    }

    // Pays nothing itself: the spell pays once its explosion is out.
    void StartProcess() override;

    static void Describe(engine::TypeBuilder<TimeFreezeExplosionSkill>& t) { t.Base<Skill>(); }
};

class TimeFreezeExplosionSpell : public Spell {
public:
    engine::Ref<MagicalExplosion> timeFreezeExplosion;
    // The explosion's authored values, while the spell scales them.
    float colliderMaxRadius = 0;
    float maxOffset = 0;
    float animationDuration = 0;

    void Start() override { StartExplosion(); }
    void InitSpawnedObject(engine::Object* object) override;
    void OnObjectDespawned(Recyclable* recyclable) override;
    void End(bool sendEndAction) override;

    // Generates the explosion and pays, unless it is out already.
    void StartExplosion();
    // Ends the spell with its end event when nothing could be spawned.
    virtual void GenerateExplosion();
    bool CorrectNumberOfTouchesArePressed() const;

    // v * p within [lo, hi]; `v` itself when the bounds cross.
    static float Scaled(float v, float p, float lo, float hi);

private:
    void RestoreExplosion();
};

}  // namespace morvex
