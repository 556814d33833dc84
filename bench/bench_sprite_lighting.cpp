// Costs of the sprite-lighting effect with 500 lit sprites and 20 lights:
// - the CPU recompute alone (every sprite recomputed from the lights, per
//   vertex and with simple lighting): what a scene load's bake, or a frame of
//   the authoring path where everything moved, costs;
// - a frame of play on the null backend (lights moving and announcing, the
//   baked quads collected, sorted and batched) and on the GL backend (the
//   same drawn by Mesa through SDL's offscreen driver, or Xvfb).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/SpriteLightingShader.h"

namespace {

// Builds one lit scene per benchmark run and times a loop that nudges every light and then has the
// result worked out again. The recompute pair calls the effects directly and never steps the
// world, while the frame benchmarks step the world with a render pipeline attached to it. Each
// scene resets the engine's process-wide statics, clock and random seed when built and the statics
// again when destroyed, so two scenes must not be alive at once. A pipeline is declared after its
// scene and is therefore destroyed before the world it refers to.
constexpr int kSprites = 500, kLights = 20;

// 500 lit sprites on a 25 x 20 grid over 20 x 12 units, four textures (so
// four shared materials), 20 main and additive lights, two zones.
struct LitScene {
    // Declared before the world, which keeps a pointer to it, so the clock is destroyed after the
    // world.
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    // Plain pointers to components that live in the world; they are good only until the world is
    // reset.
    std::vector<morvex::SpriteFX*> effects;
    std::vector<morvex::LightFX*> lights;

    explicit LitScene(bool simpleLighting) {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::Time::Reset();
        // A fixed seed makes draws from the global generator repeat from run to run.
        engine::Random::Global().Seed(7);
        morvex::RegisterGameTypes();
        world = std::make_unique<engine::World>(&clock);
        world->CreateScene("Bench");
        world->CreateObject("FXManager")->AddComponent<morvex::FXManager>();
        engine::Object* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->GetTransform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 6.5f;

        auto material = morvex::SpriteLightingShader::CreateMaterial();
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (int t = 0; t < 4; ++t) {
            auto texture = std::make_shared<engine::Texture>(engine::Image(32, 32, engine::Color(0.8f, 0.7f, 0.6f, 1)));
            texture->name = "Sheet" + std::to_string(t);
            sprites.push_back(engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 64));
        }
        for (int i = 0; i < kSprites; ++i) {
            engine::Object* o = world->CreateObject("Lit" + std::to_string(i));
            // Kept inactive while the components are added and filled in, so activation finds the
            // renderer, material and lighting flags already set.
            o->SetActive(false);
            // Integer division gives the row and the remainder the column: i = 137 is column 12,
            // row 5, at (-0.4, -3).
            o->GetTransform().SetLocalPosition({-10 + (i % 25) * 0.8f, -6 + (i / 25) * 0.6f, 0});
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            // Neighbours in a row use different sheets, and each sheet ends up on 125 sprites.
            r->sprite = sprites[i % 4];
            auto* fx = o->AddComponent<morvex::SpriteFX>();
            fx->spriteRenderer = r;
            fx->material = material;
            fx->_receiveLights = true;
            fx->_simpleLighting = simpleLighting;
            o->SetActive(true);
            effects.push_back(fx);
        }
        for (int i = 0; i < kLights; ++i) {
            engine::Object* o = world->CreateObject("Light" + std::to_string(i));
            // Five columns by four rows: i = 13 is column 3, row 2, at (4.5, 1.6). At z = -1 the
            // lights lie between the camera and the sprites.
            o->GetTransform().SetLocalPosition({-9 + (i % 5) * 4.5f, -5 + (i / 5) * 3.3f, -1});
            auto* l = o->AddComponent<morvex::LightFX>();
            // Indices 3, 7, 11, 15 and 19 are additive, which leaves 15 main lights.
            l->type = i % 4 == 3 ? morvex::LightFX::Type::AddLight : morvex::LightFX::Type::MainLight;
            l->color = engine::Color(1, 0.6f + 0.02f * i, 0.4f, 1);
            l->radius = 1.6f;
            lights.push_back(l);
        }
        for (int z = 0; z < 2; ++z) {
            engine::Object* o = world->CreateObject("Zone" + std::to_string(z));
            o->GetTransform().SetLocalPosition({z ? 6.0f : -6.0f, 0, 0});
            auto* zone = o->AddComponent<morvex::AmbiantFX>();
            zone->area = engine::Rect(0, 0, 5, 8);
            zone->color = {0.4f, 0.3f, 0.8f, 1};
            zone->fill = 0.5f;
        }
    }
    ~LitScene() {
        // Without this explicit reset the member would be destroyed after the destructor's body,
        // and the components would be torn down with the statics already cleared.
        world.reset();
        engine::Statics::ResetAll();
        engine::Log::SetStderr(true);
    }
    void Step() {
        clock.Advance(1.0 / 60);
        world->Step();
    }
    // Neighbouring lights step in opposite directions and each one turns back on the next frame:
    // light 0 goes +0.01 on frame 1 and -0.01 on frame 2. Every light thus changes every frame,
    // yet the layout doesn't drift however many iterations run.
    void MoveLights(int frame) {
        for (size_t i = 0; i < lights.size(); ++i) {
            engine::Transform& t = lights[i]->GetObject()->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + engine::Vector3((frame + i) % 2 ? 0.01f : -0.01f, 0, 0));
        }
    }
};

