/*
 * Registers the classes used at start-up with the engine's type system, each under a string equal
 * to its class name. One function does it in a fixed run of calls grouped by role, keeping no
 * state of its own and returning nothing. The strings are the names content uses, so a class
 * renamed in code has to keep its old string here unless the content changes with it.
 */
#include "game/core/StartupTypes.h"

#include "engine/core/Type.h"
#include "game/core/AutoQualitySwitcher.h"
#include "game/core/CorvaldenLogo.h"
#include "game/core/DisableSleepTimeout.h"
#include "game/core/DynamicOptimization.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/GarbageCollectionOptimizer.h"
#include "game/core/SaveSelectionPopup.h"
#include "game/core/SaveSlotButton.h"
#include "game/core/Screens.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemVersion.h"
#include "game/player/PlayerControls.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/story/VideoManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/Filler.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/PlainSprite.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

void RegisterStartupTypes() {
    // menus (bases first)
    engine::RegisterType<SimpleMenu>("SimpleMenu");
    // A menu class added to this group goes below the class it derives from.
    engine::RegisterType<DialogWindow>("DialogWindow");
    engine::RegisterType<SaveSelectionPopup>("SaveSelectionPopup");
    engine::RegisterType<MenuSimpleButton>("MenuSimpleButton");
    engine::RegisterType<SaveSlotButton>("SaveSlotButton");
    engine::RegisterType<Filler>("Filler");
    engine::RegisterType<PlainSprite>("PlainSprite");
    // state machine, switches, start-up
    engine::RegisterType<GameManager>("GameManager");
    // SystemManager has a field that refers to a SystemVersion, which in turn refers to
    // GameParameters sets, so content that fills those fields needs all three names.
    engine::RegisterType<GameParameters>("GameParameters");
    engine::RegisterType<SystemManager>("SystemManager");
    engine::RegisterType<SystemVersion>("SystemVersion");
    engine::RegisterType<CorvaldenLogo>("CorvaldenLogo");
    engine::RegisterType<Screens>("Screens");
    // governors
    engine::RegisterType<DynamicOptimization>("DynamicOptimization");
    engine::RegisterType<DisableSleepTimeout>("DisableSleepTimeout");
    engine::RegisterType<GarbageCollectionOptimizer>("GarbageCollectionOptimizer");
    engine::RegisterType<AutoQualitySwitcher>("AutoQualitySwitcher");
    // worlds, the director, controls, video
    engine::RegisterType<GameWorld>("GameWorld");
    engine::RegisterType<LevelManager>("LevelManager");
    engine::RegisterType<GameDirector>("GameDirector");
    engine::RegisterType<PlayerControls>("PlayerControls");
    engine::RegisterType<VideoManager>("VideoManager");
}

}  // namespace morvex
