// Fuzzes the wave rules' four tables: the bytes are the fields of one
// GeneratorRules as content writes them ({"mobs": {"parameters": [...]},
// "waves": ..., "modifiers": ..., "segments": ..., "waveDuration": ...}).
// Whatever the bytes, the rules load or are refused by the content checks;
// loaded rules then plan a wave and fill it once per filling level, with a
// catalogue of three variants (ids 1 to 3: a walker, a timed one, one that
// never moves). Nothing may crash, the planning ends within its bounded
// passes (at most that many events per group), and every planned event is
// due inside the wave's slots.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectReader.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/SpawnGenerator.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/game/runs/TestVariants.h"

namespace {

using fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    morvex::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nlohmann::json fields = nlohmann::json::parse(bytes, nullptr, false);
    if (fields.is_discarded()) return 0;
    engine::Statics::ResetAll();
    engine::Time::Reset();
    engine::World world;
    morvex::test::PublishTestVariant(world, 1, 1, 0);
    morvex::test::PublishTestVariant(world, 2, 2, 6);
    morvex::test::PublishTestVariant(world, 3, 0, 0);

    const nlohmann::json rules = {
        {"id", 1}, {"name", "Rules"}, {"components", {{{"id", 2}, {"type", "GeneratorRules"}, {"fields", fields}}}}};
    engine::ObjectReader reader(world, "tables/rules/Fuzz");
    reader.Read(rules, world.ActiveScene());
    if (!reader.Finish()) {
        reader.Discard();
        return 0;
    }
    reader.Activate();
    engine::Object* loaded = world.Find("Rules");
    Check(loaded != nullptr);
    auto* r = loaded->GetComponent<morvex::GeneratorRules>();
    Check(r != nullptr && r->totalWaves >= 1 && r->waveDuration >= 1);

    auto* generator = world.CreateObject("Generator")->AddComponent<morvex::SpawnGenerator>();
    generator->tags = {"Enemy"};
    generator->SetRules(r);
    generator->InitNextWave(1);
    generator->PrepareWavePlanning(1);
    const auto& plan = r->prediction.PlanningOf(1);
    Check(plan.size() <= r->mobs.parameters.size() * morvex::SpawningPrediction::kMaxPasses);
    const float d = r->GetWaveDuration(1);
    for (const morvex::SpawnEvent& e : plan) Check(!(e.realTime < 0) && !(e.realTime > d + 1));
    using F = morvex::SpawnGenerator::DynamicFilling;
    for (F filling : {F::None, F::Light, F::Medium, F::Strong}) generator->AdjustDynamicFilling(filling, 1);
    return 0;
}
