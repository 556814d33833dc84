// The players' spawn on the hub's scene: four players spawned on the
// world's player points (SpawnAllPlayersInWorld) and despawned again
// (DespawnAllPlayer), beside the bare pool spawn and despawn of the same
// character template four times. One iteration is one spawn and one despawn
// of all four.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/SceneInfo.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"

namespace {

// Both benchmarks pass iterations times this count to SetItemsProcessed, so their rates compare
// directly: 1,000 iterations report 4,000 players.
constexpr int kPlayers = 4;

struct HubBench {
    GameBenchWorld w;
    morvex::RecyclableEntity* character = nullptr;
    morvex::GameWorld* hub = nullptr;
    morvex::PlayerManager* roster = nullptr;

    HubBench() {
        w.world->CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
        engine::SceneLoading::LoadFileNow("GateRoom", "scenes/GateRoom.json");
        hub = w.world->CreateObject("Zuraz")->AddComponent<morvex::GameWorld>();
        // Must follow the scene load, which brings the LevelManager; front() on an empty result
        // would be undefined.
        hub->manager = w.world->FindObjectsOfType<morvex::LevelManager>().front();
        w.game->currentWorld = hub;
        // One player point per player, as an arena makes them.
        morvex::LevelManager* level = hub->manager.Get();
        morvex::SpawnPoint* first = level->GetPlayerSpawnPoint();
        // The bound counts every entry of spawnPoints, whatever its tag: a list of one grows by
        // four to reach five. Each added point borrows the first one's waypoint, so no new
        // navigation data is needed.
        while (level->spawnPoints.size() < kPlayers + 1) {
            auto* extra = w.world->CreateObject("PlayerSpawnPoint")->AddComponent<morvex::SpawnPoint>();
            extra->GetObject()->tag = "PlayerSpawnPoint";
            extra->waypoint = first->waypoint;
            level->spawnPoints.emplace_back(extra);
        }
        engine::Object* t = engine::Resources::LoadTemplate("entities/player/Dudoz");
        character = t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
        engine::Object* o = w.world->CreateObject("Players");
        // The roster stays inactive until its players, their prefab and mainPlayer are set, so
        // whatever runs on activation finds them filled in.
        o->SetActive(false);
        roster = o->AddComponent<morvex::PlayerManager>();
        for (int i = 0; i < kPlayers; ++i) {
            auto* p = w.world->CreateChild(*o, "Player" + std::to_string(i + 1))->AddComponent<morvex::Player>();
            p->entityPrefab = character;
            roster->players.emplace_back(p);
        }
        roster->mainPlayer = roster->players.front();
        o->SetActive(true);
        roster->connectedPlayers = roster->players;
        roster->UpdateActivePlayers();
    }
};

void BM_SpawnAndDespawnFourPlayers(benchmark::State& state) {
    HubBench b;
    // Warm the pool: its objects exist before the timing starts.
    b.roster->SpawnAllPlayersInWorld(b.hub);
    b.roster->DespawnAllPlayer();
    for (auto _ : state) {
        b.roster->SpawnAllPlayersInWorld(b.hub);
        // Despawning belongs to the timed work and also frees the four characters, so each
        // iteration starts from the same state.
        b.roster->DespawnAllPlayer();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_SpawnAndDespawnFourPlayers)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawnAndDespawnFourCharacters(benchmark::State& state) {
    HubBench b;
    std::vector<engine::Object*> spawned;
    // Looked up once, outside the timed loop, so that only the pool's work is measured.
    const engine::Vector3 at = b.hub->manager->GetPlayerSpawnPoint()->waypoint->Position(0);
    auto once = [&] {
        // All four are spawned before the first is despawned; despawning each at once could let
        // the pool hand out one object four times.
        for (int i = 0; i < kPlayers; ++i) spawned.push_back(morvex::Recycler::Spawn(b.character, at));
        for (engine::Object* o : spawned) morvex::Recycler::Despawn(o);
        // Without this the next round would despawn the old pointers again. The vector keeps its
        // capacity, so later rounds don't allocate for it.
        spawned.clear();
    };
    // An untimed round fills the pool first, as in the benchmark above.
    once();
    for (auto _ : state) once();
    state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_PoolSpawnAndDespawnFourCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies the program's main, so a second one in the same executable would fail to link.
BENCHMARK_MAIN();
