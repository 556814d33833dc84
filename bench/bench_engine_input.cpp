// Input cost per frame: the raw poll and the controller-input service's
// update for four players with a pad each, and action look-ups by name.

#include <benchmark/benchmark.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputStack.h"

namespace {

using namespace engine;
using namespace engine::input;

// Member order matters: the world holds a pointer to the clock and the input stack is built on the
// world, so each is declared after what it needs and destroyed before it.
struct Rig {
    ManualClock clock;
    World world{&clock};
    std::unique_ptr<InputStack> input = InputStack::Scripted(world, Content::Root() / "input");
    std::vector<int> pads;

    Rig() {
        Log::SetStderr(false);
        for (int i = 0; i < 4; ++i) pads.push_back(input->Script()->ConnectGamepad("Pad " + std::to_string(i)));
        // One frame runs after the pads connect, so the timed loops don't start with that frame.
        Step();
    }
    void Step() {
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
};

void BM_InputFrameFourPads(benchmark::State& state) {
    Rig rig;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int pad : rig.pads) {
            // The stick value differs from one frame to the next: frame 1 gives -0.9, frame 19
            // gives 0.9, and frame 20 wraps to -1.
            rig.input->Script()->Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, (frame % 20) / 10.0f - 1.0f));
            // Odd frames press and even frames release, so the button changes state on each frame
            // instead of being held.
            rig.input->Script()->Push(frame % 2 ? InputEvent::GamepadButtonDown(pad, GamepadButton::South)
                                                : InputEvent::GamepadButtonUp(pad, GamepadButton::South));
        }
        rig.input->Script()->Push(frame % 2 ? InputEvent::KeyDown(KeyCode::W) : InputEvent::KeyUp(KeyCode::W));
        rig.Step();
        benchmark::DoNotOptimize(rig.input->Controllers().GetPlayer(0)->GetAxis("AimHorizontal"));
    }
}
BENCHMARK(BM_InputFrameFourPads);

// Nothing is pushed here, which gives the floor to compare with the frame of busy pads.
void BM_InputIdleFrame(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.Step();
}
BENCHMARK(BM_InputIdleFrame);

void BM_ActionByName(benchmark::State& state) {
    Rig rig;
    InputPlayer& player = *rig.input->Controllers().GetPlayer(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.GetButton("Validate"));
        benchmark::DoNotOptimize(player.GetAxis("MouseVertical"));
    }
    // Two look-ups are made per pass, so the item rate counts single look-ups.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ActionByName);

}  // namespace
