// The colour layers of a wave's bodies: one frame of 200 sprites drawn by one
// camera on the null device, each with a Body (a child sprite, a state colour
// and a rim, the environment colour of the current world written into their
// shared material after the camera drew), beside the same 200 sprites and
// children without bodies, so the body's per-camera work shows as the
// difference.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/actors/Body.h"
#include "game/core/GameManager.h"
#include "bench/GameBenchWorld.h"
#include "game/runs/GameWorld.h"

namespace {

struct Bodies : GameBenchWorld {
    std::unique_ptr<engine::NullRenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;

    Bodies(int count, bool bodies) {
        device = std::make_unique<engine::NullRenderDevice>();
        pipeline = std::make_unique<engine::RenderPipeline>(*world, *device);
        auto* gameWorld = world->CreateObject("World")->AddComponent<morvex::GameWorld>();
        gameWorld->environmentColor = {0.8f, 0.8f, 1, 1};
        game->currentWorld = gameWorld;
        engine::Object* cam = world->CreateObject("Camera");
        cam->GetTransform().SetPosition({5, 2.5f, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 6;

        auto material = std::make_shared<engine::Material>();
        material->SetColor("_EnvironmentColor", engine::Color::White());
        auto sprite = engine::Sprite::Create(engine::Texture::White(), {}, {0.5f, 0.5f}, 64);
        const morvex::Body::State state{"Light", {0.4f, 0.4f, 0, 0}, 2, 0, "Light", "", false, ""};
        for (int i = 0; i < count; ++i) {
            engine::Object* o = world->CreateObject("Creeper");
            o->SetActive(false);
            o->GetTransform().SetLocalPosition({static_cast<float>(i % 20) * 0.5f, static_cast<float>(i / 20) * 0.5f, 0});
            auto* main = o->AddComponent<engine::SpriteRenderer>();
            main->sprite = sprite;
            main->sharedMaterial = material;
            auto* eyes = world->CreateChild(*o, "Eyes")->AddComponent<engine::SpriteRenderer>();
            eyes->sprite = sprite;
            eyes->sharedMaterial = material;
            if (bodies) {
                auto* body = o->AddComponent<morvex::Body>();
                body->children = {eyes};
                body->SetRimColor({0.1f, 0.1f, 0.1f, 0});
                o->SetActive(true);
                body->UpdateStateWith(&state);
            } else {
                o->SetActive(true);
            }
        }
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~Bodies() {
        pipeline.reset();
    }
    void Frame() { Advance(1.0 / 60); }
};

void BM_BodyColourLayersFrame(benchmark::State& state) {
    const bool bodies = state.range(1) != 0;
    Bodies scene(static_cast<int>(state.range(0)), bodies);
    for (auto _ : state) scene.Frame();
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.SetLabel(bodies ? "bodies (colour layers, environment colour)" : "plain sprites");
}
BENCHMARK(BM_BodyColourLayersFrame)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
