#pragma once
// RunMenu: a page of a run that is not play. Its authored `menuType` picks
// the face it shows:
//   Pause     the phase reached (or the run's title). Continue resumes the
//             game; back gives the run up as a game over when fewer than two
//             players are connected, else leaves the run for the hub.
//             While shown the music plays at 0.25.
//   GameOver  the end of a run: titles and buttons from the `gameEndStats`
//             entry of the run manager's end state. When the page's title
//             clip raises "OnGameOverTitleEnd" the director pays the run's
//             credits and gives its rewards (GameDirector::GiveRewards); once
//             it calls back, DisplayFinalScreen shows score, best score and
//             the wave reached. Continue plays the run again from its retry
//             point (on a success it acts as back); back returns to the hub.
//   Run       the run's totals (time, kills, deaths).
// Closing any face puts the music volume back to the mixer's default.
//
// Presses reach the page through MenuSimpleButton::Press (OnButtonPressed).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/runs/RunManagerClass.h"
#include "game/ui/SimpleMenu.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Object;
class TextMesh;
}  // namespace engine

namespace morvex {

class MenuSimpleButton;

class RunMenu : public SimpleMenu {
public:
    enum class MenuType { Run = 0, Pause = 1, GameOver = 2 };

    // The texts of one way a run ends.
    struct GameEndStats {
        GameEndState state = GameEndState::GameOver;
        TranslatedText title;
        TranslatedText subtitle;
        TranslatedText extraTitle;
        TranslatedText extraSubtitle;
        TranslatedText continueButtonText;
        bool hideScoring = false;  // the score stays hidden on the final screen

        static void Describe(engine::RecordBuilder<GameEndStats>& r);
    };

    // page ---------------------------------------------------------------
    // Fills the face (UpdateDisplay) and shows the page; a display after the
    // profile page (wasFullyDisplayed) goes straight to the final screen.
    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    // The base close, then the mixer's default music volume.
    void Close() override;
    // Continue, back (see the faces above); other buttons do nothing here.
    void OnButtonPressed(MenuSimpleButton* button) override;
    // In a level scene: the run is quit (as a game over on the game-over
    // face), the director takes the player back to the hub and the page
    // closes; on the pause face the game resumes first. Elsewhere the page
    // closes and its previous page shows again.
    void GetBackToPreviousMenu() override;

    // faces ----------------------------------------------------------------
    virtual void UpdateDisplay();
    // The title clip's event: GameDirector::GiveRewards, then the final screen.
    virtual void OnGameOverTitleEnd();
    // Score (or time), best score and wave of the main player's current run.
    virtual void DisplayFinalScreen();
    // Titles and buttons of the game-over face for `state`.
    void ApplyVisualGameStats(GameEndState state);
    // The first entry of `state`; the first entry when none has it; none
    // without entries.
    const GameEndStats* GetGameEndStats(GameEndState state) const;
    // The record's current wave, less one after a success or a clear.
    int GetCurrentWave() const;
    // Not in the menu environment, and the menu environment is not the temple.
    bool IsInLevelScene() const;

    // fields --------------------------------------------------------------
    MenuType menuType = MenuType::Run;
    bool useTimeAsScore = false;  // the page shows times instead of scores
    engine::Ref<engine::Object> extra;  // the block shown with the final screen
    engine::Ref<engine::TextMesh> bigTitle;
    engine::Ref<engine::TextMesh> subtitle;
    engine::Ref<engine::TextMesh> extraTitle;
    engine::Ref<engine::TextMesh> extraSubtitle;
    engine::Ref<engine::TextMesh> score;
    engine::Ref<engine::TextMesh> bestScore;
    engine::Ref<engine::TextMesh> waveReached;
    engine::Ref<engine::TextMesh> phaseReached;
    engine::Ref<engine::TextMesh> totalTime;
    engine::Ref<engine::TextMesh> totalKills;
    engine::Ref<engine::TextMesh> totalDeaths;
    engine::Ref<MenuSimpleButton> continueButton;
    engine::Ref<MenuSimpleButton> backButton;
    std::vector<GameEndStats> gameEndStats;
    TranslatedText waveText;
    TranslatedText bestScoreText;

    // state ------------------------------------------------------------------
    bool wasFullyDisplayed = false;

    static void Describe(engine::TypeBuilder<RunMenu>& t);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::RunMenu::MenuType> {
    using S = morvex::RunMenu::MenuType;
    static constexpr engine::EnumName<S> values[] = {{"Run", S::Run}, {"Pause", S::Pause}, {"GameOver", S::GameOver}};
};
