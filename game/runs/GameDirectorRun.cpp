// The director's part in a run: the start handed to the run manager (in the
// hub through the start routine of GameDirectorTravel.cpp), the travel's
// loading of the next world and the level change within one environment.

#include "game/runs/GameDirector.h"

#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"

namespace morvex {

// Chooses the way into a run: outside the hub the game starts at once, inside it RunStartRoutine
// plays first and calls StartGame itself.
void GameDirector::StartGameCutscene(bool) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!game || !game->IsInMenuEnvironment()) {
        StartGame();
        return;
    }
    // Stops a start that is still under way, so two start routines never run side by side.
    startRoutine_.Stop();
    startRoutine_ = StartRoutine(RunStartRoutine());
}

void GameDirector::StartGame() {
    if (GameManager* game = GameManager::Instance()) game->SetState(GameState::Cutscene);
    // HideMainMenu calls the callback before it returns, so the menus are already hidden when
    // onStartGame is raised.
    HideMainMenu([this] { HideMenu(); });
    onStartGame.Invoke();
}

void GameDirector::HideMainMenu(std::function<void()> callback) {
    if (Menus* holder = menus.Get()) holder->CloseMenu(holder->main.Get());
    // Stored as well as called, so OnMainMenuHidden can run it again later; the callback has to
    // bear being run twice.
    onMainButtonsHidden = std::move(callback);
    CancelInvoke();
    if (onMainButtonsHidden) onMainButtonsHidden();
}

void GameDirector::HideMenu() {
    if (Menus* holder = menus.Get()) holder->HideAll();
}

void GameDirector::OnMainMenuHidden() {
    if (onMainButtonsHidden) onMainButtonsHidden();
}

void GameDirector::TravelToPhaseWorld(const RunPhases::Phase* phase) {
    GameManager* game = GameManager::Instance();
    GameRun* run = RunManager::CurrentRun();
    // A null phase means the run's current one. TravelRoutine later reads its target from the
    // run's current phase, not from this argument.
    if (!phase && run) phase = run->GetCurrentPhase();
    GameWorld* world = phase ? phase->world() : nullptr;
    if (!game || !world) return;
    game->SetState(GameState::Cutscene);
    // Remembered before loading starts, because TravelRoutine needs the world being left after the
    // new one has been loaded.
    previousWorld = game->currentWorld;
    world->phase(phase);
    if (RunManager* runs = RunManager::Instance())
        runs->LoadWorld(world, [self = engine::Ref<GameDirector>(this)](GameWorld* loaded) {
            if (GameDirector* director = self.Get()) director->OnNextWorldLoaded(loaded);
        });
}

void GameDirector::OnNextWorldLoaded(GameWorld*) {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    // The travel starts from the player spawn point: a player standing elsewhere is moved there
    // first. Without a main player there is nobody to wait for.
    if (!main || main->IsAtPlayerSpawnPoint()) {
        TravelToNextWorld();
        return;
    }
    engine::Ref<GameDirector> self(this);
    main->MoveToPlayerSpawnPoint([self] {
        if (GameDirector* d = self.Get()) d->TravelToNextWorld();
    });
}

void GameDirector::ChangeLevel(GameWorld* world) {
    GameManager* game = GameManager::Instance();
    if (!game || !world) return;
    // Removed before it is added, so repeated calls leave one registration and the wave's
    // pre-start runs once for a loaded level.
    game->onLevelLoaded.Remove(this, &GameDirector::OnNextLevelLoaded);
    game->onLevelLoaded.Add(this, &GameDirector::OnNextLevelLoaded);
    game->LoadLevel(world, false, false);
}

void GameDirector::OnNextLevelLoaded(GameWorld* world) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // The handler serves one load; left in place, it would also answer levels loaded by others.
    game->onLevelLoaded.Remove(this, &GameDirector::OnNextLevelLoaded);
    // The new world becomes current first, so the wave's pre-start already finds it in place.
    game->SetCurrentWorld(world, true);
    if (GameRun* run = RunManager::CurrentRun()) run->OnWavePreStart(true);
}

}  // namespace morvex
