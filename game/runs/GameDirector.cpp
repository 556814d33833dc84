#include "game/runs/GameDirector.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

void GameDirector::Describe(engine::TypeBuilder<GameDirector>& t) {
    t.Field("popupSaveSelection", &GameDirector::popupSaveSelection);
}

void GameDirector::OnWake() {
    if (GameManager* game = GameManager::Instance()) game->director = this;
}

void GameDirector::OnEnable() {
    if (GameManager* game = GameManager::Instance()) game->onLevelLoaded.Add(this, &GameDirector::OnLevelLoaded);
}

void GameDirector::OnDisable() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            game->onLevelLoaded.Remove(this, &GameDirector::OnLevelLoaded);
            game->onLevelLoaded.Remove(this, &GameDirector::OnNextLevelLoaded);
        }
}

void GameDirector::OnLevelLoaded(GameWorld* world) {
    GameManager* game = GameManager::Instance();
    if (!game || !world || world != game->menuLevel.Get()) return;
    game->SetCurrentWorld(world, false);
    menuSceneLoaded = true;
}

void GameDirector::SpawnPlayerInZuraz() {
    GameManager* game = GameManager::Instance();
    GameWorld* hub = game ? game->menuLevel.Get() : nullptr;
    if (!hub) return;
    game->SetCurrentWorld(hub, true);
    ControllerManager* controllers = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    if (!controllers || !roster) return;
    for (const engine::Ref<Player>& p : roster->players)
        if (Player* player = p.Get()) controllers->SetRumble(player, 0, 0, 0, 0, HapticType::Success);
}

// Outside the root build the play-test start of the level manager takes over.
void GameDirector::OnStart() {
    if (SystemManager::isRoot) StartRoutine(StartupRoutine());
}

engine::Routine GameDirector::StartupRoutine() {
    GameManager* game = GameManager::Instance();
    GameParameters* parameters = GameParameters::Instance();
    engine::Ref<GameWorld> hub = parameters ? parameters->zurazLevel : engine::Ref<GameWorld>();
    // The scene loader answers one caller at a time: start the hub once the
    // start-up's own loads are through.
    while (SceneLoader::HasInstance() && SceneLoader::Instance() && SceneLoader::Instance()->isLoading) co_await engine::NextFrame{};
    if (game && hub) {
        game->SetMenuLevel(hub.Get());
        game->LoadLevel(hub.Get());
    } else if (!hub) {
        engine::Log::Warning("GameDirector: no hub world in the global switches");
    }
    // Checked this frame first, then once a frame.
    while (!((!hub || menuSceneLoaded) && SystemManager::isLoaded())) co_await engine::NextFrame{};
    if (SystemManager::HasInstance())
        if (SystemManager* system = SystemManager::Instance()) system->FadeOutLogo();
    // With the press-to-start screen the save-slot popup runs the callback
    // when it closes; without it the start-up goes on at once.
    if (!parameters || !parameters->displayPressToStartButton) OnStartupChoiceMade();
    if (GameManager* g = GameManager::Instance()) g->SetState(GameState::Menu);
    // Until the portal flight lands, the players come into the hub at once.
    SpawnPlayerInZuraz();
}

void GameDirector::OnStartupChoiceMade() {
    // The stored settings of the chosen save user, the language among them.
    Preferences::Init();
}

}  // namespace morvex
