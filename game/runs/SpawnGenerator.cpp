/*
 * Plays a wave by turning planned events into entities on spawn points and keeping account of them
 * until they die or despawn. PrepareWavePlanning fills a queue ordered by time, WaveRoutine drains
 * it as the wave clock advances, and SpawnNextEntity passes an event to SpawnEntity, which picks a
 * side and a point and starts a separate SpawnRoutine for the flight. Orbs in flight are held in
 * reservedSpawnpoints, spawningVariants and currentSpawnOrbs, which must rise and fall together;
 * entities that have come out move to spawnedEntities and alive. Rules must be set before a wave
 * is planned or started, and InitNextWave must come before planning because it resets the clock
 * and the previous wave's tracking.
 */
#include "game/runs/SpawnGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

// Null when no SpawnManager exists, so callers test the result or fall back to a default of their
// own.
SpawnManager* Registry() { return SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr; }

float DefaultOrbDelay() {
    SpawnManager* registry = Registry();
    return registry ? registry->spawnOrbDelay : 2.f;
}

// Compares the referenced entity by address, so an entity is found whatever Ref it was stored
// through.
bool Listed(const std::vector<engine::Ref<Entity>>& list, const Entity* entity) {
    return std::any_of(list.begin(), list.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
}

// Also sweeps out references that have gone empty, so destroyed entities do not linger in the
// counts after the next removal.
void Unlist(std::vector<engine::Ref<Entity>>& list, const Entity* entity) {
    std::erase_if(list, [entity](const engine::Ref<Entity>& e) { return !e || e.Get() == entity; });
}

}  // namespace

// Registers the authored fields alone; the live wave state is left out.
void SpawnGenerator::Describe(engine::TypeBuilder<SpawnGenerator>& t) {
    t.Field("spawnPoints", &SpawnGenerator::spawnPoints);
    t.Field("orbsSpawnPoint", &SpawnGenerator::orbsSpawnPoint);
    t.Field("orbsSpawnRadius", &SpawnGenerator::orbsSpawnRadius);
    t.Field("tags", &SpawnGenerator::tags);
}

// ---------------------------------------------------------------------------
// enable and game state

void SpawnGenerator::OnEnable() {
    state = State::None;
    // Subscriptions here and below are removed before they are added, so enabling twice still
    // leaves one handler per event.
    ListenToSpawnPoints();
    if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) {
        game->onGameStateChange.Remove(this, &SpawnGenerator::OnGameStateChange);
        game->onGameStateChange.Add(this, &SpawnGenerator::OnGameStateChange);
    }
}

void SpawnGenerator::OnDisable() {
    // Undoes what OnEnable subscribed. A point that is already gone is skipped.
    for (const engine::Ref<SpawnPoint>& p : spawnPoints)
        if (SpawnPoint* point = p.Get()) point->onSpawn.Remove(this, &SpawnGenerator::OnPointSpawn);
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->onGameStateChange.Remove(this, &SpawnGenerator::OnGameStateChange);
}

void SpawnGenerator::ListenToSpawnPoints() {
    for (const engine::Ref<SpawnPoint>& p : spawnPoints) {
        SpawnPoint* point = p.Get();
        if (!point) continue;
        // The back pointer ties a point to this generator, so a point should be listed by one
        // generator at a time: the last to listen takes it over.
        point->generator = this;
        point->onSpawn.Remove(this, &SpawnGenerator::OnPointSpawn);
        point->onSpawn.Add(this, &SpawnGenerator::OnPointSpawn);
    }
}

// Entities reported by a point are tracked here too, not just those of SpawnRoutine. An entity
// that arrives by both ways is listed once, because AddEntityToSpawnedList ignores one it already
// holds.
void SpawnGenerator::OnPointSpawn(SpawnPoint*, Entity* entity) { AddEntityToSpawnedList(entity); }

void SpawnGenerator::OnGameStateChange(GameState s) {
    SpawnManager* registry = Registry();
    // With a manual start the game state neither starts nor stops waves; Resume and Pause are then
    // left to other callers.
    if (registry && registry->manualStart) return;
    // The Pause state keeps the routine running, and WaveRoutine holds its unscaled clocks through
    // game->isPaused. Other states stop the routine; a later Resume starts a new one that goes on
    // from the stored waveTime.
    if (s == GameState::Play || s == GameState::Pause)
        Resume();
    else
        Pause();
}

// ---------------------------------------------------------------------------
// wave control

