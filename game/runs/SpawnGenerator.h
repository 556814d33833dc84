#pragma once
// SpawnGenerator: the wave player of one world, owning the world's spawn
// points. It plays one wave at a time from the wave's planned spawn events
// (SpawningPrediction, under the rules of the phase): a routine resumed at the
// end of every frame advances the wave clock, spawns each planned event when
// its time comes (the monster flies in as a spawn orb, then comes out on a
// point of the planned type and side), counts the rules' timer down, asks the
// rules for an update once per second of wave time (dynamic filling) and
// raises the wave-end time. It tracks the entities of the wave (those bearing
// one of `tags`) and, among them, the living ones.
//
// Clocks: waveTime is game time (the frame's scaled delta times the game's
// time scale) and stands still while spawning is paused; realWaveTime and the
// timer count unscaled time and stand still while the game is paused. While
// the routine runs the game time scale follows the wave (rules' ramp); every
// stop puts it back to 1.
//
// Every draw (sides, points, orb flights) goes through engine::Random.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariant.h"
#include "game/base/GameState.h"
#include "game/base/PriorityQueue.h"
#include "game/runs/RunMobs.h"
#include "game/runs/RunWaves.h"
#include "game/runs/SpawnEvent.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

class Entity;
class GeneratorRules;
class Recyclable;

class SpawnGenerator : public engine::Component {
public:
    enum class State { None = 0, Init = 1, Spawning = 2, Paused = 3, Ending = 4, Ended = 5 };
    enum class DynamicFilling { None = 0, Light = 1, Medium = 2, Strong = 3 };

    // authored ---------------------------------------------------------------
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;
    engine::Ref<engine::Object> orbsSpawnPoint;  // spawn orbs start in a disc around it
    float orbsSpawnRadius = 0;
    std::vector<std::string> tags;  // an entity bearing one of them belongs to the wave

    // live -------------------------------------------------------------------
    std::vector<engine::Ref<Entity>> spawnedEntities;
    std::vector<engine::Ref<Entity>> alive;  // the listed ones that count as alive
    std::vector<EntityVariant::VariantModel> spawningVariants;  // models whose orb is in flight
    PriorityQueue<float, SpawnEvent> spawnEventsQueue;
    std::vector<SpawnEvent> planning;  // every event queued during this wave
    std::map<const SpawnPoint*, int> reservedSpawnpoints;  // orbs in flight to each point
    int currentWave = 1;
    float waveTime = 0;
    float realWaveTime = 0;
    float timerRemainingTime = 0;
    int leftSpawns = 0, rightSpawns = 0;  // never reset
    State state = State::None;
    engine::RoutineHandle waveRoutine;
    bool isEnding = false, isPaused = false, spawningIsPaused = false;
    engine::Ref<GeneratorRules> rules;
    int currentSpawnOrbs = 0;
    float currentGlobalDifficulty = 0;
    std::vector<int> enabledVariants;
    bool cancelNextEntity = false;

    // events -----------------------------------------------------------------
    engine::Event<SpawnGenerator*> onWaveEnd;
    engine::Event<SpawnGenerator*, float> onTimeUpdate;
    engine::Event<SpawnGenerator*> onTimerEnd;
    engine::Event<SpawnGenerator*, EntitySpawn*> onNextEntityWillSpawn;
    engine::Event<SpawnGenerator*, Entity*> onEntitySpawn;
    engine::Event<SpawnGenerator*, Entity*> onEntityDies;
    engine::Event<SpawnGenerator*, Entity*> onEntityDespawn;

    // wave control -------------------------------------------------------------
    // No rules: timer 0 and "No rules!". Else stored; the timer restarts when
    // the rules say so or when it has run out.
    void SetRules(GeneratorRules* newRules);
    void ResetTimer();
    void InitNextWave(int nextWaveCount);
    // Plans the wave with the rules' prediction and queues a copy of each event.
    void PrepareWavePlanning(int wave);
    void PrepareWave() { PrepareWavePlanning(currentWave); }
    void UpdateEnabledVariantsList(int wave);
    // Clears the queue and `planning`, then queues a copy of every event.
    void UpdatePlanning(const std::vector<SpawnEvent>& events);
    void AddSpawnEvent(const SpawnEvent& event);
    void StartWaveRoutine();
    void StopWaveRoutine();
    void Pause();
    void Resume();
    void PauseSpawning() { spawningIsPaused = true; }
    void ResumeSpawning() { spawningIsPaused = false; }
    // Stops every routine (orbs in flight never produce their entity), forgets
    // the tracked entities and their subscriptions, the reservations and orbs.
    void ClearAndPause();
    // Once: every tracked entity with a despawn delay dies, onWaveEnd, Ended.
    void EndWave();
    float CurrentWaveProgression() const;
    float CurrentWaveDuration() const;
    engine::Color GetWaveColor() const;
    int currentlyAlive() const { return static_cast<int>(alive.size()) + currentSpawnOrbs; }
    int SpawnedEntitiesCount() const { return static_cast<int>(spawnedEntities.size()); }

