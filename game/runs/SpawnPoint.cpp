/*
 * Decides whether an entity may appear at a waypoint, estimates its difficulty and life span
 * there, and spawns and places it. Both SpawnEntity overloads end in SpawnManager::SpawnEntity,
 * which handles pooling, the limit and registration; the point then applies the variant, sets up
 * the mover, switches on the bot driver and raises its own event. CanSpawn reads the manager's
 * registry and the generator's reservations but reserves nothing, and SpawnEntity does not call
 * it, so callers have to ask first.
 */
#include "game/runs/SpawnPoint.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariant.h"
#include "game/ai/BotController.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void SpawnPoint::Describe(engine::TypeBuilder<SpawnPoint>& t) {
    t.Field("type", &SpawnPoint::type);
    t.Field("side", &SpawnPoint::side);
    t.Field("waypoint", &SpawnPoint::waypoint);
    t.Field("shift", &SpawnPoint::shift);
    t.Field("difficultyLevel", &SpawnPoint::difficultyLevel);
}

// Types beyond the difficulty table fall back to the entry for Any; a negative value becomes huge
// in the cast and lands there too. distancePerType is read with the same index, so it must be at
// least as long.
size_t SpawnPoint::TableIndex(Type type) {
    const auto i = static_cast<size_t>(type);
    return i < difficultyFactorByType.size() ? i : static_cast<size_t>(Type::Any);
}

float SpawnPoint::EvaluateDifficulty(Entity* entity, Type spawnPointType) {
    if (!entity) return 0;
    // Bonus entities keep their authored level, neither weighted by type nor rounded.
    if (entity->HasTag("Bonus")) return entity->difficultyLevel;
    // Rounded up to one decimal, but float noise (1.1 x 10 = 11.0000002) does not round up.
    const double tenths = static_cast<double>(entity->difficultyLevel) * difficultyFactorByType[TableIndex(spawnPointType)] * 10;
    return static_cast<float>(std::ceil(tenths - 1e-4) / 10);
}

// An authored despawn delay wins; otherwise the result is travel distance over base speed, so a
// distance of 30 at speed 2 gives 15.
float SpawnPoint::EvaluateLifeSpan(Entity* entity, Type spawnPointType) {
    if (!entity) return 0;
    if (entity->despawnAfterDelay > 0) return entity->despawnAfterDelay;
    // A template that never woke has not looked up its mover yet.
    const NavMover* mover = entity->mover ? entity->mover.Get() : entity->GetComponent<NavMover>();
    const float speed = mover ? mover->baseSpeed : 0;
    // An entity that cannot move never covers the distance. Returning infinity also avoids
    // dividing by zero.
    if (speed <= 0) return std::numeric_limits<float>::infinity();
    return distancePerType[TableIndex(spawnPointType)] / speed;
}

Entity* SpawnPoint::EntityOf(EntitySpawn& spawn) {
    if (Entity* model = spawn.GetEntity()) return model;
    RecyclableEntity* prefab = spawn.entityPrefab.Get();
    return prefab ? prefab->GetObject()->GetComponent<Entity>() : nullptr;
}

float SpawnPoint::ResolveShift(Entity* model, float shift) {
    // Exactly -2 asks for a random shift from the model's range. Without a model the -2 is passed
    // on, and SpawnEntity, which treats -2 and below as a request, draws from the prefab instead.
    if (shift != -2 || !model) return shift;
    return engine::Random::Global().Range(model->shiftAtSpawn.x, model->shiftAtSpawn.y);
}

float SpawnPoint::GetRandomShift(RecyclableEntity* prefab) {
    Entity* model = prefab ? prefab->GetObject()->GetComponent<Entity>() : nullptr;
    return model ? engine::Random::Global().Range(model->shiftAtSpawn.x, model->shiftAtSpawn.y) : 0;
}