void SpawnGenerator::SetRules(GeneratorRules* newRules) {
    // A null argument stops the countdown but leaves the rules set earlier in place.
    if (!newRules) {
        timerRemainingTime = 0;
        engine::Log::Info("No rules!");
        return;
    }
    rules = newRules;
    // With resetTimerAtWaveStart off, 12 seconds left over from the last wave carry on into this
    // one; with 0 left the timer starts again from the rules' value.
    if (newRules->resetTimerAtWaveStart || timerRemainingTime <= 0) timerRemainingTime = newRules->timer;
}

void SpawnGenerator::ResetTimer() {
    if (GeneratorRules* r = rules.Get()) timerRemainingTime = r->timer;
}

// Sets waveTime to exactly 0, which WaveRoutine reads as the start of a wave. Clearing isEnding
// also tells an EndWave still in its onWaveEnd dispatch that a new wave has taken over. The event
// queue is not touched here: PrepareWavePlanning replaces it.
void SpawnGenerator::InitNextWave(int nextWaveCount) {
    waveTime = realWaveTime = 0;
    currentWave = nextWaveCount;
    state = State::Init;
    isEnding = false;
    ClearAndPause();
}

void SpawnGenerator::UpdateEnabledVariantsList(int wave) {
    if (GeneratorRules* r = rules.Get()) enabledVariants = SpawningPrediction::GetEnabledVariants(*r, wave);
}

// Without rules it returns before touching the queue, so the events already there remain.
void SpawnGenerator::PrepareWavePlanning(int wave) {
    GeneratorRules* r = rules.Get();
    if (!r) {
        engine::Log::Warning(GetObject()->name + ": no generator rules, wave not planned");
        return;
    }
    UpdateEnabledVariantsList(wave);
    // Evaluation comes first, since PlanningOf reads back the plan of the same wave.
    r->prediction.EvaluateWave(wave);
    UpdatePlanning(r->prediction.PlanningOf(wave));
}

// Both containers are emptied before `events` is read, so the argument must not be this
// generator's own `planning`.
void SpawnGenerator::UpdatePlanning(const std::vector<SpawnEvent>& events) {
    spawnEventsQueue.Clear();
    planning.clear();
    for (const SpawnEvent& e : events) AddSpawnEvent(SpawnEvent::CopyOf(e));
}

// The queue is consumed as events leave, while `planning` keeps them: SpawnFiller needs the whole
// plan, played events included, when it asks for a new event.
void SpawnGenerator::AddSpawnEvent(const SpawnEvent& event) {
    spawnEventsQueue.Enqueue(event, event.realTime);
    planning.push_back(event);
}

void SpawnGenerator::StartWaveRoutine() {
    // Stopping the former routine first keeps two routines from advancing the same clock and
    // draining the same queue.
    StopRoutine(waveRoutine);
    GeneratorRules* r = rules.Get();
    if (!r) {
        engine::Log::Warning(GetObject()->name + ": no generator rules, wave not started");
        return;
    }
    if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) {
        // The scale is set once per start, from the wave number: with a minimum of 1, a maximum of
        // 1.5 and a ramp fraction of 0.5 the game runs at 1.25.
        game->gameTimeScale(engine::Lerp(r->minTimescale, r->maxTimescale, r->RampFraction(currentWave)));
    }
    waveRoutine = StartRoutine(WaveRoutine());
}

// Ends the wave clock but not the SpawnRoutines, so orbs already in flight go on to land.
// ClearAndPause is the call that stops those too.
void SpawnGenerator::StopWaveRoutine() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->gameTimeScale(1);
    StopRoutine(waveRoutine);
    waveRoutine = {};
}

// Keeps waveTime, the queue and the tracked entities, so that Resume can continue the same wave.
void SpawnGenerator::Pause() {
    state = State::Paused;
    isPaused = true;
    if (waveRoutine.IsRunning()) StopWaveRoutine();
}

void SpawnGenerator::Resume() {
    state = State::Spawning;
    isPaused = false;
    // A generator without rules has no wave to play yet.
    if (!waveRoutine.IsRunning() && rules) StartWaveRoutine();
}

void SpawnGenerator::ClearAndPause() {
    StopWaveRoutine();
    // Flights must be stopped before their books are emptied. A flight that woke afterwards would
    // take its reservation and its orb off counts that are already 0.
    StopAllRoutines();
    reservedSpawnpoints.clear();
    spawningVariants.clear();
    // Entities tracked again later subscribe afresh: drop this wave's subscriptions.
    for (const engine::Ref<Entity>& e : spawnedEntities)
        if (Entity* entity = e.Get()) Unsubscribe(entity);
    spawnedEntities.clear();
    alive.clear();
    // The stopped flights never reach their own decrement, so the count is put back by hand.
    currentSpawnOrbs = 0;
}

