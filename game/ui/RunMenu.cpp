/*
 * Drives one page class that serves as totals page, pause page and game-over page, chosen by
 * `menuType`. Display fills the texts from the main run and its stats, and presses then resume,
 * retry or leave the run. The game-over face fills in two stages: UpdateDisplay writes the titles
 * and hides the score block, and OnGameOverTitleEnd later leads to DisplayFinalScreen, which
 * reveals it. Managers are looked up at each use and checked for null, so a page without one of
 * them skips that step.
 */
#include "game/ui/RunMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundMixer.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunEndQueries.h"
#include "game/runs/RunManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"

namespace morvex {

void RunMenu::GameEndStats::Describe(engine::RecordBuilder<GameEndStats>& r) {
    r.Field("state", &GameEndStats::state);
    r.Field("title", &GameEndStats::title);
    r.Field("subtitle", &GameEndStats::subtitle);
    r.Field("extraTitle", &GameEndStats::extraTitle);
    r.Field("extraSubtitle", &GameEndStats::extraSubtitle);
    r.Field("continueButtonText", &GameEndStats::continueButtonText);
    r.Field("hideScoring", &GameEndStats::hideScoring);
}

void RunMenu::Describe(engine::TypeBuilder<RunMenu>& t) {
    t.Base<SimpleMenu>();
    t.Field("menuType", &RunMenu::menuType);
    t.Field("useTimeAsScore", &RunMenu::useTimeAsScore);
    t.Field("extra", &RunMenu::extra);
    t.Field("bigTitle", &RunMenu::bigTitle);
    t.Field("subtitle", &RunMenu::subtitle);
    t.Field("extraTitle", &RunMenu::extraTitle);
    t.Field("extraSubtitle", &RunMenu::extraSubtitle);
    t.Field("score", &RunMenu::score);
    t.Field("bestScore", &RunMenu::bestScore);
    t.Field("waveReached", &RunMenu::waveReached);
    t.Field("phaseReached", &RunMenu::phaseReached);
    t.Field("totalTime", &RunMenu::totalTime);
    t.Field("totalKills", &RunMenu::totalKills);
    t.Field("totalDeaths", &RunMenu::totalDeaths);
    t.Field("continueButton", &RunMenu::continueButton);
    t.Field("backButton", &RunMenu::backButton);
    t.Field("gameEndStats", &RunMenu::gameEndStats);
    t.Field("waveText", &RunMenu::waveText);
    t.Field("bestScoreText", &RunMenu::bestScoreText);
    // The title clip's event at the end of the game-over face's title.
    t.Method("OnGameOverTitleEnd", &RunMenu::OnGameOverTitleEnd);
}

namespace {

using runend::EndState;
using runend::Find;
using runend::FindMenus;
using runend::MainRun;
using runend::MainStats;

// An unset mesh is skipped, so a page needs to author only the texts its own face shows. SetDirty
// comes after the new text is stored.
void Write(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
    if (engine::TextMesh* m = mesh.Get()) {
        m->text = text;
        m->SetDirty();
    }
}

void SetMusicVolume(float volume) {
    if (SoundMixer* mixer = Find<SoundMixer>()) mixer->SetMusicVolume(volume);
}

void ResumeGame() {
    if (GameManager* game = Find<GameManager>()) game->ResumeGame(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// page

void RunMenu::Display(SimpleMenu* previousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    // The flag holds for one display only, as it is cleared below. The direct route skips
    // UpdateDisplay, so the titles keep what they had and the extra block is not hidden first.
    if (wasFullyDisplayed)
        DisplayFinalScreen();
    else
        UpdateDisplay();
    SimpleMenu::Display(previousMenu, fadeIn, isFirstDisplayedPage);
    wasFullyDisplayed = false;
}

void RunMenu::Close() {
    SimpleMenu::Close();
    // This restores the mixer's own default, which undoes the 0.25 the pause face sets. A path
    // that leaves the page without coming through here has to set the volume itself.
    if (SoundMixer* mixer = Find<SoundMixer>()) mixer->SetMusicVolume(mixer->defaultMusicVolume);
}

bool RunMenu::IsInLevelScene() const {
    GameManager* game = Find<GameManager>();
    GameParameters* parameters = Find<GameParameters>();
    // Missing parameters count as not being in the temple, whereas a missing game manager makes
    // the whole answer false. GetBackToPreviousMenu then takes the plain menu route.
    const bool temple = parameters && parameters->menuEnvironment == GameParameters::MenuEnvironment::Temple;
    return game && !game->IsInMenuEnvironment() && !temple;
}

// ---------------------------------------------------------------------------
// faces

void RunMenu::UpdateDisplay() {
    GameRun* run = MainRun();
    std::shared_ptr<ProfileData::RunStats> stats = MainStats();
    switch (menuType) {
        case MenuType::Run:
            if (stats) {
                // The trip through int drops the fraction before formatting: 75.9 seconds is shown
                // as 75.
                Write(totalTime, Toolbox::FormatTime(static_cast<float>(static_cast<int>(stats->totalTime)), true));
                Write(totalKills, std::to_string(stats->totalKills));
                Write(totalDeaths, std::to_string(stats->deaths));
            }
            break;
        case MenuType::Pause: {
            // The title needs both the run and its stats. A title that is not empty therefore
            // proves that `run` is set, which is what lets the next statement read run->phases.
            // With either missing, the text is cleared.
            const std::string title = run && stats ? run->GetPhaseTitle(stats->CurrentWave()) : std::string();
            // The total shown is a fixed one, not the run's count of phases.
            Write(phaseReached, !title.empty() && run->phases.Count() > 1 ? title + " / 42" : title);
            SetMusicVolume(0.25f);
            break;
        }
        case MenuType::GameOver:
            // The block and the score stay out of sight while the title plays; DisplayFinalScreen
            // turns the block back on and writes the score.
            if (engine::Object* block = extra.Get()) block->SetActive(false);
            Write(score, "");
            if (stats) {
                const std::string best = useTimeAsScore ? Toolbox::FormatTime(stats->bestTime, true)
                                                        : Toolbox::FormatThousands(stats->bestScore);
                Write(bestScore, bestScoreText.ToString() + "  " + best);
            }
            ApplyVisualGameStats(EndState());
            if (stats) Write(waveReached, waveText.ToString() + "   " + std::to_string(stats->CurrentWave()));
            // This title goes by GetCurrentWave, while the wave text above shows the record's own
            // number. If the record stands at wave 10 after a success, the text says 10 and the
            // phase title is that of wave 9.
            Write(phaseReached, run ? run->GetPhaseTitle(GetCurrentWave()) : std::string());
            break;
    }
}

// The titles are settled in layers: the authored entry comes first, then, for an end other than
// GameOver, the success texts of the phase's generator rules replace it where the rules have them.
// Title and subtitle are replaced independently, so a phase may override just one of them.
void RunMenu::ApplyVisualGameStats(GameEndState state) {
    const GameEndStats* texts = GetGameEndStats(state);
    GameRun* run = MainRun();
    // The phase is looked up with the adjusted wave, so after a success the rules are those of the
    // wave just finished and not of the one the record has moved on to.
    const RunPhases::Phase* phase = run ? run->GetPhase(GetCurrentWave()) : nullptr;
    GeneratorRules* rules = phase ? phase->rules() : nullptr;
    const bool ended = state != GameEndState::GameOver;
    std::string title = texts ? texts->title.ToString() : std::string();
    std::string sub = texts ? texts->subtitle.ToString() : std::string();
    if (ended && rules && rules->HasSuccessTitle()) title = rules->GetSuccessTitle();
    if (ended && rules && rules->HasSuccessSubtitle()) sub = rules->GetSuccessSubtitle();
    Write(bigTitle, title);
    if (engine::TextMesh* m = bigTitle.Get()) m->color = engine::Color::White();
    Write(subtitle, sub);
    std::shared_ptr<ProfileData::RunStats> stats = MainStats();
    // Back is hidden when the cutscene is owed and also on a success. In both cases continue is
    // the way out, because OnButtonPressed turns it into a back press.
    const bool owesCutscene = stats && stats->shouldPlayZurazCutscene;
    if (MenuSimpleButton* back = backButton.Get())
        back->GetObject()->SetActive(!owesCutscene && state != GameEndState::GameSuccess);
    // With no authored entry the two extra texts keep their former content, unlike the title and
    // subtitle, which are written even when empty.
    if (texts) {
        Write(extraTitle, texts->extraTitle.ToString());
        Write(extraSubtitle, texts->extraSubtitle.ToString());
    }
}

// The result points into `gameEndStats`, so it holds only as long as that vector is not changed.
// Callers must check for null, which is what an empty list gives.
const RunMenu::GameEndStats* RunMenu::GetGameEndStats(GameEndState state) const {
    for (const GameEndStats& entry : gameEndStats)
        if (entry.state == state) return &entry;
    return gameEndStats.empty() ? nullptr : &gameEndStats.front();
}

int RunMenu::GetCurrentWave() const {
    std::shared_ptr<ProfileData::RunStats> stats = MainStats();
    // No record means wave 0. Otherwise a record at wave 5 gives 5 on GameOver and 4 for any other
    // end state.
    if (!stats) return 0;
    const GameEndState state = EndState();
    return stats->CurrentWave() - (state == GameEndState::GameOver ? 0 : 1);
}

void RunMenu::OnGameOverTitleEnd() {
    GameManager* game = Find<GameManager>();
    GameDirector* director = game ? game->director.Get() : nullptr;
    // The director may call back after the page is gone, so the callback holds a Ref and tests it
    // instead of using `this`. Without a director no rewards are given and the final screen shows
    // at once.
    engine::Ref<RunMenu> self(this);
    auto finalScreen = [self] {
        if (RunMenu* page = self.Get()) page->DisplayFinalScreen();
    };
    if (director)
        director->GiveRewards(finalScreen);
    else
        finalScreen();
}

void RunMenu::DisplayFinalScreen() {
    std::shared_ptr<ProfileData::RunStats> stats = MainStats();
    if (stats) {
        // `useTimeAsScore` must pick the same format for the score and the best score, so that the
        // two can be compared on screen.
        Write(score, useTimeAsScore ? Toolbox::FormatTime(stats->time, true) : Toolbox::FormatThousands(stats->score));
        const std::string best = useTimeAsScore ? Toolbox::FormatTime(stats->bestTime, true) : Toolbox::FormatThousands(stats->bestScore);
        Write(bestScore, bestScoreText.ToString() + "  " + best);
        Write(waveReached, waveText.ToString() + "   " + std::to_string(stats->CurrentWave()));
    }
    const GameEndStats* texts = GetGameEndStats(EndState());
    // The score's parent object is switched, not the mesh, so everything placed under that parent
    // hides with it. When there is no entry the score is shown.
    if (engine::TextMesh* m = score.Get())
        if (engine::Object* holder = m->GetObject()->Parent()) holder->SetActive(!(texts && texts->hideScoring));
    if (engine::Object* block = extra.Get()) block->SetActive(true);
}

// ---------------------------------------------------------------------------
// presses

void RunMenu::OnButtonPressed(MenuSimpleButton* button) {
    if (!button) return;
    std::shared_ptr<ProfileData::RunStats> stats = MainStats();
    // A run that owes the hub its cutscene cannot be retried before going back.
    if (menuType == MenuType::GameOver && button == continueButton.Get() && stats && stats->shouldPlayZurazCutscene)
        button = backButton.Get();
    // The swap above comes before this call so that the base class also handles the press as back.
    // It can leave `button` null when no back button is set, hence the second null check below.
    SimpleMenu::OnButtonPressed(button);
    if (!button) return;

    if (button == backButton.Get()) {
        if (menuType == MenuType::Pause) {
            PlayerManager* roster = Find<PlayerManager>();
            // A missing roster counts as fewer than two players. This branch returns without
            // calling Close, so the volume lowered by the pause face is raised here by hand, and
            // the game is resumed before the game over is raised.
            if (!roster || roster->ConnectedPlayersCount() < 2) {
                ResumeGame();
                SetMusicVolume(0.85f);
                if (GameManager* game = Find<GameManager>()) game->GameOver();
                return;
            }
            GetBackToPreviousMenu();
        } else if (menuType == MenuType::GameOver) {
            GetBackToPreviousMenu();
        }
        return;
    }

    if (button == continueButton.Get()) {
        if (menuType == MenuType::Pause) {
            ResumeGame();
        } else if (EndState() == GameEndState::GameSuccess) {
            // The press is replayed as back, and that path does its own closing. Returning here
            // keeps the closing code below from running a second time.
            OnButtonPressed(backButton.Get());
            return;
        } else {
            GameManager* game = Find<GameManager>();
            GameDirector* director = game ? game->director.Get() : nullptr;
            if (AudioManager* audio = Find<AudioManager>()) {
                // The old music is faded before the retry sound starts and before ContinueRun, so
                // the fade is asked for ahead of anything the new run may play.
                audio->FadeOutAllMusicsWithDuration(0.25f);
                if (director && director->retrySound) audio->PlaySound(director->retrySound.value, false, 0, 0.25f);
            }
            // The run that just ended is the run manager's.
            if (RunManager* runs = Find<RunManager>()) runs->ContinueRun();
        }
        if (Menus* menus = FindMenus()) {
            // The page makes itself the current menu before Menus is asked to close it. Without
            // Menus it closes directly, which still restores the music volume.
            menus->currentMenu = this;
            menus->CloseMenu(this);
        } else {
            Close();
        }
    }
}

void RunMenu::GetBackToPreviousMenu() {
    if (!IsInLevelScene()) {
        SimpleMenu::GetBackToPreviousMenu();
        return;
    }
    // The order matters: the game resumes, the run is quit, then the director leaves for the menu,
    // and the page closes last. The close happens even if no run manager or director is found.
    if (menuType == MenuType::Pause) ResumeGame();
    if (RunManager* runs = Find<RunManager>()) runs->Quit(menuType == MenuType::GameOver);
    GameManager* game = Find<GameManager>();
    if (GameDirector* director = game ? game->director.Get() : nullptr) director->GoBackToMainMenu();
    Close();
}

}  // namespace morvex
