// The controller manager's frame beside the input service's own, both with
// four pads connected (idle: none has been the active controller yet, or
// pressed every frame), the manager rumbling all four players' pads; and one
// controller change refreshing 100 glyph buttons. Each reports the heap
// allocations it makes per frame (per change) as "allocs": none expected.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine::input;
using morvex::ControllerManager;

struct Rig : GameBenchWorld {
    std::unique_ptr<InputStack> input = InputStack::Scripted(*world, engine::Content::Root() / "input");
    std::vector<int> pads;
    std::vector<morvex::Player*> players;
    ControllerManager* manager = nullptr;
    int frame = 0;

    explicit Rig(bool withManager) {
        // One pad per player, with the manager or without, as in a local multiplayer round.
        input->Controllers().SetMaxJoysticksPerPlayer(1);
        for (int i = 0; i < 4; ++i) pads.push_back(input->Script()->ConnectGamepad("Xbox"));  // the Xbox model, by hardware name
        Step();
        if (!withManager) return;
        world->CreateObject("Android")->AddComponent<morvex::GameParameters>()->useController = true;
        manager = world->CreateObject("controllers")->AddComponent<ControllerManager>();
        Step();
        manager->EnterMultiplayerControls(4);
        for (int i = 0; i < 4; ++i) {
            players.push_back(world->CreateObject("Player")->AddComponent<morvex::Player>());
            players.back()->inputPlayer = input->Controllers().GetPlayer(i);
        }
    }
    void Step() { Advance(1.0 / 60.0); }
    // One frame of play: the pads pressed (or left alone) and, with the
    // manager, every player rumbling as a held beam keeps asking. The
    // allocations of the frame itself are added to `allocations` (the
    // scripted events' own queue is the bench's, not the game's).
    void Frame(bool pressing, uint64_t* allocations = nullptr) {
        ++frame;
        if (pressing)
            for (int pad : pads) {
                input->Script()->Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, (frame % 20) / 10.0f - 1.0f));
                input->Script()->Push(frame % 2 ? InputEvent::GamepadButtonDown(pad, GamepadButton::South)
                                                : InputEvent::GamepadButtonUp(pad, GamepadButton::South));
            }
        engine::test::AllocationCounter counter;
        if (manager)
            for (auto& p : players) manager->SetRumble(p, 0.3f + (frame % 7) * 0.1f, 0.5f, 0.5f, 0.1f, morvex::HapticType::None);
        Step();
        if (allocations) *allocations += counter.Count();
    }
};

void FrameBench(benchmark::State& state, bool withManager) {
    const bool pressing = state.range(0) != 0;
    Rig rig(withManager);
    for (int i = 0; i < 120; ++i) rig.Frame(pressing);  // buffers grown, records made
    uint64_t allocations = 0;
    for (auto _ : state) rig.Frame(pressing, &allocations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetLabel(pressing ? "pads pressed" : "pads idle");
}

void BM_InputServiceFrameFourPads(benchmark::State& state) { FrameBench(state, false); }
BENCHMARK(BM_InputServiceFrameFourPads)->Arg(0)->Arg(1);

void BM_ControllerManagerFrameFourPadsRumbling(benchmark::State& state) { FrameBench(state, true); }
BENCHMARK(BM_ControllerManagerFrameFourPadsRumbling)->Arg(0)->Arg(1);

void BM_ControllerChangeRefreshes100Glyphs(benchmark::State& state) {
    Rig rig(true);
    rig.manager->LeaveMultiplayerControls();
    const char* actions[] = {"Validate", "Back", "Primary", "Secondary", "Special", "Action", "Up", "Down", "Left", "Right"};
    std::vector<morvex::ControllerButton*> buttons;
    for (int i = 0; i < 100; ++i) {
        engine::Object* o = rig.world->CreateObject("glyph " + std::to_string(i));
        o->SetActive(false);
        o->AddComponent<engine::SpriteRenderer>();
        auto* b = o->AddComponent<morvex::ControllerButton>();
        b->actionName = actions[i % 10];
        o->SetActive(true);
        buttons.push_back(b);
    }
    rig.Step();
    ControllerManager::onControllerChange.Invoke();
    engine::test::AllocationCounter allocations;
    for (auto _ : state) ControllerManager::onControllerChange.Invoke();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    int shown = 0;
    for (auto* b : buttons) shown += b->glyph != nullptr;
    state.counters["shown"] = shown;
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ControllerChangeRefreshes100Glyphs);

}  // namespace
