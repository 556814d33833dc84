/*
 * Plays a script's segments against the marks the game raises, and records or refreshes them on
 * request. Load turns the JSON into segments_. From then on OnMark and OnPoll drive everything:
 * the mark waited for ends the current segment and starts the next, and each poll compares or
 * takes checks and watches for a mark that is overdue. current_ is the segment last started and
 * waiting_ the one whose mark comes next, so segments start strictly in list order. RecordSegments
 * has to run before the segments it changes start, because Start acts on the mode. Failures
 * collect as text and never throw; only an overdue mark stops the player.
 */
#include "engine/input/ScriptSegments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/JsonInt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::input {

using nlohmann::json;

namespace {

// Taking h as a parameter lets Hash chain several texts into one value. The loop reads unsigned
// char because a signed char above 127 would sign-extend and flip the upper bits too, giving
// another hash on platforms where char is signed.
uint64_t Fnv1a(std::string_view text, uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Pads to 16 digits so that equal values always give equal text; the 17th byte holds the
// terminator.
std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The pointer points into `fields` and is good only until that list changes. With a repeated name
// the first entry wins.
const std::string* Find(const StateFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

// A JSON scalar as the probe writes it: strings as they are, the rest as JSON text.
std::string AsField(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// True only when the whole text is a number: "12.5" passes, while "12 gold" and "" fail. `out` is
// written even on failure, so look at it only after true.
bool Numeric(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

// The order of the fields is part of the hash: the same pairs in another order give another value.
std::string ScriptSegments::Hash(const StateFields& fields) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& [key, value] : fields) {
        h = Fnv1a(key, h);
        // The separators keep neighbours apart: without them the pairs ab/c and a/bc would both
        // hash as "abc".
        h = Fnv1a("=", h);
        h = Fnv1a(value, h);
        h = Fnv1a(";", h);
    }
    return Hex(h);
}

// On false, segments read before the bad one stay in segments_, so the object must be thrown away,
// as LoadScript does. Problems in a segment's own head refuse the whole script; bad frames, events
// and checks are only left out.
bool ScriptSegments::Load(const json& doc, int64_t poll, std::string& why,
                          const std::function<bool(const json& event, const std::string& where)>& usable) {
    // The caller must have seen the key already: nlohmann's operator[] on a const object has no
    // defined result for a missing one.
    const json& list = doc["segments"];
    if (!list.is_array() || list.empty()) {
        why = "its \"segments\" must be a list of at least one segment";
        return false;
    }
    if (auto it = doc.find("seed"); it != doc.end()) {
        // The parser stores whole numbers from 0 as unsigned, so -1 and 1.0 are both refused here.
        if (!it->is_number_unsigned()) {
            why = "its \"seed\" must be a whole number from 0";
            return false;
        }
        seed_ = it->get<uint64_t>();
    }
    int index = 0;
    for (const json& s : list) {
        ++index;
        const std::string where = "segment " + std::to_string(index);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("mark") || !s["mark"].is_string()) {
            why = where + " needs a \"name\" and a \"mark\" (texts)";
            return false;
        }
        Segment seg;
        seg.name = s["name"].get<std::string>();
        seg.mark = s["mark"].get<std::string>();
        // Names must be unique because RecordSegments picks segments by name and the failures
        // report them by name.
        for (const Segment& other : segments_)
            if (other.name == seg.name) {
                why = "two segments are named '" + seg.name + "'";
                return false;
            }
        // A missing key passes and leaves the default in `out`; a key that is there must hold a
        // usable value. So no "within" means 600, while "within": 0 refuses the script.
        auto whole = [&](const char* key, int& out, int lowest) {
            auto it = s.find(key);
            if (it == s.end()) return true;
            auto v = JsonInt(*it);
            if (!v || *v < lowest) {
                why = "segment '" + seg.name + "': \"" + key + "\" must be a whole number from " + std::to_string(lowest);
                return false;
            }
            out = *v;
            return true;
        };
        if (!whole("within", seg.within, 1) || !whole("length", seg.length, 0)) return false;
        if (auto it = s.find("outcome"); it != s.end()) {
            if (!it->is_object()) {
                why = "segment '" + seg.name + "': \"outcome\" must be an object";
                return false;
            }
            seg.outcome = *it;
        }
        if (auto it = s.find("frames"); it != s.end() && it->is_array())
            for (const json& f : *it) {
                auto at = f.is_object() && f.contains("frame") ? JsonInt(f["frame"]) : std::nullopt;
                if (!at || *at < 0 || !f.contains("events") || !f["events"].is_array()) {
                    Log::Warning("Input script: an entry of segment '" + seg.name + "' skipped, it needs a frame (a whole number from 0) and events");
                    continue;
                }
                // The map entry is made only when an event is usable, so a frame whose events were
                // all dropped does not count towards the length derived below. Two entries for one
                // frame join into one list, in file order.
                for (const json& e : f["events"])
                    if (usable(e, "an event of segment '" + seg.name + "' at frame " + std::to_string(*at))) seg.frames[*at].push_back(e);
            }
        if (auto it = s.find("checks"); it != s.end() && it->is_array())
            for (const json& c : *it) {
                auto at = c.is_object() && c.contains("at") ? JsonInt(c["at"]) : std::nullopt;
                if (!at || *at < 0 || !c.contains("fields") || !c["fields"].is_object()) continue;
                Check check;
                check.at = *at;
                // A parsed object gives its keys sorted by name, not in the order the probe listed
                // them. Hashing these fields again could therefore give another value, which is
                // why the recorded hash is kept beside them.
                for (const auto& [key, value] : c["fields"].items()) check.fields.emplace_back(key, AsField(value));
                check.hash = c.contains("hash") && c["hash"].is_string() ? c["hash"].get<std::string>() : std::string();
                seg.checks.push_back(std::move(check));
            }
        // Without a recorded length the segment ends one frame after its last event: a last event
        // at offset 119 gives a length of 120. With no events either, it stays -1, meaning
        // unknown.
        if (seg.length < 0 && !seg.frames.empty()) seg.length = seg.frames.rbegin()->first + 1;
        segments_.push_back(std::move(seg));
    }
    // The wait for the first mark is counted from this poll.
    loadedAt_ = poll;
    return true;
}

int ScriptSegments::EventCount() const {
    int n = 0;
    for (const Segment& s : segments_)
        for (const auto& [at, events] : s.frames) n += static_cast<int>(events.size());
    return n;
}

// With segments A, B, C, D and the name B, A replays, B is recorded, and C and D are refreshed:
// they play their stored events but take checks and length anew, since a newly recorded B can
// leave them a different state to start from. An unknown name only gives a warning.
void ScriptSegments::RecordSegments(const std::vector<std::string>& names, bool refreshAll) {
    bool after = refreshAll;
    for (Segment& s : segments_) {
        const bool named = std::find(names.begin(), names.end(), s.name) != names.end() ||
                           std::find(names.begin(), names.end(), "*") != names.end();
        s.mode = named ? Mode::Record : after ? Mode::Refresh : Mode::Replay;
        after = after || named;
    }
    for (const std::string& n : names)
        if (n != "*" && std::none_of(segments_.begin(), segments_.end(), [&](const Segment& s) { return s.name == n; }))
            Log::Warning("Input script: no segment '" + n + "' to record");
}

// Every mark reseeds and logs the state hash, also one that no segment waits for and one that
// comes after the player stopped. Only the mark of segments_[waiting_] moves the script on.
void ScriptSegments::OnMark(std::string_view name, int64_t poll) {
    // The same mark gives the same draws after it, whatever came before.
    Random::Global().Seed(Fnv1a(name) ^ (seed_ * 0x9E3779B97F4A7C15ull));
    ScriptMarks::ProbeState(probe_);
    Log::Info("Script mark '" + std::string(name) + "' at frame " + std::to_string(poll) + ": state hash " + Hash(probe_));
    if (stopped_ || waiting_ >= segments_.size() || segments_[waiting_].mark != name) return;
    // End must come first, since it works on current_, which Start overwrites. It also probes into
    // probe_ again, and Start gets that newer state. For the first segment, or one that has
    // already ended, End does nothing.
    End(poll);
    Start(waiting_++, poll, probe_);
}

void ScriptSegments::Start(size_t index, int64_t poll, const StateFields& fields) {
    Segment& s = segments_[index];
    current_ = static_cast<int>(index);
    s.anchor = poll;
    // A copy, because probe_ is overwritten by the next probe; CheckOutcome measures
    // "gainedAtLeast" from it.
    s.atStart = fields;
    s.nextCheck = 0;
    Log::Info("Input script: segment '" + s.name + "' starts at frame " + std::to_string(poll));
    if (s.mode == Mode::Record) {
        s.frames.clear();
    } else {
        // Offsets become absolute polls here: an event at offset 30 of a segment starting at poll
        // 1200 is scheduled for 1230. That is not possible earlier, as nobody knows when the mark
        // will come.
        for (const auto& [at, events] : s.frames)
            for (const json& e : events) schedule_(poll + at, e);
    }
    if (s.mode == Mode::Replay) {
        // The check at offset 0 is compared with the state at the mark itself. Left to OnPoll, it
        // would see whatever the game had changed between the mark and the next poll. Moving
        // nextCheck on keeps OnPoll from comparing it again.
        if (!s.checks.empty() && s.checks[0].at == 0) Compare(s, s.checks[s.nextCheck++], fields);
    } else {
        // Recording and refreshing drop the old checks and begin with one at offset 0, the
        // counterpart of the one compared above.
        s.checks = {Check{0, Hash(fields), fields}};
    }
}

// Reached from the next mark, from OnPoll at the recorded length and from EndRun; `ended` makes
// sure the outcome is checked once, whichever comes first.
void ScriptSegments::End(int64_t poll) {
    if (current_ < 0) return;
    Segment& s = segments_[static_cast<size_t>(current_)];
    if (s.ended) return;
    s.ended = true;
    const int offset = static_cast<int>(poll - s.anchor);
    // When replaying, the recorded length stays, even if the next mark came earlier or later this
    // time.
    if (s.mode != Mode::Replay) s.length = offset;
    ScriptMarks::ProbeState(probe_);
    CheckOutcome(s, offset, probe_);
}

// Only the last segment may end with the run. If an earlier one is playing, nothing is ended and
// AllPlayed stays false.
void ScriptSegments::EndRun(int64_t poll) {
    if (!stopped_ && current_ >= 0 && static_cast<size_t>(current_) + 1 == segments_.size()) End(poll);
}

void ScriptSegments::OnPoll(int64_t poll) {
    if (stopped_) return;
    if (current_ >= 0) {
        Segment& s = segments_[static_cast<size_t>(current_)];
        const int offset = static_cast<int>(poll - s.anchor);
        if (!s.ended && s.mode == Mode::Replay) {
            // Checks are taken in list order, and one whose offset has already gone by is passed
            // over without comparing, as the state of that frame is gone.
            while (s.nextCheck < s.checks.size() && s.checks[s.nextCheck].at <= offset) {
                const Check& c = s.checks[s.nextCheck++];
                if (c.at == offset) {
                    ScriptMarks::ProbeState(probe_);
                    Compare(s, c, probe_);
                }
            }
        } else if (!s.ended && s.mode != Mode::Replay && offset > 0 && offset % kCheckEvery == 0) {
            // Taken at offsets 60, 120, 180 and so on; offset 0 was stored by Start.
            ScriptMarks::ProbeState(probe_);
            s.checks.push_back(Check{offset, Hash(probe_), probe_});
        }
        // The last segment ends at its recorded length.
        if (!s.ended && waiting_ == segments_.size() && s.length >= 0 && s.mode != Mode::Record && offset >= s.length) End(poll);
    }
    if (waiting_ < segments_.size()) {
        const int64_t origin = WaitOrigin();
        const Segment& next = segments_[waiting_];
        // With a previous segment anchored at 100 and 240 frames long, the wait counts from 340;
        // with `within` at 600, poll 940 is still in time and 941 fails.
        if (origin >= 0 && poll - origin > next.within) {
            // The segment playing when the mark did not come is the likelier culprit: named first.
            if (waiting_ > 0) failedSegments_.push_back(segments_[waiting_ - 1].name);
            Fail(next.name, "Input script: segment '" + next.name + "' failed: its mark '" + next.mark + "' did not come within " +
                 std::to_string(next.within) + " frames");
            // From here on marks only reseed and log, and polls do nothing. Events already
            // scheduled still play.
            stopped_ = true;
        }
    }
}

// The poll from which the wait for the next mark counts, or -1 for no limit: a person recording
// may take as long as they like.
int64_t ScriptSegments::WaitOrigin() const {
    if (waiting_ == 0) return loadedAt_;
    const Segment& previous = segments_[waiting_ - 1];
    // While a segment is recorded its length is what the recorder makes it.
    if (previous.mode == Mode::Record || previous.anchor < 0) return -1;
    // An unknown length, -1, counts as 0, so the wait then runs from the previous mark.
    return previous.anchor + std::max(previous.length, 0);
}

// The reverse of Start: an event for poll 1230 in a segment anchored at 1200 is kept at offset 30.
// False, with nothing stored, unless a segment is being recorded.
bool ScriptSegments::Record(const json& event, int64_t poll) {
    if (!Recording()) return false;
    Segment& s = segments_[static_cast<size_t>(current_)];
    const int64_t offset = poll - s.anchor;
    if (offset < 0 || offset > std::numeric_limits<int>::max()) return false;
    s.frames[static_cast<int>(offset)].push_back(event);
    return true;
}

// Only the first divergence of a run is reported, since after it later states can be expected to
// differ as well.
void ScriptSegments::Compare(Segment& s, const Check& check, const StateFields& now) {
    if (diverged_) return;
    if (!check.hash.empty() && check.hash == Hash(now)) return;
    std::string field, was, is;
    // The hashes differ or none was recorded, so look for the field. This goes in the probe's
    // order, so the field named is the first to differ in the game's own order.
    for (const auto& [key, value] : now) {
        const std::string* recorded = Find(check.fields, key);
        if (!recorded || *recorded != value) {
            field = key, is = value, was = recorded ? *recorded : "not in the recording";
            break;
        }
    }
    if (field.empty())
        for (const auto& [key, value] : check.fields)
            if (!Find(now, key)) {
                field = key, was = value, is = "no longer given";
                break;
            }
    if (field.empty()) return;  // the same fields: a recording without its hash
    diverged_ = true;
    Fail(s.name, "Input script: segment '" + s.name + "', frame " + std::to_string(check.at) + " from its mark '" + s.mark +
         "': the state differs from the recording first in '" + field + "': " + is + ", recorded " + was + " (state hash " +
         Hash(now) + ", recorded " + check.hash + ")");
}

// An outcome takes three forms: a plain value must match exactly, "atLeast" is a lower bound, and
// "gainedAtLeast" bounds the change since the mark. Each field that misses gives a failure of its
// own.
void ScriptSegments::CheckOutcome(const Segment& s, int offset, const StateFields& now) {
    for (const auto& [key, expected] : s.outcome.items()) {
        const std::string* value = Find(now, key);
        std::string why;
        if (!value) {
            why = "the game gives no '" + key + "'";
        } else if (expected.is_object()) {
            double v = 0, limit = 0, start = 0;
            const bool gained = expected.contains("gainedAtLeast");
            // "gainedAtLeast" wins if both are given. With neither, the bound is null, which is
            // not a number and so ends as "not comparable".
            const json& bound = gained ? expected["gainedAtLeast"] : expected.contains("atLeast") ? expected["atLeast"] : json();
            const std::string* before = Find(s.atStart, key);
            if (!bound.is_number() || !Numeric(*value, v) || (gained && (!before || !Numeric(*before, start)))) {
                why = "'" + key + "' is " + *value + ", not comparable with " + expected.dump();
            } else {
                // Going from 100 to 150 is a gain of 50: it meets a "gainedAtLeast" of 50 and
                // misses one of 60.
                limit = bound.get<double>();
                if (v - (gained ? start : 0) < limit)
                    why = gained ? "'" + key + "' went from " + *before + " to " + *value + ", it should gain at least " + bound.dump()
                                 : "'" + key + "' is " + *value + ", it should be at least " + bound.dump();
            }
        } else if (*value != AsField(expected)) {
            // The comparison is between texts, not numbers: an expected 5.0 is written "5.0" and
            // does not match a probed "5".
            why = "'" + key + "' is " + *value + ", it should be " + AsField(expected);
        }
        if (!why.empty())
            Fail(s.name, "Input script: segment '" + s.name + "' ended (frame " + std::to_string(offset) + " from its mark '" + s.mark +
                 "') without its outcome: " + why);
    }
}

void ScriptSegments::Fail(const std::string& segment, std::string line) {
    Log::Error(line);
    failures_.push_back(std::move(line));
    // A segment with several failures has a line for each but is named here once.
    if (std::find(failedSegments_.begin(), failedSegments_.end(), segment) == failedSegments_.end()) failedSegments_.push_back(segment);
}

// Writes the script in the form Load reads, with one line per frame and per check so that a new
// recording compares well line by line. ordered_json keeps the keys in the order given here.
std::string ScriptSegments::Text() const {
    using Ordered = nlohmann::ordered_json;
    std::string text = "{\n  \"seed\": " + std::to_string(seed_) + ",\n  \"segments\": [";
    const char* segmentSeparator = "\n";
    for (const Segment& s : segments_) {
        Ordered head{{"name", s.name}, {"mark", s.mark}, {"within", s.within}};
        // An unknown length is left out, as Load would refuse a -1.
        if (s.length >= 0) head["length"] = s.length;
        head["outcome"] = s.outcome;
        std::string body = head.dump();
        body.pop_back();  // the closing brace: the lists follow
        body += ",\n      \"frames\": [";
        const char* separator = "\n";
        for (const auto& [at, events] : s.frames) {
            body += separator + std::string("        ") + Ordered{{"frame", at}, {"events", events}}.dump();
            separator = ",\n";
        }
        body += std::string(s.frames.empty() ? "" : "\n      ") + "],\n      \"checks\": [";
        separator = "\n";
        for (const Check& c : s.checks) {
            json fields = json::object();  // by name, as a loaded script keeps them
            for (const auto& [key, value] : c.fields) fields[key] = value;
            body += separator + std::string("        ") + Ordered{{"at", c.at}, {"hash", c.hash}, {"fields", fields}}.dump();
            separator = ",\n";
        }
        body += std::string(s.checks.empty() ? "" : "\n      ") + "]}";
        text += segmentSeparator + std::string("    ") + body;
        segmentSeparator = ",\n";
    }
    return text + "\n  ]\n}\n";
}

}  // namespace engine::input