void SpawnGenerator::EndWave() {
    // A second call does nothing until InitNextWave clears the flag, so onWaveEnd is raised once
    // per wave.
    if (isEnding) return;
    isEnding = true;
    isPaused = true;
    state = State::Paused;
    StopWaveRoutine();
    // Dying can despawn at once and leave the list: walk a snapshot.
    const std::vector<engine::Ref<Entity>> snapshot = spawnedEntities;
    for (size_t i = snapshot.size(); i-- > 0;) {
        Entity* e = snapshot[i].Get();
        // Entities with a despawn delay are not in `alive`, so they can outlast the wave without
        // blocking it; they are made to die here. The others are left as they are.
        if (e && !e->IsDead() && e->despawnAfterDelay > 0) e->Die(true);
    }
    onWaveEnd.Invoke(this);
    // A post-wave sequence with nothing to play starts the next wave inside
    // that dispatch: leave the new wave's state alone.
    if (isEnding) state = State::Ended;
}

float SpawnGenerator::CurrentWaveProgression() const {
    const GeneratorRules* r = rules.Get();
    // Without rules, or once the wave is ending, progress reads as complete; the duration getter
    // answers 0 in the absence of rules.
    if (isEnding || !r) return 1;
    return r->GetWaveProgression(currentWave, waveTime);
}

float SpawnGenerator::CurrentWaveDuration() const {
    const GeneratorRules* r = rules.Get();
    return r ? r->GetWaveDuration(currentWave) : 0;
}

engine::Color SpawnGenerator::GetWaveColor() const {
    const GeneratorRules* r = rules.Get();
    return r ? r->GetWaveColor(currentWave) : engine::Color::White();
}

// ---------------------------------------------------------------------------
// the wave routine

