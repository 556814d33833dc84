#pragma once
// GeneratorRules: the wave rules of one run phase: how many waves and how
// long, the game-speed and filling ramps over the waves, the cap of monsters
// at any time, the wave timer and the four run tables with their planning
// (SpawningPrediction). So far the fields and lookups the wave generator and
// the planning read; the run's wave sequence (videos, cutscenes, camera, end
// conditions) comes with the run.
//
// Content refuses rules that would break the planning: fewer than one wave or
// a wave shorter than one second (or longer than kMaxWaveDuration, since the
// planning holds one slot per second), a mob group without rows or with a
// maximum difficulty below 1.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "game/runs/RunMobs.h"
#include "game/runs/RunModifiers.h"
#include "game/runs/RunSegments.h"
#include "game/runs/RunWaves.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawningPrediction.h"

namespace morvex {

class GeneratorRules : public engine::Component {
public:
    using DynamicFilling = SpawnGenerator::DynamicFilling;
    static constexpr float kMaxWaveDuration = 3600;

    // authored ---------------------------------------------------------------
    int id = 0;  // 0: drawn when enabled
    int totalWaves = 35;   // also the denominator of the ramps
    int waveDuration = 20;  // seconds; a modifier may replace it
    bool infinite = false, loop = false;  // both: the phase's last wave replans endlessly
    DynamicFilling dynamicFilling = DynamicFilling::None;
    int maxMobsAtAnyTime = 15;
    int minMobsAtAnyTime = 2;
    float minTimescale = 1, maxTimescale = 1.25f;
    float minFiller = 0.5f, maxFiller = 1;
    float timer = 0;  // seconds of unscaled time; 0: none
    bool resetTimerAtWaveStart = false;
    RunMobs mobs;
    RunWaves waves;
    RunModifiers modifiers;
    RunSegments segments;

    // live -------------------------------------------------------------------
    SpawningPrediction prediction;

    GeneratorRules() { prediction.world = this; }

    // The current world's generator takes these rules.
    virtual void InitGenerator();
    virtual float GetWaveProgression(int waveCount, float waveTime) const;
    virtual float GetWaveDuration(int waveCount) const;
    virtual engine::Color GetWaveColor(int waveCount) const;
    // Once per second of wave time: the generator's dynamic filling at the
    // wave's filling factor.
    virtual void WaveUpdate(SpawnGenerator* generator, int waveCount, float time);
    // The wave-end conditions come with the game conditions: nothing to check yet.
    virtual void CheckEndConditions() {}
    int GetMinMobsAtAnyTime(int) const { return minMobsAtAnyTime; }
    int GetMaxMobsAtAnyTime(int) const { return maxMobsAtAnyTime; }

    static void Describe(engine::TypeBuilder<GeneratorRules>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnEnable() override;
};

}  // namespace morvex
