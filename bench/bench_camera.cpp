// Costs of the game camera's per-frame work: the Perlin noise behind every
// shake, and a whole frame of a world whose camera sums many shakes, eases its
// offset, places the rig and clamps it into its bounds.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"

namespace {

void BM_Perlin(benchmark::State& state) {
    float x = 0.1f, sum = 0;
    // The sample point moves by 0.013 along x on each iteration (0.1, 0.113, 0.126, ...) while y
    // stays at 0.37, so the loop doesn't time one repeated input.
    for (auto _ : state) {
        sum += engine::Noise::Perlin(x, 0.37f);
        x += 0.013f;
    }
    // Every result feeds the sum and the sum is used here; otherwise the compiler could drop the
    // noise calls as dead work.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Perlin);

// A level rig kept in bounds, its world current, and `shakes` endless shakes.
struct CameraBench {
    // Declared before the world, which is built with a pointer to it, so the clock exists first
    // and is destroyed last.
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    engine::Object* cameraObject = nullptr;

    explicit CameraBench(int shakes) {
        engine::Log::SetStderr(false);
        world = std::make_unique<engine::World>(&clock);
        world->MakeCurrent();
        world->CreateScene("Bench");
        world->CreateObject("GameManager")->AddComponent<morvex::GameManager>();
        engine::Object* level = world->CreateObject("Level");
        auto* gameWorld = level->AddComponent<morvex::GameWorld>();
        auto* env = level->AddComponent<morvex::LevelManager>();
        gameWorld->envManager = env;
        gameWorld->keepCameraInBounds = true;
        // Captures the raw pointer to a component of this bench's world, so the source is valid
        // only while that world lives; the destructor clears it.
        morvex::CameraWorld::currentWorldSource = [gameWorld] { return gameWorld; };

        engine::Object* root = world->CreateObject("CameraRoot");
        cameraObject = world->CreateChild(*root, "CameraTransform");
        auto* rig = world->CreateObject("Rig")->AddComponent<morvex::LevelCamera>();
        rig->cameraTransform = cameraObject;
        env->camera = rig;
        engine::Object* b = world->CreateObject("Bounds");
        auto* bounds = b->AddComponent<morvex::CameraBoundaries>();
        engine::Object* front = world->CreateChild(*b, "Front");
        engine::Object* back = world->CreateChild(*b, "Back");
        front->GetTransform().SetLocalPosition({0, 0, -20});
        front->GetTransform().SetLocalScale({4, 3, 1});
        back->GetTransform().SetLocalScale({8, 6, 1});
        bounds->frontFace = front;
        bounds->backFace = back;
        rig->boundaries = bounds;

        auto* cameras = world->CreateObject("CameraManager")->AddComponent<morvex::CameraManager>();
        cameras->SetGameCamera(rig);
        cameras->offsetAcceleration = 4;
        cameras->offsetMaxSpeed = 0.1f;
        cameras->aimOffset = {1, 0, 0};
        // Each shake sits on its own object and is registered with the manager. With 0 the loop
        // adds none, which leaves the cost of the offset, rig and bounds alone.
        for (int i = 0; i < shakes; ++i) {
            auto* s = world->CreateObject("Shake")->AddComponent<morvex::CameraShake>();
            s->amplitude = {10, 10};
            cameras->Shake(s);
        }
    }
    // Takes the world down first, while the source its objects may ask is still set, then puts the
    // static state back. These statics outlive the bench, and the next run builds a new world and
    // new managers in the same process, so it must not find a dangling source, a quitting flag
    // left set or the old time.
    ~CameraBench() {
        world.reset();
        morvex::CameraWorld::currentWorldSource = nullptr;
        morvex::Singleton<morvex::CameraManager>::applicationIsQuitting = false;
        morvex::Singleton<morvex::GameManager>::applicationIsQuitting = false;
        engine::Time::Reset();
    }
    // Moves the manual clock before stepping, so each step covers 1/60 s of game time however long
    // the frame really took.
    void Frame() {
        clock.Advance(1.0 / 60);
        world->Step();
    }
};

void BM_CameraFrame(benchmark::State& state) {
    CameraBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) bench.Frame();
    benchmark::DoNotOptimize(bench.cameraObject->GetTransform().LocalPosition());
    state.counters["shakes"] = static_cast<double>(state.range(0));
}
// The run without shakes is the baseline: the 64-shake time minus it, divided by 64, approximates
// the cost of one shake.
BENCHMARK(BM_CameraFrame)->Arg(0)->Arg(8)->Arg(64);

}  // namespace
