// A Survival wave frame of the shipped game: "Level1" opened alone with
// Survival's play-test keys, the run's first wave under way, then 50 or 100
// monsters of the shipped templates brought in through the spawn registry
// and listed by the wave (generator, AI, movers, skills, conditions, score,
// run; the wave's own spawning held so the count stays), against a Dudoz
// who cannot die. Beside it, the same monsters with
// the generator paused, the run manager off and the run's and wave's
// conditions silent. Each iteration is one 1/60 s frame, main thread; the
// counters give the mean frame, its share of a 16.7 ms frame and the heap
// allocations of a frame.
// WaveEnd: the frame in which the wave ends (the run's statistics, then
// the profile saved, as the run does at a game end).
// Instructions per frame, steadier than time on a busy machine: each frame
// is one call of MeasuredFrame, and the set-up runs uninstrumented:
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
//     --toggle-collect='*MeasuredFrame*' bench_run_wave \
//     --benchmark_filter='BM_SurvivalWaveFrame/200$'
// then divide the Ir total by the iterations.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/SettingsStore.h"
#include "game/Game.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/core/GameManager.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/AllocationCounter.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#endif

namespace {

constexpr double kFrame = 1.0 / 60;

struct SurvivalWave {
    engine::ManualClock clock;
    engine::NullAudioDevice audio;
    std::unique_ptr<engine::World> world;
    morvex::SpawnGenerator* generator = nullptr;
    bool ready = false;

    void Advance() {
        clock.Advance(kFrame);
        world->Step();
    }
    static morvex::RecyclableEntity* Template(const char* path) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        return t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
    }

    SurvivalWave(int count, bool runOn) {
        engine::Log::SetStderr(false);
        const auto dir = std::filesystem::temp_directory_path() / "morvex-bench-run-wave";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("MORVEX_DATA_DIR", dir.c_str(), 1);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        world = std::make_unique<engine::World>(&clock);
        engine::AudioSystem::Attach(*world, audio);
        morvex::BuildGame(*world, "Level1");
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", 510001);
        engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
        for (int i = 0; i < 60 * 10 && !generator; ++i) {
            Advance();
            if (morvex::SpawnManager::HasInstance())
                if (auto* g = morvex::SpawnManager::Instance()->currentGenerator.Get();
                    g && g->state == morvex::SpawnGenerator::State::Spawning)
                    generator = g;
        }
        if (!generator) return;
        morvex::Player* main = morvex::PlayerManager::Instance()->mainPlayer.Get();
        morvex::Entity* hero = main ? main->entity.Get() : nullptr;
        if (!hero || !hero->health) return;
        hero->health->baseMax = 1e9f;
        hero->health->SetAmount(1e9f);
        morvex::RecyclableEntity* kinds[] = {Template("entities/monsters/Creeper"), Template("entities/monsters/Warper"),
                                            Template("entities/monsters/Spitter"), Template("entities/monsters/Jumper")};
        morvex::SpawnManager* spawns = morvex::SpawnManager::Instance();
        morvex::GameWorld* plains = morvex::GameManager::Instance()->currentWorld.Get();
        // The wave's own planned monsters are part of it too: top up to `count`.
        for (int i = 0; generator->currentlyAlive() < count && i < count * 2; ++i) {
            const auto& points = generator->spawnPoints;
            morvex::SpawnPoint* point = points[static_cast<size_t>(i) % points.size()].Get();
            if (!point || !point->waypoint) continue;
            morvex::Entity* e = spawns->SpawnEntity(kinds[i % 4], point->waypoint->GetObject()->GetTransform().Position(), plains, true);
            if (e && e->mover) {
                e->mover->SetMap(point->waypoint->map.Get());
                e->mover->SetCurrentWaypoint(point->waypoint.Get());
            }
        }
        // The wave goes on (clock, ticks, conditions, rules) but plans no more monsters: the count stays.
        generator->PauseSpawning();
        if (!runOn) {
            generator->Pause();
            if (morvex::GameRun* run = morvex::RunManager::CurrentRun()) run->endingConditions.StopListening();
            if (generator->rules) generator->rules->wavesEndConditions.StopListening();
            morvex::RunManager::Instance()->SetEnabled(false);
        }
        for (int i = 0; i < 60; ++i) Advance();  // settle: every monster has planned once
        ready = true;
    }
    ~SurvivalWave() {
        world->Quit();
        world.reset();
        engine::FileWriter::Shutdown();  // the last saves land before their folder goes
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "morvex-bench-run-wave");
        engine::Statics::ResetAll();
        engine::Time::Reset();
    }
};

// Not inlined, so callgrind can collect exactly the frames.
[[gnu::noinline]] void MeasuredFrame(SurvivalWave& b) { b.Advance(); }

void WaveFrame(benchmark::State& state, bool runOn) {
    SurvivalWave b(static_cast<int>(state.range(0)), runOn);
    if (!b.ready) {
        state.SkipWithError("the play-test never reached its first wave");
        return;
    }
    double total = 0;
    int frames = 0;
    CALLGRIND_START_INSTRUMENTATION;
    engine::test::AllocationCounter allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredFrame(b);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / frames;
    state.counters["alive"] = b.generator->currentlyAlive();
    state.counters["mean_us"] = total / frames;
    state.counters["share_of_16.7ms_%"] = total / frames / 16667.0 * 100.0;
}

void BM_SurvivalWaveFrame(benchmark::State& state) { WaveFrame(state, true); }
void BM_SurvivalMonstersOnlyFrame(benchmark::State& state) { WaveFrame(state, false); }

void BM_SurvivalWaveEndFrame(benchmark::State& state) {
    double total = 0;
    int ends = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<SurvivalWave>(static_cast<int>(state.range(0)), true);
        if (!b->ready) {
            state.SkipWithError("the play-test never reached its first wave");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b->generator->EndWave();
        b->Advance();
        if (auto* roster = morvex::PlayerManager::Instance()) roster->SaveProfile();
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++ends;
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["mean_us"] = total / ends;
}

}  // namespace

BENCHMARK(BM_SurvivalWaveFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_SurvivalMonstersOnlyFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_SurvivalWaveEndFrame)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(5);