engine::Routine SpawnGenerator::WaveRoutine() {
    // Nothing is read before the first wait, so the code that starts the routine can still queue
    // events or change the rules in the same frame.
    co_await engine::EndOfFrame{};
    GeneratorRules* r = rules.Get();
    if (!r) co_return;
    // True while notedDelay belongs to the event at the head of the queue. The delay is random, so
    // drawing it again every frame would favour the longest draws and send events too early.
    bool noted = false;
    float notedDelay = 0.1f;
    float elapsedTime = 0;
    bool reachedEnd = false;
    // Taken once per start of the routine: rules replaced while it runs change `r` below, but not
    // this length.
    const float waveDuration = r->GetWaveDuration(currentWave);
    // At waveTime 0 the first event is sent by step 3. Without this flag step 1 could send it
    // first, and step 3 would then send a second one in the same frame.
    bool firstStep = true;
    for (;;) {
        // Read again after each wait, because the rules may have been replaced or destroyed in
        // between.
        r = rules.Get();
        if (!r) co_return;
        // 1. Orbs leave early enough to land about their planned time.
        if (!firstStep && !isEnding && !spawningIsPaused) {
            if (!noted && !spawnEventsQueue.IsEmpty()) {
                const std::optional<SpawnEvent> next = spawnEventsQueue.First();
                notedDelay = GetSpawnDelay(&*next);
                noted = true;
            }
            // An event planned at 30 s with a noted delay of 2 s leaves once waveTime reaches 28.
            // Events due close together leave in the same frame on that one delay; the next frame
            // draws a new one.
            while (!spawnEventsQueue.IsEmpty() && spawnEventsQueue.NextPriority() <= waveTime + notedDelay) {
                // -1 lets SpawnNextEntity draw the flight time itself, and a zero start position
                // means the orb area.
                SpawnNextEntity(-1, -2, {0, 0, 0});
                noted = false;
            }
        }
        firstStep = false;
        // 2. Clock deltas.
        const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        const float scaled = engine::Time::DeltaTime() * (game ? game->gameTimeScale() : 1.f);
        // A frame frozen by the time scale or by the pause flag adds nothing to the unscaled
        // clocks, although real time went by.
        const float unscaled = scaled <= 0 || (game && game->isPaused) ? 0.f : engine::Time::UnscaledDeltaTime();
        // 3. The first queued event leaves at the very start of the wave.
        if (!spawningIsPaused) {
            // The exact comparison works because waveTime is assigned 0 at a wave start and not
            // computed.
            if (waveTime == 0) {
                std::optional<SpawnEvent> first = spawnEventsQueue.First();
                const float d = GetSpawnDelay(first ? &*first : nullptr);
                // Holds back the once-per-second update until the first orb has had time to land:
                // with a delay of 2 s, the first WaveUpdate comes at about 3 s of wave time.
                elapsedTime = -d;
                notedDelay = d;
                // Passes on the delay just drawn, so the flight matches the offset above. With an
                // empty queue this does nothing.
                SpawnNextEntity(d, -2, {0, 0, 0});
                noted = false;
            }
            waveTime += scaled;
            realWaveTime += unscaled;
        }
        // 4.
        elapsedTime += scaled;
        // 5. Wave end time.
        if (waveDuration <= waveTime && !reachedEnd) {
            // Listeners hear of the end time before the rules check their end conditions, and the
            // check takes place even without a registry.
            if (SpawnManager* registry = Registry()) registry->onWaveEndTime.Invoke(this, registry->currentWave());
            r->CheckEndConditions();
            reachedEnd = true;
        }
        // 6. The endless last wave of a looping phase plans itself again.
        const GameRun* run = RunManager::CurrentRun();
        if (r->loop && r->infinite && run && currentWave >= run->currentPhaseWaves && waveTime > waveDuration) {
            // Runs after step 5, so the end time of this pass has been announced before the clock
            // goes back. Replanning empties the queue, which drops events of the old pass that had
            // not left, and reachedEnd is cleared so that the next pass announces its end too.
            waveTime = 0;
            PrepareWavePlanning(currentWave);
            reachedEnd = false;
        }
        // 7. Timer.
        if (timerRemainingTime > 0) {
            // Clamping makes the timer stop at exactly 0, which the next test relies on. With 0.01
            // s left and a frame of 0.016 s it becomes 0, and the outer condition then keeps
            // onTimerEnd from being raised again. The countdown goes on while spawning is paused.
            timerRemainingTime = std::max(0.f, timerRemainingTime - unscaled);
            if (timerRemainingTime == 0) {
                onTimerEnd.Invoke(this);
                if (SpawnManager* registry = Registry()) registry->onWaveTimerEnd.Invoke(this, currentWave);
            }
        }
        // 8. Once per second of wave time.
        if (elapsedTime >= 1) {
            // Subtracting 1 keeps the fraction, so updates do not drift. After a long frame that
            // leaves 2.5, this frame and the next each make one update, ending at 0.5.
            elapsedTime -= 1;
            if (!spawningIsPaused)
                if (GeneratorRules* now = rules.Get()) now->WaveUpdate(this, currentWave, waveTime);
            onTimeUpdate.Invoke(this, waveTime);
        }
        co_await engine::EndOfFrame{};
    }
}

// ---------------------------------------------------------------------------
// spawning

void SpawnGenerator::SpawnNextEntity(float spawnDuration, float shift, engine::Vector3 orbStart) {
    // The event leaves the queue before anything is checked, so a cancelled spawn or an unknown
    // variant uses it up.
    std::optional<SpawnEvent> event = spawnEventsQueue.Dequeue();
    if (!event) return;
    // Cleared just before the dispatch: CancelNextEntity takes effect when a listener calls it
    // during onNextEntityWillSpawn, and an earlier call is forgotten.
    cancelNextEntity = false;
    EntitySpawn spawn = GetEntitySpawn(*event);
    // Listeners receive the record itself and can alter it before the template is checked. A
    // duration they set is kept when the caller passed -1; otherwise the caller's duration
    // replaces it.
    onNextEntityWillSpawn.Invoke(this, &spawn);
    if (cancelNextEntity) return;
    if (spawnDuration == -1) spawnDuration = GetSpawnDelay(*event, spawn);
    spawn.spawnDuration = spawnDuration;
    if (!spawn.entityPrefab) {
        engine::Log::Warning("SpawnNextEntity: Couldn't find Entity with variant Id = " + std::to_string(event->variantId));
        return;
    }
    SpawnEntity(&spawn, event->spawnPointType, event->spawnPointSide, shift, event->difficulty, orbStart, "");
}

EntitySpawn SpawnGenerator::GetEntitySpawn(const SpawnEvent& event) {
    const EntityVariant::VariantModel* model = EntityVariantsList::GetVariantModel(event.variantId);
    Entity* owner = model ? model->prefab.Get() : nullptr;
    if (!owner) return EntitySpawn();
    return EntitySpawn(owner, model->variant, -1, -1, -1);
}

