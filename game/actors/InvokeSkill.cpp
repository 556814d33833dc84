/*
 * Runs a summoning cast in two phases on one routine, started when the animation raises its event.
 * The first phase empties a randomly chosen group through GetNextSpawn, the second asks the
 * generator for planned monsters. Both look up the generator and the emit position afresh for each
 * monster, because either may change during a wait.
 */
#include "game/actors/InvokeSkill.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

// A random shift along the point's waypoint, and the entity's own difficulty.
constexpr float kRandomShift = -2;
constexpr float kOwnDifficulty = -100;

}  // namespace

void InvokeSkill::SpawnGroup::Describe(engine::RecordBuilder<SpawnGroup>& r) {
    // The live members currentSpawnGroup and entitiesToSpawn are not described in either function;
    // Invocation rebuilds them.
    r.Field("spawnPointType", &SpawnGroup::spawnPointType);
    r.Field("entities", &SpawnGroup::entities);
}

void InvokeSkill::Describe(engine::TypeBuilder<InvokeSkill>& t) {
    t.Base<RangedAttackSkill>();
    t.Field("spawnGroups", &InvokeSkill::spawnGroups);
    t.Field("entitiesCountToSpawn", &InvokeSkill::entitiesCountToSpawn);
    t.Field("useGeneratorSpawning", &InvokeSkill::useGeneratorSpawning);
    t.Field("animationTrigger", &InvokeSkill::animationTrigger);
    t.Field("spawnDuration", &InvokeSkill::spawnDuration);
}

void InvokeSkill::StartProcess() {
    RangedAttackSkill::StartProcess();
    Entity* e = entity.Get();
    if (!e || !e->Animate(animationTrigger.empty() ? "Attack" : animationTrigger)) SendFailEvent();
}

void InvokeSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    Skill::OnAnimationEvent(source, eventName);
    // The base handler may have ended the skill, so isPerforming is asked again before the routine
    // starts.
    if (eventName == "UseResourcesEvent" && isPerforming()) StartRoutine(Invocation());
}

EntitySpawn* InvokeSkill::GetNextSpawn() {
    if (entitiesToSpawn.empty()) return nullptr;
    // The upper bound is exclusive: with 3 records the index is 0, 1 or 2.
    const int index = engine::Random::Global().Range(0, static_cast<int>(entitiesToSpawn.size()));
    EntitySpawn* spawn = entitiesToSpawn[static_cast<size_t>(index)];
    entitiesToSpawn.erase(entitiesToSpawn.begin() + index);
    return spawn;
}

void InvokeSkill::CopyFrom(Skill& source) {
    RangedAttackSkill::CopyFrom(source);
    auto* other = dynamic_cast<InvokeSkill*>(&source);
    if (!other) return;
    // The old group's records go with the old list.
    currentSpawnGroup = nullptr;
    entitiesToSpawn.clear();
    spawnGroups = other->spawnGroups;
    animationTrigger = other->animationTrigger;
    useGeneratorSpawning = other->useGeneratorSpawning;
    entitiesCountToSpawn = other->entitiesCountToSpawn;
    spawnDuration = other->spawnDuration;
}

SpawnGenerator* InvokeSkill::Generator() {
    // Null means no generator is there; Invocation then spawns nothing but still keeps its waits
    // and its end.
    return SpawnManager::HasInstance() && SpawnManager::Instance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
}

engine::Vector3 InvokeSkill::EmitPosition() const {
    Entity* e = entity.Get();
    if (!e) return GetTransform().Position();
    engine::Object* emit = e->emitPoint.Get();
    return (emit ? emit->GetTransform() : e->GetTransform()).Position();
}

engine::Routine InvokeSkill::Invocation() {
    if (!spawnGroups.empty()) {
        const int chosen = engine::Random::Global().Range(0, static_cast<int>(spawnGroups.size()));
        SpawnGroup& group = spawnGroups[static_cast<size_t>(chosen)];
        currentSpawnGroup = &group;
        entitiesToSpawn.clear();
        for (EntitySpawn& spawn : group.entities) entitiesToSpawn.push_back(&spawn);
        // n is fixed before the loop because GetNextSpawn shrinks the list. An empty group gives n
        // = 0, which skips the loop and with it the division by n. The list holds pointers into
        // group.entities, so those records must stay in place while the routine waits.
        const int n = static_cast<int>(entitiesToSpawn.size());
        for (int i = 0; i < n; ++i) {
            EntitySpawn* spawn = GetNextSpawn();
            // This writes into the skill's own record, replacing any duration set there.
            spawn->spawnDuration = spawnDuration;
            if (SpawnGenerator* generator = Generator())
                generator->SpawnEntity(spawn, group.spawnPointType, SpawnPoint::Side::Any, kRandomShift, kOwnDifficulty,
                                       EmitPosition(), "");
            // No wait at all for a duration of 0: the whole group in one frame.
            if (duration > 0) co_await engine::WaitSeconds{duration / static_cast<float>(n)};
            if (!isPerforming()) co_return;
        }
    }
    if (!useGeneratorSpawning) {
        End(true);
        co_return;
    }
    for (int i = 0; i < entitiesCountToSpawn; ++i) {
        if (SpawnGenerator* generator = Generator()) generator->SpawnNextEntity(spawnDuration, kRandomShift, EmitPosition());
        // The wait also follows the last monster, so a phase fills the whole duration: 2 s and 5
        // monsters give five waits of 0.4 s. With a group before it, the cast takes about twice
        // the duration. A count of 0 or less goes straight to the end.
        if (duration > 0) co_await engine::WaitSeconds{duration / static_cast<float>(entitiesCountToSpawn)};
        if (!isPerforming()) co_return;
    }
    End(true);
}

}  // namespace morvex
