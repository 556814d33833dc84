#pragma once
// The shipped touch controls (content/templates/ui/TouchControls.json) under
// an interface camera, in Play, driven by scripted touches: a 1280 x 720
// screen on the null render device, the camera orthographic with a half
// height of 5 units at (0, 0, -10), so one unit is 72 pixels and the world
// origin is the screen's centre. The controls' corner anchors take that
// camera, as the camera manager hands them the interface camera in the game,
// so on this 16:9 screen the left control point stands at (-6.2, -2.6) and
// the right one at (6.3, -2.4). Touch use on; mouse and controllers off
// unless a test switches them on. The controller manager reads every
// controller as the Touch model; with `controllers` the controller-input
// service runs on the shipped content instead, controllers are in use and the
// keyboard counts as Touch (scripted pads then take over).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputContent.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/input/GUIButton.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/ToolkitCameraAnchor.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

using engine::input::InputEvent;

struct TouchWorld {
    static constexpr float kPixelsPerUnit = 72;

    engine::test::TestWorld w;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    engine::input::ScriptedInputSource src;
    std::unique_ptr<engine::input::RawInput> raw = std::make_unique<engine::input::RawInput>(w.world, src);
    std::unique_ptr<engine::input::ControllerInput> service;
    GameParameters* parameters = nullptr;
    GameManager* game = nullptr;
    ControllerManager* controllers = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* controls = nullptr;
    TouchInput* input = nullptr;
    PlayerControls* mechanics = nullptr;
    JoystickHandler* stick = nullptr;
    SecondaryButtonHandler* secondary = nullptr;

    explicit TouchWorld(bool loadControls = true, std::unique_ptr<engine::RenderDevice> renderDevice = nullptr,
                        bool controllersInUse = false)
        : device(renderDevice ? std::move(renderDevice) : std::make_unique<engine::NullRenderDevice>(1280, 720)),
          pipeline(std::make_unique<engine::RenderPipeline>(w.world, *device)) {
        parameters = w.world.CreateObject("Android")->AddComponent<GameParameters>();
        parameters->useTouch = true;
        if (controllersInUse) {
            auto content = engine::input::InputContent::LoadFolder(std::filesystem::path(MORVEX_SOURCE_DIR) / "content" / "input");
            service = std::make_unique<engine::input::ControllerInput>(w.world, *raw, content.value_or(engine::input::InputContent{}));
            parameters->useController = true;
        }
        game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->SetState(GameState::Play);
        controllers = w.world.CreateObject("ControllerManager")->AddComponent<ControllerManager>();
        if (!controllersInUse) controllers->defaultModel = ControllerManager::ControllerModel::Touch;
        engine::Object* cameraObject = w.world.CreateObject("GUICamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        if (controllersInUse) Frame();  // the manager starts before the controls ask it for the model
        if (loadControls) LoadControls(cameraObject);
    }

    // The world goes while the render device lives: components let go of
    // their textures while a GL context still exists.
    ~TouchWorld() {
        service.reset();
        raw.reset();
        pipeline.reset();
        w.worldPtr.reset();
        device.reset();
    }
    TouchWorld(const TouchWorld&) = delete;
    TouchWorld& operator=(const TouchWorld&) = delete;

    void LoadControls(engine::Object* parent) {
        engine::InstantiateOptions options;
        options.parent = parent;
        controls = engine::Resources::Instantiate("ui/TouchControls", options);
        if (!controls)
            for (const auto& line : w.log.Lines()) ADD_FAILURE() << line.text;
        ASSERT_NE(controls, nullptr);
        input = controls->GetComponent<TouchInput>();
        input->cam = camera;
        for (ToolkitCameraAnchor* anchor : controls->GetComponentsInChildren<ToolkitCameraAnchor>(true)) anchor->anchorCamera = camera;
        mechanics = controls->GetComponentsInChildren<PlayerControls>(true).front();
        stick = mechanics->joystick.Get();
        secondary = mechanics->secondary.Get();
        ASSERT_TRUE(input && stick && secondary);
        Frame();  // start: the input reads from the next frame
    }

    // The screen pixel of an interface-world point.
    static engine::Vector2 Screen(engine::Vector2 world) { return {640 + world.x * kPixelsPerUnit, 360 + world.y * kPixelsPerUnit}; }
    static engine::Vector2 Centre(const engine::Object* o) {
        engine::Vector3 p = o->GetTransform().Position();
        return {p.x, p.y};
    }

    void Down(int finger, engine::Vector2 world) { src.Push(InputEvent::TouchDown(finger, Screen(world))); }
    void Move(int finger, engine::Vector2 world) { src.Push(InputEvent::TouchMove(finger, Screen(world))); }
    void Up(int finger, engine::Vector2 world) { src.Push(InputEvent::TouchUp(finger, Screen(world))); }
    void Cancel(int finger) { src.Push(InputEvent::TouchCancel(finger)); }

    void Frame(int frames = 1) { w.Step(1.0 / 64, frames); }

    // Switches the stick and the secondary button on, as the controls do.
    void EnableControls() {
        stick->Enable();
        secondary->Enable();
    }
};

// Records the events of one TouchInput, in order, as (name, finger) pairs.
struct TouchLog {
    struct Entry {
        std::string event;
        int finger;
        TouchPhase phase;
    };
    std::vector<Entry> entries;
    std::vector<InputHit> hits;

    explicit TouchLog(TouchInput& input) {
        Hook(input.onTouchDown, "down");
        Hook(input.onTouchMove, "move");
        Hook(input.onTouchStationary, "stay");
        Hook(input.onTouchUp, "up");
        Hook(input.onTouchCancel, "cancel");
        Hook(input.onTouchOver, "over");
        Hook(input.onTouchLeave, "leave");
        Hook(input.onTouchEvent, "event");
    }
    void Hook(TouchInput::TouchEvent& e, const char* name) {
        e.Add(nullptr, name, [this, name](const InputHit& hit) {
            entries.push_back({name, hit.touch.fingerId, hit.touch.phase});
            hits.push_back(hit);
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.event + ":" + std::to_string(e.finger));
        return out;
    }
    void Clear() {
        entries.clear();
        hits.clear();
    }
};

}  // namespace morvex::test
