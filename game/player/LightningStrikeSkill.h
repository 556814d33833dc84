#pragma once
// LightningStrikeSkill: the player's lightning strike, and a plain ranged
// attack for the monsters' lightning action.
//
// Cast by a player's entity: the controls go off, the game runs at a tenth
// of its speed (in Play) under a half-black world fade, and each touch of
// the interface (up to `charges`) drops a lightning strike on the world
// point under it. When the charges are used or `duration` seconds of real
// time spent in Play have passed, the fade clears, the controls come back,
// and half a second of real time later the skill ends.
//
// Cast by an entity no player owns (a monster): its ranged attack plays and
// a LightningStrikeSpell strikes at its target on the cast's
// "UseResourcesEvent"; the controls, the time scale and the touches are
// left alone.
//
// Any end (a despawned caster included) gives back what the cast took: time
// scale 1, the controls, the touch listener and the world fade.

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/actors/Damage.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/actors/Spell.h"

namespace morvex {

struct InputHit;
class PlayerControls;

class LightningStrikeSkill : public RangedAttackSkill {
public:
    static constexpr const char* kSkillName = "Lightning Strike";

    LightningStrikeSkill() {
        skillName = kSkillName;
        maxSimultaneousSkillActions = 0;
    }

    // authored -------------------------------------------------------------------
    std::vector<Damage> damages;  // each strike's impact gets a copy
    int charges = 3;

    // live -------------------------------------------------------------------------
    int chargesLeft = 0;
    engine::RoutineHandle processRoutine;

    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;
    // The interface's touch-down while the player's cast runs.
    void OnTouchDown(const InputHit& hit);

    static void Describe(engine::TypeBuilder<LightningStrikeSkill>& t);

private:
    engine::Routine Process();
    void StrikeAtTargetThroughSpell();
    void ListenToTouches(bool listen);
    PlayerControls* Controls() const;
    bool holdsTheGame_ = false;  // a player's cast took the controls, speed, touches and fade
};

// The monsters' strike: on the cast's "UseResourcesEvent" (unless touches
// drive it), the skill's template 0 at the spell's target position, then
// the spell ends.
class LightningStrikeSpell : public Spell {
public:
    void Start() override {}
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    virtual void GenerateLightingStrike();
};

// A skill with nothing of its own.
class LightningSkill : public Skill {
public:
    static void Describe(engine::TypeBuilder<LightningSkill>& t) { t.Base<Skill>(); }
};

}  // namespace morvex
