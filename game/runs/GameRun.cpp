/*
 * Drives one run of the game: it keeps the wave counter, finds the phase, world and rules that
 * belong to that wave, and writes time and scores to the main player's profile. A run starts in
 * ContinueFromRetryPoint, which settles the wave, and OnGameStart, which resets the scoring.
 * Control then loops from OnWavePreStart through OnWaveStart and OnWaveEnd to IncreaseWave, which
 * calls OnWavePreStart again until a checkpoint, a filled ending condition or a closed start gate
 * stops it. currentWave is the value the rest derives from: SetPhase computes localWave from it,
 * and GetCurrentPhase looks the phase up again when lastWave no longer matches it.
 */
#include "game/runs/GameRun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/GaugeManager.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/core/SystemManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/progression/UpgradesList.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

// A manager that is already there; never makes one.
template <class T>
T* Existing() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

Player* MainPlayer() {
    PlayerManager* roster = Existing<PlayerManager>();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

SpawnGenerator* CurrentGenerator() {
    SpawnManager* spawns = Existing<SpawnManager>();
    return spawns ? spawns->currentGenerator.Get() : nullptr;
}

// Playtest keys are only honoured when the game was not started from its root scene.
bool IsPlaytestBuild() { return !SystemManager::isRoot; }

// Turns a phase pointer into its position in the list that owns it. Null, an empty list or a
// pointer from outside that list gives -1, which lets RebindPhases drop it.
int PhaseIndex(const RunPhases& phases, const RunPhases::Phase* phase) {
    if (!phase || phases.parameters.empty()) return -1;
    const RunPhases::Phase* first = phases.parameters.data();
    if (phase < first || phase >= first + phases.parameters.size()) return -1;
    return static_cast<int>(phase - first);
}

}  // namespace

// Both groups are tagged as run-end conditions here, since OnEndingConditionsFilled consults them
// together to decide how the run ends.
GameRun::GameRun() {
    endingConditions.type = GameConditions::Type::RunEndCondition;
    successConditions.type = GameConditions::Type::RunEndCondition;
}

GameRun::GameRun(const GameRun& other) : GroupUpgrade(other) { *this = other; }

// Copies progress (waves, world, checkpoint flag) as well as content, so the copy stands at the
// same wave as its source. Every new field needs a line here, because the copy constructor also
// relies on this operator.
GameRun& GameRun::operator=(const GameRun& other) {
    if (this == &other) return *this;
    GroupUpgrade::operator=(other);
    secondaryColor = other.secondaryColor;
    buttonImage = other.buttonImage;
    rewards = other.rewards;
    subtitle = other.subtitle;
    waveCountText = other.waveCountText;
    rewardTitle = other.rewardTitle;
    wavesPerPhase = other.wavesPerPhase;
    creditsExchangeRate = other.creditsExchangeRate;
    leaderboard = other.leaderboard;
    submitToLeaderboard = other.submitToLeaderboard;
    multiplicator = other.multiplicator;
    scoring = other.scoring;
    scoringData.clear();  // a tally points into its own run's criteria
    allowHurtInCutscenes = other.allowHurtInCutscenes;
    retryPoint = other.retryPoint;
    gameOverType = other.gameOverType;
    endingConditions = other.endingConditions;
    successConditions = other.successConditions;
    phases = other.phases;
    startGameShake = other.startGameShake;
    chainRewardShake = other.chainRewardShake;
    playerVariant = other.playerVariant;
    displayWaveCount = other.displayWaveCount;
    resetScoreAtPhaseStart = other.resetScoreAtPhaseStart;
    maxLives = other.maxLives;
    healthBarOverHead = other.healthBarOverHead;
    allowAssistMode = other.allowAssistMode;
    allowSpellsInFly = other.allowSpellsInFly;
    upgradesState = other.upgradesState;
    useTimeAsScore = other.useTimeAsScore;
    giveRewardsWhenFailed = other.giveRewardsWhenFailed;
    upgradesToApply = other.upgradesToApply;
    upgradesToApplyIds = other.upgradesToApplyIds;
    ModeGroupeName = other.ModeGroupeName;
    ModeGroupeIndex = other.ModeGroupeIndex;
    introVideo = other.introVideo;
    title = other.title;
    lockedDescription = other.lockedDescription;
    currentWave = other.currentWave;
    localWave = other.localWave;
    currentPhaseWaves = other.currentPhaseWaves;
    totalWaves = other.totalWaves;
    waveStart = other.waveStart;
    lastWave = other.lastWave;
    reachedCheckPoint = other.reachedCheckPoint;
    _currentWorld = other._currentWorld;
    // Has to follow the copy of phases, since it looks up the matching entries in this run's own
    // list.
    RebindPhases(other);
    return *this;
}

