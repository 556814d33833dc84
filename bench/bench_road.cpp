// The whole scripted Survival road of the shipped game (the committed input
// script tests/game/runs/road/SurvivalToGameOver.json, from the splash to the
// main page's Quit), and Story's (road/StoryRoad.json, headless only), one frame of 1/60 s of game time after another, drawn to
// the null device (as `morvex --headless`) and to GL (software Mesa, Xvfb or
// offscreen). Each frame's wall time is taken; the counters give the median,
// the 99th percentile and the worst frame (milliseconds) and the worst
// frame's number; the worst frame and the step it falls in are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ShippedGameBench.h"
#include "engine/content/Content.h"
#include "game/core/GameManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/SpawnManager.h"

namespace {

constexpr int kMaxFrames = 60 * 180;

// The step of the road a frame falls in, read after it.
std::string Step(int waves) {
    if (!morvex::GameManager::HasInstance() || !morvex::GameManager::Instance()->currentWorld) return "start-up, the scenes loading";
    morvex::GameManager* game = morvex::GameManager::Instance();
    const bool hub = game->IsInMenuEnvironment();
    switch (game->state()) {
        case morvex::GameState::Startup: return "start-up screens in the hub (press, slot, greeting)";
        case morvex::GameState::Menu: return hub ? "the hub's pages" : "a page in the run's world";
        case morvex::GameState::Cutscene:
            if (hub) return waves == 0 ? "leaving the hub for the gate portal" : "back in the hub after the retreat portal";
            return waves == 0 ? "the passage into the Plains" : "the Plains between plays (retry, way back)";
        case morvex::GameState::Play: return "the waves in the Plains";
        case morvex::GameState::GameOver: return "game over (flashes, lives page, game-over page)";
        default: return "other";
    }
}

// The game on a committed road script, counting the waves begun.
struct ScriptedRoad : ShippedGameBench {
    int waves = 0;
    bool listening = false;

    bool Open(bool windowed, const char* script) {
        return ShippedGameBench::Open(windowed, engine::Content::Root().parent_path() / "tests/game/runs/road" / script);
    }
    void Frame() {
        ShippedGameBench::Frame();
        if (!listening && morvex::SpawnManager::HasInstance()) {
            morvex::SpawnManager::Instance()->onWaveStart.Add(nullptr, "bench", [this](morvex::SpawnGenerator*, int) { ++waves; });
            listening = true;
        }
    }
};

void Road(benchmark::State& state, bool windowed, const char* script) {
    std::vector<double> ms;
    std::vector<std::string> steps;
    for (auto _ : state) {
        ScriptedRoad road;
        if (!road.Open(windowed, script)) {
            state.SkipWithError(windowed ? "no GL window here" : "the game did not start");
            return;
        }
        ms.clear();
        steps.clear();
        ms.reserve(kMaxFrames);
        steps.reserve(kMaxFrames);
        while (!road.world->QuitRequested() && static_cast<int>(ms.size()) < kMaxFrames) {
            const auto t0 = std::chrono::steady_clock::now();
            road.Frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            state.PauseTiming();
            steps.push_back(Step(road.waves));
            state.ResumeTiming();
        }
        if (!road.world->QuitRequested()) state.SkipWithError("the road did not reach the Quit");
    }
    if (ms.empty()) return;
    const size_t worst = static_cast<size_t>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["worst_ms"] = ms[worst];
    state.counters["worst_frame"] = static_cast<double>(worst);
    // Also printed: the counters are not reported for a road that went astray.
    std::fprintf(stderr, "%s %s: %zu frames, median %.3f ms, p99 %.3f ms, worst %.2f ms (frame %zu)\n", windowed ? "GL" : "null", script,
                 ms.size(), state.counters["median_ms"].value, state.counters["p99_ms"].value, ms[worst], worst);
    // The five worst, with their steps.
    std::vector<size_t> order(ms.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::partial_sort(order.begin(), order.begin() + std::min<size_t>(5, order.size()), order.end(), [&ms](size_t a, size_t b) { return ms[a] > ms[b]; });
    for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i)
        std::fprintf(stderr, "%s worst #%zu: frame %zu, %.2f ms, %s\n", windowed ? "GL" : "null", i + 1, order[i], ms[order[i]], steps[order[i]].c_str());
    // Each step's frames: how many, the median, the worst and where.
    std::map<std::string, std::vector<size_t>> byStep;
    for (size_t i = 0; i < steps.size(); ++i) byStep[steps[i]].push_back(i);
    for (auto& [step, frames] : byStep) {
        std::vector<double> times;
        for (size_t f : frames) times.push_back(ms[f]);
        const size_t top = frames[static_cast<size_t>(std::max_element(times.begin(), times.end()) - times.begin())];
        std::sort(times.begin(), times.end());
        std::fprintf(stderr, "%s  %-52s %5zu frames, median %6.2f ms, worst %7.2f ms (frame %zu)\n", windowed ? "GL" : "null", step.c_str(), frames.size(),
                     times[times.size() / 2], ms[top], top);
    }
}

BENCHMARK_CAPTURE(Road, headless, false, "SurvivalToGameOver.json")->Name("Survival road/every frame, null device")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Road, windowed, true, "SurvivalToGameOver.json")->Name("Survival road/every frame, GL")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Story's road: the prologue, the swarm and the shrine, then home.
BENCHMARK_CAPTURE(Road, story, false, "StoryRoad.json")->Name("Story road/every frame, null device")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
