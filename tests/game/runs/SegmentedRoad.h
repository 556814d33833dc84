#pragma once
// SegmentedRoad: what the road and fight tests share about their committed
// segmented scripts (engine/input/ScriptedInputSource.h has the format).
// - ExpectScriptPlayed: every segment reached, each check and outcome met.
// - Recording: MORVEX_RECORD_SEGMENT names the segment to record again (or
//   several, joined by '|'); unset, the recorder records them all from the
//   test's plan. Recording one starts from the committed script: the
//   segments before it replay as they are, the later ones replay with their
//   checks taken anew; one of those that misses its outcome is recorded again
//   too (RecordWithFollowers).

#include <gtest/gtest.h>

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

// Loads what a recording of `names` starts from and says what to record.
inline void StartRecording(engine::input::ScriptedInputSource& script, const std::filesystem::path& committed, const std::string& plan,
                           const std::vector<std::string>& names) {
    const bool all = names.size() == 1 && names[0] == "*";
    script.LoadScript(all ? plan : ReadText(committed));
    script.RecordSegments(names);
}

// Records `names` with `attempt` (the script text it recorded, empty when
// the road failed); when a replayed segment failed, it is recorded as well
// and the recording tried again.
inline std::string RecordWithFollowers(std::vector<std::string> names,
                                       const std::function<std::string(const std::vector<std::string>&, std::vector<std::string>&)>& attempt) {
    for (int round = 0; round < 8; ++round) {
        std::vector<std::string> failed;
        std::string text = attempt(names, failed);
        if (!text.empty()) return text;
        auto more = std::find_if(failed.begin(), failed.end(), [&](const std::string& f) {
            return std::find(names.begin(), names.end(), f) == names.end() && std::find(names.begin(), names.end(), "*") == names.end();
        });
        if (more == failed.end()) return {};
        std::printf("segment '%s' failed as it was: recording it too\n", more->c_str());
        names.push_back(*more);
    }
    return {};
}

// Writes a recording into the folder `dirVariable` names (when set).
inline void WriteRecording(const char* dirVariable, const char* file, const std::string& text) {
    if (const char* dir = std::getenv(dirVariable)) std::ofstream(std::filesystem::path(dir) / file) << text;
}

}  // namespace morvex::test
