// The hub's frame once the start-up is through (the shipped game: gate portal,
// character, candles), with the gate portal showing its still picture or a
// live view: a second camera drawing the hub into the portals' target
// texture, which the interior samples ("_MainTex", preview blend 1), as the
// destination camera does during a passage. On the null device (the game's
// own work and the draw lists) and on GL (software Mesa, offscreen or Xvfb).
// Counter "frame_pct": the frame's wall time in per cent of 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "tests/support/GlVideoDriver.h"

namespace {

struct Hub {
    engine::ManualClock clock;
    engine::NullAudioDevice audio;
    std::unique_ptr<engine::RenderDevice> device;
    engine::GlRenderDevice* gl = nullptr;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::input::InputStack> input;
    std::unique_ptr<engine::RenderPipeline> pipeline;

    bool Open(bool useGl) {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        if (useGl) {
            engine::test::UseAGlVideoDriver();
            engine::WindowSettings s;
            s.vsync = false;
            auto d = engine::GlRenderDevice::Create(s);
            if (!d) return false;
            gl = d.get();
            device = std::move(d);
        } else {
            device = std::make_unique<engine::NullRenderDevice>(1280, 720);
        }
        world = std::make_unique<engine::World>(&clock);
        engine::AudioSystem::Attach(*world, audio);
        input = engine::input::InputStack::Scripted(*world, engine::Content::Root() / "input");
        engine::RegisterRenderTypes();
        engine::SortingLayers::LoadFromContent();
        pipeline = std::make_unique<engine::RenderPipeline>(*world, *device);
        morvex::BuildGame(*world);
        // The start-up, the intro and the flight out.
        for (int i = 0; i < 900; ++i) Frame();
        return morvex::GameManager::StateIs(morvex::GameState::Menu) && morvex::RunManager::Instance()->currentPortal;
    }
    // A second camera drawing the hub into the portals' texture, shown in the gate.
    void Live() {
        morvex::PortalsManager* portals = morvex::PortalsManager::Instance();
        morvex::Portal* gate = morvex::RunManager::Instance()->currentPortal.Get();
        portals->UpdateRenderTexture();
        engine::Camera* main = engine::Camera::Main();
        engine::Object* o = world->CreateObject("PreviewCamera");
        auto* camera = o->AddComponent<engine::Camera>();
        if (main) {
            o->GetTransform().SetPosition(main->GetObject()->GetTransform().Position());
            camera->orthographic = main->orthographic;
            camera->orthographicSize = main->orthographicSize;
            camera->depth = main->depth - 1;
        }
        camera->targetTexture = portals->levelTargetTexture;
        gate->SetInteriorTexture(portals->levelTargetTexture);
        gate->PreviewBlend(1);
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        world->Step();
        if (gl) gl->Present();
    }
    ~Hub() {
        if (world) world->Quit();
        pipeline.reset();
        input.reset();  // its services live in the world
        world.reset();
        device.reset();
        engine::Statics::ResetAll();
        engine::Time::Reset();
    }
};

void HubFrame(benchmark::State& state) {
    const bool useGl = state.range(0) != 0, live = state.range(1) != 0;
    Hub hub;
    if (!hub.Open(useGl)) {
        state.SkipWithError("the hub did not come up");
        return;
    }
    if (live) hub.Live();
    for (int i = 0; i < 10; ++i) hub.Frame();
    for (auto _ : state) hub.Frame();
    state.counters["frame_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HubFrame)
    ->Name("Hub frame/device:0 null 1 GL/preview:0 still 1 live")
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
