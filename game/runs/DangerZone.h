#pragma once
// DangerZone: the arena's two closing walls. Both zone objects stand apart at
// the arena's sides and close in on its middle as a timed wave runs out,
// shaking the camera while they move fast and raising the music's pitch. Two
// danger zones of one arena take turns from one timed wave to the next
// (`isEven`); with `alwaysActive` they breathe in and out all the time in
// Play. What touching a zone does is the zone objects' own content.
//
// The alternation counter `wavesCount` is shared by every zone (a static that
// resets with the harness): it counts the timed waves that ended after their
// zones had started closing, so a wave ending early keeps the turn.
// A zone enabled before the game and spawn managers exist (its scene opened
// first) subscribes to them on the first frame they are there.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/core/Component.h"
#include "game/base/GameState.h"
#include "game/presentation/Audio.h"

namespace morvex {

class CameraShake;
class SpawnGenerator;

class DangerZone : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<engine::Object> firstZone, secondZone;
    engine::Vector2 firstZoneDirection{1, 0};   // from the origin, where each zone stands
    engine::Vector2 secondZoneDirection{-1, 0};
    engine::AnimationCurve movingCurve;  // closing progress 0..1 -> interpolation factor
    engine::Asset<engine::AudioClip> startSound, continuousSound, movingSound;
    engine::Ref<CameraShake> movingShake;
    float distance = 3;           // each zone's distance from the origin when open
    float minDistance = 0;        // when fully closed
    float remainingTimeStart = 10;  // remaining wave time below which the zones close
    float musicMaxPitch = 1.2f;
    float maxVelocity = 0.07f;  // closing factor per second; above half of it the zones move fast
    bool isEven = true;
    bool alwaysActive = false;
    float periodDuration = 1;  // time scale of the breathing

    // state -------------------------------------------------------------------
    bool isActive = false;   // active for the current wave
    bool isStarted = false;  // shown, sounds started
    bool isShaking = false;
    float previousSmoothScale = 0;
    float elapsedTime = 0;
    engine::Ref<Audio> continuousAudio, movingAudio;
    static int wavesCount;

    bool IsActive() const { return isActive || alwaysActive; }
    void SetZonesActive(bool active);
    void OnGameStateChange(GameState state);
    void OnGameStart();
    void OnWaveStart(SpawnGenerator* generator, int wave);
    void OnWaveEnd(SpawnGenerator* generator, int wave);
    void ResetPositionsAndSounds();
    void ResetMusicAndSounds();
    void StartDangerZone();
    void Shake();
    void StopShaking();

    static void Describe(engine::TypeBuilder<DangerZone>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void CheckContent(const engine::ContentErrorSink& error) const;
    void PlaceZones(float factor);
    static Audio* FirstMusic();
    void Subscribe(bool add);
    bool subscribed_ = false;  // to both the game and the spawn manager
};

}  // namespace morvex
