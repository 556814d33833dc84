/*
 * Publishes the scene's input references to two managers that live outside the scene and withdraws
 * them from GameManager later, passing over a manager that has no instance at that moment.
 */
#include "game/input/SceneInputLinks.h"

#include "engine/core/Fields.h"
#include "game/core/GameManager.h"
#include "game/input/ControllerManager.h"
#include "game/input/TouchInput.h"
#include "game/player/PlayerControls.h"

namespace morvex {

void SceneInputLinks::Describe(engine::TypeBuilder<SceneInputLinks>& t) {
    t.Field("gameInput", &SceneInputLinks::gameInput);
    t.Field("guiInput", &SceneInputLinks::guiInput);
    t.Field("mechanics", &SceneInputLinks::mechanics);
}

void SceneInputLinks::Link() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            // An unset reference is skipped, so it leaves the manager's current link in place
            // instead of clearing it.
            if (gameInput) game->gameInput = gameInput;
            if (guiInput) game->guiInput = guiInput;
            if (mechanics) game->mechanics = mechanics;
            game->GiveGUICamera();
        }
    if (ControllerManager::HasInstance())
        if (ControllerManager* manager = ControllerManager::Instance(); manager && guiInput) {
            manager->guiInput = guiInput;
            manager->ListenToTouches();
        }
}

void SceneInputLinks::OnDisable() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            // The comparison protects a successor: if another component has already linked its own
            // input, that link differs from this one and stays.
            if (game->gameInput == gameInput) game->gameInput = nullptr;
            if (game->guiInput == guiInput) game->guiInput = nullptr;
            if (game->mechanics == mechanics) game->mechanics = nullptr;
        }
}

}  // namespace morvex
