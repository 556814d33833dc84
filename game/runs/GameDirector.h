#pragma once
// GameDirector: the top-level flow between the hub, the menus and the runs,
// in the scene "Game". So far the start of that flow: it loads the hub world
// (GameParameters::zurazLevel) as the menu world, waits for it and for the
// start-up's loaded event, fades the maker's logo out and requests Menu. The
// save-slot choice, the settings and the intro join it with the menus.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace morvex {

class DialogWindow;

class GameDirector : public engine::Component {
public:
    engine::Ref<DialogWindow> popupSaveSelection;

    static void Describe(engine::TypeBuilder<GameDirector>& t);

protected:
    void OnWake() override;
    void OnStart() override;

private:
    engine::Routine StartupRoutine();
    // The start-up callback: after the save-slot choice, or at once without
    // the press-to-start screen. Applies the stored settings.
    void OnStartupChoiceMade();
};

}  // namespace morvex
