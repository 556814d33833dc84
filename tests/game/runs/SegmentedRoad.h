#pragma once
// SegmentedRoad: what the road and fight tests share about their committed
// segmented scripts (engine/input/ScriptedInputSource.h has the format).
// - ExpectScriptPlayed: every segment reached, each check and outcome met.
// - Recording: MORVEX_RECORD_SEGMENT names the segment to record again (or
//   several, joined by '|'); unset, the recorder records them all from the
//   test's plan. Recording one starts from the committed script: the
//   segments before it replay as they are, the later ones replay with their
//   checks taken anew (ScriptedInputSource::RecordSegments); the recorders
//   take the first tactics under which the segment holds (Held), and record
//   again a later one that then fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptedInputSource.h"

namespace morvex::test {

// (A script of frames has no segments to check.)
inline void ExpectScriptPlayed(engine::input::ScriptedInputSource& script) {
    if (!script.Segmented()) return;
    script.EndRun();
    std::string failures;
    for (const std::string& f : script.Failures()) failures += f + "\n";
    EXPECT_TRUE(script.Failures().empty()) << failures;
    EXPECT_TRUE(script.AllSegmentsPlayed()) << "the script stopped in segment '" << script.CurrentSegment() << "'";
}

// One segment of a recording plan: the mark it waits for, at most `within`
// frames past the previous one's end, and the outcome its end checks.
struct PlannedSegment {
    const char* name;
    const char* mark;
    int within;
    nlohmann::json outcome = nlohmann::json::object();
};

inline std::string Plan(const std::vector<PlannedSegment>& segments, int seed = 1) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlannedSegment& s : segments)
        list.push_back({{"name", s.name}, {"mark", s.mark}, {"within", s.within}, {"outcome", s.outcome}});
    return nlohmann::ordered_json{{"seed", seed}, {"segments", list}}.dump();
}

inline std::vector<std::string> SegmentsToRecord() {
    const char* named = std::getenv("MORVEX_RECORD_SEGMENT");
    if (!named || !*named) return {"*"};
    std::vector<std::string> names;
    std::stringstream list(named);
    for (std::string name; std::getline(list, name, '|');)
        if (!name.empty()) names.push_back(name);
    return names;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The segments' names of a script, in their order.
inline std::vector<std::string> SegmentNames(const std::string& script) {
    std::vector<std::string> names;
    const nlohmann::json doc = nlohmann::json::parse(script, nullptr, false);
    if (doc.is_object() && doc.contains("segments"))
        for (const auto& s : doc["segments"]) names.push_back(s.value("name", ""));
    return names;
}

// Whether segment `name` of a script of these segments held in the play
// that just ended: it ended, and no failure named it or one before it.
inline bool Held(engine::input::ScriptedInputSource& script, const std::vector<std::string>& order, const std::string& name) {
    auto index = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const bool ended = script.AllSegmentsPlayed() || index(script.CurrentSegment()) > index(name);
    return ended && std::none_of(script.FailedSegments().begin(), script.FailedSegments().end(),
                                 [&](const std::string& f) { return index(f) <= index(name); });
}

// Writes a recording into the folder `dirVariable` names (when set).
inline void WriteRecording(const char* dirVariable, const char* file, const std::string& text) {
    if (const char* dir = std::getenv(dirVariable)) std::ofstream(std::filesystem::path(dir) / file) << text;
}

}  // namespace morvex::test
