#pragma once
// MoonEffects: the moon of a level: its start-of-game and start-of-wave
// animations with their sounds, the glowing orbs it sends to the points where
// monsters will appear, and its explosion: a screen flash, then slow motion
// that ramps back to normal.
//
// - Orb launch: the level lights dim to 0.75 over 0.5 s, one second of game
//   time later one orb per spawn point leaves the moon (all from its centre),
//   then the lights come back to 1 over 2 s. Each orb's arrival calls the
//   callback once with its own point. A game start forgets the orbs in
//   flight: their arrivals call nothing.
// - Explosion (an animation event): the GUI fade layer flashes white for two
//   frames, turns black for 1/24 s, waits out a pause, then the global time
//   scale drops to 0.25 and climbs back to 1 over one second of game time
//   while the layer clears over 2 s. Should the ramp be cut short (the moon
//   disabled), the time scale is put back to 1.
// Routines stop with the object; a launch stopped before its orbs leave sends none.

#include <functional>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/Recyclable.h"

namespace morvex {

class Orb;
class SpawnPoint;

class MoonEffects : public engine::Component {
public:
    using SpawnPointCallback = std::function<void(SpawnPoint*)>;

    // authored ----------------------------------------------------------------
    engine::Ref<engine::Object> moonSpawnPosition;
    float moonSpawnRadius = 1;
    engine::Ref<Recyclable> orbPrefab;  // an Orb template
    engine::AudioClipPtr moonExplosionSound;
    engine::AudioClipPtr waveExplosionSound;

    // state -------------------------------------------------------------------
    engine::Event<SpawnPoint*> onOrbReachSpawnPoint;  // declared; nothing raises it
    std::map<const Orb*, SpawnPointCallback> orbsCallbacks;
    std::map<const Orb*, engine::Ref<SpawnPoint>> orbsTargets;
    engine::Ref<engine::Animator> animator;  // found when it wakes

    // animations --------------------------------------------------------------
    void StartGameAnimation();
    void StartWaveAnimation();
    void OnMoonStartGame();  // animation event
    void OnMoonExplosion();  // animation event

    // orbs --------------------------------------------------------------------
    void LaunchSpawnPointsOrbs(std::vector<SpawnPoint*> spawnPoints, SpawnPointCallback callback, float orbSize);
    engine::Vector3 OrbSpawnPoint() const;
    // The arrival of one orb (its flight's callback).
    void OnOrbReachedTarget(Orb* orb);

    static void Describe(engine::TypeBuilder<MoonEffects>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    engine::Routine LaunchRoutine(std::vector<engine::Ref<SpawnPoint>> spawnPoints, SpawnPointCallback callback, float orbSize);
    engine::Routine ExplosionRoutine();
    void PlayOnce(const engine::AudioClipPtr& clip);
};

}  // namespace morvex
