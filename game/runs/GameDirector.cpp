/*
 * Drives the hub side of the game flow, from start-up to the main page. At start the root build
 * runs a startup routine that loads the hub as the menu world and waits for OnLevelLoaded to
 * report it. The intro then opens the gate portal, brings the camera to its base position and
 * sends the player out as an orb, whose arrival spawns the player in the hub. DisplayMainMenu is
 * the gate to the main page and may be entered several times before the page shows. The routines
 * span many frames, so they look most managers up again after a wait.
 */
#include "game/runs/GameDirector.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/Orb.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/Menus.h"

namespace morvex {

// The feedback, end, travel and menu fields are registered by the helper that belongs to each of
// those blocks, so a new field there goes into its helper. The intro, gate and hub character
// fields have none and are listed here.
void GameDirector::Describe(engine::TypeBuilder<GameDirector>& t) {
    t.Field("popupSaveSelection", &GameDirector::popupSaveSelection);
    t.Field("cameraIntroDuration", &GameDirector::cameraIntroDuration);
    t.Field("cameraIntroCurve", &GameDirector::cameraIntroCurve);
    t.Field("cameraIntroPosition", &GameDirector::cameraIntroPosition);
    t.Field("emptyLevel", &GameDirector::emptyLevel);
    t.Field("gateAmbianceClip", &GameDirector::gateAmbianceClip);
    DescribeFeedback(t);
    t.Field("characters", &GameDirector::characters);
    t.Field("introVideo", &GameDirector::introVideo);
    t.Field("introCutAtFrame", &GameDirector::introCutAtFrame);
    DescribeEnd(t);
    DescribeTravel(t);
    DescribeMenus(t);
}

void GameDirector::OnWake() {
    if (GameManager* game = GameManager::Instance()) game->director = this;
    // Must run before OnEnable, which activates the object of the page set chosen here.
    ChooseMenus();
}

void GameDirector::OnEnable() {
    if (GameManager* game = GameManager::Instance()) {
        game->onLevelLoaded.Add(this, &GameDirector::OnLevelLoaded);
        // After the run manager's, which sets the end state read here.
        game->onGameEnds.Add(this, &GameDirector::OnGameOverOrSuccess);
    }
    if (Menus* holder = menus.Get()) holder->GetObject()->SetActive(true);
    // Reaches only the managers that exist already; OnStart repeats the call with creation
    // allowed. The handlers are removed before they are added, so the second call does not double
    // them.
    ListenToFeedback(true, false);
}

void GameDirector::OnDisable() {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) {
            game->onLevelLoaded.Remove(this, &GameDirector::OnLevelLoaded);
            // OnEnable does not add this handler. It belongs to a level change, which may still be
            // waiting for its world when the director is disabled.
            game->onLevelLoaded.Remove(this, &GameDirector::OnNextLevelLoaded);
            game->onGameEnds.Remove(this, &GameDirector::OnGameOverOrSuccess);
        }
    ListenToFeedback(false, false);
}

void GameDirector::OnLevelLoaded(GameWorld* world) {
    GameManager* game = GameManager::Instance();
    // Other worlds are announced through the same event; only the menu world may become current
    // here and release the wait in StartupRoutine.
    if (!game || !world || world != game->menuLevel.Get()) return;
    game->SetCurrentWorld(world, false);
    menuSceneLoaded = true;
}

void GameDirector::SpawnPlayerInZuraz() {
    GameManager* game = GameManager::Instance();
    GameWorld* hub = game ? game->menuLevel.Get() : nullptr;
    if (!hub) return;
    game->SetCurrentWorld(hub, true);
    ControllerManager* controllers = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    // Only the haptics need these two. The hub is already current with its players by now, so a
    // missing manager does not stop the landing.
    if (!controllers || !roster) return;
    for (const engine::Ref<Player>& p : roster->players)
        if (Player* player = p.Get()) controllers->SetRumble(player, 0, 0, 0, 0, HapticType::Success);
}

