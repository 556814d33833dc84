/*
 * Registers the components of the menus and of localisation with the engine under fixed names,
 * then gives Toolbox a function to ask about right-to-left text. The order of the calls matters: a
 * base goes in before the types built on it, which is why two bases from the input folder appear
 * among the menus. Toolbox receives the function's address and not an answer, so the direction is
 * worked out when Toolbox asks, and a later change of font needs no new call here.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/Fields.h"
#include "game/base/Toolbox.h"
#include "game/input/GUIButton.h"
#include "game/ui/AssistModePopup.h"
#include "game/ui/BatteryPopup.h"
#include "game/input/GUITouchHandler.h"
#include "game/ui/BeamSpecialButton.h"
#include "game/ui/CircleMask.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/FloatingHealthBar.h"
#include "game/ui/EventScore.h"
#include "game/ui/Feedback.h"
#include "game/ui/Filler.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PlainSprite.h"
#include "game/ui/PlayerIndicator.h"
#include "game/ui/ChainIndicator.h"
#include "game/ui/SaveSelectionPopup.h"
#include "game/ui/RoundEndPopup.h"
#include "game/ui/SaveSlotButton.h"
#include "game/ui/RunMenu.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "game/ui/SimpleMenu.h"
#include "game/ui/Text2DInputLocalizer.h"
#include "game/ui/Text2DLocalizer.h"
#include "game/ui/TextLocalizer.h"
#include "game/ui/UILocalizer.h"

namespace morvex {

void RegisterUiTypes() {
    // menus (bases first)
    engine::RegisterType<SimpleMenu>("SimpleMenu");
    // The string is what ties content to the class. The C++ class can be renamed freely while its
    // string stays, but a changed string leaves content that uses the old name without its type.
    engine::RegisterType<PauseButton>("PauseButton");
    engine::RegisterType<ModesMenu>("ModesMenu");
    engine::RegisterType<ModePage>("ModePage");
    engine::RegisterType<DialogWindow>("DialogWindow");
    engine::RegisterType<FloatingHealthBar>("FloatingHealthBar");
    engine::RegisterType<SaveSelectionPopup>("SaveSelectionPopup");
    engine::RegisterType<AssistModePopup>("AssistModePopup");
    engine::RegisterType<BatteryPopup>("BatteryPopup");
    engine::RegisterType<RunMenu>("RunMenu");
    engine::RegisterType<MainMenu>("MainMenu");
    engine::RegisterType<Menus>("Menus");
    // The input folder's GUITouchHandler is the base of MenuSimpleButton.
    engine::RegisterType<GUITouchHandler>("GUITouchHandler");
    engine::RegisterType<RoundEndPopup>("RoundEndPopup");
    engine::RegisterType<MenuSimpleButton>("MenuSimpleButton");
    engine::RegisterType<SaveSlotButton>("SaveSlotButton");
    engine::RegisterType<Filler>("Filler");
    engine::RegisterType<PlainSprite>("PlainSprite");
    engine::RegisterType<Feedback>("Feedback");
    engine::RegisterType<EventScore>("EventScore");
    engine::RegisterType<PlayerIndicator>("PlayerIndicator");
    engine::RegisterType<ChainIndicator>("ChainIndicator");
    engine::RegisterType<CircleMask>("CircleMask");
    // The input folder's GUIButton is the base of BeamSpecialButton; it
    // registers later, so it is registered here first.
    engine::RegisterType<GUIButton>("GUIButton");
    engine::RegisterType<BeamSpecialButton>("BeamSpecialButton");
    // localisation
    engine::RegisterType<UILocalizer>("UILocalizer");
    // The localisers come after UILocalizer for the same reason as the menus: it is the base of
    // localiser components. A new localiser built on it belongs below that line too.
    engine::RegisterType<Text2DLocalizer>("Text2DLocalizer");
    engine::RegisterType<TextLocalizer>("TextLocalizer");
    engine::RegisterType<Text2DInputLocalizer>("Text2DInputLocalizer");
    // Colour codes in text are written backwards for right-to-left fonts.
    Toolbox::SetRightToLeftSource(&LocalizationData::IsCurrentFontRightToLeft);
}

}  // namespace morvex
