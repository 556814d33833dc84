#pragma once
// WaitThenLoadScreen: a screen that replaces itself. From its first frame it
// waits `delay` seconds of game time, hides objectsToHide, waits 0.1 s, loads
// sceneToLoad and, once that is loaded, unloads its own scene (currentScene).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class SceneInfo;

class WaitThenLoadScreen : public engine::Component {
public:
    float delay = 0;
    engine::Ref<SceneInfo> currentScene;
    std::string sceneToLoad;
    std::vector<engine::Ref<engine::Object>> objectsToHide;

    static void Describe(engine::TypeBuilder<WaitThenLoadScreen>& t);

protected:
    void OnStart() override;

private:
    engine::Routine WaitThenLoad();
};

}  // namespace morvex