GameRun::~GameRun() {
    StopListeningToEndingConditions();
    // A world may still point at one of the phases going away with us.
    for (const RunPhases::Phase& p : phases.parameters)
        if (GameWorld* world = p.world(); world && world->phase() == &p) world->phase(nullptr);
}

// The phase pointers aim into the other run's vector, so they are carried over by index. The third
// phase there becomes the third phase here, and a pointer that does not belong to the other list
// becomes null.
void GameRun::RebindPhases(const GameRun& other) {
    auto rebind = [&](const RunPhases::Phase* phase) -> const RunPhases::Phase* {
        int index = PhaseIndex(other.phases, phase);
        return index >= 0 ? phases.GetPhase(index) : nullptr;
    };
    _phase = rebind(other._phase);
    previousPhase = rebind(other.previousPhase);
}

// ---------------------------------------------------------------------------
// content

void GameRun::Loaded() {
    // IncreaseWave clamps against this cached total, so it has to be filled before waves advance.
    // Clearing the phase pointers makes the next GetCurrentPhase do a fresh lookup.
    totalWaves = phases.totalWaves;
    _phase = nullptr;
    previousPhase = nullptr;
}

// Reports each problem through the callback and carries on, so one pass can list several faults.
// The run id is put in front of the messages that come from the nested checks.
void GameRun::CheckContent(const std::function<void(const std::string&)>& error) const {
    if (phases.parameters.empty()) error("run " + std::to_string(id) + " has no phases");
    for (const RunPhases::Phase& p : phases.parameters) {
        if (p.worldId == 0) error("run " + std::to_string(id) + ": phase " + std::to_string(p.id) + " has no world");
        if (p.rulesId == 0) error("run " + std::to_string(id) + ": phase " + std::to_string(p.id) + " has no rules");
    }
    phases.CheckIds([&](const std::string& why) { error("run " + std::to_string(id) + ": " + why); });
    CheckScoreContent([&](const std::string& why) { error("run " + std::to_string(id) + ": " + why); });
}

// ---------------------------------------------------------------------------
// queries

const RunPhases::Phase* GameRun::GetCurrentPhase() {
    // The lookup is repeated when there is no phase yet, when its world is not available, or when
    // the counter moved since the last lookup. Only _phase and lastWave are refreshed here;
    // localWave and currentPhaseWaves keep their values until SetPhase runs.
    if ((!_phase || !_phase->world() || lastWave != currentWave) && phases.Count() > 0) {
        _phase = GetPhase(currentWave);
        lastWave = currentWave;
    }
    return _phase;
}

// localWave is worked out from currentWave and not from the phase passed in, so currentWave must
// be set before this call. A null phase leaves a length of 0.
void GameRun::SetPhase(const RunPhases::Phase* value) {
    _phase = value;
    localWave = phases.GetLocalWave(currentWave);
    currentPhaseWaves = value ? value->length : 0;
}

GameWorld* GameRun::GetCurrentWorld() {
    const RunPhases::Phase* current = GetCurrentPhase();
    if (!current) return nullptr;
    GameWorld* world = current->world();
    if (world) {
        // Links the world back to the phase being played, which matters when several phases share
        // one world. The destructor undoes this link.
        world->phase(current);
        _currentWorld = world;
    }
    return world;
}