// Outside the root build the play-test start of the level manager takes over.
void GameDirector::OnFrame() {
    const bool videoPlays = VideoManager::HasInstance() && VideoManager::Instance() && VideoManager::Instance()->isPlaying;
    // A pause is neither Play nor Cutscene, so paused time goes to menuTime unless a video is
    // playing.
    const bool plays = GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Cutscene) || videoPlays;
    (plays ? sessionTime : menuTime) += engine::Time::UnscaledDeltaTime();
}

void GameDirector::OnStart() {
    // The managers placed after the director in its scene are awake now.
    ListenToFeedback(true, true);
    if (SystemManager::isRoot) StartRoutine(StartupRoutine());
}

engine::Routine GameDirector::StartupRoutine() {
    GameManager* game = GameManager::Instance();
    GameParameters* parameters = GameParameters::Instance();
    engine::Ref<GameWorld> hub = parameters ? parameters->zurazLevel : engine::Ref<GameWorld>();
    // The scene loader answers one caller at a time: start the hub once the
    // start-up's own loads are through.
    while (SceneLoader::HasInstance() && SceneLoader::Instance() && SceneLoader::Instance()->isLoading) co_await engine::NextFrame{};
    if (game && hub) {
        // The menu level has to be set before the load starts: OnLevelLoaded compares the loaded
        // world with it, and without a match menuSceneLoaded stays false and the wait below does
        // not end.
        game->SetMenuLevel(hub.Get());
        game->LoadLevel(hub.Get());
    } else if (!hub) {
        engine::Log::Warning("GameDirector: no hub world in the global switches");
    }
    // Checked this frame first, then once a frame.
    while (!((!hub || menuSceneLoaded) && SystemManager::isLoaded())) co_await engine::NextFrame{};
    if (SystemManager::HasInstance())
        if (SystemManager* system = SystemManager::Instance()) system->FadeOutLogo();
    // With the press-to-start screen the intro follows the save-slot choice.
    if (parameters && parameters->displayPressToStartButton)
        DisplayContinueButton([this](DialogWindow* window, bool success) { DisplaySaveMenu(window, success); });
    else
        FadeOutLogoAndPlayIntroCutscene();
}

void GameDirector::OnStartupChoiceMade() {
    // The stored settings of the chosen save user, the language among them.
    Preferences::Init();
}

// ---------------------------------------------------------------------------
// the intro in the hub

namespace {

// Returns the manager if there is one, else null. Instance is called only after HasInstance has
// said yes, so callers need just one null check.
template <class T>
T* Find() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

// Alpha 1 covers the screen with the colour and alpha 0 reveals what is behind. Without a cutscene
// manager nothing happens.
void FadeGui(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, color, duration);
}

GameWorld* CurrentWorld() {
    GameManager* game = Find<GameManager>();
    return game ? game->currentWorld.Get() : nullptr;
}

Player* MainPlayer() {
    PlayerManager* roster = Find<PlayerManager>();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

}  // namespace

void GameDirector::FadeOutLogoAndPlayIntroCutscene() {
    // Whichever way the start-up came (the save-slot choice or none), the
    // stored settings of the save user in use apply now.
    OnStartupChoiceMade();
    InitMenu();
    StartRoutine(IntroRoutine());
}

void GameDirector::InitMenu() {
    FadeGui(engine::Color{0, 0, 0, 0}, 0.5f);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateTo(cameraIntroPosition, 0);
}

