// Fuzzes condition sets: the bytes are one GameConditions as content writes
// it ({"type": ..., "saveProgression": ..., "parameters": [{"id": ...,
// "conditions": [{"variable": ..., "operation": ..., "wave": ..., "value": ...,
// "id": ...}]}]}). Whatever the bytes, the set loads or is refused; a loaded
// set holds no empty group and no condition id that is 0 or repeated. It
// then listens in a world with a run, a spawn registry and its generator
// while their events fire, answers AreFilled and ToString, stops, and leaves
// no handler behind; a copy does the same.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/runs/GameConditions.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

using fuzz::Check;

struct Stage {
    engine::ManualClock clock;
    engine::World world{&clock};
    morvex::SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
    morvex::SpawnGenerator* generator = world.CreateObject("Generator")->AddComponent<morvex::SpawnGenerator>();
    morvex::RunManager* runs = world.CreateObject("Runs")->AddComponent<morvex::RunManager>();

    Stage() {
        spawns->currentGenerator = generator;
        runs->run = std::make_shared<morvex::GameRun>();
        runs->run->totalWaves = 3;
    }
    bool Quiet() const {
        return generator->onEntityDies.Count() == 0 && generator->onEntitySpawn.Count() == 0 &&
               generator->onEntityDespawn.Count() == 0 && generator->onTimeUpdate.Count() == 0 &&
               generator->onTimerEnd.Count() == 0 && runs->onWaveIncrease.Count() == 0 && spawns->onEnemySpawn.Count() == 0;
    }
};

void Play(Stage& s, morvex::GameConditions& set, int waveCount, int lastWave) {
    int raised = 0;
    set.onConditionsFilled.Add(nullptr, "fuzz", [&](morvex::GameConditions*) { ++raised; });
    set.StartListening(waveCount, lastWave);
    set.StartListening(waveCount + 1, lastWave);
    s.generator->waveTime = 4;
    s.generator->onTimeUpdate.Invoke(s.generator, 4.f);
    s.generator->currentSpawnOrbs = 0;
    s.generator->onEntityDies.Invoke(s.generator, nullptr);
    s.runs->run->currentWave = 4;
    s.runs->onWaveIncrease.Invoke(4, 3);
    s.generator->onTimerEnd.Invoke(s.generator);
    (void)set.AreFilled();
    set.CheckConditions();
    (void)set.ToString();
    set.StopListening();
    set.StopListening();
    Check(!set.isListening);
    set.onConditionsFilled.Remove(nullptr, "fuzz");
    s.runs->run->currentWave = 1;
    s.generator->currentSpawnOrbs = 2;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartGameFuzzing("conditions");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json json = fuzz::FreshJsonInput(data, size);
    if (json.is_discarded()) return 0;
    Stage s;
    morvex::GameConditions set;
    engine::ContentReport report;
    report.file = "fuzz";
    if (!morvex::GameConditions::Read(json, set, report)) return 0;

    std::set<int> ids;
    for (const auto& group : set.parameters) {
        Check(!group.conditions.empty());
        for (const auto& c : group.conditions) {
            Check(c != nullptr && c->id != 0 && ids.insert(c->id).second);
            Check(c->type == set.type && c->saveProgression == set.saveProgression);
        }
    }
    Play(s, set, 1, 3);
    Check(s.Quiet());
    morvex::GameConditions copy = set;
    Check(!copy.isListening && copy.Count() == set.Count());
    Play(s, copy, 3, 3);
    Check(s.Quiet());
    return 0;
}
