#pragma once
// SceneInfo: on a root object of every loaded scene; names the scene and
// points to its level manager and content root. The scene loader registers it
// when the scene's load completes (SceneLoader.h). When it wakes it registers
// itself when addSelfToCurrentScenes is set, or when the scene was opened on
// its own (no SystemManager in the open scenes) and its name is free.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelManager;

class SceneInfo : public engine::Component {
public:
    std::string sceneName;
    engine::Ref<LevelManager> levelManager;
    // Set by the loader. The SceneInfo lives in this scene, so the handle is
    // good for as long as the SceneInfo is.
    engine::Scene* scene = nullptr;
    engine::Ref<engine::Object> root;  // the content root the worlds show and hide
    bool addSelfToCurrentScenes = false;

    static void Describe(engine::TypeBuilder<SceneInfo>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