// The world stays hidden while the portal, the characters and the video are dealt with. From there
// the routine either hands over to the camera glide or, after a skipped video, does the landing
// steps itself.
engine::Routine GameDirector::IntroRoutine() {
    RunManager* runs = RunManager::Instance();
    if (GameWorld* world = CurrentWorld()) world->Hide(true);
    Player* main = MainPlayer();
    const bool hasRun = main && main->GetCurrentRun();
    // Null stands for the world of the current run; without a run the gate shows emptyLevel.
    if (runs) runs->SpawnGatePortal(hasRun ? nullptr : emptyLevel.Get());
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateTo(cameraIntroPosition, 0);
    SpawnCharactersInZuraz();

    // Lives in this routine's frame, so the reference handed to the video routine stays valid
    // while it is awaited. With no video to play it stays false and the intro takes the glide.
    bool skipped = false;
    if (IntroVideoShouldBeDisplayed()) co_await engine::Routine(PlayIntroVideo(skipped));

    if (GameWorld* world = CurrentWorld()) world->Show();
    PlayGateAmbiance();
    // Looked up again, as the video may have lasted many frames. hasRun, in contrast, keeps the
    // answer from before the video.
    if ((runs = Find<RunManager>()) != nullptr) {
        if (hasRun) runs->SpawnGatePortal(nullptr);
        runs->DisplayPortal();
    }
    if (!skipped) {
        // The glide spawns the player and starts the introduction on its own, so the routine must
        // end after it or both would happen twice.
        co_await engine::Routine(CameraTransitionToMenu());
        co_return;
    }
    // A skipped video lands on the hub at once, without the glide.
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateToBasePosition(0);
    FadeGui(engine::Color{0, 0, 0, 0}, 1);
    co_await engine::WaitSeconds{0.5f};
    SpawnPlayerFromPortalInZuraz();
    co_await engine::WaitSeconds{3};
    PlayZuvirIntroduction();
}

