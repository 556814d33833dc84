// From a device's input to the beam: the shipped touch controls under the
// shipped set's switches (touch, mouse and controllers in use), the
// controller-input service on the shipped content, and a primary skill on the
// aim stick's press (the controls perform the beam there). Each iteration
// pushes one input (the F key, a pad's left stick, a finger on the stick) and
// steps 1/60 s frames until the press; the counter "frames" is the frames
// from the input's push to the beam's start, 1 meaning the very next frame.
// Beside them, a frame of the controls with their sprites drawn (the Touch
// model, a render pipeline on the null device) and with them hidden (a pad
// in use).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/GameBenchWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputContent.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerControls.h"

namespace {

using engine::input::GamepadAxis;
using engine::input::InputEvent;
using engine::input::KeyCode;

engine::Vector2 Screen(engine::Vector2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

enum class Device { Keyboard, Pad, Touch };

struct LatencyRig {
    GameBenchWorld w;
    engine::NullRenderDevice device{1280, 720};
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{*w.world, source};
    std::unique_ptr<engine::input::ControllerInput> service;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    morvex::ControllerManager* controllers = nullptr;
    morvex::JoystickHandler* stick = nullptr;
    engine::Vector2 centre{0, 0};
    int pad = -1;
    bool pressed = false;

    explicit LatencyRig(bool draw = false) {
        engine::Screen::SetDevice(&device);
        auto* parameters = w.world->CreateObject("Android")->AddComponent<morvex::GameParameters>();
        parameters->useTouch = parameters->useMouse = parameters->useController = true;
        auto content = engine::input::InputContent::LoadFolder(engine::Content::Root() / "input");
        service = std::make_unique<engine::input::ControllerInput>(*w.world, raw, content.value_or(engine::input::InputContent{}));
        controllers = w.world->CreateObject("ControllerManager")->AddComponent<morvex::ControllerManager>();
        if (draw) pipeline = std::make_unique<engine::RenderPipeline>(*w.world, device);
        engine::Object* cameraObject = w.world->CreateObject("GUICamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        Frame();
        engine::InstantiateOptions options;
        options.parent = cameraObject;
        engine::Object* root = engine::Resources::Instantiate("ui/TouchControls", options);
        root->GetComponent<morvex::TouchInput>()->cam = camera;
        auto* mechanics = root->GetComponentsInChildren<morvex::PlayerControls>(true).front();
        stick = mechanics->joystick.Get();
        stick->Enable();
        mechanics->secondary->Enable();
        stick->onPressed.Add(nullptr, "bench", [this](morvex::Player*) { pressed = true; });
        engine::Vector3 s = stick->joystickOuterCircle->Parent()->GetTransform().Position();
        centre = {s.x, s.y};
        pad = source.ConnectGamepad("Xbox 360 Controller");
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~LatencyRig() {
        pipeline.reset();
        service.reset();
        engine::Screen::SetDevice(nullptr);
    }
    void Frame() { w.Advance(1.0 / 60); }  // the pipeline, when there is one, draws in the step
    // Frames from the push to the press (at most 30).
    int Press(Device device) {
        pressed = false;
        switch (device) {
            case Device::Keyboard: source.Push(InputEvent::KeyDown(KeyCode::F)); break;
            case Device::Pad: source.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 1)); break;
            case Device::Touch: source.Push(InputEvent::TouchDown(0, Screen(centre))); break;
        }
        int frames = 0;
        while (!pressed && frames < 30) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void Release(Device device) {
        switch (device) {
            case Device::Keyboard: source.Push(InputEvent::KeyUp(KeyCode::F)); break;
            case Device::Pad: source.Push(InputEvent::GamepadAxisMotion(pad, GamepadAxis::LeftX, 0)); break;
            case Device::Touch: source.Push(InputEvent::TouchUp(0, Screen(centre))); break;
        }
        for (int i = 0; i < 10; ++i) Frame();
    }
};

void Latency(benchmark::State& state, Device device) {
    LatencyRig rig;
    int64_t frames = 0, presses = 0;
    for (auto _ : state) {
        frames += rig.Press(device);
        ++presses;
        state.PauseTiming();
        rig.Release(device);
        state.ResumeTiming();
    }
    state.counters["frames"] = presses ? static_cast<double>(frames) / static_cast<double>(presses) : 0;
}

void BM_BeamLatencyKeyboardF(benchmark::State& state) { Latency(state, Device::Keyboard); }
BENCHMARK(BM_BeamLatencyKeyboardF);
void BM_BeamLatencyPadStick(benchmark::State& state) { Latency(state, Device::Pad); }
BENCHMARK(BM_BeamLatencyPadStick);
void BM_BeamLatencyFinger(benchmark::State& state) { Latency(state, Device::Touch); }
BENCHMARK(BM_BeamLatencyFinger);

// A frame drawn with the touch sprites on (a finger made touch the model) or
// off (a pad's button made the pad the model).
void Drawn(benchmark::State& state, bool touch) {
    LatencyRig rig(true);
    if (touch) {
        rig.source.Push(InputEvent::TouchDown(1, Screen({0, 3})));
    } else {
        rig.source.Push(InputEvent::GamepadButtonDown(rig.pad, engine::input::GamepadButton::South));
        rig.Frame();
        rig.source.Push(InputEvent::GamepadButtonUp(rig.pad, engine::input::GamepadButton::South));
    }
    for (int i = 0; i < 30; ++i) rig.Frame();
    const bool isTouch = rig.controllers->GetCurrentModel() == morvex::ControllerManager::ControllerModel::Touch;
    if (isTouch != touch) state.SkipWithError("the model did not switch");
    for (auto _ : state) rig.Frame();
    state.counters["drawn"] = rig.pipeline->LastFrame().items;
}

void BM_TouchControlsFrameSpritesDrawn(benchmark::State& state) { Drawn(state, true); }
BENCHMARK(BM_TouchControlsFrameSpritesDrawn);
void BM_TouchControlsFrameSpritesHidden(benchmark::State& state) { Drawn(state, false); }
BENCHMARK(BM_TouchControlsFrameSpritesHidden);

}  // namespace
