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

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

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

    // What a run asks of the director when its phase moves to another world.
    void ChangeLevel(GameWorld* world);
    void TravelToPhaseWorld();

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