// Finds the phase whose range holds the wave. With phases 1-5 and 6-10, wave 7 passes over the
// first because 5 is below 7 and stops at the second. Wave 11 lies past the end and still gives
// the last phase, which the counter can reach after the final wave. Null comes back only when
// there are no phases.
const RunPhases::Phase* GameRun::GetPhase(int wave) const {
    if (phases.parameters.empty()) return nullptr;
    const size_t count = phases.parameters.size();
    for (size_t i = 0; i < count; ++i) {
        const RunPhases::Phase& p = phases.parameters[i];
        if (p.firstWave > wave) continue;
        if (p.lastWave >= wave) return &p;
        if (i + 1 == count || wave < 1) return &p;
    }
    return &phases.parameters.back();
}

const RunPhases::Phase* GameRun::GetPhaseWithId(int phaseId) const {
    for (const RunPhases::Phase& p : phases.parameters)
        if (p.id == phaseId) return &p;
    return nullptr;
}

// Besides finding the first phase that uses this world, it writes that phase into the world, so it
// is not a plain query. Null or an unused world changes nothing and returns null.
const RunPhases::Phase* GameRun::SelectPhaseWithWorld(GameWorld* world) {
    if (!world) return nullptr;
    for (const RunPhases::Phase& p : phases.parameters)
        if (p.world() == world) {
            world->phase(&p);
            return &p;
        }
    return nullptr;
}

std::vector<GameWorld*> GameRun::GetWorlds() const {
    std::vector<GameWorld*> worlds;
    for (const RunPhases::Phase& p : phases.parameters) {
        GameWorld* world = p.world();
        // Only neighbouring repeats are merged: phases in worlds A, A, B, A give A, B, A, which
        // keeps the order of travel. A phase without a world can add a null entry.
        if (worlds.empty() || worlds.back() != world) worlds.push_back(world);
    }
    return worlds;
}

GeneratorRules* GameRun::GetCurrentRules() {
    const RunPhases::Phase* current = GetCurrentPhase();
    return current ? current->rules() : nullptr;
}

// Turns a wave into its one-based place within the current phase: with localFirstWave 6, wave 8
// gives 8 - 6 + 1 = 3. Without a phase the wave comes back unchanged.
int GameRun::PhaseWave(int wave) {
    const RunPhases::Phase* current = GetCurrentPhase();
    return current ? wave - current->localFirstWave + 1 : wave;
}

int GameRun::WavesInPhase() {
    const RunPhases::Phase* current = GetCurrentPhase();
    return current ? current->length : wavesPerPhase;
}

// GetRunStats hands out a reference, so the list is searched for the shared pointer that owns the
// same object. Callers thus share ownership of the live record, and changes to it reach the
// profile. The result is null without a main player or profile data, and callers must check for
// that.
std::shared_ptr<ProfileData::RunStats> GameRun::GetStats() const {
    Player* main = MainPlayer();
    if (!main || !main->data) return nullptr;
    ProfileData& data = *main->data;
    ProfileData::RunStats& stats = data.GetRunStats(id);
    for (const auto& r : data.runs)
        if (r.get() == &stats) return r;
    return nullptr;
}

std::shared_ptr<ProfileData::RunStats> GameRun::GetAndInitStats(int wave) const {
    auto stats = GetStats();
    // The score list only grows, with new slots at 0. Wave 3 gives at least 5 slots, which covers
    // index wave - 1 in SaveScore and index wave - 2 in GetScore.
    if (stats && wave + 2 > static_cast<int>(stats->scores.size())) stats->scores.resize(static_cast<size_t>(wave + 2), 0);
    return stats;
}

// Gives the score with which a wave begins, which is the one saved for the wave before.
// GetScore(5) reads index 3, the slot SaveScore fills for wave 4. Waves below 2 have no
// predecessor and give 0.
int GameRun::GetScore(int wave) const {
    if (wave < 2) return 0;
    auto stats = GetAndInitStats(wave);
    return stats ? stats->scores[static_cast<size_t>(wave - 2)] : 0;
}

// ---------------------------------------------------------------------------
// continue and start

