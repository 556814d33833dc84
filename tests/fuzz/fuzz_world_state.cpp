// Fuzzes a planner node's fact list: the bytes are its authored form, as JSON
// when they parse ({"properties": [{"key": ..., "value": ...}]}) and else as
// lines of key and value texts. Whatever the bytes, the facts load, print,
// match and merge without a crash, `Keys()` is always the facts' keys, and
// removing every fact in turn, by pair or by key, empties the state.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/core/Log.h"
#include "game/ai/WorldState.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

using morvex::WorldState;

using fuzz::Check;

void CheckKeys(const WorldState& s) {
    std::vector<std::string> keys;
    for (const WorldState::Fact& f : s.Facts())
        if (std::find(keys.begin(), keys.end(), f.key) == keys.end()) keys.push_back(f.key);
    Check(keys == s.Keys());
}

WorldState Load(std::string_view bytes) {
    WorldState s;
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_discarded()) {
        engine::ContentReport report;
        (void)engine::ReadFieldValue(engine::FieldTypeOf<WorldState>(), &s, json, report, "facts", {});
        return s;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    for (size_t i = 0; i + 1 < lines.size(); i += 2) s._properties.push_back({lines[i], lines[i + 1]});
    s.OnAfterDeserialize();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WorldState s = Load(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckKeys(s);
    (void)s.ToString();
    s.OnBeforeSerialize();
    Check(s._properties.size() == s.Facts().size());
    Check(s.Contains(s) && s.NumberOfMismatches(s) == 0);

    WorldState half;
    for (size_t i = 0; i < s.Facts().size(); i += 2) half.Add(s.Facts()[i]);
    CheckKeys(half);
    WorldState merged = s.MergeWith(half);
    CheckKeys(merged);
    Check(merged.Contains(half));
    Check(merged.Facts().size() <= s.Facts().size() + half.Facts().size());

    WorldState byKey(s);
    while (!byKey.Empty()) {
        size_t before = byKey.Facts().size();
        byKey.Remove(byKey.Facts().back().key);
        Check(byKey.Facts().size() == before - 1);
        CheckKeys(byKey);
    }
    Check(byKey.Keys().empty());
    while (!s.Empty()) {
        size_t before = s.Facts().size();
        WorldState::Fact last = s.Facts().back();
        s.Remove(last);
        Check(s.Facts().size() == before - 1);
        CheckKeys(s);
    }
    Check(s.Keys().empty());
    return 0;
}
