#pragma once
// SacrificeSkill: puts the player's chosen sacrifice (a SacrificeUpgrade) on
// the character for the item's duration, with the spell reactions' sacrifice
// effect, and takes it off again at the end.
//
// The current sacrifice is the main player's build slot while the roster's
// main player has an entity, else the skill's own `sacrifice`. One use:
//   Perform (refused without a current sacrifice) -> StartProcess: the
//   resources paid, the sacrifice added to the caster's upgrades (level 0),
//   the effect started, coolDown := the item's cooldown -> the timer counts
//   the caster's Play frame time, unscaled by its own slowing -> End after
//   the item's duration: the effect stopped and the very sacrifice the start
//   put on taken off (the build may have changed meanwhile).
// The caster's animation events do not steer it. Main thread only.

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Skill.h"

namespace morvex {

class LightBeamSkill;
class RepelSkill;
class SacrificeUpgrade;

class SacrificeSkill : public Skill {
public:
    SacrificeSkill() { skillName = "Sacrifice"; }

    // authored ------------------------------------------------------------------
    std::shared_ptr<SacrificeUpgrade> sacrifice;  // used when no roster player supplies one

    // live ----------------------------------------------------------------------
    float elapsedTime = 0;
    engine::RoutineHandle sacrificeRoutine;
    engine::Ref<RepelSkill> repelSkill;          // the caster's, found when enabled
    engine::Ref<LightBeamSkill> lightBeamSkill;  // the caster's, found when enabled

    SacrificeUpgrade* currentSacrifice() const;

    // skill -----------------------------------------------------------------------
    bool CanBePerformed() override;
    void StartProcess() override;
    void OnAnimationEvent(Entity*, std::string) override {}
    void End(bool sendDoneEvent) override;

    static void Describe(engine::TypeBuilder<SacrificeSkill>& t) { t.Base<Skill>(); }

protected:
    void OnEnable() override;

private:
    engine::Routine CountDuration();

    std::shared_ptr<SacrificeUpgrade> applied_;  // what the running use put on the caster
};

}  // namespace morvex
