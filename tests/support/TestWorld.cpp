/*
 * Builds a world over freshly reset statics and resets them again after it is gone, so tests
 * sharing a process start alike.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace engine::test {

void ResetAllStatics() {
    Statics::ResetAll();
    Time::Reset();
    Random::Global().Seed(0x4D6F72766578ull);
}

TempDir::TempDir() {
    static int counter = 0;
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("morvex-test-" + std::to_string(rd()) + "-" + std::to_string(++counter));
        std::error_code ec;
        // False for a directory that already exists, so a taken name leads to another try.
        if (std::filesystem::create_directories(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
std::unique_ptr<World> MakeWorld(ManualClock& clock) {
    ResetAllStatics();
    return std::make_unique<World>(&clock);
}
}  // namespace

// The comma expression sets the variable before the world is made; clock and dataDir are declared
// earlier, so both already exist.
TestWorld::TestWorld()
    : worldPtr((setenv("MORVEX_DATA_DIR", dataDir.Path().c_str(), 1), MakeWorld(clock))),
      world(*worldPtr),
      scene(world.CreateScene("Test")) {
    Log::SetStderr(std::getenv("MORVEX_TEST_LOG") != nullptr);
}

TestWorld::~TestWorld() {
    // Destroyed by hand, while the data directory and its variable still exist.
    worldPtr.reset();
    ResetAllStatics();
    unsetenv("MORVEX_DATA_DIR");
}

void TestWorld::Step(double dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(dt);
        world.Step();
    }
}

void TestWorld::StepSeconds(double seconds, double dt) {
    // Rounds to the nearest frame: 0.1 s at 1/64 gives 6.4 + 0.5, cut to 6.
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(dt, frames);
}

}  // namespace engine::test
