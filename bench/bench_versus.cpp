// The versus arena: one rebuild from a shipped pattern (the last round's
// points, objects and waypoints removed, the pattern's blocks spawned through
// the spawn manager, its points and waypoints made), then the round's end
// (every entity back to its pool, a frame for the deferred destroys), beside
// the same blocks spawned straight from the pool and given back the same way.
// And one round frame in the shipped "DarkVault" with four players and the
// danger zones closing in, as a share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMap.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/DangerZone.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The shipped arena as the current world, its generator current, the Versus
// run held by the run manager (always its first pattern).
struct VersusBench {
    GameBenchWorld w;
    morvex::SpawnManager* spawns = w.world->CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
    morvex::RunManager* runs = w.world->CreateObject("Runs")->AddComponent<morvex::RunManager>();
    morvex::LevelManager* level = nullptr;
    std::shared_ptr<morvex::MultiplayerRun> run;

    VersusBench() {
        engine::SceneLoading::LoadFileNow("DarkVault", "scenes/DarkVault.json");
        level = w.world->FindObjectsOfType<morvex::LevelManager>().front();
        auto* world = w.world->CreateObject("HiddenPlace")->AddComponent<morvex::GameWorld>();
        world->manager = level;
        w.game->currentWorld = world;
        spawns->SetCurrentGenerator(level->generator.Get());
        auto record = morvex::RunsList::LoadRunTable("tables/runs/Versus");
        run = std::static_pointer_cast<morvex::MultiplayerRun>(record->Clone());
        run->lightBlockPattern.resize(1);
        runs->run = run;
    }
    void EndRound() {
        spawns->DespawnAllEntities(false);
        w.Advance(kFrame);
    }
};

void BM_ArenaRebuildFromPattern(benchmark::State& state) {
    VersusBench b;
    b.run->SpawnLightBlockAndSpawnPoints();
    const size_t blocks = b.spawns->spawnedEntities.size();
    b.EndRound();
    for (auto _ : state) {
        b.run->SpawnLightBlockAndSpawnPoints();
        b.EndRound();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["points"] = static_cast<double>(b.run->MadeSpawnPointObjects().size());
    state.counters["waypoints"] = static_cast<double>(b.level->map->waypoints.size());
}

void BM_ArenaBarePoolSpawns(benchmark::State& state) {
    VersusBench b;
    b.run->SpawnLightBlockAndSpawnPoints();
    std::vector<std::pair<morvex::RecyclableEntity*, engine::Vector3>> spawned;
    for (const auto& e : b.spawns->spawnedEntities) {
        const bool unbreakable = e->GetObject()->name.find("Unbreaking") != std::string::npos;
        spawned.push_back({unbreakable ? b.run->lightBlockUnbreaking.Get() : b.run->lightBlock.Get(), e->GetTransform().Position()});
    }
    b.EndRound();
    std::vector<engine::Object*> live;
    live.reserve(spawned.size());
    for (auto _ : state) {
        live.clear();
        for (const auto& [prefab, at] : spawned) live.push_back(morvex::Recycler::Spawn(prefab, at));
        for (engine::Object* o : live)
            if (o) morvex::Recycler::Despawn(o);
        b.w.Advance(kFrame);
    }
    state.counters["blocks"] = static_cast<double>(spawned.size());
}

// One frame of a round's last seconds: four players in the arena, the zones
// moving in; the counter is the frame's share of 16.7 ms.
void BM_VersusRoundFrame_FourPlayersZonesMoving(benchmark::State& state) {
    VersusBench b;
    b.run->SpawnLightBlockAndSpawnPoints();
    engine::Object* dudoz = engine::Resources::LoadTemplate("entities/player/Dudoz");
    auto* prefab = dudoz->GetComponent<morvex::RecyclableEntity>();
    std::vector<morvex::Entity*> players;
    const auto& points = b.run->MadeSpawnPointObjects();
    for (size_t i = 0; i < 4 && i < points.size(); ++i)
        if (morvex::Entity* e = b.spawns->SpawnEntity(prefab, points[i]->GetTransform().Position(), nullptr, false)) {
            e->health->baseMax = 1e9f;
            e->health->SetAmount(1e9f);
            players.push_back(e);
        }
    auto* rules = b.w.world->CreateObject("Rules")->AddComponent<morvex::GeneratorRules>();
    rules->timer = 45;
    morvex::SpawnGenerator* generator = b.level->generator.Get();
    generator->SetRules(rules);
    std::vector<morvex::DangerZone*> zones = b.w.world->FindObjectsOfType<morvex::DangerZone>();
    for (morvex::DangerZone* zone : zones) zone->OnWaveStart(generator, 1);
    double elapsed = 0, spent = 0;
    for (auto _ : state) {
        // The last 10 s over and over: the zones keep closing in.
        generator->timerRemainingTime = static_cast<float>(9.9 - std::fmod(elapsed, 9.8));
        elapsed += kFrame;
        const auto start = std::chrono::steady_clock::now();
        b.w.Advance(kFrame);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["players"] = static_cast<double>(players.size());
    state.counters["pct_of_16.7ms"] = 100.0 * spent / static_cast<double>(state.iterations()) / (1.0 / 60);
}

}  // namespace

BENCHMARK(BM_ArenaRebuildFromPattern)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaBarePoolSpawns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VersusRoundFrame_FourPlayersZonesMoving)->Unit(benchmark::kMicrosecond);
