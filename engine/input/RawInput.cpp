/*
 * Turns the input source's events into one frame's picture of keys, mouse, touches, gamepads and
 * tilt. Poll() drives it: BeginFrame() drops what lasts a single frame, Apply() folds in the
 * drained events in order, BuildTouches() publishes the touch list, and onPolled is raised last.
 * Held state carries over between polls, while down and up bits live until the next one. Connect
 * and disconnect handlers run while events are still being applied, so they see a half-built frame
 * and the previous frame's touch list. Rumble and cursor calls run the other way, out to the
 * source.
 */
#include "engine/input/RawInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::input {

StaticReset RawInput::statics_{"RawInput", [] { current_ = nullptr; }};

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// The registered callback captures this, so the object must stay at its address until the
// destructor removes the system. A later instance takes over current_ from an earlier one.
RawInput::RawInput(World& world, InputSource& source) : world_(&world), source_(&source) {
    systemId_ = world.AddSystem(SystemPhase::Input, [this] { Poll(); });
    current_ = this;
}

RawInput::~RawInput() {
    world_->RemoveSystem(systemId_);
    // An older instance going away must not clear the pointer to a newer one.
    if (current_ == this) current_ = nullptr;
}

void RawInput::Poll() {
    BeginFrame();
    events_.clear();
    source_->Drain(events_);
    for (const InputEvent& e : events_) Apply(e);
    BuildTouches();
    onPolled.Invoke();
}

// Must run before the frame's events are applied: held keys, buttons and positions stay, while
// down and up bits and deltas start from zero.
void RawInput::BeginFrame() {
    std::fill(keysDown_.begin(), keysDown_.end(), false);
    std::fill(keysUp_.begin(), keysUp_.end(), false);
    anyKeyDown_ = false;
    mouseDelta_ = {0, 0};
    mouseWheel_ = {0, 0};
    mouseDown_ = mouseUp_ = 0;

    // Ended and cancelled touches stay listed for the one frame that reports them and leave here,
    // at the start of the next.
    std::erase_if(tracked_, [](const TrackedTouch& t) { return t.ended || t.cancelled; });
    for (TrackedTouch& t : tracked_) {
        // Taken before the deferred lift below moves the touch to endPosition, so the Ended
        // frame's delta covers that last stretch. Down at 10, up at 13 in one frame reads Began at
        // 10, then Ended at 13 with a delta of 3.
        t.previous = t.position;
        t.began = t.moved = false;
        // A finger lifted in the frame it came down ends now, so its Began was seen.
        if (t.endNextFrame) {
            t.ended = true;
            t.position = t.endPosition;
            t.endNextFrame = false;
        }
        if (t.cancelNextFrame) {
            t.cancelled = true;
            t.cancelNextFrame = false;
        }
    }

    for (GamepadState& p : pads_) {
        // Keeps last frame's axes beside the new ones. Axes themselves are not reset, because the
        // source reports motion and a stick held still may send nothing.
        p.previousAxes = p.axes;
        p.down = p.up = 0;
    }
}

void RawInput::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: {
            int k = static_cast<int>(e.key);
            // Testing the held bit filters out key repeats: a second KeyDown without a KeyUp
            // changes nothing, not even anyKeyDown_. The range check also guards the index, and 0
            // is None.
            if (k <= 0 || k >= kKeyCodeCount || keysHeld_[k]) return;  // unknown key or a repeat
            keysHeld_[k] = keysDown_[k] = true;
            anyKeyDown_ = true;
            return;
        }
        case InputEventType::KeyUp: {
            int k = static_cast<int>(e.key);
            if (k <= 0 || k >= kKeyCodeCount || !keysHeld_[k]) return;
            keysHeld_[k] = false;
            // The down bit is left alone, so a tap within one frame reads both down and up.
            keysUp_[k] = true;
            return;
        }
        case InputEventType::MouseMove:
            mousePosition_ = e.position;
            // Summed, since several moves may arrive in one frame: deltas of 3 and 4 read as 7.
            mouseDelta_ += e.delta;
            return;
        case InputEventType::MouseButtonDown:
            if (e.index < 0 || e.index >= kMouseButtons) return;
            // The position is taken before the repeat check, so even a repeated press updates it.
            mousePosition_ = e.position;
            if (mouseHeld_ & (1u << e.index)) return;
            mouseHeld_ |= 1u << e.index;
            mouseDown_ |= 1u << e.index;
            return;
        case InputEventType::MouseButtonUp:
            if (e.index < 0 || e.index >= kMouseButtons) return;
            mousePosition_ = e.position;
            if (!(mouseHeld_ & (1u << e.index))) return;
            mouseHeld_ &= ~(1u << e.index);
            mouseUp_ |= 1u << e.index;
            return;
        case InputEventType::MouseWheel:
            mouseWheel_ += e.delta;
            return;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            ApplyTouch(e);
            return;
        case InputEventType::GamepadConnected:
        case InputEventType::GamepadDisconnected:
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp:
        case InputEventType::GamepadAxisMotion:
            ApplyGamepad(e);
            return;
        case InputEventType::Acceleration:
            acceleration_ = e.vector;
            return;
    }
}

