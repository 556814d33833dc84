#pragma once
// ModePage: one run's page inside a ModesMenu. Each display refreshes it
// (UpdateMode): `label` shows the run's title and `leftLabel` the player's
// progress as the run ends: the phase reached out of the phases
// (Progression) or the best score (Scoring). Its play button plays the run
// through the owning ModesMenu, or, for a locked run, opens
// `lockedModePopup` with the run's title and locked description.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ui/SimpleMenu.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class TextMesh;
}

namespace morvex {

class DialogWindow;
class MenuSimpleButton;
class ModesMenu;
struct GameRun;

class ModePage : public SimpleMenu {
public:
    // fields ------------------------------------------------------------------
    engine::Ref<MenuSimpleButton> playButton;
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::TextMesh> leftLabel;
    engine::Ref<DialogWindow> lockedModePopup;
    TranslatedText playerScore;  // a format with the best score as {0}

    // state -------------------------------------------------------------------
    GameRun* mode = nullptr;  // the run shown, set when the pages are bound
    engine::Ref<ModesMenu> owner;
    bool locked = false;  // the run is not unlocked: play opens the locked popup

    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    void UpdateMode();
    void OnButtonPressed(MenuSimpleButton* button) override;

    // The phase text of a Progression page: the phase shown out of the
    // phases, a run of 44 phases counting 42.
    static std::string PhaseTotal(int phaseCount);

    static void Describe(engine::TypeBuilder<ModePage>& t);
};

}  // namespace morvex