    // spawning -------------------------------------------------------------------
    // Spawns the first queued event (a duration of -1 takes its own delay).
    virtual void SpawnNextEntity(float spawnDuration, float shift, engine::Vector3 orbStart);
    void CancelNextEntity() { cancelNextEntity = true; }
    // Picks a side (balancing left and right when Any), a point, and starts
    // the spawn: after the record's spawn duration (an orb flying from
    // `orbStart`, or from the orb area when that is zero) the point spawns
    // the entity in play or in a cutscene; a difficulty other than -100
    // replaces the entity's own. False when this object is inactive or no
    // point fits. A spawn duration of -1 is decided here and written back.
    bool SpawnEntity(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side, float shift, float difficulty,
                     engine::Vector3 orbStart, const std::string& pointName);
    // From a random one, the first point (cyclically) named `name` (or whose
    // waypoint is), or with an empty name of that type and side (Any matches
    // all), that can take the record (when one is given).
    SpawnPoint* FindSpawnPoint(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side, const std::string& name);
    // A record for the event's variant model; without template when the
    // catalogue has no such model.
    static EntitySpawn GetEntitySpawn(const SpawnEvent& event);
    // The orb's flight: the record's duration when decided, else the model's
    // (or the registry's default) varied by 0.8..1.2, and 0 for 6 in 10
    // events on Far points. Written back to the record.
    float GetSpawnDelay(const SpawnEvent& event, EntitySpawn& spawn);
    float GetSpawnDelay(const SpawnEvent* event);
    engine::Vector3 OrbSpawnPoint() const;
    int ReservationsOnSpawnpoint(SpawnPoint* point);
    int EntitiesCountOnWaypoint(NavPoint* waypoint) const;

    // tracking ---------------------------------------------------------------------
    // Lists an entity bearing one of `tags` once; it also lives when it
    // counts as alive and has no despawn delay. Raises onEntitySpawn.
    void AddEntityToSpawnedList(Entity* entity);
    void OnEntityDies(Entity* entity);
    void OnEntityDespawn(Entity* entity);
    static bool IsPartOfMobs(Entity* entity, const RunMobs::Parameter* mobs);
    static bool IsPartOfMobs(const EntityVariant::VariantModel& model, const RunMobs::Parameter* mobs);
    // Difficulty of the group's live tracked entities and incoming orbs (all of
    // them without a group, also kept in currentGlobalDifficulty).
    float GetCurrentDifficulty(const RunMobs::Parameter* mobs);
    void AdjustDynamicFilling(DynamicFilling filling, float fillingFactor);
    std::optional<SpawnEvent> SpawnFiller(const RunMobs::Parameter& mobs, const RunWaves::Parameter& runWave, float time,
                                          float difficultyInRange, float targetDifficulty);

    // Subscribes to the onSpawn of every listed point (again: once each).
    void ListenToSpawnPoints();

    static void Describe(engine::TypeBuilder<SpawnGenerator>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChange(GameState s);
    void OnPointSpawn(SpawnPoint* point, Entity* entity);
    void OnPooledDespawn(Recyclable* pooled);
    void Unsubscribe(Entity* entity);
    SpawnPoint::Side ChooseSide(SpawnPoint::Type type, SpawnPoint::Side side);
    engine::Routine WaveRoutine();
    // A rotating point: the template's mover draws the start angle and radius
    // (kept in the record when it had none), and the waypoint is set to them.
    static void PlaceOnCircle(EntitySpawn& spawn, SpawnPoint& point);
    // Copies the record: the flight outlives whoever asked.
    engine::Routine SpawnRoutine(EntitySpawn spawn, engine::Ref<SpawnPoint> point, float shift, float difficulty,
                                 engine::Vector3 orbStart);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::SpawnGenerator::State> {
    using S = morvex::SpawnGenerator::State;
    static constexpr engine::EnumName<S> values[] = {{"None", S::None},   {"Init", S::Init},     {"Spawning", S::Spawning},
                                                     {"Paused", S::Paused}, {"Ending", S::Ending}, {"Ended", S::Ended}};
};
template <>
struct engine::EnumNames<morvex::SpawnGenerator::DynamicFilling> {
    using F = morvex::SpawnGenerator::DynamicFilling;
    static constexpr engine::EnumName<F> values[] = {{"None", F::None}, {"Light", F::Light}, {"Medium", F::Medium}, {"Strong", F::Strong}};
};
