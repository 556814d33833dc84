#pragma once
// RunModifiers: per-wave overrides of a phase's wave rules (duration,
// cutscenes, camera offset, mob groups switched on or off). A modifier applies
// to the waves of its activations, and with recuringWaves every so many waves
// from each of them, before as well as after.
//
// The authored `_waves` text ("2, 5, 9") becomes the activations when loaded;
// parts that are not whole numbers are skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/ParametersContainer.h"
#include "game/story/Video.h"

namespace morvex {

class CameraShake;
struct RunMobsParameter;

struct RunModifiersModifier : ParametersContainer::Element {
    enum DisplayType { WaveSubtitle = 1, SceneAnimation = 2, Camera = 4, WorldTravel = 8, MobsActivation = 16 };

    struct RunMobsActivation {
        int runMobsId = 0;
        bool enabled = true;
        static void Describe(engine::RecordBuilder<RunMobsActivation>& r) {
            r.Field("runMobsId", &RunMobsActivation::runMobsId);
            r.Field("enabled", &RunMobsActivation::enabled);
        }
    };
    struct WaveActivation {
        int waveCount = 0;
        int waveStart = 0;
        static void Describe(engine::RecordBuilder<WaveActivation>& r) {
            r.Field("waveCount", &WaveActivation::waveCount);
            r.Field("waveStart", &WaveActivation::waveStart);
        }
    };

    int display = 0;  // DisplayType flags, carried
    std::string name, waveTitle, waveSubtitle;
    float waveDuration = 0;  // > 0 replaces the rules' duration
    std::string preWaveCutscene, postWaveCutscene;
    Video preWaveVideo, postWaveVideo;  // an empty clip: none
    engine::Vector3 cameraOffset{0, 0, 0};
    engine::Ref<CameraShake> cameraShake;  // played at the wave's start; none: no shake
    std::vector<RunMobsActivation> mobsActivations;
    float difficultyFactor = 1;  // carried
    std::vector<WaveActivation> waves;
    std::string _waves;  // authored wave list
    std::string _previousWave;
    int recuringWaves = 0;  // > 0: the activations repeat every so many waves

    bool IsUsedInWave(int waveCount) const;
    const WaveActivation* GetWaveActivation(int waveCount) const;
    float GetWaveDuration(float duration) const { return waveDuration > 0 ? waveDuration : duration; }
    // Rebuilds `waves` from `_waves`: spaces dropped, split at ",", each whole number n gives (n, n).
    void ApplyWaves();
    void Init() override;

    static void Describe(engine::RecordBuilder<RunModifiersModifier>& r);
};

class RunModifiers : public ParametersList<RunModifiersModifier> {
public:
    using Modifier = RunModifiersModifier;
    using RunMobsActivation = RunModifiersModifier::RunMobsActivation;

    // The first modifier used in the wave (cached for one wave), or none.
    const Modifier* GetModifier(int wave) const;
    float GetWaveDuration(int wave, float duration) const;
    engine::Vector3 GetCameraOffset(int wave) const;
    // The modifier's wave-start shake, or none.
    CameraShake* GetCameraShake(int wave) const;
    // The first activation naming the group in a modifier used in the wave
    // decides; with none the group's own `enabled`.
    bool AreMobsEnabled(const RunMobsParameter& mobs, int wave) const;
    void ResetModifier() { currentWave.reset(); }

    // After loading: `_waves` texts that changed are applied, the cache is cleared.
    void Loaded();
    void Saving() const {}
    static void Describe(engine::RecordBuilder<RunModifiers>& r);

private:
    mutable std::optional<int> currentWave;
    mutable const Modifier* currentModifier = nullptr;
};

}  // namespace morvex
