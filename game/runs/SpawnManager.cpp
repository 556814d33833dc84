/*
 * Takes entities from the pool, tracks them in one list until they despawn, and drives the current
 * wave generator while relaying its events. SpawnEntity adds to the list and subscribes to the
 * pooled object's despawn event, whose handler takes the entry out again; the limit check, the
 * lookups and the hide, idle and despawn calls read that same list. Its refs can go null earlier,
 * so the walks test each one. A wave goes through InitNextWave, PrepareWave and StartWave on
 * currentGenerator. Game start, game end and level changes arrive through GameManager events bound
 * in OnEnable.
 */
#include "game/runs/SpawnManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/input/ScriptMarks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"

namespace morvex {

namespace {
// Null when there is no GameManager, so callers have to test the result.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
}  // namespace

// Covers the authored settings only; the registry, the current generator and the wave timer are
// runtime state and stay out.
void SpawnManager::Describe(engine::TypeBuilder<SpawnManager>& t) {
    t.Field("movingSpeedFactor", &SpawnManager::movingSpeedFactor);
    t.Field("maxSimultaneousEntities", &SpawnManager::maxSimultaneousEntities);
    t.Field("enemiesTags", &SpawnManager::enemiesTags);
    t.Field("spawnOrbPrefab", &SpawnManager::spawnOrbPrefab);
    t.Field("spawnOrbDelay", &SpawnManager::spawnOrbDelay);
    t.Field("maxRandomSideDelta", &SpawnManager::maxRandomSideDelta);
    t.Field("manualStart", &SpawnManager::manualStart);
}

// ---------------------------------------------------------------------------
// enable, frame

void SpawnManager::OnEnable() {
    GameManager* game = Game();
    if (!game) return;
    // Each Remove before its Add keeps a single subscription however often the component is
    // enabled. Without a GameManager nothing is bound, and nothing here retries before the next
    // enable.
    game->onGameStart.Remove(this, &SpawnManager::OnGameStart);
    game->onGameStart.Add(this, &SpawnManager::OnGameStart);
    game->onGameEnds.Remove(this, &SpawnManager::OnGameOverOrSuccess);
    game->onGameEnds.Add(this, &SpawnManager::OnGameOverOrSuccess);
    game->onCurrentLevelChanged.Remove(this, &SpawnManager::OnCurrentLevelChanged);
    game->onCurrentLevelChanged.Add(this, &SpawnManager::OnCurrentLevelChanged);
}

void SpawnManager::OnDisable() {
    GameManager* game = Game();
    if (!game) return;
    game->onGameStart.Remove(this, &SpawnManager::OnGameStart);
    game->onGameEnds.Remove(this, &SpawnManager::OnGameOverOrSuccess);
    game->onCurrentLevelChanged.Remove(this, &SpawnManager::OnCurrentLevelChanged);
}

void SpawnManager::OnFrame() {
    // Time spent outside the Play state, or with no generator set, does not count towards the
    // total.
    if (currentGenerator && GameManager::StateIs(GameState::Play)) totalWavesTime += engine::Time::DeltaTime();
}

void SpawnManager::OnGameStart() { totalWavesTime = 0; }

void SpawnManager::OnGameOverOrSuccess(GameWorld*, bool) {
    // A game can end without a world's generator: then only the routines stop.
    if (SpawnGenerator* generator = currentGenerator.Get()) generator->ClearAndPause();
    StopAllRoutines();
}

// The previous world is null when there was none to leave. Passing that on would make
// SetEntitiesInactive match every entity that has no world.
void SpawnManager::OnCurrentLevelChanged(GameWorld* previous, GameWorld*) {
    if (previous) SetEntitiesInactive(previous);
}

int SpawnManager::currentWave() const {
    const GameRun* run = RunManager::CurrentRun();
    return run ? run->currentWave : 1;
}

int SpawnManager::currentLocalWave() const {
    const SpawnGenerator* generator = currentGenerator.Get();
    return generator ? generator->currentWave : 1;
}

// ---------------------------------------------------------------------------
// spawning and registry

bool SpawnManager::IsPlayerTemplate(const RecyclableEntity* prefab) {
    // Compares template pointers against the roster as it is now, so the answer can change when
    // players join or leave. Without a PlayerManager no template counts as a player's.
    const PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    if (!roster) return false;
    for (const engine::Ref<Player>& player : roster->players)
        if (player && player->entityPrefab.Get() == prefab) return true;
    return false;
}

bool SpawnManager::ReachedLimit(RecyclableEntity*) const {
    // The limit is a float, so the size is converted for the comparison. With a limit of 100, a
    // registry of 99 still admits one more and a registry of 100 refuses.
    return maxSimultaneousEntities <= static_cast<float>(spawnedEntities.size());
}

// Order matters here: the limit is tested before the pool is touched, and world, speed and
// registration are set before the events fire, so listeners find the entity in the registry with
// its world assigned. Null means nothing was spawned or announced.
Entity* SpawnManager::SpawnEntity(RecyclableEntity* prefab, engine::Vector3 position, GameWorld* world, bool addToGenerator) {
    if (!prefab) return nullptr;
    Entity* model = prefab->entity ? prefab->entity.Get() : prefab->GetComponent<Entity>();
    // Only canBeLimited entities are refused, yet the others fill the registry too. At a limit of
    // 100 an unlimited entity can still bring the size to 101.
    if (model && model->canBeLimited && ReachedLimit(prefab)) return nullptr;
    RecyclableEntity* pooled = Recycler::Spawn<RecyclableEntity>(prefab, position, engine::Quaternion(1, 0, 0, 0));
    Entity* entity = pooled ? pooled->entity.Get() : nullptr;
    if (!entity) return nullptr;
    // Stays null if there is no GameManager or it has no current world; such an entity is then
    // matched by no world-specific call that is given a real level.
    if (!world)
        if (GameManager* game = Game()) world = game->currentWorld.Get();
    entity->currentWorld = world;
    if (NavMover* mover = entity->mover.Get()) mover->speedFactor = movingSpeedFactor;
    // A player's character is no world entity: no limit counts it and no
    // despawn of the world's entities takes it.
    if (!IsPlayerTemplate(prefab)) {
        spawnedEntities.emplace_back(entity);
        if (entity->HasTag(enemiesTags)) onEnemySpawn.Invoke(entity);
    }
    // Pooled objects are reused, so any earlier subscription is dropped before the new one is
    // added. Player characters are followed too, although they have no registry entry.
    pooled->onDespawnedEvent.Remove(this, &SpawnManager::OnEntityDespawned);
    pooled->onDespawnedEvent.Add(this, &SpawnManager::OnEntityDespawned);
    // Unlike onEnemySpawn, this fires for player characters as well.
    onSpawn.Invoke(entity);
    SpawnGenerator* generator = currentGenerator.Get();
    if (addToGenerator && generator && generator->IsActiveAndEnabled()) generator->AddEntityToSpawnedList(entity);
    return entity;
}

// The event hands over the Recyclable while the registry holds Entity refs, so the two are matched
// by the engine object they share. For a player character nothing matches and only the
// subscription goes.
void SpawnManager::OnEntityDespawned(Recyclable* recyclable) {
    recyclable->onDespawnedEvent.Remove(this, &SpawnManager::OnEntityDespawned);
    engine::Object* object = recyclable->GetObject();
    // Entries whose entity is gone leave with it.
    std::erase_if(spawnedEntities, [object](const engine::Ref<Entity>& e) { return !e || e->GetObject() == object; });
}

std::vector<Entity*> SpawnManager::GetEntitiesOnWaypoint(NavPoint* wayPoint, Entity* except) const {
    std::vector<Entity*> found;
    if (!wayPoint) return found;
    for (const engine::Ref<Entity>& ref : spawnedEntities) {
        Entity* e = ref.Get();
        if (!e || e == except) continue;
        const NavMover* mover = e->mover.Get();
        // An entity between two waypoints counts for both, the one it leaves and the one it heads
        // for.
        if (mover && (mover->CurrentWaypoint() == wayPoint || mover->TargetWaypoint() == wayPoint)) found.push_back(e);
    }
    return found;
}

Entity* SpawnManager::GetSpawnedEntity(const std::string& entityName) const {
    for (const engine::Ref<Entity>& ref : spawnedEntities)
        if (Entity* e = ref.Get(); e && (e->codeName == entityName || e->GetObject()->name == entityName)) return e;
    return nullptr;
}

bool SpawnManager::HasVisibleEntity(const std::string& entityName) const {
    Entity* e = GetSpawnedEntity(entityName);
    return e && e->GetObject()->ActiveInHierarchy();
}

Entity* SpawnManager::GetRandomVisibleEnemy(Entity* sender, Entity* except) const {
    const int count = static_cast<int>(spawnedEntities.size());
    if (count == 0 || !sender) return nullptr;
    // The random start varies the pick, and the modulo wraps the walk so that each entry is looked
    // at once. With 5 entries and a start of 3 the order is 3, 4, 0, 1, 2.
    const int start = engine::Random::Global().Range(0, count);
    for (int i = 0; i < count; ++i) {
        Entity* e = spawnedEntities[static_cast<size_t>((start + i) % count)].Get();
        if (!e || e == sender || e == except) continue;
        // Hostility is judged from the sender's side, by its own enemy tags, so the same call
        // gives different results for different senders.
        if (e->HasTag(sender->EnemiesTags()) && !e->IsDead() && e->GetObject()->ActiveInHierarchy()) return e;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// world changes

void SpawnManager::SetEntitiesVisible(GameWorld* level, bool visible) {
    if (!level) return;
    // Works on a copy, so the loop stays valid if switching an object on or off changes the
    // registry.
    const std::vector<engine::Ref<Entity>> snapshot = spawnedEntities;
    for (const engine::Ref<Entity>& ref : snapshot) {
        Entity* e = ref.Get();
        const GameWorld* world = e ? e->currentWorld.Get() : nullptr;
        // Worlds are compared by environment name, not by pointer: two worlds sharing an
        // environment are shown and hidden together. SetEntitiesInactive, by contrast, matches the
        // exact world.
        if (world && world->environmentName == level->environmentName) e->GetObject()->SetActive(visible);
    }
}

void SpawnManager::SetEntitiesInactive(GameWorld* level) {
    // A copy again, since Die can end in a despawn that erases from spawnedEntities during the
    // walk.
    const std::vector<engine::Ref<Entity>> snapshot = spawnedEntities;
    for (const engine::Ref<Entity>& ref : snapshot) {
        Entity* e = ref.Get();
        if (!e || e->currentWorld.Get() != level) continue;
        if (!e->IsDead()) {
            e->SetTarget(nullptr);
            e->Idle(true, false);
        }
        if (e->despawnWhenInactive) e->Die(true);
    }
}

void SpawnManager::DespawnEntitiesInCurrentWorld(bool animate) {
    GameManager* game = Game();
    if (GameWorld* world = game ? game->currentWorld.Get() : nullptr) DespawnEntitiesInLevel(world, animate);
}

void SpawnManager::DespawnEntitiesInLevel(GameWorld* level, bool animate) { Despawn(level, false, animate); }

void SpawnManager::DespawnAllEntities(bool animate) { Despawn(nullptr, true, animate); }

// Shared by the public despawn calls. With allWorlds set the level is ignored; otherwise it has to
// be the entity's exact world. Entities marked manualDespawn are left alone in both cases.
void SpawnManager::Despawn(GameWorld* level, bool allWorlds, bool animate) {
    // A despawn leaves the registry at once: walk a snapshot, last to first.
    std::erase_if(spawnedEntities, [](const engine::Ref<Entity>& e) { return !e; });
    const std::vector<engine::Ref<Entity>> snapshot = spawnedEntities;
    for (size_t i = snapshot.size(); i-- > 0;) {
        Entity* e = snapshot[i].Get();
        // Null refs were purged before the copy, but one despawn may take a later entry with it,
        // so each ref is tested again.
        if (!e || e->manualDespawn) continue;
        if (allWorlds || e->currentWorld.Get() == level) e->Despawn(!animate);
    }
}

// ---------------------------------------------------------------------------
// generator and waves

void SpawnManager::SetCurrentGenerator(SpawnGenerator* generator) {
    // Setting the same generator again is a no-op, so a running wave is not cleared. Any other
    // value, null included, first clears and unsubscribes the old generator.
    if (generator == currentGenerator.Get()) return;
    ClearGenerator();
    currentGenerator = generator;
    if (!generator) return;
    onGeneratorLoaded.Invoke(generator);
    generator->onWaveEnd.Remove(this, &SpawnManager::OnWaveEnd);
    generator->onWaveEnd.Add(this, &SpawnManager::OnWaveEnd);
}

void SpawnManager::ClearGenerator() {
    if (SpawnGenerator* generator = currentGenerator.Get()) {
        generator->ClearAndPause();
        // Must happen before the ref is dropped, or the old generator would go on relaying its
        // wave ends through this manager.
        generator->onWaveEnd.Remove(this, &SpawnManager::OnWaveEnd);
    }
    currentGenerator = nullptr;
}

void SpawnManager::SetGeneratorRules(GeneratorRules* rules) {
    if (SpawnGenerator* generator = currentGenerator.Get()) generator->SetRules(rules);
}

// Resets times, wave number and flags before the event, so listeners see the new wave. With -1 and
// a run at wave 7, the generator's wave becomes 7 and the event carries 7.
void SpawnManager::InitNextWave(int localWave) {
    SpawnGenerator* generator = currentGenerator.Get();
    if (!generator) return;
    if (localWave == -1) localWave = currentWave();
    generator->waveTime = generator->realWaveTime = 0;
    generator->currentWave = localWave;
    generator->state = SpawnGenerator::State::Init;
    generator->isEnding = false;
    generator->ClearAndPause();
    onInitNextWave.Invoke(generator, currentLocalWave());
}

void SpawnManager::PrepareWave(bool force) {
    // Under manual control only a forced call plans a wave; PauseResumeGenerator sets and clears
    // that flag.
    if (manualStart && !force) return;
    SpawnGenerator* generator = currentGenerator.Get();
    if (!generator) return;
    // The plan's draws follow from the wave, not from how the last one went.
    if (engine::input::ScriptMarks::Listening()) engine::input::ScriptMarks::Raise("wave " + std::to_string(generator->currentWave) + " prepared");
    generator->PrepareWavePlanning(generator->currentWave);
    onWavePrepare.Invoke(generator, currentLocalWave());
}

void SpawnManager::StartWave(bool) {
    // Resuming first means onWaveResume reaches listeners before onWaveStart. Neither event
    // depends on a generator: without one they carry null and wave 1.
    ResumeWave();
    if (engine::input::ScriptMarks::Listening()) {
        GameRun* run = RunManager::CurrentRun();
        // Falls back from the run's wave to the generator's and then to 0, whereas currentWave()
        // answers 1 without a run.
        const int wave = run ? run->currentWave : currentGenerator ? currentGenerator->currentWave : 0;
        engine::input::ScriptMarks::Raise("wave " + std::to_string(wave) + " start");
    }
    onWaveStart.Invoke(currentGenerator.Get(), currentLocalWave());
}

void SpawnManager::ResumeWave() {
    ResumeGenerator();
    onWaveResume.Invoke(currentGenerator.Get(), currentLocalWave());
}

void SpawnManager::ResumeGenerator() {
    SpawnGenerator* generator = currentGenerator.Get();
    if (!generator) return;
    generator->state = SpawnGenerator::State::Spawning;
    generator->isPaused = false;
    // A routine that is still running is kept and only the flags change. After PauseGenerator,
    // which stops it, a new one is started.
    if (!generator->waveRoutine.IsRunning()) generator->StartWaveRoutine();
    generator->spawningIsPaused = false;
}

void SpawnManager::PauseGenerator() {
    SpawnGenerator* generator = currentGenerator.Get();
    if (!generator) return;
    generator->state = SpawnGenerator::State::Paused;
    generator->isPaused = true;
    generator->StopWaveRoutine();
}

void SpawnManager::PauseResumeGenerator(bool resume) {
    if (!resume) {
        manualStart = true;
        PauseGenerator();
        return;
    }
    // Cleared before the branch below, because PrepareWave(false) returns at once while
    // manualStart is set.
    manualStart = false;
    SpawnGenerator* generator = currentGenerator.Get();
    if (!generator) return;
    // The first wave with no time on its clock has not run yet, so it is planned instead of
    // resumed. In any later wave, or once waveTime has moved, the generator just carries on.
    if (currentWave() == 1 && generator->waveTime == 0)
        PrepareWave(false);
    else
        ResumeGenerator();
}

void SpawnManager::OnWaveEnd(SpawnGenerator* generator) {
    if (CameraManager::HasInstance())
        if (CameraManager* camera = CameraManager::Instance()) camera->trackingPoints.clear();
    onWaveEnd.Invoke(generator, currentLocalWave());
}

float SpawnManager::CurrentWaveProgression() const {
    const SpawnGenerator* generator = currentGenerator.Get();
    return generator ? generator->CurrentWaveProgression() : 0;
}

}  // namespace morvex
