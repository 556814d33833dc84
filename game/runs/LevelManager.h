#pragma once
// LevelManager: the controller of one level or environment scene. Only what
// the core needs so far: the scene's camera rig, and Activate, which the core
// calls when the world becomes current.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelCamera;

class LevelManager : public engine::Component {
public:
    // Makes this level the one being played. Its wave player joins the runs later.
    void Activate();
    bool IsActivated() const { return activated; }

    // fields --------------------------------------------------------------
    engine::Ref<LevelCamera> camera;

    static void Describe(engine::TypeBuilder<LevelManager>& t);

private:
    bool activated = false;
};

}  // namespace morvex