// Decides the duration once: the first draw is stored in the record, and later calls with that
// record return it unchanged. A base of 2 s gives 1.6 to 2.4 s. A result of 0 makes SpawnRoutine
// skip the orb.
float SpawnGenerator::GetSpawnDelay(const SpawnEvent& event, EntitySpawn& spawn) {
    if (!spawn.entityPrefab) return 0;
    if (spawn.spawnDuration != -1) return spawn.spawnDuration;
    const Entity* model = SpawnPoint::EntityOf(spawn);
    float base = model ? model->spawnDuration : DefaultOrbDelay();
    // Most monsters of the far points come out at once, without an orb.
    if (event.spawnPointType == SpawnPoint::Type::Far && engine::Random::Global().Value() > 0.4f) base = 0;
    spawn.spawnDuration = base * engine::Random::Global().Range(0.8f, 1.2f);
    return spawn.spawnDuration;
}

// Draws on a temporary record, so two calls for one event give different values. A caller that
// needs the flight to match must pass the result on to SpawnNextEntity.
float SpawnGenerator::GetSpawnDelay(const SpawnEvent* event) {
    if (!event) return DefaultOrbDelay();
    EntitySpawn spawn = GetEntitySpawn(*event);
    return GetSpawnDelay(*event, spawn);
}

engine::Vector3 SpawnGenerator::OrbSpawnPoint() const {
    const engine::Object* area = orbsSpawnPoint.Get();
    const engine::Vector3 centre = area ? area->GetTransform().Position() : GetTransform().Position();
    // The disc lies in the x-y plane at the centre's depth: around (10, 5, 0) with a radius of 3,
    // a draw of (0.5, -0.5) gives (11.5, 3.5, 0).
    const engine::Vector2 p = engine::Random::Global().InsideUnitCircle() * orbsSpawnRadius;
    return {centre.x + p.x, centre.y + p.y, centre.z};
}

// Looking up a point without orbs adds a 0 entry to the map, which is why this is not const.
int SpawnGenerator::ReservationsOnSpawnpoint(SpawnPoint* point) { return reservedSpawnpoints[point]; }

int SpawnGenerator::EntitiesCountOnWaypoint(NavPoint* waypoint) const {
    SpawnManager* registry = Registry();
    return registry ? static_cast<int>(registry->GetEntitiesOnWaypoint(waypoint, nullptr).size()) : 0;
}

