#include "game/input/InputTypes.h"

#include "engine/core/Fields.h"
#include "game/input/ActionMapper.h"
#include "game/input/Controller.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControlsSwitcher.h"
#include "game/input/CursorAutoHide.h"
#include "game/input/EventButton.h"
#include "game/input/GUIButton.h"
#include "game/input/GUITouchHandler.h"
#include "game/input/ImageInputLocalizer.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SceneInputLinks.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchController.h"
#include "game/input/TouchInput.h"

namespace morvex {

void RegisterInputTypes() {
    engine::RegisterType<ControllerManager>("ControllerManager");
    engine::RegisterType<ControllerButton>("ControllerButton");
    engine::RegisterType<ActionMapper>("ActionMapper");
    engine::RegisterType<ControlsSwitcher>("ControlsSwitcher");
    engine::RegisterType<ImageInputLocalizer>("ImageInputLocalizer");
    engine::RegisterType<CursorAutoHide>("CursorAutoHide");
    engine::RegisterType<Controller>("Controller");
    // touch controls (bases first; GUIButton is registered by the ui folder
    // too, before its BeamSpecialButton)
    engine::RegisterType<TouchInput>("TouchInput");
    engine::RegisterType<GUITouchHandler>("GUITouchHandler");
    engine::RegisterType<TouchFeedbackListener>("TouchFeedbackListener");
    engine::RegisterType<JoystickHandler>("JoystickHandler");
    engine::RegisterType<SelectorTouchCircle>("SelectorTouchCircle");
    engine::RegisterType<SecondaryButtonHandler>("SecondaryButtonHandler");
    engine::RegisterType<GUIButton>("GUIButton");
    engine::RegisterType<JoystickButton>("JoystickButton");
    engine::RegisterType<EventButton>("EventButton");
    engine::RegisterType<ControlHandling>("ControlHandling");
    engine::RegisterType<SceneInputLinks>("SceneInputLinks");
    engine::RegisterType<TouchController>("TouchController");
}

}  // namespace morvex
