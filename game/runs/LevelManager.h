#pragma once
// LevelManager: the controller of one level or environment scene: the
// scene's content root, camera rig, wave generator, spawn points, navigation
// map, looping particles, lights and ambiance zone. The core calls Activate
// when the world becomes current; the level's generator then becomes the
// spawn registry's current one and owns the level's spawn points.
//
// - Wake: `map` = the navigation map under `root`; every spawn point of
//   `spawnPoints` is told its manager; each light's intensity and the
//   ambiance's colour and fill are recorded as the bases the light factor
//   scales; the factor starts at 1.
// - Enable: the looping particles play. The looping sounds (`sfx`) play
//   when the director or a passage starts them (StartSFX) and stop with
//   StopSFX.
// - SetLightsIntensityFactor(f): each light = its base intensity x f; the
//   ambiance's colour goes from black (f = 0) to its base colour (f = 1) and
//   its fill from 1 to its base fill.
//
// Play-test: a world scene opened on its own (no system manager yet) with
// the stored setting "Playtest" at 1 clears it, leaves the root build and
// loads "System"; once the game scene is there it takes the run
// "PlaytestRunId" and the world "PlaytestWorldId" (a missing one is logged
// and nothing starts), sets the run's wave to "PlaytestStartWave" (a
// multiplayer run enters multiplayer mode for its maxPlayers, every pad
// joined), loads the
// run's world, makes it current once loaded (its generator takes the waves)
// and 2 s later continues the run there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Object;
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace morvex {

class AmbiantFX;
class GameWorld;
struct GameRun;
class SceneInfo;
class LevelCamera;
class LightFX;
class NavMap;
class SpawnGenerator;
class SpawnPoint;

class LevelManager : public engine::Component {
public:
    // Makes this level the one being played: its generator becomes current.
    void Activate();
    // The same; the name is not used.
    void ActivateGeneratorWithName(const std::string& name);
    // The level is no longer played: its generator stops its wave.
    void Deactivate();
    bool IsActivated() const { return activated; }

    // particles -------------------------------------------------------------
    void StartParticles();
    void StopParticles();
    // The scene's looping sounds (`sfx`) start or stop.
    void StartSFX();
    void StopSFX();

    // lights ------------------------------------------------------------------
    void SetLightsIntensityFactor(float factor);

    // spawn points -----------------------------------------------------------
    // One of the spawn points whose object bears the tag, drawn uniformly; null when none does.
    SpawnPoint* GetSpawnPointWithTag(std::string_view tag) const;
    SpawnPoint* GetPlayerSpawnPoint() const { return GetSpawnPointWithTag("PlayerSpawnPoint"); }
    SpawnPoint* GetNextLevelSpawnPoint() const { return GetSpawnPointWithTag("LevelSpawnPoint"); }
    SpawnPoint* GetPortalSpawnPoint() const { return GetSpawnPointWithTag("PortalSpawnPoint"); }
    SpawnPoint* GetEnemySpawnPoint() const { return GetSpawnPointWithTag("EnemySpawnPoint"); }

    // fields --------------------------------------------------------------
    engine::Ref<engine::Object> root;
    engine::Ref<LevelCamera> camera;
    engine::Ref<SpawnGenerator> generator;
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::AudioSource>> sfx;
    engine::Ref<AmbiantFX> ambiant;
    std::vector<engine::Ref<LightFX>> lights;

    // play-test (set at run time) ---------------------------------------------
    std::shared_ptr<GameRun> defaultRun;
    engine::Ref<GameWorld> defaultWorld;

    // state -----------------------------------------------------------------
    engine::Ref<NavMap> map;
    float lightsIntensityFactor = 1;
    std::vector<float> lightsBaseIntensity;
    engine::Color ambiantBaseColor{0, 0, 0, 0};
    float ambiantBaseFill = 0;

    static void Describe(engine::TypeBuilder<LevelManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    bool activated = false;

    void CheckPlaytest();
    void OnSystemLoaded(SceneInfo* system);
    void OnGameSceneLoaded();
    void OnPlaytestLevelLoaded(GameWorld* world);
};

}  // namespace morvex
