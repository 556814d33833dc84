#pragma once
// MeleeAttackSkill: a monster's close attack. Its start plays the entity's
// "Attack" and loads the entity's own attack area (Entity::impact) with a
// copy of the skill's damages aimed at the current target; the hit itself
// comes from that area's contacts. A refused animation raises the fail
// event, and the skill keeps performing until it ends otherwise. The
// resources are paid on "UseResourcesEvent", which also shakes the camera.
//
// ExplosionSkill: a melee attack that carries what a bomb needs: the scale
// of its blast area and the attack area whose hits count as the bomb's.

#include <vector>

#include "engine/core/Ref.h"
#include "game/actors/Damage.h"
#include "game/actors/Skill.h"

namespace morvex {

class CameraShake;
class Impact;

class MeleeAttackSkill : public Skill {
public:
    engine::Ref<CameraShake> impactCameraShake;  // optional
    std::vector<Damage> damages;

    MeleeAttackSkill() { skillName = "Melee Attack"; }

    void StartProcess() override;
    // Copies of the damages into the entity's attack area, aimed at its target.
    virtual void SetCharacterImpact(const std::vector<Damage>& list);
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<MeleeAttackSkill>& t);

protected:
    // Entity::Attack(trigger), then the attack area or the fail event; false when refused.
    bool StartAttack(const std::string& trigger);
    // World position of an entity's centre point; the origin for none.
    static engine::Vector3 CenterOf(Entity* e);
};

class ExplosionSkill : public MeleeAttackSkill {
public:
    float explosionScale = 1;
    engine::Ref<Impact> impact;

    ExplosionSkill() { skillName = "Explosion"; }

    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<ExplosionSkill>& t);
};

}  // namespace morvex
