/*
 * Binds the offered runs to child mode pages and takes a play press through to the running game.
 * Init pairs `modes` and `modePages` by index, and GetLiveRun relies on that pairing to find a
 * page's run. A play press either goes straight to PlayGame or first passes through the reset
 * popup, with playAfterReset and resetPage_ carrying the request to OnResetModeClose.
 * PlayGameRoutine then closes the menu, waits and hands the run to the run manager.
 */
#include "game/ui/ModesMenu.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/Menus.h"
#include "game/ui/ModePage.h"

namespace morvex {

void ModesMenu::Describe(engine::TypeBuilder<ModesMenu>& t) {
    t.Base<SimpleMenu>();
    t.Field("runs", &ModesMenu::runs);
    t.Field("resetModePopup", &ModesMenu::resetModePopup);
}

void ModesMenu::Display(SimpleMenu* previousMenu, bool fadeIn, bool isFirstDisplayedPage) {
    if (!built_) Init();
    SimpleMenu::Display(previousMenu, fadeIn, isFirstDisplayedPage);
    // The mode pages are displayed along with the menu, with no previous page of their own.
    for (const engine::Ref<ModePage>& page : modePages)
        if (ModePage* p = page.Get()) p->Display(nullptr, fadeIn, false);
}

void ModesMenu::Init() {
    built_ = true;
    modes.clear();
    // Walking the registry and not `runs` gives the registry's order, and an id listed twice in
    // `runs` adds no second entry. Runs without a live instance are left out.
    for (const GameRun* run : RunsList::Runs())
        if (run && std::find(runs.begin(), runs.end(), run->id) != runs.end())
            if (std::shared_ptr<GameRun> live = RunsList::GetLiveRun(run->id)) modes.push_back(live);
    modePages.clear();
    // modePages.size() is also the index of the next run to bind. With 3 child pages and 2 runs,
    // the first two pages get runs 0 and 1 and the third is hidden.
    for (ModePage* page : GetObject()->GetComponentsInChildren<ModePage>(true)) {
        // A page for a run the registry does not hold stays out of sight.
        if (modePages.size() >= modes.size()) {
            page->Hide();
            continue;
        }
        // A plain pointer: the shared_ptr in `modes` keeps the run alive for the page.
        page->mode = modes[modePages.size()].get();
        page->owner = this;
        modePages.emplace_back(page);
    }
    if (modePages.size() < modes.size())
        engine::Log::Warning(GetObject()->name + ": " + std::to_string(modes.size() - modePages.size()) + " runs without a mode page");
}

GameRun* ModesMenu::GetRun(const ModePage* page) const { return GetLiveRun(page).get(); }

std::shared_ptr<GameRun> ModesMenu::GetLiveRun(const ModePage* page) const {
    for (size_t i = 0; i < modePages.size() && i < modes.size(); ++i)
        if (modePages[i].Get() == page) return modes[i];
    return nullptr;
}

namespace {

ProfileData::RunStats* MainRecord(const GameRun& run) {
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    return main && main->data ? &main->data->GetRunStats(run.id) : nullptr;
}

}  // namespace

void ModesMenu::OnPlayButtonPressed(ModePage* page) {
    std::shared_ptr<GameRun> run = GetLiveRun(page);
    if (!run) return;
    const ProfileData::RunStats* record = MainRecord(*run);
    // No record counts as wave 1. With totalWaves 30, a saved wave of 30 still plays, while 31
    // asks for a reset.
    const int stored = record ? record->CurrentWave() : 1;
    if (run->totalWaves < stored) {
        // A finished run (or one whose phases shrank): the reset comes first.
        engine::Log::Info(GetObject()->name + ": the saved wave " + std::to_string(stored) + " lies beyond run " +
                          std::to_string(run->id) + "; asking to start it over");
        playAfterReset = true;
        OnResetButtonPressed(page);
        return;
    }
    PlayGame(run);
}

void ModesMenu::OnResetButtonPressed(ModePage* page) {
    resetPage_ = page;
    // The popup may be answered after this menu is gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    engine::Ref<ModesMenu> self(this);
    DialogWindow* opened = DialogWindow::OpenDialog(resetModePopup.Get(), [self](DialogWindow* popup, bool validated) {
        if (ModesMenu* menu = self.Get()) menu->OnResetModeClose(popup, validated);
    });
    if (!opened && !resetModePopup) {
        engine::Log::Warning(GetObject()->name + ": no resetModePopup to ask for a reset");
        // With no popup to answer, the pending play is dropped; otherwise a later reset that did
        // not come from a play press would start the run too.
        playAfterReset = false;
    }
}

void ModesMenu::OnResetModeClose(DialogWindow*, bool validated) {
    // Read and cleared before the early return, so that a declined popup leaves no pending play
    // behind.
    const bool play = playAfterReset;
    playAfterReset = false;
    ModePage* page = resetPage_.Get();
    std::shared_ptr<GameRun> run = GetLiveRun(page);
    if (!validated || !run) return;
    // The record starts over before UpdateMode, which reads it to redraw the progress.
    if (ProfileData::RunStats* record = MainRecord(*run)) record->StartOver();
    page->UpdateMode();
    if (play) PlayGame(run);
}

void ModesMenu::PlayGame(std::shared_ptr<GameRun> run) {
    RunManager* runs_ = RunManager::HasInstance() ? RunManager::Instance() : nullptr;
    if (!runs_ || !run) return;
    runs_->StartRoutine(PlayGameRoutine(std::move(run)));
}

// Hosted by the run manager: the page closes in the first step.
engine::Routine ModesMenu::PlayGameRoutine(std::shared_ptr<GameRun> run) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameDirector* director = game ? game->director.Get() : nullptr;
    // Closing through the holder also raises onMenuClosed and clears its current page; a direct
    // Close is the fallback when there is no holder.
    if (Menus* holder = director ? director->menus.Get() : nullptr)
        holder->CloseMenu(this);
    else
        Close();
    if (CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr) cameras->TranslateToBasePosition(1);
    co_await engine::WaitSeconds{0.5f};
    // Managers are looked up again after the wait, as they may have gone meanwhile. From here on
    // the routine must not touch members of this menu, which may be gone too; it uses only `run`,
    // kept alive by its own shared_ptr.
    RunManager* manager = RunManager::HasInstance() ? RunManager::Instance() : nullptr;
    if (!manager) co_return;
    if (manager->onRunStart.HasListeners()) {
        // Reset before the listeners are called, so that they see the run with its multiplicator
        // already reset.
        run->multiplicator.Reset();
        manager->onRunStart.Invoke(run.get());
    }
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    if (Player* main = roster ? roster->mainPlayer.Get() : nullptr)
        if (main->data) ++main->data->GetRunStats(run->id).playCount;
    manager->ContinueRun(run);
}

}  // namespace morvex