// Goes to black, reveals the hub while the camera glides to its base position, then spawns the
// player and starts the introduction 3 s later.
engine::Routine GameDirector::CameraTransitionToMenu() {
    CameraManager* cameras = Find<CameraManager>();
    const engine::Vector3 base = cameras ? cameras->basePosition : engine::Vector3{0, 0, 0};
    if (GameWorld* world = CurrentWorld()) world->Show();
    FadeGui(engine::Color{0, 0, 0, 1}, 0.5f);
    // As long as the fade to black, so the portal and the environment's sounds start behind a
    // covered screen.
    co_await engine::WaitSeconds{0.5f};

    FadeGui(engine::Color{0, 0, 0, 0}, 1);
    if (RunManager* runs = Find<RunManager>()) runs->DisplayPortal();
    if (GameWorld* world = CurrentWorld())
        if (LevelManager* environment = world->envManager.Get()) environment->StartSFX();
    float elapsed = 0;
    // A duration of 0 skips the loop, which also avoids the division by zero; the camera then goes
    // straight to its base position below.
    while (elapsed < cameraIntroDuration) {
        const float t = elapsed / cameraIntroDuration;
        // A curve of length 1 or less counts as linear. With a duration of 2, 0.5 s gives t =
        // 0.25, so a linear glide is a quarter of the way.
        const float eased = cameraIntroCurve.Length() > 1 ? cameraIntroCurve.Evaluate(t) : t;
        if ((cameras = Find<CameraManager>()) != nullptr) cameras->SetLocalPosition(cameraIntroPosition + (base - cameraIntroPosition) * eased);
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The last step in the loop is drawn with t still below 1, so the exact end position is set
    // here.
    if ((cameras = Find<CameraManager>()) != nullptr) cameras->SetLocalPosition(base);

    SpawnPlayerFromPortalInZuraz();
    co_await engine::WaitSeconds{3};
    PlayZuvirIntroduction();
}

// The flight needs a gate portal, a spawn point and the portals manager. If one is missing, or no
// orb is made, the player is spawned directly.
void GameDirector::SpawnPlayerFromPortalInZuraz() {
    RunManager* runs = Find<RunManager>();
    if (runs) runs->DisplayPortal();
    Portal* gate = runs ? runs->currentPortal.Get() : nullptr;
    GameManager* game = Find<GameManager>();
    GameWorld* hub = game ? game->menuLevel.Get() : nullptr;
    LevelManager* level = hub ? hub->manager.Get() : nullptr;
    SpawnPoint* point = level ? level->GetPlayerSpawnPoint() : nullptr;
    PortalsManager* portals = Find<PortalsManager>();
    Orb* orb = nullptr;
    if (gate && point && portals) {
        // Stays 0 when the main player, its prefab or the model's centre point is missing; the orb
        // then aims at the spawn point itself.
        float height = 0;
        if (Player* main = MainPlayer())
            if (RecyclableEntity* prefab = main->entityPrefab.Get())
                if (Entity* model = prefab->GetObject()->GetComponent<Entity>())
                    if (engine::Object* center = model->centerPoint.Get()) height = center->GetTransform().LocalPosition().y;
        // Aims above the ground: a centre point at height 1 puts the target 1.5 above the spawn
        // point.
        const engine::Vector3 to = point->GetObject()->GetTransform().Position() + engine::Vector3{0, 1.5f * height, 0};
        orb = portals->GeneratePlayerOrb(gate->GetObject()->GetTransform().Position(), to,
                                         [this](Orb* o) { OnPlayerOrbReachedSpawnPoint(o); }, 1);
    }
    // Nothing to fly: the player lands at once.
    if (!orb) SpawnPlayerInZuraz();
}

void GameDirector::OnPlayerOrbReachedSpawnPoint(Orb* orb) {
    if (orb) Recycler::Despawn(orb->GetObject());
    // The second half of the landing: the orb is already despawned, and the player appears 0.2 s
    // later.
    InvokeKey("SpawnPlayerInZuraz", [this] { SpawnPlayerInZuraz(); }, 0.2f);
}

// Passes three stages in order: a cutscene owed by the last run, the start-up popups, then the
// page. The first two return early and count on their callbacks to carry the flow on.
void GameDirector::DisplayMainMenu() {
    if (CutscenesDirector* cutscenes = CutscenesDirector::instance.Get()) cutscenes->Reset();
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateToBasePosition(0);
    // A cutscene the oracle owes the player from the last run plays once.
    Player* main = MainPlayer();
    GameRun* run = main ? main->GetCurrentRun() : nullptr;
    std::shared_ptr<ProfileData::RunStats> stats = run ? run->GetStats() : nullptr;
    std::string pending;
    // Copied before the stats are cleared below, as the name is still needed to play the cutscene.
    if (stats && stats->shouldPlayZurazCutscene) pending = stats->zurazCutsceneToPlay;
    engine::Log::Info("Run: " + std::string(run ? std::to_string(run->id) : "none") + " Stats:" + (stats ? "yes" : "none") +
                      " zurazCutscene:" + pending);
    if (stats && stats->shouldPlayZurazCutscene) {
        // Cleared before the cutscene starts, so a later call does not find it owed again. A set
        // flag with an empty name is cleared too, and the flow goes on to the popups.
        stats->shouldPlayZurazCutscene = false;
        stats->zurazCutsceneToPlay.clear();
    }
    if (!pending.empty()) {
        engine::Log::Info("Start cutscene with Zuvir");
        if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);
        CutscenesDirector* cutscenes = CutscenesDirector::instance.Get();
        // Without a cutscene player (or that cutscene) it counts as ended.
        if (!cutscenes || !cutscenes->PlayAnimation(pending, [this] { OnZurazCutsceneEnded(); })) OnZurazCutsceneEnded();
        return;
    }
    // The start-up popups, one at a time, each at most once per application
    // run: the list is consumed. One the profile has shown calls back at once.
    if (GameParameters* parameters = Find<GameParameters>(); parameters && !parameters->startupPopups.empty()) {
        // A copy, because the erase on the next line destroys the list's first element.
        engine::Ref<DialogWindow> popup = parameters->startupPopups.front();
        parameters->startupPopups.erase(parameters->startupPopups.begin());
        // Closing the popup enters this method again. With two popups it runs three times: one
        // call for each, and a third that shows the page.
        DialogWindow::OpenDialog(popup.Get(), [this](DialogWindow*, bool) { DisplayMainMenu(); });
        return;
    }
    // A call during the routine's 0.5 s wait replaces the pending one, so the page is not
    // displayed twice.
    displayMenuRoutine.Stop();
    displayMenuRoutine = StartRoutine(DisplayMenuRoutine());
}

engine::Routine GameDirector::DisplayMenuRoutine() {
    // The state is Menu from the start of the wait, half a second before the page shows.
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Menu);
    co_await engine::WaitSeconds{0.5f};
    engine::Log::Info("GameDirector: main page");
    if (Menus* holder = menus.Get()) holder->DisplayMenu();
}

}  // namespace morvex
