/*
 * Runs one timed routine that hides objects, loads the next scene and has the load's callback
 * unload the old one.
 */
#include "game/core/WaitThenLoadScreen.h"

#include "engine/core/Fields.h"
#include "game/core/SceneLoader.h"

namespace morvex {

void WaitThenLoadScreen::Describe(engine::TypeBuilder<WaitThenLoadScreen>& t) {
    t.Field("delay", &WaitThenLoadScreen::delay);
    t.Field("currentScene", &WaitThenLoadScreen::currentScene);
    t.Field("sceneToLoad", &WaitThenLoadScreen::sceneToLoad);
    t.Field("objectsToHide", &WaitThenLoadScreen::objectsToHide);
}

void WaitThenLoadScreen::OnStart() { StartRoutine(WaitThenLoad()); }

engine::Routine WaitThenLoadScreen::WaitThenLoad() {
    co_await engine::WaitSeconds{delay};
    for (auto& o : objectsToHide)
        if (engine::Object* object = o.Get()) object->SetActive(false);
    co_await engine::WaitSeconds{0.1};
    SceneLoader* loader = SceneLoader::Instance();
    // Without a loader the routine ends here, with the objects already hidden and the current
    // scene still loaded.
    if (!loader) co_return;
    // The callback outlives this screen: it holds the scene, not the component.
    engine::Ref<SceneInfo> replaced = currentScene;
    loader->Load(sceneToLoad, [replaced](SceneInfo*) {
        // The loader is looked up again because the callback runs later, when the earlier pointer
        // may no longer hold.
        if (SceneLoader* l = SceneLoader::Instance()) l->Unload(replaced.Get());
    });
}

}  // namespace morvex
