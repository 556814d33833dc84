// The director's end of a run: the success and game-over sequences, the
// player's lives, the game-over page, credits and rewards, the retry and the
// way back to the hub.

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SystemManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/Music.h"
#include "game/presentation/SoundMixer.h"
#include "game/progression/RewardManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunEndQueries.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

// Plays what follows a run as timed coroutines: the success or game-over sequence, then a page, a
// retry or the return to the hub. The sequences share endRoutine, which is stopped before another
// one takes its place, so two of them do not drive the screen together. A lost run either uses up
// a life and goes through RetryGame and ResumeRoutine to StartGame, or opens the page through
// DisplayGameOverMenu. Rewards run beside this and report back through a stored callback. Managers
// are fetched again after waits, and a missing one usually costs its own step while the sequence
// goes on.
void GameDirector::DescribeEnd(engine::TypeBuilder<GameDirector>& t) {
    t.Field("gameOverFailMusic", &GameDirector::gameOverFailMusic);
    t.Field("gameOverSuccessMusic", &GameDirector::gameOverSuccessMusic);
    t.Field("gameOverVideo", &GameDirector::gameOverVideo);
    t.Field("retryVideo", &GameDirector::retryVideo);
    t.Field("retrySound", &GameDirector::retrySound);
    t.Field("cameraGameOverPosition", &GameDirector::cameraGameOverPosition);
    t.Field("cameraSuccessPosition", &GameDirector::cameraSuccessPosition);
    t.Field("assistModePopup", &GameDirector::assistModePopup);
    t.Field("batteryPopup", &GameDirector::batteryPopup);
    t.Method("InterruptRun", &GameDirector::InterruptRun);
}

namespace {

using runend::EndState;
using runend::Find;
using runend::FindMenus;
using runend::MainPlayer;
using runend::MainRun;

// Starts the fade and returns at once, so callers pace themselves with their own waits. Without a
// cutscene manager the fade is dropped but the caller's timing stays the same.
void FadeGui(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, color, duration);
}

void FadeHollowGui(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, color, duration);
}

// Players whose reference has gone empty are skipped, and the haptic type alone tells success from
// failure.
void RumbleEveryPlayer(HapticType haptic) {
    ControllerManager* controllers = Find<ControllerManager>();
    PlayerManager* roster = Find<PlayerManager>();
    if (!controllers || !roster) return;
    for (const engine::Ref<Player>& p : roster->players)
        if (Player* player = p.Get()) controllers->SetRumble(player, 0, 0, 0, 0, haptic);
}

// A value that is not in the table gives "?" instead of null, because the caller appends the
// result to a std::string.
const char* StateName(GameEndState state) {
    for (const auto& e : engine::EnumNames<GameEndState>::values)
        if (e.value == state) return e.name;
    return "?";
}

}  // namespace

// ---------------------------------------------------------------------------
// game end

void GameDirector::OnGameOverOrSuccess(GameWorld*, bool success) {
    // Set before any sequence starts: ShouldDisplayAssistMode reads it later, so a won run is not
    // met with an offer of help.
    gameWasSuccessful = success;
    engine::Log::Info(std::string("GameDirector: game ends, ") + StateName(EndState()));
    AudioManager* audio = Find<AudioManager>();
    endRoutine.Stop();
    if (success) {
        // A completed run ends on its own last music.
        if (EndState() != GameEndState::GameSuccess && audio && gameOverSuccessMusic)
            audio->PlayMusic(gameOverSuccessMusic.Get(), true, true);
        endRoutine = StartRoutine(SuccessRoutine());
        return;
    }
    if (audio && gameOverFailMusic) audio->PlayMusic(gameOverFailMusic.Get(), true, true);
    // The lower volume belongs to the failure path alone; a success returns above without touching
    // the mixer.
    if (SoundMixer* mixer = Find<SoundMixer>()) mixer->SetMusicVolume(0.75f);
    endRoutine = StartRoutine(GameOverRoutine(false));
}

