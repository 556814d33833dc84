#pragma once
// ScriptSegments: the player of a segmented input script, for
// ScriptedInputSource (whose header documents the format). It starts each
// segment when the game raises its mark, reseeds the random source at every
// mark, compares the game's state with the recorded checks and each
// segment's outcome at its end, and, when recording, keeps what the recorder
// presses and the checks taken. Internal to engine/input.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptMarks.h"

namespace engine::input {

class ScriptSegments {
public:
    enum class Mode { Replay, Record, Refresh };
    static constexpr int kDefaultWithin = 600;  // ten seconds at 60 frames a second
    static constexpr int kCheckEvery = 60;

    // Schedules one event (script JSON) for a poll; returns whether it was usable.
    using Schedule = std::function<bool(int64_t poll, const nlohmann::json& event)>;

    explicit ScriptSegments(Schedule schedule) : schedule_(std::move(schedule)) {}

    // The "segments" list of a script; false (with `why`) when it is unusable.
    // `usable` says whether an event can be played (and warns when not): the
    // others are dropped as the script loads.
    bool Load(const nlohmann::json& doc, int64_t poll, std::string& why,
              const std::function<bool(const nlohmann::json& event, const std::string& where)>& usable);
    int EventCount() const;

    // A mark the game raised; `poll` is the next poll, offset 0 of a segment it starts.
    void OnMark(std::string_view name, int64_t poll);
    // Before poll `poll` hands out its events.
    void OnPoll(int64_t poll);

    // The named segments ("*": all) recorded, the ones after them refreshed (all when `refreshAll`).
    void RecordSegments(const std::vector<std::string>& names, bool refreshAll = false);
    bool Record(const nlohmann::json& event, int64_t poll);
    // The run ended: the last segment ends here unless its length ended it.
    void EndRun(int64_t poll);

    std::string CurrentName() const { return current_ >= 0 ? segments_[static_cast<size_t>(current_)].name : std::string(); }
    bool Recording() const { return current_ >= 0 && segments_[static_cast<size_t>(current_)].mode == Mode::Record && !stopped_; }
    bool AllPlayed() const { return !segments_.empty() && waiting_ == segments_.size() && segments_.back().ended; }
    const std::vector<std::string>& Failures() const { return failures_; }
    // The segments named by the failures, in their order; a mark that did not
    // come names the segment that was playing first, then the one waiting.
    const std::vector<std::string>& FailedSegments() const { return failedSegments_; }
    std::string Text() const;

    // The state hash of these fields, as the checks store it.
    static std::string Hash(const StateFields& fields);

private:
    struct Check {
        int at = 0;
        std::string hash;
        StateFields fields;
    };
    struct Segment {
        std::string name, mark;
        int within = kDefaultWithin;
        int length = -1;  // frames from its mark to the next segment's, as recorded
        nlohmann::json outcome = nlohmann::json::object();
        std::map<int, std::vector<nlohmann::json>> frames;  // offset from the mark: events
        std::vector<Check> checks;
        Mode mode = Mode::Replay;
        // live
        int64_t anchor = -1;
        bool ended = false;
        size_t nextCheck = 0;
        StateFields atStart;
    };

    void Start(size_t index, int64_t poll, const StateFields& fields);
    void End(int64_t poll);
    void Compare(Segment& s, const Check& check, const StateFields& now);
    void CheckOutcome(const Segment& s, int offset, const StateFields& now);
    void Fail(const std::string& segment, std::string line);
    int64_t WaitOrigin() const;

    Schedule schedule_;
    std::vector<Segment> segments_;
    uint64_t seed_ = 1;
    int64_t loadedAt_ = 0;
    int current_ = -1;
    size_t waiting_ = 0;
    bool diverged_ = false, stopped_ = false;
    std::vector<std::string> failures_, failedSegments_;
    StateFields probe_;  // reused
};

}  // namespace engine::input
