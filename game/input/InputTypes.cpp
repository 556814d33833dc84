#include "game/input/InputTypes.h"

#include "engine/core/Fields.h"
#include "game/input/ActionMapper.h"
#include "game/input/Controller.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControlsSwitcher.h"
#include "game/input/CursorAutoHide.h"
#include "game/input/ImageInputLocalizer.h"

namespace morvex {

void RegisterInputTypes() {
    engine::RegisterType<ControllerManager>("ControllerManager");
    engine::RegisterType<ControllerButton>("ControllerButton");
    engine::RegisterType<ActionMapper>("ActionMapper");
    engine::RegisterType<ControlsSwitcher>("ControlsSwitcher");
    engine::RegisterType<ImageInputLocalizer>("ImageInputLocalizer");
    engine::RegisterType<CursorAutoHide>("CursorAutoHide");
    engine::RegisterType<Controller>("Controller");
}

}  // namespace morvex
