#pragma once
// InvokeSkill: a monster or boss summons others during a wave. On the cast's
// "UseResourcesEvent" it picks one of its groups at random and has the
// current wave generator spawn the group's monsters one by one in random
// order at points of the group's kind, `duration` / n seconds apart; then it
// asks the generator for entitiesCountToSpawn of the wave's next planned
// monsters, `duration` / that count apart, and ends with its done event.
// Every end of the skill stops the routine wherever it is; the monsters
// already asked for keep coming (their flight is the generator's).
// maxDuration must exceed the whole invocation or the interrupt cuts it.

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

class SpawnGenerator;

class InvokeSkill : public RangedAttackSkill {
public:
    struct SpawnGroup {
        SpawnPoint::Type spawnPointType = SpawnPoint::Type::Middle;
        std::vector<EntitySpawn> entities;

        static void Describe(engine::RecordBuilder<SpawnGroup>& r);
    };

    // authored ---------------------------------------------------------------
    std::vector<SpawnGroup> spawnGroups;
    int entitiesCountToSpawn = 5;  // the wave's next planned monsters asked for after the group
    bool useGeneratorSpawning = true;
    std::string animationTrigger;  // empty: "Attack"
    // Flight of each spawn orb; in the group phase not above 0 makes the
    // monster appear at once; for the planned ones -1 takes the plan's delay.
    float spawnDuration = -1;

    // live: the last invocation's group and what is left of it -----------------
    const SpawnGroup* currentSpawnGroup = nullptr;
    std::vector<EntitySpawn*> entitiesToSpawn;  // records of currentSpawnGroup

    InvokeSkill() { skillName = "Invoke"; }

    // The ranged start, then animationTrigger; a refused animation fails the skill.
    void StartProcess() override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    // One record still to spawn, at random, taken off the list; null when none.
    EntitySpawn* GetNextSpawn();
    void CopyFrom(Skill& source) override;

    static void Describe(engine::TypeBuilder<InvokeSkill>& t);

private:
    engine::Routine Invocation();
    engine::Vector3 EmitPosition() const;
    static SpawnGenerator* Generator();
};

}  // namespace morvex
