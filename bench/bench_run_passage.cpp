// Survival's start in the shipped game on GL (software Mesa, offscreen or
// Xvfb): the frames of the seamless passage through the gate portal (the hub
// drawn, the Plains drawn into the portals' target texture behind the
// portal) beside the frames of the first wave, one world drawn.
// The hub's main page and the first wave run with the GL device's texture
// packing on (its default) and off.
// Counters "frame_pct": the frame's wall time in per cent of 16.7 ms;
// "drawCalls/frame": the GL draws of a measured frame, on average.
// The first wave runs again with the Plains' scenery shown and hidden.
#include <benchmark/benchmark.h>

#include "bench/ShippedGameBench.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnManager.h"
#include "game/story/DialogManager.h"

namespace {

struct Road : ShippedGameBench {
    int waves = 0;

    // Up to the main page in the hub.
    bool OpenToHub(bool packing = true) {
        if (!ShippedGameBench::Open(true)) return false;
        gl->SetTexturePacking({.enabled = packing});
        // No press-to-start screen and no news: straight to the main page.
        for (int i = 0; i < 600 && !morvex::GameParameters::HasInstance(); ++i) Frame();
        if (!morvex::GameParameters::HasInstance()) return false;
        morvex::GameParameters::Instance()->displayPressToStartButton = false;
        morvex::GameParameters::Instance()->startupPopups.clear();
        // Zuvir greets a fresh save: each press completes or ends a line.
        for (int i = 0; i < 1200 && !morvex::GameManager::StateIs(morvex::GameState::Menu); ++i) {
            morvex::DialogManager* dialogs = morvex::DialogManager::HasInstance() ? morvex::DialogManager::Instance() : nullptr;
            if (dialogs && dialogs->currentDialogPortrait && i % 30 == 0)
                Press(engine::input::KeyCode::Return);
            else
                Frame();
        }
        for (int i = 0; i < 120; ++i) Frame();
        return morvex::GameManager::StateIs(morvex::GameState::Menu);
    }
    // Up to the passage's camera flight into the portal.
    bool Open(bool packing = true) {
        if (!OpenToHub(packing)) return false;
        morvex::SpawnManager::Instance()->onWaveStart.Add(nullptr, "bench", [this](morvex::SpawnGenerator*, int) { ++waves; });
        morvex::RunManager::Instance()->ContinueRun(morvex::RunsList::GetLiveRun(510001));
        morvex::PortalsManager* portals = morvex::PortalsManager::Instance();
        for (int i = 0; i < 600 && !(portals->goingThroughPortal && portals->cameraElapsedTime > 0.3f); ++i) Frame();
        return portals->goingThroughPortal;
    }
    bool ToFirstWave() {
        for (int i = 0; i < 60 * 20 && waves == 0; ++i) Frame();
        for (int i = 0; i < 60; ++i) Frame();
        return waves > 0;
    }
};

void Percent(benchmark::State& state) {
    state.counters["frame_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A measured frame, its draw calls added up.
void Measure(Road& road, double& drawCalls) {
    road.Frame();
    drawCalls += road.pipeline->LastFrame().drawCalls;
}
void DrawCalls(benchmark::State& state, double drawCalls) {
    state.counters["drawCalls/frame"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
}
// 120 frames, with the device's texture packing on and off.
void PackingOnAndOff(benchmark::internal::Benchmark* b) {
    b->ArgName("packing")->Arg(1)->Arg(0)->Iterations(120)->Unit(benchmark::kMicrosecond)->UseRealTime();
}
// The frames of a road already where it is measured.
void MeasureFrames(benchmark::State& state, Road& road) {
    double drawCalls = 0;
    for (auto _ : state) Measure(road, drawCalls);
    Percent(state);
    DrawCalls(state, drawCalls);
}

void HubFrame(benchmark::State& state) {
    Road road;
    if (!road.OpenToHub(state.range(0) != 0)) {
        state.SkipWithError("the main page did not come");
        return;
    }
    MeasureFrames(state, road);
}
BENCHMARK(HubFrame)->Name("Hub/main page frame (GL)")->Apply(PackingOnAndOff);

// 45 frames: well inside the flight, which lasts the portal's transition.
void PassageFrame(benchmark::State& state) {
    Road road;
    if (!road.Open()) {
        state.SkipWithError("the passage did not begin");
        return;
    }
    MeasureFrames(state, road);
    if (!morvex::PortalsManager::Instance()->goingThroughPortal) state.SkipWithError("the passage ended while measured");
}
BENCHMARK(PassageFrame)->Name("Run start/seamless passage frame (GL)")->Iterations(45)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WaveFrame(benchmark::State& state) {
    Road road;
    if (!road.Open(state.range(0) != 0) || !road.ToFirstWave()) {
        state.SkipWithError("the first wave did not begin");
        return;
    }
    MeasureFrames(state, road);
}
BENCHMARK(WaveFrame)->Name("Run start/first wave frame, one world (GL)")->Apply(PackingOnAndOff);

// The same wave with the Plains' scenery (the sky, the moon, the far layers
// and the ground) shown and hidden: what the scenery costs a frame.
void WaveSceneryFrame(benchmark::State& state) {
    Road road;
    if (!road.Open() || !road.ToFirstWave()) {
        state.SkipWithError("the first wave did not begin");
        return;
    }
    engine::Object* plains = road.world->Find("PlainsEnv");
    if (!plains) {
        state.SkipWithError("no Plains scenery");
        return;
    }
    for (const char* part : {"Content/Background", "Content/Ground"})
        if (engine::Object* o = plains->Find(part)) o->SetActive(state.range(0) != 0);
    road.Frame();
    MeasureFrames(state, road);
}
BENCHMARK(WaveSceneryFrame)
    ->Name("Run start/first wave frame, Plains scenery shown and hidden (GL)")
    ->ArgName("scenery")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(120)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
