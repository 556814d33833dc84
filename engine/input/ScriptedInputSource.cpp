/*
 * Hands the engine input events that were scheduled ahead, by frame. Direct calls, a script's
 * "frames" list, its segments and recorded events all end up in pending_, keyed by poll; each
 * Drain gives out the entries of poll polls_ and then counts it up, so that counter is the clock
 * for everything here. JSON events go through ParseEvent, first to be validated and then to be
 * scheduled. With a segmented script, ScriptSegments decides when its events are due, told of the
 * game's marks by the listener that LoadScript installs.
 */
#include "engine/core/JsonInt.h"
#include "engine/input/ScriptedInputSource.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/ScriptMarks.h"
#include "engine/input/ScriptSegments.h"

namespace engine::input {

ScriptedInputSource::ScriptedInputSource() = default;

// The listener captures `this`, so a mark raised after destruction would otherwise call into a
// dead object.
ScriptedInputSource::~ScriptedInputSource() { ScriptMarks::Unlisten(this); }

// polls_ is the next poll to be drained, so it can still be scheduled: after ten drains, poll 9 is
// refused and poll 10 accepted. Entries of one poll go out in the order they were added.
void ScriptedInputSource::Schedule(int64_t poll, Entry entry) {
    if (poll < polls_) {
        Log::Warning("Scripted input for frame " + std::to_string(poll) + " refused: that frame has passed");
        return;
    }
    pending_[poll].push_back(std::move(entry));
}

// The false leaves the event's own delta alone; Drain works one out only for entries marked true.
void ScriptedInputSource::At(int64_t poll, InputEvent event) { Schedule(poll, Entry{std::move(event), false}); }

void ScriptedInputSource::MouseMoveTo(Vector2 position) { MouseMoveToAt(polls_, position); }

// The zero delta is filled in by Drain, because where the pointer will be by then depends on the
// events that come before.
void ScriptedInputSource::MouseMoveToAt(int64_t poll, Vector2 position) {
    Schedule(poll, Entry{InputEvent::MouseMove(position, {0, 0}), true});
}

int ScriptedInputSource::ConnectGamepad(std::string name, GamepadType type, bool hasRumble) {
    GamepadInfo info;
    info.id = nextPadId_++;
    info.name = std::move(name);
    info.type = type;
    info.guid = "scripted-" + std::to_string(info.id);
    info.hasRumble = hasRumble;
    Push(InputEvent::GamepadConnected(info));
    // Later button and axis events must carry this id to belong to the pad.
    return info.id;
}

void ScriptedInputSource::Drain(std::vector<InputEvent>& out) {
    if (segments_) {
        if (!started_) {
            // The "start" mark waits for the first Drain instead of coming with the load, which
            // leaves time to call RecordSegments or RefreshSegments in between. It goes straight
            // to segments_, so other listeners of ScriptMarks do not hear it.
            started_ = true;
            segments_->OnMark("start", polls_);
        }
        segments_->OnPoll(polls_);
    }
    // The lookup must follow the calls above: a segment starting at this very poll has only just
    // scheduled its events for offset 0.
    auto it = pending_.find(polls_);
    if (it != pending_.end()) {
        for (Entry& entry : it->second) {
            if (entry.world) {
                // Aim: the world point through the camera as it is now.
                std::optional<Vector2> pixels = ScriptMarks::WorldToScreen(entry.event.position);
                if (!pixels) {
                    // The event is dropped and mouse_ stays where it was. The warning comes once,
                    // as a script may aim on every frame.
                    if (!aimWarned_) Log::Warning("Input script: aim at a world point skipped, no camera shows the play");
                    aimWarned_ = true;
                    continue;
                }
                entry.event.position = *pixels;
            }
            // With the pointer last at (100, 50), a move to (130, 40) gets the delta (30, -10).
            // This has to follow the world conversion, as both points must be in pixels.
            if (entry.mouseTo) entry.event.delta = entry.event.position - mouse_;
            // Clicks move the remembered pointer too, so the next move is measured from where the
            // button was pressed or released.
            if (entry.event.type == InputEventType::MouseMove || entry.event.type == InputEventType::MouseButtonDown ||
                entry.event.type == InputEventType::MouseButtonUp)
                mouse_ = entry.event.position;
            out.push_back(std::move(entry.event));
            lastEventPoll_ = polls_;
        }
        pending_.erase(it);
    }
    // Counted up last, so whatever the game raises or schedules while it handles these events
    // belongs to the next poll. That is why a mark raised then gives its segment an offset 0 that
    // can still be played.
    ++polls_;
}

// script files ---------------------------------------------------------------

namespace {

using nlohmann::json;

// The fallback stands in only for a missing key; a value of the wrong kind gives nothing even when
// there is a fallback. So a MouseWheel without "dx" scrolls by 0, and one with "dx": "3" is
// refused.
std::optional<float> Number(const json& e, const char* key, std::optional<float> fallback = std::nullopt) {
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

// A whole number that fits an int; a larger one is refused rather than wrapped.
std::optional<int> Integer(const json& e, const char* key, std::optional<int> fallback = std::nullopt) {
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    return JsonInt(*it);
}

std::optional<std::string> Text(const json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// One event, or why not.
std::optional<InputEvent> ParseEvent(const json& e, std::string& why, bool& mouseTo, bool& world) {
    // On success the two flags tell Drain what is left to do: `mouseTo` asks for a delta, `world`
    // for a conversion to pixels.
    mouseTo = false;
    world = false;
    if (!e.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    auto type = Text(e, "type");
    if (!type) {
        why = "no type";
        return std::nullopt;
    }
    // Read before the type is looked at, so a bad x or y refuses any event, even a key press.
    auto x = Number(e, "x", 0.0f), y = Number(e, "y", 0.0f);
    if (!x || !y) {
        why = "x and y must be numbers";
        return std::nullopt;
    }
    // The world point takes the place of x and y and travels in the event's position until Drain
    // projects it, because the camera at playing time decides the pixels. TouchCancel is not in
    // the list, as it carries no position.
    if (auto at = e.find("world"); at != e.end()) {
        const bool pointer = *type == "MouseMove" || *type == "MouseButtonDown" || *type == "MouseButtonUp" ||
                             *type == "TouchDown" || *type == "TouchMove" || *type == "TouchUp";
        if (!pointer || !at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number() ||
            !std::isfinite((*at)[0].get<double>()) || !std::isfinite((*at)[1].get<double>())) {
            why = "\"world\" is a point [x, y] of a mouse or touch event";
            return std::nullopt;
        }
        world = true;
        x = static_cast<float>((*at)[0].get<double>());
        y = static_cast<float>((*at)[1].get<double>());
    }
    const Vector2 pos{*x, *y};
    if (*type == "KeyDown" || *type == "KeyUp") {
        auto name = Text(e, "key");
        auto key = name ? KeyCodeFromName(*name) : std::nullopt;
        if (!key || *key == KeyCode::None) {
            why = "unknown key";
            return std::nullopt;
        }
        return *type == "KeyDown" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
    }
    if (*type == "MouseMove") {
        // A script gives only the target of a move, never how far the pointer travels.
        mouseTo = true;
        return InputEvent::MouseMove(pos, {0, 0});
    }
    if (*type == "MouseButtonDown" || *type == "MouseButtonUp") {
        auto b = Integer(e, "button", 0);
        if (!b) {
            why = "button must be a whole number";
            return std::nullopt;
        }
        return *type == "MouseButtonDown" ? InputEvent::MouseButtonDown(*b, pos) : InputEvent::MouseButtonUp(*b, pos);
    }
    if (*type == "MouseWheel") {
        auto dx = Number(e, "dx", 0.0f), dy = Number(e, "dy", 0.0f);
        if (!dx || !dy) {
            why = "dx and dy must be numbers";
            return std::nullopt;
        }
        return InputEvent::MouseWheel({*dx, *dy});
    }
    if (*type == "TouchDown" || *type == "TouchMove" || *type == "TouchUp" || *type == "TouchCancel") {
        // Unlike the mouse button, which is 0 when left out, the finger must be given.
        auto f = Integer(e, "finger");
        if (!f) {
            why = "finger must be a whole number";
            return std::nullopt;
        }
        if (*type == "TouchDown") return InputEvent::TouchDown(*f, pos);
        if (*type == "TouchMove") return InputEvent::TouchMove(*f, pos);
        if (*type == "TouchUp") return InputEvent::TouchUp(*f, pos);
        return InputEvent::TouchCancel(*f);
    }
    // All types still to come pass this check, including Acceleration, which does not use the id
    // but is refused when it has a bad one.
    auto id = Integer(e, "id", 0);
    if (!id) {
        why = "id must be a whole number";
        return std::nullopt;
    }
    if (*type == "GamepadConnected") {
        GamepadInfo info;
        info.id = *id;
        info.name = Text(e, "name").value_or("Scripted Gamepad");
        info.type = GamepadTypeFromName(Text(e, "gamepadType").value_or("Unknown"));
        info.guid = "scripted-" + std::to_string(*id);
        auto rumble = e.find("rumble");
        // Only a JSON true turns rumble on; a missing key or another kind of value means no
        // rumble, not an error.
        info.hasRumble = rumble != e.end() && rumble->is_boolean() && rumble->get<bool>();
        return InputEvent::GamepadConnected(info);
    }
    if (*type == "GamepadDisconnected") return InputEvent::GamepadDisconnected(*id);
    if (*type == "GamepadButtonDown" || *type == "GamepadButtonUp") {
        auto name = Text(e, "button");
        int b = name ? GamepadButtonFromName(*name) : -1;
        if (b < 0) {
            why = "unknown gamepad button";
            return std::nullopt;
        }
        auto button = static_cast<GamepadButton>(b);
        return *type == "GamepadButtonDown" ? InputEvent::GamepadButtonDown(*id, button)
                                            : InputEvent::GamepadButtonUp(*id, button);
    }
    if (*type == "GamepadAxis") {
        auto name = Text(e, "axis");
        int a = name ? GamepadAxisFromName(*name) : -1;
        // There is no fallback here, so an axis event without a value is refused instead of
        // centring the axis.
        auto value = Number(e, "value");
        if (a < 0 || !value) {
            why = "needs a known axis and a value";
            return std::nullopt;
        }
        return InputEvent::GamepadAxisMotion(*id, static_cast<GamepadAxis>(a), *value);
    }
    if (*type == "Acceleration") {
        auto z = Number(e, "z", 0.0f);
        if (!z) {
            why = "z must be a number";
            return std::nullopt;
        }
        return InputEvent::Acceleration({*x, *y, *z});
    }
    why = "unknown type '" + *type + "'";
    return std::nullopt;
}

// nlohmann's message without its "[json.exception...]" prefix.
std::string Reason(const json::exception& e) {
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    return what;
}

}  // namespace

// Returns how many events were taken. 0 is not always an error: a segmented script that has still
// to be recorded may hold none. "segments" wins over "frames" when a script has both.
int ScriptedInputSource::LoadScript(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // nlohmann's text names the line and column; the byte is what a hex dump shows.
        Log::Error("Input script not loaded: not JSON at byte " + std::to_string(e.byte) + " (" + Reason(e) + ")");
        return 0;
    } catch (const json::exception& e) {  // a number too large for a double
        Log::Error("Input script not loaded: not usable JSON (" + Reason(e) + ")");
        return 0;
    }
    if (doc.is_object() && doc.contains("segments")) {
        // The callback may keep `this`, as segments_ belongs to this object. It runs when a
        // segment starts, not while loading.
        auto segments = std::make_unique<ScriptSegments>(
            [this](int64_t poll, const json& e) { return ScheduleJson(poll, e, "an event of a segment"); });
        std::string why;
        // Parses each event just to see whether it can be played and drops the result. The
        // segments keep the JSON itself, which Text later writes back.
        auto usable = [](const json& e, const std::string& where) {
            std::string reason;
            bool mouseTo = false, world = false;
            if (ParseEvent(e, reason, mouseTo, world)) return true;
            Log::Warning("Input script: " + where + " skipped, " + reason);
            return false;
        };
        if (!segments->Load(doc, polls_, why, usable)) {
            Log::Error("Input script not loaded: " + why);
            return 0;
        }
        // Replaced only once the new script has loaded, so a script that is refused leaves the
        // earlier segments playing.
        segments_ = std::move(segments);
        // Makes the next Drain raise "start" for the new script, even if an earlier one had
        // already begun.
        started_ = false;
        // Marks come between two drains, when polls_ is already the next poll, which is the offset
        // 0 that OnMark expects. Loading again replaces this listener, as the owner is the same.
        ScriptMarks::Listen(this, [this](std::string_view mark) {
            if (segments_) segments_->OnMark(mark, polls_);
        });
        return segments_->EventCount();
    }
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array()) {
        Log::Error("Input script not loaded: it needs an object with a \"frames\" list (or \"segments\")");
        return 0;
    }
    int count = 0;
    int index = 0;
    for (const json& frame : doc["frames"]) {
        ++index;
        auto poll = frame.is_object() ? Integer(frame, "frame") : std::nullopt;
        // For an entry that is not an object, end() serves as "no events", so one test below
        // covers both cases.
        auto events = frame.is_object() ? frame.find("events") : frame.end();
        if (!poll || *poll < 0 || events == frame.end() || !events->is_array()) {
            Log::Warning("Input script: entry " + std::to_string(index) +
                         " skipped, it needs a frame (a whole number from 0 to " +
                         std::to_string(std::numeric_limits<int>::max()) + ") and events");
            continue;
        }
        // Frame numbers are absolute polls here, not offsets from the moment of loading. Each
        // event that parses adds 1.
        for (const json& e : *events) count += ScheduleJson(*poll, e, "an event of frame " + std::to_string(*poll));
    }
    return count;
}

bool ScriptedInputSource::ScheduleJson(int64_t poll, const json& e, const std::string& where) {
    std::string why;
    bool mouseTo = false, world = false;
    auto event = ParseEvent(e, why, mouseTo, world);
    if (!event) {
        Log::Warning("Input script: " + where + " skipped, " + why);
        return false;
    }
    Schedule(poll, Entry{*event, mouseTo, world});
    return true;
}

std::string ScriptedInputSource::CurrentSegment() const { return segments_ ? segments_->CurrentName() : std::string(); }

// Call it after LoadScript and before the first Drain, which can already start a segment. Without
// a segmented script it does nothing.
void ScriptedInputSource::RecordSegments(const std::vector<std::string>& names) {
    if (segments_) segments_->RecordSegments(names);
}

void ScriptedInputSource::RefreshSegments() {
    // No names together with `true` puts every segment in Refresh: the input plays as stored while
    // checks and lengths are taken anew.
    if (segments_) segments_->RecordSegments({}, true);
}

bool ScriptedInputSource::Recording() const { return segments_ && segments_->Recording(); }

void ScriptedInputSource::Record(std::string_view eventJson, int64_t delay) {
    // The false turns exceptions off: text that is not JSON comes back as a discarded value,
    // tested on the next line.
    json e = json::parse(eventJson, nullptr, false);
    if (e.is_discarded() || delay < 0) {
        Log::Warning("Input script: a recorded event refused, it is not JSON or its frame has passed");
        return;
    }
    // The event is both played and kept, under the same poll, so a replay gives it at the same
    // offset from the mark. With a delay of 0 it goes out at the next Drain. One that cannot be
    // parsed is not kept either.
    if (!ScheduleJson(polls_ + delay, e, "a recorded event")) return;
    if (segments_) segments_->Record(e, polls_ + delay);
}

void ScriptedInputSource::EndRun() {
    if (segments_) segments_->EndRun(polls_);
}

bool ScriptedInputSource::AllSegmentsPlayed() const { return segments_ && segments_->AllPlayed(); }

const std::vector<std::string>& ScriptedInputSource::Failures() const {
    // Returned by reference, so the empty list must outlive the call; hence static.
    static const std::vector<std::string> none;
    return segments_ ? segments_->Failures() : none;
}

const std::vector<std::string>& ScriptedInputSource::FailedSegments() const {
    static const std::vector<std::string> none;
    return segments_ ? segments_->FailedSegments() : none;
}

std::string ScriptedInputSource::SegmentedText() const { return segments_ ? segments_->Text() : std::string(); }

int ScriptedInputSource::LoadScriptFile(const std::filesystem::path& path) {
    // Binary, so that no line ending is translated and the byte named in a parse error is the byte
    // in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script not loaded: cannot read " + path.string());
        return 0;
    }
    // Read in pieces up to the limit: a pipe or a device has no size to check first.
    std::string text;
    char chunk[64 * 1024];
    // The last piece is usually short: read() then reports failure though gcount() holds bytes. A
    // file of 100,000 bytes comes as 65,536, then 34,464, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // Tested before appending, so the text never grows past the limit; a file of exactly that
        // size is accepted.
        if (text.size() + static_cast<size_t>(in.gcount()) > kMaxScriptBytes) {
            Log::Error("Input script not loaded: " + path.string() + " is larger than " +
                       std::to_string(kMaxScriptBytes >> 20) + " MB");
            return 0;
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so this catches only a real read error,
    // after which the text may be cut short.
    if (in.bad()) {
        Log::Error("Input script not loaded: cannot read " + path.string());
        return 0;
    }
    return LoadScript(text);
}

}  // namespace engine::input
