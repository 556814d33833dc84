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
//
// A segmented script holds segments in place of the frames, each anchored to
// a mark the game raises (ScriptMarks), its frames counted from that mark:
//   {"seed": 1, "segments": [
//     {"name": "the main page", "mark": "page MainMenu", "within": 600, "length": 80,
//      "outcome": {"state": "Menu"},
//      "frames": [{"frame": 30, "events": [{"type": "KeyDown", "key": "UpArrow"}]}, ...],
//      "checks": [{"at": 0, "hash": "...", "fields": {"state": "Menu", ...}}, ...]}, ...]}
// The segments play in order: each waits for the next raising of its mark
// after the previous one started (the built-in mark "start" is the first poll
// after loading), at most `within` frames past the previous segment's
// `length` (default 600); a mark that never comes fails the script with the
// segment's name and nothing after it plays. Frame 0 is the poll after the
// mark. At every mark the global random source is reseeded from the mark's
// name and the script's seed, so what changes before a mark moves nothing
// after it. A mouse or touch event with "world": [x, y] in place of x and y is
// aim: the point is turned into pixels through the game's live camera when
// it is handed out. Checks are the game's state (ScriptMarks::ProbeState) at
// the mark and every 60 frames after it: the first that differs fails the
// script naming the segment, the frame from its mark and the first differing
// field (later checks are not compared). At a segment's end (the next
// segment's mark; the last one's `length`) its outcome is checked: each field
// equals the value given, or is {"atLeast": N}, or {"gainedAtLeast": N} since
// the mark. Failures are logged as errors and kept (Failures()).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputSource.h"

namespace engine::input {

class ScriptSegments;

class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource();
    ~ScriptedInputSource() override;
    ScriptedInputSource(const ScriptedInputSource&) = delete;
    ScriptedInputSource& operator=(const ScriptedInputSource&) = delete;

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

    // segmented scripts (above) -------------------------------------------
    bool Segmented() const { return segments_ != nullptr; }
    // The segment playing, empty before the first one's mark.
    std::string CurrentSegment() const;
    // Recording: the named segments ("*": all) are played by the recorder
    // instead of their frames, the later ones replayed with their checks and
    // lengths taken anew. Call before their marks come.
    void RecordSegments(const std::vector<std::string>& names);
    // Every segment replayed with its checks and lengths taken anew (a script written by hand).
    void RefreshSegments();
    // Whether the segment playing is being recorded.
    bool Recording() const;
    // An event (script JSON) `delay` polls from now: played, and kept in the
    // segment being recorded (not kept otherwise).
    void Record(std::string_view eventJson, int64_t delay = 0);
    // The run is over: the last segment ends here (recording: its length is
    // set) unless its length ended it before.
    void EndRun();
    // The poll that handed out the last scripted event, -1 before any.
    int64_t LastEventPoll() const { return lastEventPoll_; }
    // Every segment reached and ended.
    bool AllSegmentsPlayed() const;
    const std::vector<std::string>& Failures() const;
    // The segments the failures name, in their order (a mark that did not come
    // names the segment that was playing, then the one that waited).
    const std::vector<std::string>& FailedSegments() const;
    // The script as played and recorded, to be written back.
    std::string SegmentedText() const;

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
        bool world = false;    // position is a world point, turned into pixels when handed out
    };
    void Schedule(int64_t poll, Entry entry);

    // One script event for a poll; `where` names it in the warning when it is unusable.
    bool ScheduleJson(int64_t poll, const nlohmann::json& event, const std::string& where);

    std::map<int64_t, std::vector<Entry>> pending_;
    std::unique_ptr<ScriptSegments> segments_;
    bool started_ = false;  // the mark "start" raised
    bool aimWarned_ = false;
    int64_t lastEventPoll_ = -1;
    int64_t polls_ = 0;
    int nextPadId_ = 0;
    Vector2 mouse_{0, 0};
};

}  // namespace engine::input
