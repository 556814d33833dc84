#pragma once
// FlyingSkill: the player character's flight. So far the push that a flying
// boss gives a character running into it (Repel): for repelDuration seconds
// of the character's time the character is carried away from the point of
// collision at a fixed velocity. A push that is running is never restarted.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/actors/Skill.h"

namespace morvex {

class FlyingSkill : public Skill {
public:
    // authored -----------------------------------------------------------------
    float repelFactor = 6;       // speed of a push, units per second
    float repelMultiplier = 1.5f;  // applied when a push asks for it
    float repelDuration = 0.3f;  // seconds

    // live -----------------------------------------------------------------------
    engine::Vector3 repelVelocity{0, 0, 0};
    bool usePhysics = false;  // the rigid body is driven by physics for now

    FlyingSkill() { skillName = "Flying"; }

    // Unless a push runs, carries the character away from collisionPos: its
    // velocity is the planar direction from that point to its centre times
    // repelFactor (times repelMultiplier when useMultiplier). Nothing from
    // the character's own centre, which gives no direction.
    void Repel(engine::Vector3 collisionPos, bool useMultiplier);
    bool IsRepelling() const { return repelling_.IsRunning(); }

    static void Describe(engine::TypeBuilder<FlyingSkill>& t);

private:
    engine::Routine RepelRoutine();

    engine::RoutineHandle repelling_;
};

}  // namespace morvex
