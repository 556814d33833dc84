#pragma once
// RangedAttackSkill: the base of every skill that attacks from a distance. It
// only plays the entity's ranged attack; its subclasses make what flies. The
// cost is paid on the animation's "UseResourcesEvent", not at the start.
//
// FireBallSkill throws one fire ball (FireBall.h) at its entity's current
// target through a FireBallSpell, one at a time. Each cast aims again at the
// target the entity has then; a cast without one ends the skill at once.

#include "game/actors/Skill.h"
#include "game/actors/Spell.h"

namespace morvex {

class RangedAttackSkill : public Skill {
public:
    RangedAttackSkill() { skillName = "Ranged Attack"; }

    // Plays "RangedAttack" when the animator has it; nothing is spent yet.
    void StartProcess() override;

    static void Describe(engine::TypeBuilder<RangedAttackSkill>& t) { t.Base<Skill>(); }
};

class FireBallSkill : public RangedAttackSkill {
public:
    FireBallSkill() { skillName = "FireBall"; }

    void StartProcess() override;

    static void Describe(engine::TypeBuilder<FireBallSkill>& t) { t.Base<RangedAttackSkill>(); }
};

// Waits for the cast's "UseResourcesEvent", then spawns the skill's template
// 0 at the entity's attack area and throws it at the spell's position. Lives
// until its skill ends it.
class FireBallSpell : public Spell {
public:
    void Start() override {}
    // Replaces the base reaction: the skill pays on its own.
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    // Ends the spell with notification when nothing could be spawned.
    virtual void GenerateFireBall();
    void InitSpawnedObject(engine::Object* object) override;
};

}  // namespace morvex