// Ends the run on request. It passes true, which skips the roughly two seconds of game-over fades,
// but the rumble, the play-test restart and the check for lives still apply.
void GameDirector::InterruptRun() {
    endRoutine.Stop();
    endRoutine = StartRoutine(GameOverRoutine(true));
}

// White covers the screen for 0.15 s and then takes 3 s to clear while the camera travels. The
// page opens 1 s into that fade, at about 1.15 s, so it appears over a picture that is still
// brightening and moving.
engine::Routine GameDirector::SuccessRoutine() {
    if (CameraManager* cameras = Find<CameraManager>()) cameras->Shake(hurtShake.Get());
    FadeGui(engine::Color{1, 1, 1, 1}, 0);
    co_await engine::WaitSeconds{0.15f};
    FadeGui(engine::Color{1, 1, 1, 0}, 3);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateTo(cameraSuccessPosition, 3);
    co_await engine::WaitSeconds{1};
    RumbleEveryPlayer(HapticType::Success);
    DisplayGameOverMenu();
}

engine::Routine GameDirector::GameOverRoutine(bool interruptedGame) {
    GameRun* run = MainRun();
    // The shared pointer is taken before the first wait and keeps the stats alive through the
    // whole sequence, whatever happens to the run meanwhile.
    std::shared_ptr<ProfileData::RunStats> stats = run ? run->GetStats() : nullptr;
    // Prepared here but not played: DisplayGameOverVideo starts it later, so the fades below give
    // the video time to load.
    if (RetryVideoShouldBeDisplayed())
        if (VideoManager* videos = Find<VideoManager>())
            videos->PrepareVideo(gameOverVideo, true, [this](const Video* v) { OnGameOverVideoEnd(v); }, true);
    // White, red, then black, 0.1 + 0.5 + 1.5 = 2.1 s in all. The last fade takes 1 s of its 1.5 s
    // wait, so the black holds for another half second.
    if (!interruptedGame) {
        FadeGui(engine::Color{1, 1, 1, 1}, 0.1f);
        co_await engine::WaitSeconds{0.1f};
        FadeHollowGui(engine::Color{1, 0, 0, 1}, 0.5f);
        co_await engine::WaitSeconds{0.5f};
        FadeHollowGui(engine::Color{0, 0, 0, 1}, 1);
        co_await engine::WaitSeconds{1.5f};
    }
    RumbleEveryPlayer(HapticType::Failure);

    // Play-tests restart at once unless told otherwise.
    if (!SystemManager::isRoot && engine::SettingsStore::GetInt("PlaytestQuickRestart", 1) == 1) {
        // RetryGame stops endRoutine, which is this very routine, so nothing but the return comes
        // after it.
        RetryGame(false);
        co_return;
    }

    // Without stats the count is 0, which leads to the game-over page. Getting past this test
    // therefore proves that stats is not null for the increments below.
    const int lives = stats ? stats->GetPlayerLives(MainPlayer()) : 0;
    if (lives < 1) {
        DisplayGameOverMenu();
        co_return;
    }
    stats->lostLives += 1;
    stats->deaths += 1;
    Menus* menus = FindMenus();
    engine::Ref<SimpleMenu> livesPage = menus ? menus->lives : engine::Ref<SimpleMenu>();
    if (menus && livesPage) menus->DisplayMenu(livesPage.Get(), true, true, false);
    co_await engine::WaitSeconds{2.5f};
    // Both the menus and the page are tested again, as either may have gone during the 2.5 s the
    // page was shown.
    if ((menus = FindMenus()) != nullptr && livesPage) menus->CloseMenu(livesPage.Get());
    RetryGame(false);
}

// ---------------------------------------------------------------------------
// the game-over page

