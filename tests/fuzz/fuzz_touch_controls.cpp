// Fuzzes the touch controls: the bytes are raw touch and mouse events (any
// finger id, phase order, and any position, huge, infinite or NaN) and the
// switches around them (detection off and on, mouse use, the controls
// enabled and disabled), played frame by frame through the interface input
// of the shipped controls and a game input that casts in 2D and 3D with
// every hit. Whatever the bytes: no crash, the aim stick's angles stay
// finite, every kept hit list holds the down hit and at most 64 more, and
// the inputs register at most the fingers the engine reports plus the mouse.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/GUITouchHandler.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerControls.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using engine::input::InputEvent;

using fuzz::Check;

// Hands out the input bytes in order and never fails: past the end Byte gives 0, so an operation
// cut short still gets all its arguments. Only More tells that the input has run out.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // Builds the value from four bytes, lowest first, by shifts, so the result does not depend on
    // the machine's byte order. Bytes 0, 0, 128, 63 give 1.0. Any bit pattern can come out, NaN
    // and infinity included.
    float Float() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(Byte()) << (8 * i);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Mostly small screen positions, sometimes any float.
    float Position() {
        uint8_t kind = Byte();
        // One byte gives a multiple of 7 from 0 to 1393, so x can also fall just beyond the 1280
        // wide screen. From 200 up, four more bytes are read.
        if (kind < 200) return static_cast<float>(kind) * 7;
        return Float();
    }
    int Finger() {
        uint8_t b = Byte();
        // Six ids only, so that downs, moves and ups often meet on the same finger: 13 gives
        // finger 1.
        if (b < 250) return b % 6;
        return static_cast<int>(Float());
    }
};

void CheckHandler(morvex::GUITouchHandler* h) {
    if (!h) return;
    for (const auto& list : h->touchEvents) Check(list.hits.size() <= morvex::GUITouchHandler::kMaxKeptHits + 1);
}

}  // namespace

// Called once per process, before the first input, so the registered types have to outlast the
// ResetAll that starts each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    morvex::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Statics::ResetAll();
    engine::Time::Reset();
    // Declared before the world, which keeps its address: locals are destroyed in reverse order,
    // so the clock outlives the world. The device and the source likewise stand before what uses
    // them.
    engine::ManualClock clock;
    engine::World world{&clock};
    world.SetActiveScene(world.CreateScene("Fuzz"));
    engine::NullRenderDevice device{1280, 720};
    engine::RenderPipeline pipeline{world, device};
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{world, source};
    {
        auto* parameters = world.CreateObject("Android")->AddComponent<morvex::GameParameters>();
        parameters->useTouch = true;
        auto* game = world.CreateObject("GameManager")->AddComponent<morvex::GameManager>();
        game->SetState(morvex::GameState::Play);
        engine::Object* cameraObject = world.CreateObject("GUICamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        engine::InstantiateOptions options;
        options.parent = cameraObject;
        engine::Object* controls = engine::Resources::Instantiate("ui/TouchControls", options);
        Check(controls != nullptr);
        controls->GetComponent<morvex::TouchInput>()->cam = camera;
        auto* gameInput = cameraObject->AddComponent<morvex::TouchInput>();
        // Two masks in order: -1 has every bit set, so all layers, then layer 5 alone.
        gameInput->layerMaskOrder = {-1, 1 << 5};
        gameInput->raycastAll = true;
        gameInput->useMouse = true;
    }
    auto* mechanics = world.FindObjectOfType<morvex::PlayerControls>(true);
    Check(mechanics != nullptr);
    morvex::JoystickHandler* stick = mechanics->joystick.Get();
    morvex::SecondaryButtonHandler* buttons[] = {mechanics->secondary.Get(), mechanics->special.Get(), mechanics->action.Get(),
                                                 mechanics->qte.Get()};
    stick->Enable();
    for (auto* b : buttons) b->Enable();
    auto* parameters = morvex::GameParameters::Instance();

    Reader in{data, size};
    int frames = 0;
    // The cap is tested between operations only, so a run can end at 402 frames or so: from 399, a
    // last operation may add four.
    while (in.More() && frames < 400) {
        uint8_t op = in.Byte();
        // Moves own two of the twelve values; only 11 reaches the default, the one operation that
        // steps the world. Events pushed before it wait, so several can precede the same frame.
        switch (op % 12) {
            case 0: source.Push(InputEvent::TouchDown(in.Finger(), {in.Position(), in.Position()})); break;
            case 1:
            case 2: source.Push(InputEvent::TouchMove(in.Finger(), {in.Position(), in.Position()})); break;
            case 3: source.Push(InputEvent::TouchUp(in.Finger(), {in.Position(), in.Position()})); break;
            case 4: source.Push(InputEvent::TouchCancel(in.Finger())); break;
            case 5: source.MouseMoveTo({in.Position(), in.Position()}); break;
            case 6: source.Push(InputEvent::MouseButtonDown(0, {in.Position(), in.Position()})); break;
            case 7: source.Push(InputEvent::MouseButtonUp(0, {in.Position(), in.Position()})); break;
            case 8: morvex::TouchInput::detectTouches = !morvex::TouchInput::detectTouches; break;
            case 9: parameters->useMouse = !parameters->useMouse; break;
            case 10:
                // The low bit picks the direction and the next byte the button, so the stick
                // always switches together with one button. Bytes 1 and 6 disable the stick and
                // buttons[2].
                if (in.Byte() & 1) {
                    stick->Disable();
                    buttons[in.Byte() % 4]->Disable();
                } else {
                    stick->TryToEnable();
                    buttons[in.Byte() % 4]->Enable();
                }
                break;
            default: {
                int steps = 1 + in.Byte() % 4;
                for (int i = 0; i < steps; ++i, ++frames) {
                    // 1/64 is exact in binary, so the step itself carries no rounding.
                    clock.Advance(1.0 / 64);
                    world.Step();
                    Check(std::isfinite(stick->currentAngle) && std::isfinite(stick->realAngle));
                    engine::Vector2 v = stick->GetAngleVector();
                    // The length may pass 1 by a rounding error; a zero vector passes too.
                    Check(std::isfinite(v.x) && std::isfinite(v.y) && glm::length(v) <= 1.0001f);
                    CheckHandler(stick);
                    for (auto* b : buttons) CheckHandler(b);
                    // Looked up anew each frame, after the step.
                    for (auto* input : world.FindObjectsOfType<morvex::TouchInput>())
                        Check(input->currentTouches.size() <= engine::input::RawInput::kMaxTouches + 1u);
                }
            }
        }
    }
    // Events pushed after the last stepping operation are never played.
    return 0;
}
