// The touch controls' frame: both touch inputs (the interface's, with the
// shipped aim stick and buttons, and the game input, both casting in 2D as the Game scene's do), two
// fingers held (one on the stick, one on the secondary button, both moving a
// little every frame) and the mouse hover on; beside it the raw input's frame
// with the same fingers and no controls. Heap allocations per frame are
// counted (none expected once the first frames have grown the buffers).

#include <benchmark/benchmark.h>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screen.h"
#include "game/core/GameParameters.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerControls.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::input::InputEvent;

engine::Vector2 Screen(engine::Vector2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

struct TouchRig {
    GameBenchWorld w;
    engine::NullRenderDevice device{1280, 720};
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{*w.world, source};
    engine::Vector2 stick{0, 0}, button{0, 0};
    int frame = 0;

    explicit TouchRig(bool controls) {
        engine::Screen::SetDevice(&device);
        auto* parameters = w.world->CreateObject("Android")->AddComponent<morvex::GameParameters>();
        parameters->useTouch = true;
        parameters->useMouse = true;  // the hover
        if (controls) {
            engine::Object* cameraObject = w.world->CreateObject("GUICamera");
            cameraObject->GetTransform().SetPosition({0, 0, -10});
            auto* camera = cameraObject->AddComponent<engine::Camera>();
            engine::InstantiateOptions options;
            options.parent = cameraObject;
            engine::Object* root = engine::Resources::Instantiate("ui/TouchControls", options);
            root->GetComponent<morvex::TouchInput>()->cam = camera;
            auto* game = cameraObject->AddComponent<morvex::TouchInput>();
            game->layerMaskOrder = {1 | 1 << 8};  // as the Game scene's: Default and Interactive Surface, 2D
            game->raycast3D = false;
            auto* mechanics = root->GetComponentsInChildren<morvex::PlayerControls>(true).front();
            mechanics->joystick->Enable();
            mechanics->secondary->Enable();
            engine::Vector3 s = mechanics->joystick->joystickOuterCircle->Parent()->GetTransform().Position();
            engine::Vector3 b = mechanics->secondary->button->GetTransform().Position();
            stick = {s.x, s.y};
            button = {b.x, b.y};
        } else {
            stick = {6.3f, -2.4f};
            button = {-6.2f, -2.6f};
        }
        source.MouseMoveTo(Screen({0, 2}));
        source.Push(InputEvent::TouchDown(0, Screen(stick)));
        source.Push(InputEvent::TouchDown(1, Screen(button)));
        for (int i = 0; i < 120; ++i) Frame();  // buffers grown, animations settled
    }
    ~TouchRig() { engine::Screen::SetDevice(nullptr); }

    void Frame() {
        ++frame;
        const float wobble = (frame % 16) * 0.02f;
        source.Push(InputEvent::TouchMove(0, Screen(stick + engine::Vector2{0.5f + wobble, 0.5f})));
        source.Push(InputEvent::TouchMove(1, Screen(button + engine::Vector2{0, wobble * 0.1f})));
        w.Advance(1.0 / 60);
    }
};

void Run(benchmark::State& state, bool controls) {
    TouchRig rig(controls);
    engine::test::AllocationCounter allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        rig.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0;
}

void BM_RawInputFrameTwoFingersAndHover(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_RawInputFrameTwoFingersAndHover);

void BM_TouchControlsFrameTwoFingersAndHover(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TouchControlsFrameTwoFingersAndHover);

}  // namespace