void GameRun::ContinueFromRetryPoint() {
    if (auto stats = GetStats()) {
        LoadFromRetryPoint(*stats);
        stats->phaseTime = 0;
    } else {
        ResumeAt(currentWave);  // no record to read: the run goes on from its wave
    }
    if (Player* main = MainPlayer()) main->currentVariant = playerVariant;
    // Sent last, so listeners find the wave, phase and player variant already settled.
    if (RunManager* manager = Existing<RunManager>()) manager->onPhaseStart.Invoke(this, GetCurrentPhase());
}

void GameRun::LoadFromRetryPoint(ProfileData::RunStats& stats) {
    ResetMultiplicator();
    switch (retryPoint) {
        case RetryPoint::FromLastWave:
            currentWave = stats.CurrentWave();
            break;
        // Goes back to the first wave of the phase that holds the saved wave: saved wave 8 in a
        // phase 6-10 resumes at 6.
        case RetryPoint::FromPhaseStart: {
            const RunPhases::Phase* p = GetPhase(stats.CurrentWave());
            currentWave = p ? p->firstWave : stats.CurrentWave();
            break;
        }
        // Starting over also resets the run's time and try counts, while best scores and total
        // time stay in the record.
        case RetryPoint::FromBegining:
            currentWave = 1;
            stats.time = 0;
            stats.tries = 1;
            stats.phaseTries = 1;
            break;
    }
    ResumeAt(currentWave);
}

// Settles everything that depends on the start wave. The order matters: the final wave number must
// be known before the phase is chosen and before the starting score is read.
void GameRun::ResumeAt(int wave) {
    currentWave = wave;
    if (IsPlaytestBuild()) {
        const int playtestWave = engine::SettingsStore::GetInt("PlaytestStartWave", 1);
        if (playtestWave >= 2) currentWave = playtestWave;
    }
    // Waves count from 1, so an unset counter of 0 becomes the first wave.
    if (currentWave == 0) currentWave = 1;
    waveStart = currentWave;
    SetPhase(GetPhase(currentWave));
    lastWave = currentWave;
    // With both pointers equal, the first OnWavePreStart sees no change of phase and does not take
    // the starting point for a checkpoint.
    previousPhase = _phase;
    if (Player* main = MainPlayer()) {
        // The score carries over only when the run neither restarts from its beginning nor resets
        // the score at each phase.
        const bool keepScore = retryPoint != RetryPoint::FromBegining && !resetScoreAtPhaseStart;
        main->score(keepScore ? static_cast<float>(GetScore(currentWave)) : 0.0f);
        main->gainedCredits = 0;
    }
    // The key works once: clearing it lets the next resume use the saved wave again.
    engine::SettingsStore::SetInt("PlaytestStartWave", 0);
}

void GameRun::OnPreGameStart() {
    if (RunManager* manager = Existing<RunManager>()) manager->StartGameWithWorld(GetCurrentWorld());
}

void GameRun::OnGameStart() {
    reachedCheckPoint = false;
    // The tallies point into the scoring criteria, so they are dropped before the criteria are
    // reset and listening begins.
    scoringData.clear();
    scoring.Reset();
    StartListeningToScoring();
    WorldStart();
}

void GameRun::WorldStart() {
    engine::Log::Info("World Start");
    // Rewinds to the wave the run was started from if the counter has moved on since. Zeroing
    // waveStart makes this happen once. When the two are equal, as right after ResumeAt, nothing
    // changes.
    if (waveStart > 0 && waveStart != currentWave) {
        if (waveStart < currentWave)
            if (CutsceneManager* cutscenes = Existing<CutsceneManager>())
                cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color::Black(), 0.5f);
        currentWave = waveStart;
        waveStart = 0;
    }
    if (GeneratorRules* rules = GetCurrentRules()) rules->InitGenerator();
    // A retry from a later wave keeps the generator's timer; a run from the beginning, or one at
    // wave 1, starts it afresh.
    if (retryPoint == RetryPoint::FromBegining || currentWave <= 1)
        if (SpawnGenerator* generator = CurrentGenerator()) generator->ResetTimer();
    OnWavePreStart(true);
}

