#include "game/runs/GeneratorRules.h"

#include "engine/core/Random.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

void GeneratorRules::Describe(engine::TypeBuilder<GeneratorRules>& t) {
    t.Field("id", &GeneratorRules::id);
    t.Field("totalWaves", &GeneratorRules::totalWaves);
    t.Field("waveDuration", &GeneratorRules::waveDuration);
    t.Field("infinite", &GeneratorRules::infinite);
    t.Field("loop", &GeneratorRules::loop);
    t.Field("dynamicFilling", &GeneratorRules::dynamicFilling);
    t.Field("maxMobsAtAnyTime", &GeneratorRules::maxMobsAtAnyTime);
    t.Field("minMobsAtAnyTime", &GeneratorRules::minMobsAtAnyTime);
    t.Field("minTimescale", &GeneratorRules::minTimescale);
    t.Field("maxTimescale", &GeneratorRules::maxTimescale);
    t.Field("minFiller", &GeneratorRules::minFiller);
    t.Field("maxFiller", &GeneratorRules::maxFiller);
    t.Field("timer", &GeneratorRules::timer);
    t.Field("resetTimerAtWaveStart", &GeneratorRules::resetTimerAtWaveStart);
    t.Field("mobs", &GeneratorRules::mobs);
    t.Field("waves", &GeneratorRules::waves);
    t.Field("modifiers", &GeneratorRules::modifiers);
    t.Field("segments", &GeneratorRules::segments);
    t.ContentCheck(&GeneratorRules::CheckContent);
}

void GeneratorRules::CheckContent(const engine::ContentErrorSink& error) const {
    if (totalWaves < 1) error("totalWaves", "a phase has at least one wave");
    if (waveDuration < 1 || static_cast<float>(waveDuration) > kMaxWaveDuration)
        error("waveDuration", "a wave lasts from 1 to 3600 seconds");
    for (const RunModifiers::Modifier& m : modifiers.parameters)
        if (m.waveDuration > kMaxWaveDuration || m.waveDuration != m.waveDuration)
            error("modifiers", "modifier " + std::to_string(m.id) + ": a wave lasts at most 3600 seconds");
    for (const RunMobs::Parameter& g : mobs.parameters) {
        const std::string name = "mob group " + std::to_string(g.id) + " (" + g.name + ")";
        if (g.variants.empty()) error("mobs", name + " has no variant rows");
        if (g.MaxDifficulty() < 1) error("mobs", name + " has a maximum difficulty below 1");
    }
}

void GeneratorRules::OnEnable() {
    if (id == 0) id = engine::Random::Global().Range(10000, 999999);
    prediction.world = this;
}

void GeneratorRules::InitGenerator() {
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->SetGeneratorRules(this);
}

float GeneratorRules::GetWaveDuration(int waveCount) const {
    return modifiers.GetWaveDuration(waveCount, static_cast<float>(waveDuration));
}

float GeneratorRules::GetWaveProgression(int waveCount, float waveTime) const { return waveTime / GetWaveDuration(waveCount); }

engine::Color GeneratorRules::GetWaveColor(int) const { return engine::Color::White(); }

void GeneratorRules::WaveUpdate(SpawnGenerator* generator, int waveCount, float) {
    if (!generator) return;
    const float fraction = totalWaves > 0 ? static_cast<float>(waveCount) / static_cast<float>(totalWaves) : 1.f;
    generator->AdjustDynamicFilling(dynamicFilling, engine::Lerp(minFiller, maxFiller, fraction));
}

}  // namespace morvex
