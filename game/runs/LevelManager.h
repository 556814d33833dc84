#pragma once
// LevelManager: the controller of one level or environment scene: the
// scene's camera rig and its wave generator. The core calls Activate when the
// world becomes current; the level's generator then becomes the spawn
// registry's current one and owns the level's spawn points.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelCamera;
class SpawnGenerator;

class LevelManager : public engine::Component {
public:
    // Makes this level the one being played: its generator becomes current.
    void Activate();
    // The level is no longer played: its generator stops its wave.
    void Deactivate();
    bool IsActivated() const { return activated; }

    // fields --------------------------------------------------------------
    engine::Ref<LevelCamera> camera;
    engine::Ref<SpawnGenerator> generator;

    static void Describe(engine::TypeBuilder<LevelManager>& t);

private:
    bool activated = false;
};

}  // namespace morvex
