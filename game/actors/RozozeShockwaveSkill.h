#pragma once
// RozozeShockwaveSkill: the boss Rozoze strikes the ground and sends
// shockwaves (ShockwaveBehaviour.h) along the floor at its target from the
// far left and far right spawn points of the current wave generator. A
// member of the bullet-launching family that fires no bullets: on the
// attack's "UseResourcesEvent" it shakes the camera and plays one pattern
// of waves chosen for its difficulty, one step at a time
// (ShockwavePatternReader.h), then ends with its done event. The attack's
// "EndEvent" is ignored: the pattern decides the end.
//
// Difficulty grows by difficultyIncreaseRate per second of the boss's play
// time (its own time scale applied) up to the highest pattern difficulty,
// kept across performances; a strike uses the enabled patterns of the whole
// number nearest to it (a half goes to the even neighbour), one of them at
// random. Without any: "No patterns of difficulty found!", "No patterns
// found!" and no wave; the skill then ends by its other ends.
// The family's damages are the final spike's.
// A step fails (syntax-error line, no wait) when the boss has no target, a
// side has no far point or nothing spawns.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/LaunchBulletsSkill.h"
#include "game/actors/ShockwavePatternReader.h"

namespace morvex {

class CameraShake;
class Recyclable;
class RecyclableEntity;
class SpawnPoint;

class RozozeShockwaveSkill : public LaunchBulletsSkill {
public:
    struct ShockwavePattern {
        std::string pattern;
        bool isEnabled = true;
        int difficulty = 0;

        static void Describe(engine::RecordBuilder<ShockwavePattern>& r);
    };

    // authored ----------------------------------------------------------------
    engine::Ref<RecyclableEntity> shockwaveEntityPrefab;
    float shockwaveSpeed = 0.5f;  // units per second
    float shockwaveDelay = 0.2f;  // timing-curve advance between two spikes
    std::vector<engine::Ref<Recyclable>> spikePrefabs;  // 0: travelling spike, 1: final spike
    float spikeScale = 1;
    float finalSpikeScale = 1;
    engine::AnimationCurve spikeTimingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<CameraShake> impactShake;
    engine::Ref<CameraShake> continuousShake;  // removed when the skill ends
    float targetMargin = 0.25f;
    std::vector<ShockwavePattern> shockwavePatterns;
    float difficultyIncreaseRate = 0.1f;  // per second
    engine::Asset<engine::AudioClip> shockwaveAudioClip;
    engine::Asset<engine::AudioClip> attackAudioClip;
    float shockwaveAudioDelay = 0;
    float attackAudioDelay = 0;

    // live --------------------------------------------------------------------
    engine::Ref<SpawnPoint> spawnPointLeft, spawnPointRight;
    std::optional<EntitySpawn> myEntitySpawn;
    std::vector<size_t> selectedPatterns;  // positions in shockwavePatterns, shuffled
    float currentDifficulty = 0;
    float maxDifficulty = 0;

    RozozeShockwaveSkill() { skillName = "RozozeShockwave"; }

    bool Perform(bool force) override;
    void OnAnimationEvent(Entity* source, std::string eventName) override;
    // Cancels the pending "End"; in the state Play only, the waves.
    void GenerateBullet() override;
    void End(bool sendDoneEvent) override;
    void CopyFrom(Skill& source) override;

    void FindSpawnPoints();
    // The position of the pattern to play, or none (logged).
    std::optional<size_t> SelectPattern();
    // The highest difficulty among all patterns, enabled or not (0 when all are lower).
    float HighestDifficulty() const;
    void PlayShockwaveSound();
    void PlayAttackSound();

    static void Describe(engine::TypeBuilder<RozozeShockwaveSkill>& t);
    // Refuses a skill without a shockwave template or without both spike templates.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine SpawnShockwaves(size_t pattern);
    // Spawns one wave at the side's far point; false when none could be sent.
    bool SendShockwave(ShockwavePatternReader::Side side);
};

}  // namespace morvex
