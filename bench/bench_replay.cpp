// What the segmented input scripts cost a replay, per frame:
// - Drain: the scripted source's poll with a segmented script playing (the
//   segment's bound and due checks looked at, a check of 20 fields every 60
//   frames through a stand-in probe) against the same poll with a plain
//   frame script;
// - Probe: one state check in the shipped game in the middle of Story's
//   second wave (the committed road script, played up to there): the game's
//   probe (players, gauges, alive monsters) and its hash, as at every mark
//   and every 60 frames of a segment.
// The recorder's own times (one segment against the whole road) are those
// of the recording commands in tests/game/runs/StoryRoadTest.cpp.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedGameBench.h"
#include "engine/content/Content.h"
#include "engine/input/ScriptMarks.h"
#include "engine/input/ScriptSegments.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/core/GameManager.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"

namespace {

using engine::input::ScriptMarks;
using engine::input::ScriptedInputSource;
using engine::input::StateFields;

void Drain(benchmark::State& state, bool segmented) {
    ScriptMarks::SetStateProbe([](StateFields& out) {
        for (int i = 0; i < 20; ++i) out.emplace_back("field " + std::to_string(i), "12.34");
    });
    ScriptedInputSource source;
    source.LoadScript(segmented ? R"({"segments": [{"name": "fight", "mark": "start"}]})" : R"({"frames": []})");
    source.RefreshSegments();  // checks taken every 60 frames, as a recording does
    std::vector<engine::input::InputEvent> out;
    out.reserve(16);
    for (auto _ : state) {
        out.clear();
        source.Drain(out);
        benchmark::DoNotOptimize(out.data());
    }
    ScriptMarks::SetStateProbe(nullptr);
}
BENCHMARK_CAPTURE(Drain, plain, false);
BENCHMARK_CAPTURE(Drain, segmented, true);

void Probe(benchmark::State& state) {
    ShippedGameBench game;
    if (!game.Open(false, engine::Content::Root().parent_path() / "tests/game/runs/road/StoryRoad.json")) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto inSecondWave = [] {
        morvex::GameRun* run = morvex::RunManager::CurrentRun();
        return run && run->currentWave == 2 && morvex::GameManager::StateIs(morvex::GameState::Play);
    };
    for (int frame = 0; frame < 60 * 120 && !inSecondWave(); ++frame) game.Frame();
    for (int frame = 0; frame < 300; ++frame) game.Frame();
    if (!inSecondWave()) {
        state.SkipWithError("the road did not reach its second wave");
        return;
    }
    StateFields fields;
    size_t count = 0;
    for (auto _ : state) {
        ScriptMarks::ProbeState(fields);
        benchmark::DoNotOptimize(engine::input::ScriptSegments::Hash(fields));
        count = fields.size();
    }
    state.counters["fields"] = static_cast<double>(count);
}
BENCHMARK(Probe)->Unit(benchmark::kMicrosecond);

}  // namespace
