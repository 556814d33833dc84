#pragma once
// LevelCamera: the camera rig of one world scene. Only what the core needs so
// far: Reset (when every world is unloaded) and whether it renders into a
// texture (the environment rig while the world is shown through a portal).

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelCamera : public engine::Component {
public:
    void Reset() { renderToTexture = false; }

    bool renderToTexture = false;
};

}  // namespace morvex
