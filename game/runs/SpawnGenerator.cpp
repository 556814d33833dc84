#include "game/runs/SpawnGenerator.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/Orb.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void SpawnGenerator::Describe(engine::TypeBuilder<SpawnGenerator>& t) {
    t.Field("tags", &SpawnGenerator::tags);
    t.Field("spawnPoints", &SpawnGenerator::spawnPoints);
}

void SpawnGenerator::AddEntityToSpawnedList(Entity* entity) {
    if (!entity || !entity->HasTag(tags)) return;
    auto listed = [entity](const std::vector<engine::Ref<Entity>>& list) {
        return std::any_of(list.begin(), list.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
    };
    if (listed(spawnedEntities)) return;
    spawnedEntities.emplace_back(entity);
    if (entity->countsAsAlive && !listed(alive) && entity->despawnAfterDelay == 0) alive.emplace_back(entity);
    onEntitySpawn.Invoke(this, entity);
}

SpawnPoint* SpawnGenerator::FindSpawnPoint(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side,
                                           const std::string& name) {
    const int count = static_cast<int>(spawnPoints.size());
    if (count == 0) return nullptr;
    const int start = engine::Random::Global().Range(0, count);
    for (int i = 0; i < count; ++i) {
        SpawnPoint* point = spawnPoints[static_cast<size_t>((start + i) % count)].Get();
        if (!point) continue;
        bool matches;
        if (!name.empty()) {
            NavPoint* waypoint = point->waypoint.Get();
            matches = point->GetObject()->name == name || (waypoint && waypoint->GetObject()->name == name);
        } else {
            matches = (type == SpawnPoint::Type::Any || type == point->type) &&
                      (side == SpawnPoint::Side::Any || side == point->side);
        }
        if (matches && (!spawn || point->CanSpawn(spawn))) return point;
    }
    return nullptr;
}

SpawnPoint::Side SpawnGenerator::ChooseSide(SpawnPoint::Type type, SpawnPoint::Side side) {
    if (type != SpawnPoint::Type::Rotating && side == SpawnPoint::Side::Any) {
        const int delta = SpawnManager::HasInstance() ? SpawnManager::Instance()->maxRandomSideDelta : 3;
        if (leftSpawns - rightSpawns > delta)
            side = SpawnPoint::Side::Right;
        else if (rightSpawns - leftSpawns > delta)
            side = SpawnPoint::Side::Left;
        else
            side = engine::Random::Global().Range(0, 2) == 1 ? SpawnPoint::Side::Right : SpawnPoint::Side::Left;
    }
    if (side == SpawnPoint::Side::Left) ++leftSpawns;
    if (side == SpawnPoint::Side::Right) ++rightSpawns;
    return side;
}

bool SpawnGenerator::SpawnEntity(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side, float shift,
                                 float difficulty, engine::Vector3 orbStart, const std::string& pointName) {
    if (!spawn || !GetObject()->ActiveInHierarchy()) return false;
    side = ChooseSide(type, side);
    SpawnPoint* point = FindSpawnPoint(spawn, type, side, pointName);
    if (!point) return false;
    if (spawn->spawnDuration == -1) {
        Entity* model = SpawnPoint::EntityOf(*spawn);
        const float base = model ? model->spawnDuration
                                 : (SpawnManager::HasInstance() ? SpawnManager::Instance()->spawnOrbDelay : 2.f);
        spawn->spawnDuration = base * engine::Random::Global().Range(0.8f, 1.2f);
    }
    StartRoutine(SpawnRoutine(*spawn, point, shift, difficulty, orbStart));
    return true;
}

void SpawnGenerator::SpawnNextEntity(float, float, engine::Vector3) {}

engine::Routine SpawnGenerator::SpawnRoutine(EntitySpawn spawn, engine::Ref<SpawnPoint> point, float shift, float difficulty,
                                             engine::Vector3 orbStart) {
    if (!point) co_return;
    Entity* model = SpawnPoint::EntityOf(spawn);
    SpawnManager* registry = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
    engine::Object* orbPrefab = registry ? registry->spawnOrbPrefab.Get() : nullptr;
    if (spawn.spawnDuration > 0 && orbPrefab && point->waypoint) {
        shift = SpawnPoint::ResolveShift(model, shift);
        engine::Vector3 to = point->waypoint->Position(shift);
        if (model && model->centerPoint) to += model->centerPoint->GetTransform().LocalPosition();
        const engine::Vector3 from = orbStart != engine::Vector3{0, 0, 0} ? orbStart : GetTransform().Position();
        Orb* orb = nullptr;
        if (engine::Object* o = Recycler::Spawn(orbPrefab, from, engine::Quaternion(1, 0, 0, 0))) orb = o->GetComponent<Orb>();
        if (orb) {
            const float flight = spawn.spawnDuration / engine::Random::Global().Range(0.9f, 2.5f);
            orb->GetToTarget(to, nullptr, flight, {0, 0, 0}, 0);
            co_await engine::WaitRealSeconds{flight};
            if (!point) co_return;
        }
    }
    if (!GameManager::StateIs(GameState::Play) && !GameManager::StateIs(GameState::Cutscene)) co_return;
    Entity* e = point->SpawnEntity(&spawn, shift);
    if (!e) co_return;
    e->Reset();
    if (e->alwaysFaceTarget) e->FaceCenter();
    if (difficulty != -100) e->difficultyLevel = difficulty;
    AddEntityToSpawnedList(e);
}

}  // namespace morvex