bool GameDirector::ShouldDisplayAssistMode() const {
    if (gameWasSuccessful || activatingAssistModeNotified || Preferences::assistModeOn()) return false;
    GameRun* run = MainRun();
    if (!run || !run->allowAssistMode) return false;
    std::shared_ptr<ProfileData::RunStats> stats = run->GetStats();
    // The comparison is exact: the offer comes at 5 tries, not at 4 and not at 6. Together with
    // the notified flag this keeps it from returning after each later defeat.
    return stats && stats->phaseTries == 5;
}

// The flag has to be set before the dialog opens. The callback calls DisplayGameOverMenu again,
// which asks ShouldDisplayAssistMode once more; with the flag still false the same offer would
// open again instead of the page.
void GameDirector::DisplayAssistModePopup(DialogWindow::Callback callback) {
    activatingAssistModeNotified = true;
    // Without a popup to open the offer counts as closed at once.
    DialogWindow::OpenDialog(assistModePopup.Get(), std::move(callback));
}

void GameDirector::DisplayBatteryWarningPopup(DialogWindow::Callback callback) {
    batteryWarningNotified = true;
    DialogWindow::OpenDialog(batteryPopup.Get(), std::move(callback));
}

// The two parameters are ignored and are there so that the method can serve as the dialog's
// answer. With an offer due, the first call only opens the popup and returns; the second call,
// made when the popup closes, finds the flag set and shows the page whether or not the player
// accepted.
void GameDirector::DisplayGameOverMenu(DialogWindow*, bool) {
    if (ShouldDisplayAssistMode()) {
        DisplayAssistModePopup([this](DialogWindow* dialog, bool validated) { DisplayGameOverMenu(dialog, validated); });
        return;
    }
    // Tested with the same condition under which GameOverRoutine prepared the video, so a success
    // does not play it.
    if (EndState() == GameEndState::GameOver && RetryVideoShouldBeDisplayed()) DisplayGameOverVideo();
    Menus* menus = FindMenus();
    if (!menus) {
        engine::Log::Warning("GameDirector: no menus, no game-over page");
        return;
    }
    if (engine::Object* container = menus->gameOverContainer.Get()) container->SetActive(true);
    // The game-over page goes back to the main page.
    if (SimpleMenu* main = menus->main.Get()) menus->currentMenu = main;
    SimpleMenu* page = menus->GetGameOverMenu();
    if (!page) {
        engine::Log::Warning("GameDirector: no game-over page for the run");
        return;
    }
    menus->DisplayMenu(page, true, true, false);
}

// The zero duration makes the camera jump to its place instead of gliding there while the video
// plays.
void GameDirector::DisplayGameOverVideo() {
    if (VideoManager* videos = Find<VideoManager>()) videos->Play();
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateTo(cameraGameOverPosition, 0);
}

// Nothing waits for this video: DisplayGameOverMenu opens the page right after starting it, so its
// end needs no action.
void GameDirector::OnGameOverVideoEnd(const Video*) {}

// ---------------------------------------------------------------------------
// credits and rewards

void GameDirector::GiveRewards(std::function<void()> callback) {
    // Credits are added on each call, before the test for failure, so a lost run pays them too and
    // a second call would pay them twice.
    GameRun* run = MainRun();
    Player* main = MainPlayer();
    if (run && main) {
        std::shared_ptr<ProfileData::RunStats> stats = run->GetStats();
        const float value = run->useTimeAsScore ? (stats ? stats->phaseTime : 0.0f) : main->score();
        // Rounded up, so any positive fraction earns a whole credit: a score of 101 at a rate of
        // 0.1 gives 10.1, hence 11.
        main->gainedCredits = static_cast<int>(std::ceil(value * run->creditsExchangeRate));
        main->credits(main->credits() + main->gainedCredits);
    }
    // Kept in a member because the rewards finish later through an event, after this method has
    // returned.
    rewardsCallback = std::move(callback);
    RewardManager* rewards = Find<RewardManager>();
    // A lost run gets no rewards unless the run allows it; a game over without a run counts as
    // failed as well. The callback still fires at once, so the caller is not left waiting.
    const bool failed = EndState() == GameEndState::GameOver && !(run && run->giveRewardsWhenFailed);
    if (!rewards || failed) {
        if (rewardsCallback) rewardsCallback();
        return;
    }
    // Removing before adding keeps a single subscription when GiveRewards is called again before
    // the last rewards were finished.
    rewards->onAllRewardsGiven.Remove(this, &GameDirector::OnRewardsGiven);
    rewards->onAllRewardsGiven.Add(this, &GameDirector::OnRewardsGiven);
    rewards->GiveRewards(nullptr);
}