SpawnPoint* SpawnGenerator::FindSpawnPoint(EntitySpawn* spawn, SpawnPoint::Type type, SpawnPoint::Side side,
                                           const std::string& name) {
    const int count = static_cast<int>(spawnPoints.size());
    if (count == 0) return nullptr;
    // The random start spreads spawns over equal points, while the walk still tries all of them:
    // with 4 points and a start of 2 the order is 2, 3, 0, 1.
    const int start = engine::Random::Global().Range(0, count);
    for (int i = 0; i < count; ++i) {
        SpawnPoint* point = spawnPoints[static_cast<size_t>((start + i) % count)].Get();
        if (!point) continue;
        bool matches;
        // A name takes the place of type and side, which are then ignored.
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

// Evens out the sides over time. With a delta of 3, 7 left and 3 right spawns differ by 4, so the
// next goes right; 6 and 3 differ by 3 and a coin is tossed. Sides fixed by the caller are counted
// too, and so are requests that then find no point. A rotating point asked for with Any stays Any
// and counts for neither side.
SpawnPoint::Side SpawnGenerator::ChooseSide(SpawnPoint::Type type, SpawnPoint::Side side) {
    if (type != SpawnPoint::Type::Rotating && side == SpawnPoint::Side::Any) {
        SpawnManager* registry = Registry();
        const int delta = registry ? registry->maxRandomSideDelta : 3;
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
    // Reached with -1 when a caller comes here directly with an undecided record. Unlike
    // GetSpawnDelay, this draw gives far points no chance of coming out at once.
    if (spawn->spawnDuration == -1) {
        Entity* model = SpawnPoint::EntityOf(*spawn);
        const float base = model ? model->spawnDuration : DefaultOrbDelay();
        spawn->spawnDuration = base * engine::Random::Global().Range(0.8f, 1.2f);
    }
    // From here on the spawn runs by itself: true means that it was started, not that an entity
    // has come out.
    StartRoutine(SpawnRoutine(*spawn, point, shift, difficulty, orbStart));
    return true;
}

void SpawnGenerator::PlaceOnCircle(EntitySpawn& spawn, SpawnPoint& point) {
    // Without a drawn radius the mover hands the waypoint its radius of 0:
    // the circle shrinks to its centre and the monster hangs there, still.
    RecyclableEntity* prefab = spawn.entityPrefab.Get();
    if (NavMover* templateMover = prefab ? prefab->GetObject()->GetComponent<NavMover>() : nullptr) {
        // The draw is made on the prefab's mover, which its spawns share, so the values are copied
        // to the record at once. An angle or radius already in the record wins over the draw.
        templateMover->GenerateStartAngleAndRadius();
        if (spawn.startAngle == -1) spawn.startAngle = templateMover->startAngle;
        if (spawn.startRadius == -1) spawn.startRadius = templateMover->radius;
    }
    NavPoint* waypoint = point.waypoint.Get();
    // With either value still undecided, as for a template without a mover, the waypoint is left
    // as it was.
    if (!waypoint || spawn.startAngle == -1 || spawn.startRadius == -1) return;
    waypoint->radius = spawn.startRadius;
    waypoint->StopCircularMovement();
    waypoint->SetAngle(spawn.startAngle);
}

engine::Routine SpawnGenerator::SpawnRoutine(EntitySpawn spawn, engine::Ref<SpawnPoint> point, float shift, float difficulty,
                                             engine::Vector3 orbStart) {
    if (!point) co_return;
    Entity* model = SpawnPoint::EntityOf(spawn);
    if (point->type == SpawnPoint::Type::Rotating) PlaceOnCircle(spawn, *point);
    SpawnManager* registry = Registry();
    engine::Object* orbTemplate = registry ? registry->spawnOrbPrefab.Get() : nullptr;
    // Through its pooled half: the object form would copy it outside the pool at every spawn.
    Recyclable* orbPrefab = orbTemplate ? orbTemplate->GetComponent<Recyclable>() : nullptr;
    // With no duration, no orb prefab or no waypoint there is no flight and no wait: the entity
    // comes out right away.
    if (spawn.spawnDuration > 0 && orbPrefab && point->waypoint) {
        // Resolved once and reused for SpawnEntity below, so the orb's target and the entity's
        // place come from the same shift.
        shift = SpawnPoint::ResolveShift(model, shift);
        engine::Vector3 to = point->waypoint->Position(shift);
        if (model && model->centerPoint) to += model->centerPoint->GetTransform().LocalPosition();
        const engine::Vector3 from = orbStart != engine::Vector3{0, 0, 0} ? orbStart : OrbSpawnPoint();
        Orb* orb = Recycler::Spawn<Orb>(orbPrefab, from, engine::Quaternion(1, 0, 0, 0));
        if (orb) {
            // Kept as a plain pointer because it serves as a map key: the reservation can be
            // released even if the point is destroyed during the flight.
            const SpawnPoint* reserved = point.Get();
            // From here to the end of the wait the flight counts as an occupant: currentlyAlive
            // includes the orb and GetCurrentDifficulty includes its model, so filling does not
            // add a second monster for the same gap.
            ++reservedSpawnpoints[reserved];
            ++currentSpawnOrbs;
            const EntityVariant::VariantModel* variantModel = spawn.GetModel();
            if (variantModel) spawningVariants.push_back(*variantModel);
            const int modelId = variantModel ? variantModel->id : 0;
            const float p = engine::Random::Global().Range(0.9f, 2.5f);
            if (model) {
                orb->SetColors(model->mainColor, model->secondaryColor, {0, 0, 0, 0}, 1);
                orb->SetScale(model->spawnScale);
            }
            // The divisor varies the orb's speed: a duration of 2 s becomes a flight of between
            // 0.8 s (2 / 2.5) and about 2.2 s (2 / 0.9).
            const float flight = spawn.spawnDuration / p;
            orb->GetToTarget(to, nullptr, flight, {0, 0, 0}, 0);
            co_await engine::WaitRealSeconds{flight};
            // ClearAndPause stops this routine before it gets here: what is
            // released is this flight's own reservation.
            if (--reservedSpawnpoints[reserved] <= 0) reservedSpawnpoints.erase(reserved);
            if (variantModel) {
                // Removes one entry with this id. Two orbs of the same variant have
                // interchangeable entries, so it does not matter which of them goes.
                auto it = std::find_if(spawningVariants.begin(), spawningVariants.end(),
                                       [modelId](const EntityVariant::VariantModel& m) { return m.id == modelId; });
                if (it != spawningVariants.end()) spawningVariants.erase(it);
            }
            --currentSpawnOrbs;
            // Tested after the counts are released, so a point lost during the flight leaves no
            // reservation behind.
            if (!point) co_return;
        }
    }
    // Checked when the flight is over, since the game may have changed state meanwhile. The entity
    // is then dropped, with the counts already settled.
    if (!GameManager::StateIs(GameState::Play) && !GameManager::StateIs(GameState::Cutscene)) co_return;
    Entity* e = point->SpawnEntity(&spawn, shift);
    if (!e) co_return;
    e->Reset();
    if (e->alwaysFaceTarget) e->FaceCenter();
    // Written after Reset so that the planned difficulty has the last word.
    if (difficulty != -100) e->difficultyLevel = difficulty;
    AddEntityToSpawnedList(e);
}

// ---------------------------------------------------------------------------
// tracking

void SpawnGenerator::AddEntityToSpawnedList(Entity* entity) {
    // An entity without a matching tag is not tracked at all: it raises no event here and adds no
    // difficulty.
    if (!entity || !entity->HasTag(tags) || Listed(spawnedEntities, entity)) return;
    spawnedEntities.emplace_back(entity);
    // An entity with a despawn delay is listed but not counted as living, and its death is not
    // reported through onEntityDies.
    if (entity->countsAsAlive && !Listed(alive, entity) && entity->despawnAfterDelay == 0) {
        alive.emplace_back(entity);
        entity->onDeathEvent.Remove(this, &SpawnGenerator::OnEntityDies);
        entity->onDeathEvent.Add(this, &SpawnGenerator::OnEntityDies);
    }
    entity->onDespawnEvent.Remove(this, &SpawnGenerator::OnEntityDespawn);
    entity->onDespawnEvent.Add(this, &SpawnGenerator::OnEntityDespawn);
    // A pooled entity can signal its despawn in two ways. Both lead to OnEntityDespawn, which
    // drops both subscriptions, so one despawn is handled once.
    if (auto* pooled = entity->GetComponent<RecyclableEntity>()) {
        pooled->onDespawnedEvent.Remove(this, &SpawnGenerator::OnPooledDespawn);
        pooled->onDespawnedEvent.Add(this, &SpawnGenerator::OnPooledDespawn);
    }
    onEntitySpawn.Invoke(this, entity);
}

void SpawnGenerator::Unsubscribe(Entity* entity) {
    entity->onDeathEvent.Remove(this, &SpawnGenerator::OnEntityDies);
    entity->onDespawnEvent.Remove(this, &SpawnGenerator::OnEntityDespawn);
    if (auto* pooled = entity->GetComponent<RecyclableEntity>())
        pooled->onDespawnedEvent.Remove(this, &SpawnGenerator::OnPooledDespawn);
}

// The entity leaves `alive` but stays in spawnedEntities until it despawns, which is why
// GetCurrentDifficulty has to skip the dead.
void SpawnGenerator::OnEntityDies(Entity* entity) {
    Unlist(alive, entity);
    entity->onDeathEvent.Remove(this, &SpawnGenerator::OnEntityDies);
    onEntityDies.Invoke(this, entity);
}

// The lists are updated before the event is raised, so listeners that read the counts no longer
// see this entity.
void SpawnGenerator::OnEntityDespawn(Entity* entity) {
    Unsubscribe(entity);
    Unlist(alive, entity);
    Unlist(spawnedEntities, entity);
    onEntityDespawn.Invoke(this, entity);
}

void SpawnGenerator::OnPooledDespawn(Recyclable* pooled) {
    if (Entity* entity = pooled->GetComponent<Entity>()) OnEntityDespawn(entity);
}

bool SpawnGenerator::IsPartOfMobs(Entity* entity, const RunMobs::Parameter* mobs) {
    if (!mobs) return true;
    const EntityVariant* variants = entity ? entity->GetComponent<EntityVariant>() : nullptr;
    // An entity without a current variant belongs to no group, but it still counts when no group
    // is given.
    if (!variants || !variants->currentModel) return false;
    return IsPartOfMobs(*variants->currentModel, mobs);
}

bool SpawnGenerator::IsPartOfMobs(const EntityVariant::VariantModel& model, const RunMobs::Parameter* mobs) {
    if (!mobs) return true;
    return std::find(mobs->variantsIds.begin(), mobs->variantsIds.end(), model.id) != mobs->variantsIds.end();
}

float SpawnGenerator::GetCurrentDifficulty(const RunMobs::Parameter* mobs) {
    float sum = 0;
    for (const engine::Ref<Entity>& ref : spawnedEntities) {
        Entity* e = ref.Get();
        if (e && !e->IsDead() && IsPartOfMobs(e, mobs)) sum += e->difficultyLevel;
    }
    // An orb counts with its model's own level, since the planned difficulty is applied when the
    // entity comes out. Two living monsters of 3 and 2 and an orb of 1.5 give 6.5.
    for (const EntityVariant::VariantModel& m : spawningVariants)
        if (const Entity* e = m.entity.Get(); e && IsPartOfMobs(m, mobs)) sum += e->difficultyLevel;
    if (!mobs) currentGlobalDifficulty = sum;
    return sum;
}

// ---------------------------------------------------------------------------
// dynamic filling

void SpawnGenerator::AdjustDynamicFilling(DynamicFilling filling, float fillingFactor) {
    // Called for its side effect: it refreshes currentGlobalDifficulty, even when no filling
    // follows.
    GetCurrentDifficulty(nullptr);
    GeneratorRules* r = rules.Get();
    if (!r) return;
    int perGroup = 0;
    switch (filling) {
        case DynamicFilling::None: return;
        // The strength sets both how many fillers a group may get per call and how much of the
        // target they aim for: with a factor of 1, Light aims at half the target with at most one
        // filler, and Strong at the whole with up to five.
        case DynamicFilling::Light: perGroup = 1, fillingFactor *= 0.5f; break;
        case DynamicFilling::Medium: perGroup = 2, fillingFactor *= 0.75f; break;
        case DynamicFilling::Strong: perGroup = 5; break;
    }
    for (const RunMobs::Parameter& mobs : r->mobs.parameters) {
        if (!mobs.HasFiller() || !r->prediction.CanBeEvaluated(mobs, currentWave, false)) continue;
        // Once the wave's duration has passed, filling goes on for infinite groups alone.
        if (waveTime > r->GetWaveDuration(currentWave) && !mobs.infinite) continue;
        // Without a wave factor the group is not planned, nor filled.
        const RunWaves::Parameter* runWave = r->prediction.GetWaveFactorParameter(mobs);
        if (!runWave) continue;
        // Independent groups aim at their full target: for a target of 10 and a factor of 0.5,
        // other groups stop at 5 and an independent one at 10.
        const float target = r->prediction.GetTargetDifficultyAtTime(currentWave, waveTime, mobs, *runWave) *
                             (mobs.independant ? 1.f : fillingFactor);
        const float before = GetCurrentDifficulty(&mobs);
        float current = before;
        // The count bounds the loop even when SpawnFiller produces nothing and the difficulty does
        // not rise.
        for (int made = 0; current < target && made < perGroup; ++made) {
            // Orbs in flight count towards this limit. Independent groups are exempt from it.
            if (!mobs.independant && currentlyAlive() >= r->maxMobsAtAnyTime) break;
            SpawnFiller(mobs, *runWave, waveTime, before, target);
            current = GetCurrentDifficulty(&mobs);
        }
    }
}

std::optional<SpawnEvent> SpawnGenerator::SpawnFiller(const RunMobs::Parameter& mobs, const RunWaves::Parameter& runWave,
                                                      float time, float difficultyInRange, float) {
    GeneratorRules* r = rules.Get();
    if (!r) return std::nullopt;
    const RunMobs::VariantParameter* variant = r->prediction.SelectRunVariant(mobs, currentWave, false, true);
    if (!variant) return std::nullopt;
    // The current plan is handed over with the request, and the infinite limit leaves the
    // difficulty uncapped in this argument.
    std::optional<SpawnEvent> event = r->prediction.CreateEvent(*variant, mobs, runWave, planning, currentWave, time,
                                                                difficultyInRange, std::numeric_limits<float>::infinity(),
                                                                0, true);
    // Nothing has been queued up to this point, so a failure leaves the queue and the plan
    // unchanged.
    if (!event) return std::nullopt;
    event->isFiller = true;
    // The filler also enters `planning`, so the next filler is created with this one already in
    // the plan.
    AddSpawnEvent(*event);
    SpawnNextEntity(GetSpawnDelay(&*event), -2, {0, 0, 0});
    return event;
}

}  // namespace morvex
