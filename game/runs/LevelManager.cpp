/*
 * Runs one level scene: hands its generator to the spawn registry on activation, drives its
 * particles, sounds and lights, and can start a play-test of the scene by itself. Waking records
 * the light and ambiance bases that later factor changes scale, so it must come before any such
 * change. The play-test is a chain of callbacks: the stored flag loads "System", the game scene's
 * arrival picks world and run, the level's arrival makes the world current, and a delayed call
 * continues the run. Each step subscribes to the event that triggers the next, and the two game
 * events are unsubscribed once used.
 */
#include "game/runs/LevelManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"
#include "game/ai/NavMap.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/LevelCamera.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/presentation/LightFX.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunManager.h"
#include "engine/audio/AudioSource.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

// Registers the references set in the scene. The state worked out at run time (map, light bases,
// factor, activated flag, play-test run and world) is left out.
void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("root", &LevelManager::root);
    t.Field("camera", &LevelManager::camera);
    t.Field("generator", &LevelManager::generator);
    t.Field("spawnPoints", &LevelManager::spawnPoints);
    t.Field("particles", &LevelManager::particles);
    t.Field("sfx", &LevelManager::sfx);
    t.Field("ambiant", &LevelManager::ambiant);
    t.Field("lights", &LevelManager::lights);
}

void LevelManager::OnWake() {
    if (engine::Object* content = root.Get()) map = content->GetComponentInChildren<NavMap>(true);
    for (const engine::Ref<SpawnPoint>& p : spawnPoints)
        if (SpawnPoint* point = p.Get()) point->manager = this;
    lightsBaseIntensity.clear();
    // An empty reference still records a 0, so that lightsBaseIntensity[i] keeps belonging to
    // lights[i].
    for (const engine::Ref<LightFX>& l : lights) lightsBaseIntensity.push_back(l ? l->intensity : 0.0f);
    lightsIntensityFactor = 1;
    if (AmbiantFX* zone = ambiant.Get()) {
        ambiantBaseColor = zone->color;
        ambiantBaseFill = zone->fill;
    }
    CheckPlaytest();
}

void LevelManager::OnEnable() { StartParticles(); }

// A level without a generator is still marked activated, but the registry's current generator is
// then left as it was.
void LevelManager::Activate() {
    activated = true;
    SpawnGenerator* own = generator.Get();
    if (!own) return;
    // The generator keeps its own list of points, which may hold some that OnWake did not reach
    // through the level's list. They get their manager before the generator starts listening to
    // them.
    for (const engine::Ref<SpawnPoint>& p : own->spawnPoints)
        if (SpawnPoint* point = p.Get()) point->manager = this;
    own->ListenToSpawnPoints();
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->SetCurrentGenerator(own);
}

void LevelManager::ActivateGeneratorWithName(const std::string&) { Activate(); }

void LevelManager::Deactivate() {
    activated = false;
    if (SpawnGenerator* own = generator.Get()) own->ClearAndPause();
}

// ---------------------------------------------------------------------------
// particles and lights

void LevelManager::StartParticles() {
    for (const engine::Ref<engine::ParticleSystem>& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->Play();
}

void LevelManager::StopParticles() {
    for (const engine::Ref<engine::ParticleSystem>& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->Stop();
}

void LevelManager::StartSFX() {
    for (const engine::Ref<engine::AudioSource>& a : sfx)
        if (engine::AudioSource* source = a.Get()) source->Play();
}

void LevelManager::StopSFX() {
    for (const engine::Ref<engine::AudioSource>& a : sfx)
        if (engine::AudioSource* source = a.Get()) source->Stop();
}

// Scales from the recorded bases, not from the current values, so repeated calls do not add up: a
// light with base 0.8 set to 0.5 and then to 1 goes to 0.4 and back to 0.8.
void LevelManager::SetLightsIntensityFactor(float factor) {
    lightsIntensityFactor = factor;
    // The bases are one per light at wake; a light added to the list later has none and is left alone.
    for (size_t i = 0; i < lights.size() && i < lightsBaseIntensity.size(); ++i)
        if (LightFX* light = lights[i].Get()) light->intensity = lightsBaseIntensity[i] * factor;
    if (AmbiantFX* zone = ambiant.Get()) {
        zone->color = engine::Lerp(engine::Color::Black(), ambiantBaseColor, factor);
        // Fill runs the other way from brightness when its base is below 1: with a base of 0.4,
        // factor 0.5 gives 0.7 and factor 0 gives 1.
        zone->fill = engine::Lerp(1.0f, ambiantBaseFill, factor);
    }
}

// ---------------------------------------------------------------------------
// spawn points

SpawnPoint* LevelManager::GetSpawnPointWithTag(std::string_view tag) const {
    std::vector<SpawnPoint*> tagged;
    for (const engine::Ref<SpawnPoint>& p : spawnPoints)
        if (SpawnPoint* point = p.Get(); point && point->GetObject()->CompareTag(tag)) tagged.push_back(point);
    // Leaving here keeps the draw below from being asked for an index in an empty list.
    if (tagged.empty()) return nullptr;
    return tagged[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(tagged.size())))];
}