// Gate for OnWavePreStart and IncreaseWave. With fewer than two active players, a dead main entity
// blocks the next wave; with two or more, the main player's death alone does not.
bool GameRun::CanStartNextWave() {
    if (!GameManager::StateIs(GameState::Play) && !GameManager::StateIs(GameState::Cutscene) &&
        !GameManager::StateIs(GameState::Spectator))
        return false;
    PlayerManager* roster = Existing<PlayerManager>();
    if (roster && roster->activePlayers.size() < 2) {
        Player* main = roster->mainPlayer.Get();
        Entity* entity = main ? main->entity.Get() : nullptr;
        if (entity && entity->IsDead()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// waves

void GameRun::OnWavePreStart(bool stopAtCheckpoint) {
    if (!CanStartNextWave()) return;
    engine::Log::Info("GameRun: OnWavePreStart");
    // Read before previousPhase can be replaced below, since it is the phase just left that
    // decides whether to travel.
    const GeneratorRules* previousRules = previousPhase ? previousPhase->rules() : nullptr;
    const bool travel = previousRules && previousRules->travelAtPhaseEnd;

    // The flag is still set when an earlier call left to change world. The checkpoint is settled
    // now, after the move. If it does not end the run, previousPhase is brought up to date, so the
    // same phase change is not counted twice and the level change below is not requested again.
    if (reachedCheckPoint && stopAtCheckpoint) {
        const RunPhases::Phase* current = GetPhase(currentWave);
        if (current && current->IsCheckPoint()) {
            if (GameManager* game = Existing<GameManager>()) game->GameSuccess();
            return;
        }
        previousPhase = current;
    }
    SetPhase(GetPhase(currentWave));
    // Keeps GetCurrentPhase from looking up the phase again for the same wave.
    lastWave = currentWave;
    const RunPhases::Phase* current = _phase;
    // A checkpoint means a new phase was entered: with phases 1-5 and 6-10, going from wave 5 to 6
    // sets the flag and going from 6 to 7 clears it.
    reachedCheckPoint = stopAtCheckpoint && previousPhase && current != previousPhase;

    GameWorld* world = current ? current->world() : nullptr;
    if (travel && world) {
        GameManager* game = Existing<GameManager>();
        GameWorld* playing = game ? game->currentWorld.Get() : nullptr;
        // A different environment, or no world being played, needs full travel. The same
        // environment with another world only needs a level change, done by hiding the old world's
        // root and asking the director for the new one.
        if (!playing || playing->environmentName != world->environmentName) {
            TravelToNextWorld();
            return;
        }
        GameWorld* previousWorld = previousPhase ? previousPhase->world() : nullptr;
        if (world != previousWorld) {
            if (previousWorld && previousWorld->manager)
                if (engine::Object* root = previousWorld->manager->root.Get()) root->SetActive(false);
            if (auto* director = engine::World::Current() ? engine::World::Current()->FindObjectOfType<GameDirector>() : nullptr)
                director->ChangeLevel(world);
            return;
        }
    }
    if (reachedCheckPoint && current && current->IsCheckPoint() && stopAtCheckpoint) {
        if (GameManager* game = Existing<GameManager>()) game->GameSuccess();
        return;
    }
    GeneratorRules* rules = current ? current->rules() : nullptr;
    if (rules && rules->autoPlayMusic && world && world->music)
        if (AudioManager* audio = Existing<AudioManager>()) audio->PlayMusic(world->music.Get(), true, true);
    // Comes after the phase is set, because the range of waves to listen to ends with that phase.
    StartListeningToEndingConditions();
    if (rules) rules->InitGenerator();
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->InitNextWave(localWave);
}

void GameRun::StartListeningToEndingConditions() {
    // Stopping first keeps a second start from registering the handler twice.
    StopListeningToEndingConditions();
    const RunPhases::Phase* current = GetCurrentPhase();
    endingConditions.StartListening(currentWave, current ? current->lastWave : currentWave);
    // Added only now, so a group already filled waits for its next report.
    endingConditions.onConditionsFilled.Add(this, &GameRun::OnEndingConditionsFilled);
}

void GameRun::StopListeningToEndingConditions() {
    endingConditions.StopListening();
    endingConditions.onConditionsFilled.Remove(this, &GameRun::OnEndingConditionsFilled);
}

void GameRun::TravelToNextWorld() {
    // Without this, the next WorldStart could take the counter back to the wave the run started
    // from.
    waveStart = 0;
    if (auto* director = engine::World::Current() ? engine::World::Current()->FindObjectOfType<GameDirector>() : nullptr)
        director->TravelToPhaseWorld(GetCurrentPhase());
}

void GameRun::OnWaveStart() {
    // The saved progress moves forward only, so replaying an earlier wave does not lower the
    // reached wave.
    if (auto stats = GetStats(); stats && stats->reachedWave < currentWave) {
        stats->CurrentWave(currentWave);
        stats->reachedWave = stats->CurrentWave();
    }
    const RunPhases::Phase* current = GetCurrentPhase();
    GeneratorRules* rules = current ? current->rules() : nullptr;
    // Waves with a duration under 1 get no shake. The first wave of a phase uses the start shake,
    // later ones the chain reward shake.
    if (rules && rules->GetWaveDuration(currentWave) >= 1) {
        CameraShake* shake = currentWave == current->firstWave ? startGameShake.Get() : chainRewardShake.Get();
        CameraManager* camera = Existing<CameraManager>();
        if (shake && camera) camera->Shake(shake);
    }
    UpdateStats(currentWave, false);
    if (rules) rules->OnWaveStart(localWave);
}

// Joins the directly held upgrades with those named by id. Unknown ids are logged and skipped, and
// an id that resolves to an upgrade already in the list is not added again.
std::vector<std::shared_ptr<GroupUpgrade>> GameRun::UpgradesToApply() const {
    std::vector<std::shared_ptr<GroupUpgrade>> items = upgradesToApply;
    for (int itemId : upgradesToApplyIds) {
        std::shared_ptr<GroupUpgrade> item = UpgradesList::Find(itemId);
        if (!item) {
            engine::Log::Warning("Run " + std::to_string(id) + ": no item " + std::to_string(itemId) + " to apply");
            continue;
        }
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
    }
    return items;
}

void GameRun::OnNextEntityWillSpawn(SpawnGenerator* generator, EntitySpawn* spawn) {
    if (!generator || !spawn) return;
    const EntityVariant::VariantModel* model = spawn->GetModel();
    if (!model || model->id != kLifeShardModelId) return;
    Player* main = MainPlayer();
    Entity* entity = main ? main->entity.Get() : nullptr;
    GaugeManager* health = entity ? entity->GetGauge("Health") : nullptr;
    if (!health) return;
    // Cancels the shard when too little health is missing for it to matter: at 95 of 100 the gap
    // is 5, so any margin above 5 cancels it.
    if (health->Max() - health->amount < kLifeShardHealthMargin) {
        engine::Log::Info("Prevented a life shard from spawning");
        generator->CancelNextEntity();
    }
}

void GameRun::OnWaveEnd() {
    engine::Log::Info("OnWaveEnd");
    // Stored before the counter moves, so the next OnWavePreStart can compare the finished phase
    // with the new one.
    previousPhase = GetCurrentPhase();
    UpdateStats(currentWave, true);
    // The rules decide when the next wave comes by calling back. The callback holds a plain
    // pointer to this run, so the run has to outlive it.
    if (GeneratorRules* rules = GetCurrentRules()) rules->OnWaveEnd(localWave, [this] { IncreaseWave(); });
}

void GameRun::IncreaseWave() {
    if (!CanStartNextWave()) return;
    engine::Log::Info("Increase Wave");
    // The counter may go one past the last wave: with 10 waves in total it goes from 10 to 11 and
    // then stays there.
    currentWave = std::clamp(currentWave + 1, 0, totalWaves + 1);
    if (RunManager* manager = Existing<RunManager>()) manager->onWaveIncrease.Invoke(currentWave, totalWaves);
    StopListeningToEndingConditions();
    OnWavePreStart(true);
}

// Leaves the current wave without waiting for its end: time and score are recorded under the old
// number before the counter changes, and the field is cleared before the new wave is prepared. The
// target is not clamped, unlike in IncreaseWave.
void GameRun::JumpToWave(int targetWave, bool stopAtCheckpoint) {
    previousPhase = GetCurrentPhase();
    UpdateStats(currentWave, true);
    StopListeningToEndingConditions();
    if (SpawnManager* spawns = Existing<SpawnManager>()) {
        spawns->PauseGenerator();
        spawns->DespawnAllEntities(false);
    }
    currentWave = targetWave;
    RunManager* manager = Existing<RunManager>();
    if (manager) {
        // Set before the event goes out, so its listeners can tell a jump from a normal advance.
        manager->skipedwave = true;
        manager->onWaveIncrease.Invoke(currentWave, totalWaves);
    }
    OnWavePreStart(stopAtCheckpoint);
}

void GameRun::UpdateStats(int wave, bool updateTime) {
    if (wave == 0) return;
    if (IsPlaytestBuild() && engine::SettingsStore::GetInt("PlaytestStayOnSameWorld", 0) == 1) return;
    auto stats = GetStats();
    if (!stats) return;
    if (updateTime)
        if (SpawnGenerator* generator = CurrentGenerator()) {
            const float t = generator->realWaveTime;
            stats->time += t;
            stats->phaseTime += t;
            // bestTime keeps the longest time, so it is compared after this wave's time has been
            // added.
            stats->bestTime = std::max(stats->time, stats->bestTime);
            stats->totalTime += t;
        }
    Player* main = MainPlayer();
    // Fractions round up, so 12.2 is saved as 13. SaveScore also updates stats->score, which the
    // high-score test below depends on.
    SaveScore(main ? static_cast<int>(std::ceil(main->score())) : stats->score, wave);
    if (stats->bestScore < stats->score) {
        stats->newHighScore = true;
        stats->bestScore = stats->score;
    }
}

void GameRun::SaveScore(int score, int wave) {
    auto stats = GetAndInitStats(wave);
    if (!stats || wave < 1) return;
    stats->score = score;
    // Wave 1 goes to index 0. The check above keeps the index from going negative, and
    // GetAndInitStats has already made the slot.
    stats->scores[static_cast<size_t>(wave - 1)] = score;
}

// A filled ending condition only says that the run is over; the success conditions at that moment
// decide between success and game over.
void GameRun::OnEndingConditionsFilled(GameConditions*) {
    GameManager* game = Existing<GameManager>();
    if (!game) return;
    if (successConditions.AreFilled())
        game->GameSuccess();
    else
        game->GameOver();
}

// ---------------------------------------------------------------------------
// end

void GameRun::OnGameOver(int wave) { OnGameEnd(wave, false); }

void GameRun::OnGameSuccess(int wave) { OnGameEnd(wave, true); }

void GameRun::OnGameEnd(int /*reachedWave*/, bool success) {
    auto stats = GetStats();
    // At a checkpoint the counter already stands on the next phase. With phases 1-5 and 6-10 it
    // goes from 6 back to 5, so the score is saved under wave 5 and GetCurrentPhase finds the
    // finished phase. The record then stores 5 + 1 = 6 as the wave to continue from.
    if (success) currentWave -= 1;
    ResetMultiplicator();
    UpdateStats(currentWave, true);
    reachedCheckPoint = false;
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->PauseGenerator();
    StopListeningToEndingConditions();
    StopListeningToScoring();
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->MovePlayersToSpawnPoint();
    const RunPhases::Phase* current = GetCurrentPhase();
    GeneratorRules* rules = current ? current->rules() : nullptr;
    if (rules) rules->OnGameEnd(localWave, success);
    if (stats) {
        if (success) {
            if (rules && !rules->postPhaseZurazCutscene.empty()) {
                stats->shouldPlayZurazCutscene = true;
                stats->zurazCutsceneToPlay = rules->postPhaseZurazCutscene;
            }
            stats->CurrentWave(currentWave + 1);
        } else {
            stats->CurrentWave(currentWave);
            stats->shouldPlayZurazCutscene = false;
            stats->tries += 1;
            stats->phaseTries += 1;
        }
    }
    // Runs after the record is updated, because it passes on the wave stored there. Saving the
    // profile comes last, so it includes all the changes above.
    if (RunManager* manager = Existing<RunManager>())
        manager->CheckGameEndState(current, stats ? stats->CurrentWave() : currentWave, success);
    SubmitBestScore();
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->SaveProfile();
}

// Leaves the run without a result. It counts as a try, but UpdateStats is not called, so the
// unfinished wave adds neither time nor score.
void GameRun::Interrupt() {
    // In the Menu state CanStartNextWave refuses, so a late wave-end callback cannot start another
    // wave.
    if (GameManager* game = Existing<GameManager>()) game->SetState(GameState::Menu);
    StopListeningToEndingConditions();
    StopListeningToScoring();
    if (GeneratorRules* rules = GetCurrentRules()) rules->Interrupt();
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->PauseGenerator();
    ResetMultiplicator();
    if (auto stats = GetStats()) {
        stats->tries += 1;
        stats->phaseTries += 1;
    }
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->SaveProfile();
}

// ---------------------------------------------------------------------------
// titles

namespace {

std::string FirstModifierText(const GeneratorRules& rules, bool subtitle) {
    if (rules.modifiers.parameters.empty()) return {};
    const auto& first = rules.modifiers.parameters.front();
    return subtitle ? first.waveSubtitle : first.waveTitle;
}

}  // namespace

// Takes the rules' own title first and falls back to the first modifier's text, which may be
// empty. The literal "Null" shows that the wave has no phase or no rules.
std::string GameRun::GetPhaseTitle(int wave) const {
    const RunPhases::Phase* p = GetPhase(wave);
    const GeneratorRules* rules = p ? p->rules() : nullptr;
    if (!rules) return "Null";
    if (rules->HasTitle()) return rules->GetTitle();
    return FirstModifierText(*rules, false);
}

std::string GameRun::GetPhaseSubtitle(int wave) const {
    const RunPhases::Phase* p = GetPhase(wave);
    const GeneratorRules* rules = p ? p->rules() : nullptr;
    if (!rules) return "Null";
    if (rules->HasSubtitle()) return rules->GetSubtitle();
    return FirstModifierText(*rules, true);
}

// Later sources override earlier ones: the wave count, then the phase title on the phase's first
// wave, then a non-empty modifier title. The phase title replaces the count even when it is empty.
std::string GameRun::GetCurrentWaveTitle() {
    std::string text;
    if (displayWaveCount) text = Toolbox::FormatString(waveCountText.ToString(), localWave);
    const RunPhases::Phase* current = GetCurrentPhase();
    const GeneratorRules* rules = current ? current->rules() : nullptr;
    if (current && currentWave == current->firstWave && rules && rules->displayPhaseTitleAtStart)
        text = GetPhaseTitle(currentWave);
    if (rules)
        if (const auto* modifier = rules->modifiers.GetModifier(localWave); modifier && !modifier->waveTitle.empty())
            text = modifier->waveTitle;
    return text;
}

// Works like the title but without a wave count, so a wave that neither opens a phase nor has a
// modifier subtitle gives an empty text.
std::string GameRun::GetCurrentWaveSubtitle() {
    std::string text;
    const RunPhases::Phase* current = GetCurrentPhase();
    if (current && currentWave == current->firstWave) text = GetPhaseSubtitle(currentWave);
    const GeneratorRules* rules = current ? current->rules() : nullptr;
    if (rules)
        if (const auto* modifier = rules->modifiers.GetModifier(localWave); modifier && !modifier->waveSubtitle.empty())
            text = modifier->waveSubtitle;
    return text;
}

}  // namespace morvex