void RawInput::ApplyTouch(const InputEvent& e) {
    // The finger's live entry; one that ends this frame stays listed beside a new one with its id.
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const TrackedTouch& t) { return t.fingerId == e.index && !t.ended && !t.cancelled; });
    // A finger without a live entry, such as one dropped at the limit, has its moves, lift and
    // cancel ignored until it comes down again.
    const bool live = it != tracked_.end();
    switch (e.type) {
        case InputEventType::TouchDown:
            if (live && (it->endNextFrame || it->cancelNextFrame)) {
                // Down, up and down again within one frame: one touch that goes on.
                it->endNextFrame = it->cancelNextFrame = false;
                it->position = e.position;
                return;
            }
            if (live) {
                // A second down without an up: the system lost the lift; start over.
                *it = TrackedTouch{e.index, e.position, e.position, true};
                return;
            }
            // Entries that ended this frame still count towards the limit, as they are still
            // reported.
            if (static_cast<int>(tracked_.size()) >= kMaxTouches) return;
            tracked_.push_back(TrackedTouch{e.index, e.position, e.position, true});
            return;
        case InputEventType::TouchMove:
            if (!live || it->endNextFrame || it->cancelNextFrame) return;
            it->position = e.position;
            // Compares with the frame's start rather than the last event, so moving away and back
            // within one frame reads Stationary. A touch in its Began frame only has its position
            // updated.
            if (!it->began) it->moved = it->position != it->previous;
            return;
        case InputEventType::TouchUp:
            if (!live || it->endNextFrame || it->cancelNextFrame) return;
            // Began and Ended cannot share a frame, since a touch has one phase. The lift waits
            // for the next BeginFrame(), with its position put aside so that Began keeps its own.
            if (it->began) {
                it->endNextFrame = true;
                it->endPosition = e.position;
            } else {
                it->ended = true;
                it->position = e.position;
            }
            return;
        case InputEventType::TouchCancel:
            if (!live || it->endNextFrame || it->cancelNextFrame) return;
            if (it->began)
                it->cancelNextFrame = true;
            else
                it->cancelled = true;
            return;
        default:
            return;
    }
}

void RawInput::ApplyGamepad(const InputEvent& e) {
    if (e.type == InputEventType::GamepadConnected) {
        // A second connect for a known id is ignored, keeping the pad's held buttons and axes.
        if (FindPad(e.index)) return;
        GamepadState state;
        state.info = e.gamepad;
        // Later events find the pad by e.index, so the stored id must be that same number.
        state.info.id = e.index;
        pads_.push_back(std::move(state));
        onGamepadConnected.Invoke(pads_.back());
        return;
    }
    GamepadState* pad = FindPad(e.index);
    if (!pad) return;
    switch (e.type) {
        case InputEventType::GamepadDisconnected: {
            // Copied first because the erase invalidates pad. Handlers get the last state, but
            // GetGamepad() no longer finds the pad.
            GamepadState last = *pad;
            std::erase_if(pads_, [&](const GamepadState& p) { return p.info.id == e.index; });
            onGamepadDisconnected.Invoke(last);
            return;
        }
        case InputEventType::GamepadButtonDown:
            if (e.element < 0 || e.element >= kGamepadButtonCount) return;
            if (pad->held & (1u << e.element)) return;
            pad->held |= 1u << e.element;
            pad->down |= 1u << e.element;
            return;
        case InputEventType::GamepadButtonUp:
            if (e.element < 0 || e.element >= kGamepadButtonCount) return;
            if (!(pad->held & (1u << e.element))) return;
            pad->held &= ~(1u << e.element);
            pad->up |= 1u << e.element;
            return;
        case InputEventType::GamepadAxisMotion: {
            if (e.element < 0 || e.element >= kGamepadAxisCount) return;
            // Relies on the axis enumeration placing the triggers after the sticks. Triggers range
            // over 0..1, other axes over -1..1, so -0.2 becomes 0 on a trigger and stays -0.2 on a
            // stick.
            bool trigger = e.element >= static_cast<int>(GamepadAxis::LeftTrigger);
            float v = std::isfinite(e.value) ? e.value : 0.0f;
            pad->axes[e.element] = Clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
            return;
        }
        default:
            return;
    }
}