// ---------------------------------------------------------------------------
// play-test start

void LevelManager::CheckPlaytest() {
    // Opened from "System" the system manager has woken already.
    if (SystemManager::HasInstance() || engine::SettingsStore::GetInt("Playtest", 0) != 1) return;
    // Cleared before the load, so one request starts one play-test and the next opening of the
    // scene is an ordinary one.
    engine::SettingsStore::SetInt("Playtest", 0);
    SystemManager::isRoot = false;
    // The callback holds a reference instead of a bare pointer, because the load finishes later
    // and this level may be gone by then; in that case nothing happens.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->Load("System", [self = engine::Ref<LevelManager>(this)](SceneInfo* system) {
            if (LevelManager* level = self.Get()) level->OnSystemLoaded(system);
        });
}

void LevelManager::OnSystemLoaded(SceneInfo*) {
    SystemManager* system = SystemManager::Instance();
    if (!system) return;
    system->onGameSceneLoaded.Add(this, &LevelManager::OnGameSceneLoaded);
    // The system manager is looked up again when the call fires, since it may have gone during the
    // delay.
    InvokeKey(
        "DisplayLogo",
        [] {
            if (SystemManager* s = SystemManager::Instance()) s->DisplayLogo();
        },
        0.01f);
}

// Both ids are checked before anything is stored or loaded, so a missing world or run leaves
// defaultWorld and defaultRun untouched. An id that was never stored reads as 0.
void LevelManager::OnGameSceneLoaded() {
    const int worldId = engine::SettingsStore::GetInt("PlaytestWorldId", 0);
    const int runId = engine::SettingsStore::GetInt("PlaytestRunId", 0);
    GameWorld* world = WorldsList::GetWorldWithId(worldId);
    if (!world) {
        engine::Log::Warning("World with id " + std::to_string(worldId) + " doesn't exist.");
        return;
    }
    const GameRun* run = RunsList::GetRunWithId(runId);
    if (!run) {
        engine::Log::Warning("Run with id " + std::to_string(runId) + " doesn't exist.");
        return;
    }
    defaultWorld = world;
    // The live run, played and changed like any chosen run.
    defaultRun = RunsList::GetLiveRun(runId);
    // With no live run, a clone is used, so that the wave set below does not change the listed
    // run.
    if (!defaultRun) defaultRun = run->Clone();
    defaultRun->currentWave = engine::SettingsStore::GetInt("PlaytestStartWave", 1);
    // A versus run is played by every pad there is, as many as it takes.
    if (auto* versus = dynamic_cast<MultiplayerRun*>(defaultRun.get()))
        if (PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr)
            roster->EnterMultiplayerMode(versus->maxPlayers, true);
    // The subscription is dropped here so that a later game scene does not start the play-test
    // again.
    if (SystemManager::HasInstance())
        if (SystemManager* system = SystemManager::Instance()) system->onGameSceneLoaded.Remove(this, &LevelManager::OnGameSceneLoaded);
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Subscribed before the load is requested, so the event cannot be missed even if the load
    // finishes at once.
    game->onLevelLoaded.Add(this, &LevelManager::OnPlaytestLevelLoaded);
    game->LoadLevel(defaultRun->GetCurrentWorld(), false, false);
}

// Runs once per play-test: it unsubscribes first, so levels loaded later in the run do not come
// back through here.
void LevelManager::OnPlaytestLevelLoaded(GameWorld* world) {
    if (GameManager* game = GameManager::Instance()) {
        game->onLevelLoaded.Remove(this, &LevelManager::OnPlaytestLevelLoaded);
        // Without the hub nothing else makes the run's world the one played,
        // and its generator would never take the waves.
        game->SetCurrentWorld(world, false);
    }
    if (SystemManager* system = SystemManager::Instance()) system->FadeOutLogo();
    // The run starts 2 s after the level is there, while the logo fades. defaultRun is read when
    // the call fires, not when it is scheduled.
    InvokeKey(
        "ContinuePlaytest",
        [this] {
            if (RunManager* runs = RunManager::Instance()) runs->ContinueRun(defaultRun);
        },
        2.0f);
}

}  // namespace morvex
