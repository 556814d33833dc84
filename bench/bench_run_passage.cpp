// Survival's start in the shipped game on GL (software Mesa, offscreen or
// Xvfb): the frames of the seamless passage through the gate portal (the hub
// drawn, the Plains drawn into the portals' target texture behind the
// portal) beside the frames of the first wave, one world drawn.
// Counter "frame_pct": the frame's wall time in per cent of 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputStack.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/GlVideoDriver.h"

namespace {

struct Road {
    engine::ManualClock clock;
    engine::NullAudioDevice audio;
    std::unique_ptr<engine::GlRenderDevice> gl;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::input::InputStack> input;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    int waves = 0;

    // Up to the passage's camera flight into the portal.
    bool Open() {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        engine::test::UseAGlVideoDriver();
        engine::WindowSettings s;
        s.vsync = false;
        gl = engine::GlRenderDevice::Create(s);
        if (!gl) return false;
        world = std::make_unique<engine::World>(&clock);
        engine::AudioSystem::Attach(*world, audio);
        input = engine::input::InputStack::Scripted(*world, engine::Content::Root() / "input");
        engine::RegisterRenderTypes();
        engine::SortingLayers::LoadFromContent();
        pipeline = std::make_unique<engine::RenderPipeline>(*world, *gl);
        morvex::BuildGame(*world);
        // No press-to-start screen and no news: straight to the main page.
        for (int i = 0; i < 600 && !morvex::GameParameters::HasInstance(); ++i) Frame();
        if (!morvex::GameParameters::HasInstance()) return false;
        morvex::GameParameters::Instance()->displayPressToStartButton = false;
        morvex::GameParameters::Instance()->startupPopups.clear();
        for (int i = 0; i < 1200 && !morvex::GameManager::StateIs(morvex::GameState::Menu); ++i) Frame();
        for (int i = 0; i < 120; ++i) Frame();
        if (!morvex::GameManager::StateIs(morvex::GameState::Menu)) return false;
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
    void Frame() {
        clock.Advance(1.0 / 60);
        world->Step();
        if (gl) gl->Present();
    }
    ~Road() {
        if (world) world->Quit();
        pipeline.reset();
        input.reset();
        world.reset();
        gl.reset();
        engine::Statics::ResetAll();
        engine::Time::Reset();
    }
};

void Percent(benchmark::State& state) {
    state.counters["frame_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 45 frames: well inside the flight, which lasts the portal's transition.
void PassageFrame(benchmark::State& state) {
    Road road;
    if (!road.Open()) {
        state.SkipWithError("the passage did not begin");
        return;
    }
    for (auto _ : state) road.Frame();
    if (!morvex::PortalsManager::Instance()->goingThroughPortal) state.SkipWithError("the passage ended while measured");
    Percent(state);
}
BENCHMARK(PassageFrame)->Name("Run start/seamless passage frame (GL)")->Iterations(45)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WaveFrame(benchmark::State& state) {
    Road road;
    if (!road.Open() || !road.ToFirstWave()) {
        state.SkipWithError("the first wave did not begin");
        return;
    }
    for (auto _ : state) road.Frame();
    Percent(state);
}
BENCHMARK(WaveFrame)->Name("Run start/first wave frame, one world (GL)")->Iterations(120)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
