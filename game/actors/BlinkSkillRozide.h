#pragma once
// BlinkSkillRozide: the flying boss's blink, a chain of legs. The first leg
// goes to exactly distanceFromTarget from the target in a random direction
// (without a target: a random point within minMaxDistance of the boss); each
// leg is `duration` seconds of the boss's own time along blinkCurve, with
// the mover off and switched to free movement. After each leg the count
// grows: at maxBlinks with a target the next leg ends within
// distanceFromTarget of it, past maxBlinks the skill stops, otherwise the
// next leg is another random point round the boss. Legs after the first are
// kept inside the game camera's bounds (none without a level camera).
// objectsToDeactivate are hidden while the chain runs and come back at its
// end or the boss's death. Each leg logs "Trying to blink!".
//
// With a target and maxBlinks 2: two legs, the last next to the target;
// without one, maxBlinks - 1 legs.

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actors/BlinkSkill.h"

namespace engine {
class Object;
}

namespace morvex {

class NavPoint;
class SpawnPoint;

class BlinkSkillRozide : public BlinkingSkill {
public:
    // live -----------------------------------------------------------------------
    engine::Vector3 targetPos{0, 0, 0};   // the current leg's destination
    engine::Ref<SpawnPoint> randomSpawn;  // what GetTargetSpawnPoint gives; nothing sets it
    int blinkCount = 0;

    // authored -----------------------------------------------------------------
    int maxBlinks = 2;
    float distanceFromTarget = 1;
    std::vector<engine::Ref<engine::Object>> objectsToDeactivate;  // hidden during the blinks
    float boundariesSizeFactor = 1.5f;

    bool CanBePerformed() override { return Skill::CanBePerformed(); }
    void StartProcess() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    void BlinkTo(engine::Vector3 point);
    void BlinkTo(NavPoint* waypoint);
    SpawnPoint* GetTargetSpawnPoint() { return randomSpawn.Get(); }
    void UpdateBlinking() override;
    void OnDeathEvent(Entity* source);

    static void Describe(engine::TypeBuilder<BlinkSkillRozide>& t);

private:
    void ListenToDeath(bool listen);
    void SetObjectsActive(bool active);
    // A random point round the boss, within minMaxDistance.
    engine::Vector3 RandomPointAround();
    // Inside the game camera's bounds; as given without a level camera.
    engine::Vector3 Clamp(engine::Vector3 point) const;
};

// The same blink under its own name, for a boss that holds two.
class BlinkSkillSecondaryRozide : public BlinkSkillRozide {
public:
    BlinkSkillSecondaryRozide() { skillName = "BlinkSecondary"; }
    static void Describe(engine::TypeBuilder<BlinkSkillSecondaryRozide>& t) { t.Base<BlinkSkillRozide>(); }
};

}  // namespace morvex
