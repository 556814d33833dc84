#pragma once
// GameDirector: the top-level flow between the hub, the menus and the runs,
// in the scene "Game". So far the start of that flow: it loads the hub world
// (GameParameters::zurazLevel) as the menu world, waits for it and for the
// start-up's loaded event, fades the maker's logo out, requests Menu and
// brings every player into the hub (SpawnPlayerInZuraz; the flight out of
// the gate portal comes with the portals). The save-slot choice, the
// settings and the intro join it with the menus.
//
// The hub becomes the current world, without players, when it is announced
// loaded (OnLevelLoaded).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/runs/RunPhases.h"

namespace morvex {

class DialogWindow;
class GameWorld;

class GameDirector : public engine::Component {
public:
    engine::Ref<DialogWindow> popupSaveSelection;
    bool menuSceneLoaded = false;  // the hub has been loaded

    // The menu world, once loaded, becomes the current world without players.
    void OnLevelLoaded(GameWorld* world);
    // The hub becomes current with every player spawned in it, each with a success haptic.
    void SpawnPlayerInZuraz();

    // run start and level change (GameDirectorRun.cpp) ------------------------
    // The run's start: outside the hub StartGame at once (the hub's portal
    // sequence comes with the portals). The flag is not used.
    void LaunchGame() { StartGameCutscene(false); }
    void StartGameCutscene(bool success);
    // Cutscene, the main menu hidden (then every page), then onStartGame:
    // the run manager starts the run's game.
    void StartGame();
    // Stores the callback as onMainButtonsHidden, cancels the director's
    // pending delayed calls and invokes it.
    void HideMainMenu(std::function<void()> callback);
    void HideMenu();
    void OnMainMenuHidden();
    // Cutscene; the current world is left for the phase's world, loaded by
    // the run manager (the travel itself comes with the worlds' travel).
    void TravelToPhaseWorld(const RunPhases::Phase* phase);
    void OnNextWorldLoaded(GameWorld* world);
    // A phase played on another level of the same environment: loads the
    // world shown; once loaded it becomes current with its players and the
    // run's wave pre-start runs again.
    void ChangeLevel(GameWorld* world);
    void OnNextLevelLoaded(GameWorld* world);

    engine::Event<> onStartGame;  // the run manager listens
    std::function<void()> onMainButtonsHidden;
    engine::Ref<GameWorld> previousWorld;  // the world being left by a travel

    static void Describe(engine::TypeBuilder<GameDirector>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine StartupRoutine();
    // The start-up callback: after the save-slot choice, or at once without
    // the press-to-start screen. Applies the stored settings.
    void OnStartupChoiceMade();
};

}  // namespace morvex
