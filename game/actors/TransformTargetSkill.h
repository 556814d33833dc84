#pragma once
// TransformTargetSkill: a monster's "Howl". It picks living entities bearing
// one of targetTags within 10 units of the caster on its map, sends a
// transform orb from its emit point to each, and turns each one the orb
// reaches into targetVariant, adding addedSpawnsCount copies beside it.
//
//   start: choose (none: end, done) -> animationTrigger
//   "UseResourcesEvent": pay, choose again, one TransformTargetSpell each
//   "EndEvent": end (back to the idle animation only).
// The choice draws for i from 2 to maxTargets: at most maxTargets - 1
// targets (two with the default 3, none with 1), and it leaves the caster
// without a target.
//
// TransformTargetSpell takes the next chosen target and flies the skill's
// template 0 (an Orb) to its centre point in 0.9 to 1.2 s. The arrival
// transforms a living target unless the game is over, also after the Howl
// has ended: the orb's flight keeps its spell.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/actors/Spell.h"

namespace morvex {

class Orb;

class TransformTargetSkill : public RangedAttackSkill {
public:
    // authored -------------------------------------------------------------------
    std::vector<std::string> targetTags;
    EntityVariant::Variant targetVariant = EntityVariant::Variant::Normal;
    engine::Color orbMainColor = engine::Color::White();
    engine::Color orbSecondaryColor = engine::Color::White();
    int maxTargets = 3;
    int addedSpawnsCount = 0;
    std::string animationTrigger = "Howl";

    // live -------------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> targets;  // consumed one by one by the spells

    TransformTargetSkill() {
        skillName = "TransformTarget";
        maxSimultaneousSkillActions = 20;
    }

    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    void SelectTargets();
    void GenerateVariantTransformSpells();
    // Takes the first remaining target out of the list; null when none is left
    // (or when that one carries no variants).
    EntityVariant* GetNextTarget();

    static void Describe(engine::TypeBuilder<TransformTargetSkill>& t);

private:
    engine::Vector3 EmitPosition();
};

class TransformTargetSpell : public Spell {
public:
    engine::Ref<EntityVariant> target;

    void Start() override;
    void InitSpawnedObject(engine::Object* object) override;
    // Ends the spell with its end event when nothing could be spawned.
    virtual void GenerateTransformOrb();
    void OnTransformOrbReachTarget(Orb* orb);

private:
    TransformTargetSkill* Howl() const;
    void AddSpawnsBeside(Entity* transformed, EntityVariant::Variant variant, int count);
};

}  // namespace morvex
