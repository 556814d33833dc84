#pragma once
// LevelManager: the controller of one level or environment scene: the
// scene's camera rig and its wave generator. The core calls Activate when the
// world becomes current; the level's generator then becomes the spawn
// registry's current one and owns the level's spawn points.
//
// Spawn points by tag: the scene's listed points whose object bears the tag,
// one drawn at random (none when none bears it). Each listed point is told
// its manager when the level wakes.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelCamera;
class SpawnGenerator;
class SpawnPoint;

class LevelManager : public engine::Component {
public:
    // Makes this level the one being played: its generator becomes current.
    void Activate();
    // The level is no longer played: its generator stops its wave.
    void Deactivate();
    bool IsActivated() const { return activated; }

    SpawnPoint* GetSpawnPointWithTag(std::string_view tag) const;
    SpawnPoint* GetPlayerSpawnPoint() const { return GetSpawnPointWithTag("PlayerSpawnPoint"); }

    // fields --------------------------------------------------------------
    engine::Ref<LevelCamera> camera;
    engine::Ref<SpawnGenerator> generator;
    std::vector<engine::Ref<SpawnPoint>> spawnPoints;

    static void Describe(engine::TypeBuilder<LevelManager>& t);

protected:
    void OnWake() override;

private:
    bool activated = false;
};

}  // namespace morvex