void Recompute(benchmark::State& state, bool simple) {
    LitScene scene(simple);
    morvex::FXManager::SetPlaying(false);  // the authoring path: the effects build and refresh themselves
    // The constructor activated the effects before play was switched off, so they are enabled here
    // under the new setting.
    for (morvex::SpriteFX* fx : scene.effects) fx->Enable();
    int frame = 0;
    for (auto _ : state) {
        scene.MoveLights(++frame);
        for (morvex::SpriteFX* fx : scene.effects) {
            fx->UpdateAllAtFrame(1);
            fx->CheckChanges();
        }
        benchmark::DoNotOptimize(scene.effects.front()->currentQuad);
    }
    // An iteration covers all the sprites, so divide its time by 500 for the cost of one: 1000 us
    // would be 2 us per sprite.
    state.counters["sprites"] = kSprites;
    state.counters["lights"] = kLights;
}

void BM_SpriteLighting_CpuRecomputePerVertex(benchmark::State& state) { Recompute(state, false); }
void BM_SpriteLighting_CpuRecomputeSimple(benchmark::State& state) { Recompute(state, true); }
BENCHMARK(BM_SpriteLighting_CpuRecomputePerVertex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLighting_CpuRecomputeSimple)->Unit(benchmark::kMicrosecond);

void BM_SpriteLighting_PlayFrameNullBackend(benchmark::State& state) {
    LitScene scene(false);
    engine::NullRenderDevice device(1280, 720);
    engine::RenderPipeline pipeline(*scene.world, device);
    scene.Step();  // the bake
    int frame = 0;
    for (auto _ : state) {
        scene.MoveLights(++frame);
        scene.Step();
    }
    // Read once after the loop, so both counters describe the last frame and not an average.
    state.counters["drawCalls"] = pipeline.LastFrame().drawCalls;
    state.counters["items"] = pipeline.LastFrame().items;
}
BENCHMARK(BM_SpriteLighting_PlayFrameNullBackend)->Unit(benchmark::kMicrosecond);

// The same frame with the effects off (plain sprite renderers), for comparison.
void BM_SpriteLighting_PlainSpritesNullBackend(benchmark::State& state) {
    LitScene scene(false);
    morvex::FXManager::SetActive(false);
    scene.Step();
    // Done once before the timed loop, so removing the quads is not part of the measured frame.
    for (morvex::SpriteFX* fx : scene.effects) fx->RemoveQuad(true);
    engine::NullRenderDevice device(1280, 720);
    engine::RenderPipeline pipeline(*scene.world, device);
    int frame = 0;
    for (auto _ : state) {
        scene.MoveLights(++frame);
        scene.Step();
    }
    state.counters["drawCalls"] = pipeline.LastFrame().drawCalls;
    state.counters["items"] = pipeline.LastFrame().items;
}
BENCHMARK(BM_SpriteLighting_PlainSpritesNullBackend)->Unit(benchmark::kMicrosecond);

// The device is created on the first call and shared by later ones, since the library may run a
// benchmark function several times. A null result is kept too, so a failed creation is not
// retried. The released pointer is never deleted, so the device lasts until the process ends.
engine::GlRenderDevice* SharedGlDevice() {
    static engine::GlRenderDevice* device = [] {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* display = std::getenv("DISPLAY");
        // Must come before Create, because SDL reads the variable when it starts video. A driver
        // chosen by the caller is kept unless it is "dummy"; otherwise a non-empty DISPLAY selects
        // x11 and an unset or empty one offscreen. The final 1 lets setenv replace an existing
        // "dummy".
        if (!driver || std::string(driver) == "dummy") setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        engine::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        // With vsync on, Present could wait for the display, and the result would show the refresh
        // interval instead of the work.
        settings.vsync = false;
        return engine::GlRenderDevice::Create(settings).release();
    }();
    return device;
}

void BM_SpriteLighting_PlayFrameGlBackend(benchmark::State& state) {
    engine::GlRenderDevice* device = SharedGlDevice();
    if (!device) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    LitScene scene(false);
    engine::RenderPipeline pipeline(*scene.world, *device);
    // The first frame, with its bake, is drawn and presented before timing starts.
    scene.Step();
    device->Present();
    int frame = 0;
    for (auto _ : state) {
        scene.MoveLights(++frame);
        scene.Step();
        device->Present();
    }
    state.counters["drawCalls"] = pipeline.LastFrame().drawCalls;
    state.counters["items"] = pipeline.LastFrame().items;
}
BENCHMARK(BM_SpriteLighting_PlayFrameGlBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
