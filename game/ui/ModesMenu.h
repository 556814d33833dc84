#pragma once
// ModesMenu: the page where a run begins (the main page's `run` page). It
// offers the runs listed in `runs`, in the runs registry's order, one mode
// page each: the ModePage children of the page, in that order, are bound to
// the offered runs at the first display. A play press on a mode page asks
// the page to play its run: the page closes, the camera returns to its base,
// and 0.5 s later the run's play count grows and the run manager continues
// the run (PlayGameRoutine, hosted by the run manager so that it outlives
// the page).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

class DialogWindow;
class ModePage;
struct GameRun;

class ModesMenu : public SimpleMenu {
public:
    // fields ------------------------------------------------------------------
    std::vector<int> runs;  // ids of the runs offered
    engine::Ref<DialogWindow> resetModePopup;

    // state -------------------------------------------------------------------
    std::vector<std::shared_ptr<GameRun>> modes;  // the offered runs in registry order, built at the first display
    std::vector<engine::Ref<ModePage>> modePages;  // bound to `modes` by index
    bool playAfterReset = false;  // between a play press on a finished run and the reset popup's close

    // pages -------------------------------------------------------------------
    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    // Builds `modes` and binds the child mode pages to them (first display only).
    void Init();
    // The run a mode page plays, or none.
    GameRun* GetRun(const ModePage* page) const;
    std::shared_ptr<GameRun> GetLiveRun(const ModePage* page) const;

    // play --------------------------------------------------------------------
    // Plays the page's run; when its saved wave lies beyond the run's length
    // (a finished run) the reset popup asks first, and its validation plays
    // the run again from its start.
    void OnPlayButtonPressed(ModePage* page);
    // Opens resetModePopup for the page's run (OnResetModeClose answers).
    void OnResetButtonPressed(ModePage* page);
    // Validated: the run's record starts over (wave 1) and, when a play press
    // asked for the reset, the run plays. Declined: nothing changes.
    void OnResetModeClose(DialogWindow* popup, bool validated);
    void PlayGame(std::shared_ptr<GameRun> run);

    static void Describe(engine::TypeBuilder<ModesMenu>& t);

private:
    engine::Routine PlayGameRoutine(std::shared_ptr<GameRun> run);
    bool built_ = false;
    engine::Ref<ModePage> resetPage_;  // the page whose reset the popup asks for
};

}  // namespace morvex