// Unsubscribes before calling back, so rewards handed out later by someone else do not trigger
// this callback again.
void GameDirector::OnRewardsGiven() {
    if (RewardManager* rewards = Find<RewardManager>()) rewards->onAllRewardsGiven.Remove(this, &GameDirector::OnRewardsGiven);
    if (rewardsCallback) rewardsCallback();
}

// ---------------------------------------------------------------------------
// retry

bool GameDirector::RetryVideoShouldBeDisplayed() const {
    // One answer serves both videos: if either is unset, neither plays. Missing parameters count
    // as hidden.
    GameParameters* parameters = Find<GameParameters>();
    const bool hidden = !parameters || parameters->retryVideo == GameParameters::PreviewState::Hidden;
    return !retryVideo.IsEmpty() && !gameOverVideo.IsEmpty() && !hidden;
}

// The argument is a request that the settings can still refuse. The run is moved to its retry
// point first, because ResumeRoutine ends in StartGame and may get there without waiting.
void GameDirector::RetryGame(bool playRetryVideo) {
    if (GameRun* run = RunManager::CurrentRun()) run->ContinueFromRetryPoint();
    endRoutine.Stop();
    endRoutine = StartRoutine(ResumeRoutine(playRetryVideo && RetryVideoShouldBeDisplayed()));
}

void GameDirector::OnRetryVideoFinished(const Video*) {
    if (VideoManager* videos = Find<VideoManager>()) videos->Hide(true);
}

engine::Routine GameDirector::ResumeRoutine(bool playRetryVideo) {
    Player* main = MainPlayer();
    engine::Ref<Entity> entity = main ? main->entity : engine::Ref<Entity>();
    // With no entity there is nothing to reset, hide or animate: the game
    // starts again at once.
    if (!entity) {
        StartGame();
        co_return;
    }
    // Captures the reference and resolves it on each call, since the entity can disappear during
    // the waits between hiding and showing the body.
    auto showBody = [entity](bool shown) {
        if (Entity* e = entity.Get())
            if (Body* body = e->body()) body->GetObject()->SetActive(shown);
    };
    entity->Reset();
    // Hidden until the entrance; both ways through the code below show the body again before
    // StartGame.
    showBody(false);

    bool skipped = false;
    if (playRetryVideo) {
        VideoManager* videos = Find<VideoManager>();
        if (videos) {
            videos->PrepareVideo(retryVideo, false, [this](const Video* v) { OnRetryVideoFinished(v); }, false);
            videos->Play();
        }
        engine::Ref<VideoManager> player = videos;
        while (player && !player->isReady) co_await engine::EndOfFrame{};
        while (player && player->frame < 20 && !player->skipped) co_await engine::EndOfFrame{};
        // Reached at frame 20 of the video, or at once if it was skipped. The next loop then holds
        // until frame 84.
        if (retrySound)
            if (AudioManager* audio = Find<AudioManager>()) audio->PlaySound(retrySound.value, false, 0, 0.25f);
        while (player && player->frame <= 83 && !player->skipped) co_await engine::EndOfFrame{};
        // A missing or vanished video manager counts as skipped, so the plain entrance below runs
        // and the body does not stay hidden.
        skipped = !player || player->skipped;
        if (!skipped) {
            // The camera takes 1.85 s while the waits here add up to 0.1 + 0.5 + 1 = 1.6 s, so
            // play starts just before it settles. The animation runs for half a second before the
            // body is shown.
            if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateToBasePosition(1.85f);
            co_await engine::WaitSeconds{0.1f};
            if (Entity* e = entity.Get()) e->Animate("Repel", "", true);
            co_await engine::WaitSeconds{0.5f};
            showBody(true);
            co_await engine::WaitSeconds{1};
            co_await engine::EndOfFrame{};
        }
    }
    // The short entrance: animation, camera and body change together, and one frame passes before
    // the game starts.
    if (!playRetryVideo || skipped) {
        if (Entity* e = entity.Get()) e->Animate("Repel", "", true);
        if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateToBasePosition(0);
        showBody(true);
        co_await engine::EndOfFrame{};
    }
    StartGame();
}

