#pragma once
// ScriptedInputSource: raw input given per frame, for tests and
// `morvex --headless`. Events are handed out on the poll they are meant for
// (poll 0 is the first frame after the source is installed); outputs (rumble,
// cursor) are recorded so tests can read them back.
//
//   ScriptedInputSource src;
//   RawInput raw(world, src);
//   src.Push(InputEvent::KeyDown(KeyCode::Space));        // next frame
//   src.At(10, InputEvent::KeyUp(KeyCode::Space));        // the 11th frame
//
// A script file is JSON: {"frames": [{"frame": 3, "events": [{"type": "KeyDown",
// "key": "Space"}, ...]}, ...]}; each event names its fields as the builders of
// InputEvent do ("key", "button", "finger", "x", "y", "dx", "dy", "id",
// "axis", "value", "name", "gamepadType", "rumble", "z"). Frames and other
// whole numbers are ints (0 to 2147483647 for frames); a larger number is
// refused, never wrapped. A bad entry is skipped with a warning; a file that
// cannot be read, is not JSON (the line says at which byte) or is larger than
// kMaxScriptBytes loads nothing (logged), and play goes on without it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine::input {

class ScriptedInputSource final : public InputSource {
public:
    // scripting ---------------------------------------------------------
    void Push(InputEvent event) { At(polls_, std::move(event)); }
    void Push(const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) Push(e);
    }
    // Events for a poll that already happened are refused (logged).
    void At(int64_t poll, InputEvent event);
    int64_t PollCount() const { return polls_; }

    // Conveniences that remember positions so deltas come out right.
    void MouseMoveTo(Vector2 position);
    void MouseMoveToAt(int64_t poll, Vector2 position);
    // A new pad id on each call (0, 1, 2...); the pad connects on the next poll.
    int ConnectGamepad(std::string name, GamepadType type = GamepadType::XboxOne, bool hasRumble = true);

    // Script text or file; returns the number of events scheduled.
    int LoadScript(std::string_view json);
    int LoadScriptFile(const std::filesystem::path& path);
    static constexpr size_t kMaxScriptBytes = 32u << 20;

    // InputSource -------------------------------------------------------
    void Drain(std::vector<InputEvent>& out) override;
    bool MousePresent() const override { return mousePresent; }
    bool HasTiltSensor() const override { return tiltSensor; }
    void SetGamepadRumble(int gamepadId, float low, float high, float seconds) override {
        rumbleCalls.push_back({gamepadId, low, high, seconds});
    }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    void SetCursorLockMode(CursorLockMode mode) override { lockMode = mode; }
    void SetCursorImage(const CursorImage* image, Vector2 hotspot) override {
        cursorImage = image;
        cursorHotspot = hotspot;
    }

    // settings and records ----------------------------------------------
    bool mousePresent = true;
    bool tiltSensor = false;

    struct RumbleCall {
        int gamepadId;
        float low, high, seconds;
    };
    std::vector<RumbleCall> rumbleCalls;
    bool cursorVisible = true;
    CursorLockMode lockMode = CursorLockMode::None;
    const CursorImage* cursorImage = nullptr;
    Vector2 cursorHotspot{0, 0};

private:
    struct Entry {
        InputEvent event;
        bool mouseTo = false;  // delta worked out when handed out, from the last position
    };
    void Schedule(int64_t poll, Entry entry);

    std::map<int64_t, std::vector<Entry>> pending_;
    int64_t polls_ = 0;
    int nextPadId_ = 0;
    Vector2 mouse_{0, 0};
};

}  // namespace engine::input
