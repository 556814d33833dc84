#pragma once
// TestWorld: the smallest fixture a behaviour test needs. It resets every
// static of the game, seeds the random source, builds a World on a manual
// clock with one scene "Test", and captures the log.
//
//   engine::test::TestWorld w;
//   auto* o = w.world.CreateObject("thing");
//   w.Step(1.0 / 64, 10);       // ten frames of 1/64 s

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::test {

// Resets every registered static and the frame time. Called by TestWorld.
void ResetAllStatics();

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    // Advances the manual clock by dt and runs one frame, `frames` times.
    void Step(double dt = 1.0 / 64, int frames = 1);
    // Runs frames of dt until `seconds` of clock time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 64);

    ManualClock clock;
    LogCapture log;
    TempDir dataDir;
    std::unique_ptr<World> worldPtr;
    World& world;
    Scene& scene;
};

}  // namespace engine::test