// ---------------------------------------------------------------------------
// the way back to the hub

void GameDirector::GoBackToMainMenu() {
    menuTime = 0;
    sessionTime = 0;
    endRoutine.Stop();
    endRoutine = StartRoutine(GoBackToMainMenuRoutine());
}

engine::Routine GameDirector::GoBackToMainMenuRoutine() {
    if (Menus* menus = FindMenus()) menus->HideCommonGUI();
    if (SpawnManager* spawns = Find<SpawnManager>()) spawns->DespawnEntitiesInCurrentWorld(true);
    GameManager* game = Find<GameManager>();
    if (game) game->SetState(GameState::Cutscene);

    GameParameters* parameters = Find<GameParameters>();
    // Missing parameters fall through to the full hub return; the shortcut needs parameters that
    // name another environment.
    if (parameters && parameters->menuEnvironment != GameParameters::MenuEnvironment::Zuraz) {
        DisplayMainMenu();
        co_return;
    }
    // Remembered before the portal is crossed, because the current world changes there. It
    // supplies the fade colour now and is the world unloaded at the end.
    engine::Ref<GameWorld> left = game ? game->currentWorld : engine::Ref<GameWorld>();
    engine::Color color = left ? left->portalColor : engine::Color{1, 1, 1, 1};
    // Forced opaque whatever alpha the portal colour carries, so the change of world below happens
    // out of sight.
    color.a = 1;
    co_await engine::WaitSeconds{0.5f};
    FadeGui(color, 0.5f);
    co_await engine::WaitSeconds{0.5f};

    if (VideoManager* videos = Find<VideoManager>()) videos->Hide(true);
    if (RunManager* runs = Find<RunManager>()) runs->SpawnAndGetThroughRetreatPortal();
    // The hub is current again: its characters come back, with one unlocked
    // during the run among them.
    SpawnCharactersInZuraz();
    if (gateAmbianceClip)
        if (AudioManager* audio = Find<AudioManager>()) gateAmbianceSound = audio->PlaySound(gateAmbianceClip.value, true, 2, 0.25f);
    FadeGui(color, 0);
    co_await engine::WaitSeconds{1};

    // Keeps the colour and lowers alpha alone, so the tint does not shift as it clears. The 3 s
    // match the waits of 1 s and 2 s below, and the main menu appears as the view becomes clear.
    FadeGui(engine::Color{color.r, color.g, color.b, 0}, 3);
    if (CutscenesDirector* cutscenes = CutscenesDirector::instance.Get()) cutscenes->Reset();
    co_await engine::WaitSeconds{1};

    SpawnPlayerFromPortalInZuraz();
    co_await engine::WaitSeconds{2};

    if ((game = Find<GameManager>()) != nullptr) {
        game->SetState(GameState::Menu);
        // The world left behind is unloaded last, once the player stands in the hub. It is spared
        // if it is already gone or is the menu level itself.
        if (GameWorld* world = left.Get(); world && world != game->menuLevel.Get()) game->UnloadLevel(world, true, false);
    }
    DisplayMainMenu();
}

}  // namespace morvex