void RawInput::BuildTouches() {
    touches_.clear();
    for (const TrackedTouch& t : tracked_) {
        Touch touch;
        touch.fingerId = t.fingerId;
        touch.position = t.position;
        // A new touch has no earlier position to measure from, so its delta is zero.
        touch.deltaPosition = t.began ? Vector2{0, 0} : t.position - t.previous;
        // Ended is tested before Moved because a touch can move and lift in one frame. From 10, a
        // move to 14 and a lift at 15 give Ended with a delta of 5.
        if (t.began)
            touch.phase = TouchPhase::Began;
        else if (t.cancelled)
            touch.phase = TouchPhase::Cancelled;
        else if (t.ended)
            touch.phase = TouchPhase::Ended;
        else if (t.moved)
            touch.phase = TouchPhase::Moved;
        else
            touch.phase = TouchPhase::Stationary;
        touches_.push_back(touch);
    }
}

// The reference points into touches_, which the next Poll() rebuilds; copy the record to keep it
// longer.
const Touch& RawInput::GetTouch(int i) const {
    static const Touch empty{};
    if (i < 0 || i >= TouchCount()) return empty;
    return touches_[i];
}

bool RawInput::AnyKey() const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), true) != keysHeld_.end();
}

// The pointer is good only until pads_ gains or loses a pad.
GamepadState* RawInput::FindPad(int id) {
    for (GamepadState& p : pads_)
        if (p.info.id == id) return &p;
    return nullptr;
}

const GamepadState* RawInput::GetGamepad(int id) const {
    for (const GamepadState& p : pads_)
        if (p.info.id == id) return &p;
    return nullptr;
}

std::vector<std::string> RawInput::JoystickNames() const {
    std::vector<std::string> names;
    for (const GamepadState& p : pads_) names.push_back(p.info.name);
    return names;
}

bool RawInput::SetGamepadRumble(int id, float low, float high, float seconds) {
    GamepadState* pad = FindPad(id);
    if (!pad || !pad->info.hasRumble) return false;
    low = std::isfinite(low) ? Clamp01(low) : 0.0f;
    high = std::isfinite(high) ? Clamp01(high) : 0.0f;
    // A negative duration means hold until changed, so an infinite or NaN one becomes a hold.
    if (!std::isfinite(seconds)) seconds = -1;
    // Callers that hold a level re-send it every frame; the motors need it once.
    if (seconds < 0 && pad->rumbleUntil < 0 && pad->rumbleLow == low && pad->rumbleHigh == high) return true;
    bool still = pad->rumbleLow == 0 && pad->rumbleHigh == 0;
    bool expired = pad->rumbleUntil >= 0 && Time::RealtimeSinceStartup() >= pad->rumbleUntil;
    // A stop is not sent when the motors are already still or their time has run out. Two seconds
    // started at 10 end at 12: a stop at 11 goes out, one at 13 does not.
    if (low == 0 && high == 0 && (still || expired)) return true;
    pad->rumbleLow = low;
    pad->rumbleHigh = high;
    // -1 marks a hold, which the checks above tell from a timed rumble by its sign. Timed requests
    // with a level above zero are sent again even if unchanged, since each restarts the clock.
    pad->rumbleUntil = seconds < 0 ? -1.0 : Time::RealtimeSinceStartup() + seconds;
    source_->SetGamepadRumble(id, low, high, seconds);
    return true;
}

Vector3 RawInput::TiltAngles() const {
    if (!HasTiltSensor()) return {0, 0, 0};
    const Vector3 g = acceleration_;
    // No direction can be taken from a zero vector, and atan2 with its negated zero would give 180
    // degrees instead of 0.
    if (g.x == 0 && g.y == 0 && g.z == 0) return {0, 0, 0};
    // Flat and face up, gravity is (0, 0, -1) and both angles are 0. At (0, -0.5, -0.5) pitch is
    // atan2(-0.5, 0.5), or -45 degrees, and roll stays 0.
    float pitch = std::atan2(g.y, -g.z) * kRad2Deg;
    float roll = std::atan2(-g.x, -g.z) * kRad2Deg;
    return {pitch, roll, 0};
}

void RawInput::SetCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    source_->SetCursorVisible(visible);
}

void RawInput::SetCursorLockMode(CursorLockMode mode) {
    if (mode == lockMode_) return;
    lockMode_ = mode;
    source_->SetCursorLockMode(mode);
}

void RawInput::SetCursorImage(std::shared_ptr<const CursorImage> image, Vector2 hotspot) {
    // A refused image leaves the current cursor in place; null passes.
    if (image && !image->Valid()) {
        Log::Warning("Cursor image refused: its size does not match its pixels");
        return;
    }
    cursorImage_ = std::move(image);
    // The source gets a bare pointer; cursorImage_ holds the ownership.
    source_->SetCursorImage(cursorImage_.get(), hotspot);
}

}  // namespace engine::input
