/*
 * Fills a run's page with its title and progress and handles its play button. ModesMenu::Init sets
 * `mode` and `owner`; until then UpdateMode and the play button do nothing. Display refreshes the
 * texts first, and ModesMenu calls UpdateMode again after a reset. Starting an unlocked run is
 * left to the owner.
 */
#include "game/ui/ModePage.h"

#include "engine/core/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/base/Toolbox.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/ModesMenu.h"

namespace morvex {

void ModePage::Describe(engine::TypeBuilder<ModePage>& t) {
    t.Base<SimpleMenu>();
    t.Field("playButton", &ModePage::playButton);
    t.Field("label", &ModePage::label);
    t.Field("leftLabel", &ModePage::leftLabel);
    t.Field("lockedModePopup", &ModePage::lockedModePopup);
    t.Field("playerScore", &ModePage::playerScore);
}

void ModePage::Display(SimpleMenu* previousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    UpdateMode();
    SimpleMenu::Display(previousMenu, fadeIn, isFirstDisplayedPage);
}

std::string ModePage::PhaseTotal(int phaseCount) { return std::to_string(phaseCount == 44 ? 42 : phaseCount); }

void ModePage::UpdateMode() {
    GameRun* run = mode;
    if (!run) return;
    locked = !run->IsUnlocked();
    if (engine::TextMesh* l = label.Get()) l->text = run->title.ToString();
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    // Without player data the title and `locked` are already up to date, while leftLabel keeps its
    // former text.
    if (!main || !main->data) return;
    ProfileData::RunStats& stats = main->data->GetRunStats(run->id);
    const engine::Color white = engine::Color::White();
    engine::TextMesh* left = leftLabel.Get();
    switch (run->gameOverType) {
        case GameRun::GameOverType::Progression: {
            std::string phase = run->GetPhaseTitle(stats.CurrentWave());
            // A phase with no title, or one titled "Null", is shown by its number instead.
            if (phase.empty() || phase == "Null") {
                const RunPhases::Phase* current = run->GetPhase(stats.CurrentWave());
                // Stays 0 when the current phase is not found, which shows phase 1. With the third
                // of 12 phases current, index is 2 and the label reads "3 / 12"; with 44 phases it
                // reads "3 / 42".
                int index = 0;
                for (int i = 0; i < run->phases.Count(); ++i)
                    if (run->phases.GetPhase(i) == current) index = i;
                phase = std::to_string(index + 1);
            }
            if (left) left->text = Toolbox::FormatText(phase + " / " + PhaseTotal(run->phases.Count()), run->color, white);
            break;
        }
        case GameRun::GameOverType::Scoring:
            // Without a format the score alone.
            if (left) left->text = Toolbox::FormatString(playerScore.IsEmpty() ? "{0}" : playerScore.ToString(), stats.bestScore);
            break;
        default:
            break;
    }
}

void ModePage::OnButtonPressed(MenuSimpleButton* button) {
    SimpleMenu::OnButtonPressed(button);
    if (!button || button != playButton.Get() || !mode) return;
    // Asks the run itself and not `locked`, which only holds the answer of the last UpdateMode.
    if (!mode->IsUnlocked()) {
        const std::string description = Toolbox::FormatText(mode->lockedDescription.ToString(), engine::Color::White(), mode->color);
        DialogWindow::OpenDialog(lockedModePopup.Get(), nullptr, mode->title.ToString(), {}, description);
        return;
    }
    if (ModesMenu* menu = owner.Get()) menu->OnPlayButtonPressed(this);
}

}  // namespace morvex