// A missing waypoint always refuses. Tags are checked first, and occupancy matters only to models
// that avoid occupied waypoints.
bool SpawnPoint::CanSpawn(EntitySpawn* spawn) const {
    NavPoint* point = waypoint.Get();
    if (!point) return false;
    SpawnManager* registry = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
    SpawnGenerator* current = registry ? registry->currentGenerator.Get() : nullptr;
    const int reservations = current ? current->ReservationsOnSpawnpoint(const_cast<SpawnPoint*>(this)) : 0;
    Entity* model = spawn ? EntityOf(*spawn) : nullptr;
    // With no model there are no tags to compare, so only an unrestricted waypoint accepts.
    if (!model) return point->allowedTags.empty();
    if (!point->allowedTags.empty() && !model->HasTag(point->allowedTags)) return false;
    if (!model->avoidOccupiedWaypointOnSpawn) return true;
    // Counts entities heading here as well as those standing here. Characters spawned from a
    // player's template are not registered, so they do not block the point.
    const size_t occupants = registry ? registry->GetEntitiesOnWaypoint(point, nullptr).size() : 0;
    return reservations == 0 && occupants == 0;
}

bool SpawnPoint::IsMainPlayerTemplate(const RecyclableEntity* prefab) {
    if (!prefab || !PlayerManager::HasInstance()) return false;
    PlayerManager* roster = PlayerManager::Instance();
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    return main && main->entityPrefab.Get() == prefab;
}

Entity* SpawnPoint::SpawnEntity(EntitySpawn* spawn, float shift_) {
    if (!spawn) return nullptr;
    Entity* e = SpawnEntity(spawn->entityPrefab.Get(), spawn->variant, false, shift_, spawn->startAngle, spawn->startRadius, true);
    // Fires after the point's own onSpawn, which the call above has already raised, and only if an
    // entity came out.
    if (e && spawn->onSpawn.HasListeners()) spawn->onSpawn.Invoke(spawn->reference, e);
    return e;
}

Entity* SpawnPoint::SpawnEntity(RecyclableEntity* prefab, EntityVariant::Variant variant, bool, float shift_, float startAngle,
                                float startRadius, bool sendEvent) {
    SpawnManager* registry = SpawnManager::Instance();
    NavPoint* point = waypoint.Get();
    if (!prefab || !registry) return nullptr;
    // Templates that can do without a waypoint fall through and appear at this object's own
    // position.
    if (!point && prefab->needsWaypoint) return nullptr;
    // Drawn once, before the position is computed, so that the place and the mover's shift agree.
    if (shift_ <= -2) shift_ = GetRandomShift(prefab);
    const engine::Vector3 at = point ? point->Position(shift_) : GetTransform().Position();
    // The manager's onEnemySpawn and onSpawn fire inside this call, before variant, waypoint and
    // driver are set. Listeners that need the finished entity should use the point's onSpawn. The
    // null world means the current one.
    Entity* e = registry->SpawnEntity(prefab, at, nullptr, false);
    if (!e) return nullptr;
    if (auto* variants = e->GetComponent<EntityVariant>()) variants->ApplyVariant(variant, true);
    if (NavMover* mover = e->mover.Get()) {
        if (point) {
            // -1 for angle or radius leaves the mover's own value in place.
            if (startAngle != -1) mover->startAngle = startAngle;
            if (startRadius != -1) mover->radius = startRadius;
            mover->SetMap(point->map.Get());
            mover->SetCurrentWaypoint(point);
        }
        mover->shift = shift_;
    }
    // Templates ship their driver off: a monster acts once its spawn point has placed it.
    if (auto* driver = e->GetComponent<BotController>()) driver->SetEnabled(true);
    // The registry has already announced an enemy; the point only tells its
    // generator, which has no business with the main player's character.
    if (sendEvent && !IsMainPlayerTemplate(prefab)) onSpawn.Invoke(this, e);
    return e;
}

}  // namespace morvex
