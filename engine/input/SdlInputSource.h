#pragma once
// SdlInputSource: raw input from SDL2. The app's loop polls SDL and hands
// every event to HandleEvent(); the ones that are input become InputEvents,
// handed to RawInput at the next frame's poll.
//
// - Construction starts SDL's game-controller, sensor and event subsystems
//   (SDL counts them, so the app's own SDL_Init is untouched) and opens the
//   first accelerometer when the device has one. Pads already plugged in
//   arrive as connections through the event loop, like hot-plugged ones.
// - Game controllers are read in SDL's standard layout, face buttons by
//   position (button labels are switched off); plain joysticks without a
//   gamepad mapping are ignored.
// - Coordinates: window pixels, origin bottom-left, y up; touches are scaled
//   from SDL's 0..1 to the window's pixel size. Mouse events SDL makes up
//   from touches (and touches it makes up from the mouse) are dropped.
// - SetWindow() gives the window whose size, grab and cursor it works with;
//   until then touches use the size given to SetScreenSize().
// Main thread only.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine::input {

class SdlInputSource final : public InputSource {
public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Null detaches it. The window must outlive the source or be detached first.
    void SetWindow(SDL_Window* window);
    void SetScreenSize(int width, int height);

    // Returns true when the event was input (and so was taken).
    bool HandleEvent(const SDL_Event& event);
    // Polls SDL's queue and hands every event to HandleEvent, for tests and
    // tools that have no app loop. The app never calls it: it would eat the
    // events the loop needs.
    void PumpEvents();

    // InputSource -------------------------------------------------------
    void Drain(std::vector<InputEvent>& out) override;
    bool MousePresent() const override;
    bool HasTiltSensor() const override { return accelerometer_ != nullptr; }
    void SetGamepadRumble(int gamepadId, float low, float high, float seconds) override;
    void SetCursorVisible(bool visible) override;
    void SetCursorLockMode(CursorLockMode mode) override;
    void SetCursorImage(const CursorImage* image, Vector2 hotspot) override;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        int id = -1;
        bool rumbleForever = false;  // SDL rumbles have a length: refreshed while held
        uint16_t low = 0, high = 0;
        uint64_t refreshAt = 0;
    };

    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);
    Pad* FindByInstance(SDL_JoystickID instance);
    Pad* FindById(int id);
    Vector2 PixelSize() const;
    Vector2 PointScale() const;
    Vector2 FromWindow(int x, int y) const;
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger);
    void ApplyGrab();
    void RefreshRumbles();

    bool started_ = false;
    SDL_Window* window_ = nullptr;
    int screenWidth_ = 1280, screenHeight_ = 720;
    std::vector<InputEvent> queue_;
    std::vector<Pad> pads_;
    int nextPadId_ = 0;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    SDL_Sensor* accelerometer_ = nullptr;
    SDL_SensorID accelerometerId_ = -1;
    CursorLockMode lockMode_ = CursorLockMode::None;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace engine::input
