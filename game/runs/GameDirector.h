#pragma once
// GameDirector: the top-level flow between the hub, the menus and the runs,
// in the scene "Game". So far the start of that flow: it loads the hub world
// (GameParameters::zurazLevel) as the menu world, waits for it and for the
// start-up's loaded event, fades the maker's logo out, applies the settings,
// then plays the intro: the gate portal opens (on the run's world, or on
// emptyLevel without a run), the camera glides from cameraIntroPosition to
// its base position, the player flies out of the portal as an orb and lands
// on the hub's first spawn point (SpawnPlayerInZuraz), and 3 s later the
// oracle placed in the hub (the first of `characters`) plays his
// introduction or greets the player; then the state becomes Menu.
//
// The hub becomes the current world, without players, when it is announced
// loaded (OnLevelLoaded).

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/EntitySpawn.h"
#include "game/runs/Multiplicator.h"
#include "game/runs/RunPhases.h"
#include "game/story/CutsceneManager.h"
#include "game/story/Video.h"
#include "game/ui/DialogWindow.h"

namespace engine {
class Object;
}  // namespace engine

namespace morvex {

class Audio;
class CameraShake;
class DialogWindow;
class Entity;
class GameWorld;
class Music;
class MenuSimpleButton;
class Menus;
class Orb;
class Player;
class Recyclable;
class SimpleMenu;
struct Video;

class GameDirector : public engine::Component {
public:
    engine::Ref<DialogWindow> popupSaveSelection;
    float cameraIntroDuration = 2;
    engine::AnimationCurve cameraIntroCurve;  // 0..1 over the glide; empty: linear
    engine::Vector3 cameraIntroPosition{0, 0, 0};
    engine::Ref<GameWorld> emptyLevel;  // shown in the gate portal without a run
    engine::Asset<engine::AudioClip> gateAmbianceClip;
    bool menuSceneLoaded = false;  // the hub has been loaded

    // start-up in the hub ------------------------------------------------------
    // Settings, the GUI faded in, the camera at its intro position, the intro.
    void FadeOutLogoAndPlayIntroCutscene();
    void InitMenu();
    // The gate portal shown, and the player sent from it to the hub's first
    // spawn point as an orb; without an orb or a spawn point it lands at once.
    void SpawnPlayerFromPortalInZuraz();
    void OnPlayerOrbReachedSpawnPoint(Orb* orb);
    // The oracle's introduction cutscene at the main profile's first session
    // (the first run of the registry becomes the run), else its greeting.
    // Without an oracle, or without a cutscene player, nothing plays and the
    // main page follows.
    void PlayZuvirIntroduction();
    void OnZurazCutsceneEnded();
    void DisplayMainMenu();

    // The menu world, once loaded, becomes the current world without players.
    void OnLevelLoaded(GameWorld* world);
    // The hub becomes current with every player spawned in it, each with a success haptic.
    void SpawnPlayerInZuraz();

    // run start and level change (GameDirectorRun.cpp) ------------------------
    // The run's start: outside the hub StartGame at once (the hub's portal
    // sequence comes with the portals). The flag is not used.
    void LaunchGame() { StartGameCutscene(false); }
    // In the hub the start routine (GameDirectorTravel.cpp); elsewhere StartGame at once.
    void StartGameCutscene(bool success);
    // Cutscene, the main menu hidden (then every page), then onStartGame:
    // the run manager starts the run's game.
    void StartGame();
    // Stores the callback as onMainButtonsHidden, cancels the director's
    // pending delayed calls and invokes it.
    void HideMainMenu(std::function<void()> callback);
    void HideMenu();
    void OnMainMenuHidden();
    // Cutscene; the current world is left for the phase's world (none: the
    // current run's phase), loaded by the run manager; once loaded the
    // player walks to its spawn point if needed and the travel routine runs.
    void TravelToPhaseWorld(const RunPhases::Phase* phase = nullptr);
    void OnNextWorldLoaded(GameWorld* world);
    // A phase played on another level of the same environment: loads the
    // world shown; once loaded it becomes current with its players and the
    // run's wave pre-start runs again.
    void ChangeLevel(GameWorld* world);
    void OnNextLevelLoaded(GameWorld* world);

    // game end and return (GameDirectorEnd.cpp) -----------------------------
    // The game manager's game end, heard after the run manager's (which sets
    // RunManager::gameEndState): music, then the success or game-over
    // routine. A game over uses the player's remaining lives (the lives page
    // 2.5 s, then a retry) before the game-over page shows.
    void OnGameOverOrSuccess(GameWorld* world, bool success);
    // The game-over routine without its colour flashes; lives are still used.
    void InterruptRun();
    // The assist-mode offer first when due; then the game-over video when
    // due, and the run's game-over page over the main page. The arguments
    // (a popup's close) are not read.
    void DisplayGameOverMenu(DialogWindow* dialog = nullptr, bool validated = false);
    bool ShouldDisplayAssistMode() const;
    void DisplayAssistModePopup(DialogWindow::Callback callback);
    bool ShouldDisplayBatteryWarning() const { return false; }
    void DisplayBatteryWarningPopup(DialogWindow::Callback callback);
    void DisplayGameOverVideo();
    void OnGameOverVideoEnd(const Video* video);
    // Pays the run's credits to the main player, then has the reward manager
    // give the pending rewards and calls back once they are given; at once
    // without a reward manager, or after a game over of a run that gives no
    // rewards when failed.
    void GiveRewards(std::function<void()> callback);
    void OnRewardsGiven();
    // The run continues from its retry point, then the resume routine plays
    // (with the retry video only when asked and due) and the game starts.
    void RetryGame(bool playRetryVideo);
    void StartOver(bool playRetryVideo) { RetryGame(playRetryVideo); }
    bool RetryVideoShouldBeDisplayed() const;
    void OnRetryVideoFinished(const Video* video);
    // After RunManager::Quit: the way back through the retreat portal to the
    // hub, then the main page (at once when the hub is the temple).
    void GoBackToMainMenu();

    bool gameWasSuccessful = false;
    bool activatingAssistModeNotified = false;  // never cleared: once per application run
    bool batteryWarningNotified = false;
    std::function<void()> rewardsCallback;
    float menuTime = 0;
    float sessionTime = 0;
    engine::Ref<Music> gameOverFailMusic;
    engine::Ref<Music> gameOverSuccessMusic;
    Video gameOverVideo;
    Video retryVideo;
    engine::Asset<engine::AudioClip> retrySound;
    // hurtShake (the success shake) is the feedback block's, gateAmbianceSound the oracle block's.
    engine::Vector3 cameraGameOverPosition{0, 0, 0};
    engine::Vector3 cameraSuccessPosition{0, 0, 0};
    engine::Ref<DialogWindow> assistModePopup;
    engine::Ref<DialogWindow> batteryPopup;

    engine::Event<> onStartGame;  // the run manager listens
    std::function<void()> onMainButtonsHidden;
    engine::Ref<GameWorld> previousWorld;  // the world being left by a travel

    // in-run feedback, pause and video screen (GameDirectorFeedback.cpp) -----
    // A hit on a player: camera shake, and when the hit really attacked it a
    // hit-stop (game time scale 0, the attack light on, a red hollow flash,
    // the bodies in front) of 0.01 s, or 0.5 s then the world's entities
    // despawned when it killed; then the low-health pulse while the player's
    // health is 1 or less. A player's death (several players only) plays in
    // slow motion under a red then black screen. One routine at a time, in
    // hurtRoutine; a death stops a running hurt routine, which then puts the
    // time scale back to 1, the light off and the bodies' sorting back.
    engine::RoutineHandle hurtRoutine;
    engine::Ref<Entity> currentAttacker;
    engine::Ref<CameraShake> hurtShake;
    engine::Ref<Recyclable> playerDeathSpecialFX;  // spawned where a player dies
    bool displayedPauseMenu = true;  // the start pause of this start has been left
    engine::Ref<engine::Object> gui;  // the in-run interface, activated when a pause ends
    // The pause page when `menus` holds none.
    engine::Ref<SimpleMenu> pauseMenu;

    void OnPlayerGetsAttacked(Player* player, Entity* attacker);
    void OnPlayerDies(Player* player);
    // A flash of the world layer in the reached level's colour, or in the
    // chain manager's broken-streak colour, at alpha 0.5.
    void OnMultiplicatorUpdate(Multiplicator::Level* level);
    void OnMultiplicatorBreak(Multiplicator::Level* level);
    // Pages hidden and blur off; with a portrait dialogue open only the time
    // scale 0; else in Play or Pause the pause page is shown (time scale 0)
    // or left.
    void OnGamePauseOrResume(bool isPaused);
    void GetBackFromPauseMenu();
    // For a control of the scene: the video hidden, the pause page shown,
    // time scale 0.
    void DisplayPauseMenu();
    // A video covers the screen: GUI layer black at once, colour fades
    // locked; at its end (or skip) unlocked, the world shown and the video
    // screen hidden 0.25 s later (game time).
    void OnVideoStart(const Video* video);
    void OnVideoEnd(const Video* video);
    void OnVideoSkipped() { OnVideoEnd(nullptr); }
    void HideVideoScreen();
    // Behind an opaque GUI layer the level cameras stop drawing (unless a
    // portal travel is under way); an opaque world layer turns them on but
    // the background camera's object off; a GUI layer below alpha 1 turns
    // them on.
    void OnScreenGetsOpaque(CutsceneManager::Screen screen);
    void OnScreenGetsTransparent(CutsceneManager::Screen screen);

    static void DescribeFeedback(engine::TypeBuilder<GameDirector>& t);
    // the oracle and the hub characters (GameDirectorOracle.cpp) --------------
    // One character of the hub: what to spawn, the item it needs (an item id,
    // 0 for none) and the character spawned.
    struct Characters {
        EntitySpawn spawn;
        int upgrade = 0;
        engine::Ref<Entity> entity;

        static void Describe(engine::RecordBuilder<Characters>& r);
    };
    std::vector<Characters> characters;  // the first is the oracle
    engine::Ref<Entity> oracle;          // the first character placed
    engine::Ref<Audio> gateAmbianceSound;  // the gate's looping voice while it plays
    Video introVideo;                      // empty: none
    int introCutAtFrame = 654;             // the intro video counts as ended here
    // A character's last small-talk line was shown (the small-talk achievement listens).
    engine::Event<Entity*> onSmalltalk;

    // With the oracle switch not Hidden: each character's entity despawned,
    // then spawned again (shift -2) on every hub spawn point that takes it,
    // unless its item is locked (an id no item has counts as locked); the
    // oracle is the first one's, facing right.
    void SpawnCharactersInZuraz();
    // The oracle's greeting for the profile's session count as a portrait
    // line on the left, titled "Zuvir", then OnZurazCutsceneEnded. Nothing
    // is said (the main page follows at once) without an oracle, greetings or
    // dialogue, or when the last run owes a cutscene (it plays with the page).
    void PlayZuvirGreetings();
    // The character's next small talk as a portrait line, then `callback`
    // (none: back to the main page). A character without small talks calls
    // back at once.
    void PlayNextDialog(Entity* character, std::function<void()> callback);
    // The dialogue window closed, then the main page.
    void DisplayMainMenuAfterSmallTalk();
    // The current page closed, the camera reset, the GUI layer cleared over
    // 0.5 s and every page hidden.
    void CloseMenus();
    // Greeting (s - 1) mod (n - 1) of n for session s, clamped to 0..n-1; the
    // first when n is 1. -1 without greetings.
    static int GreetingIndex(int sessions, int greetings);
    // The menu is still locked, an intro video is set and the switch allows it.
    bool IntroVideoShouldBeDisplayed() const;
    // The gate's looping voice, stored in gateAmbianceSound: at full volume
    // at once, a later fade-in over 2 s, fading out over 0.25 s.
    void PlayGateAmbiance();

    // run start and travel between worlds (GameDirectorTravel.cpp) -----------
    // authored
    engine::Ref<engine::Object> oracleOrbPrefab;   // pooled orb thrown by the oracle
    engine::AnimationCurve transitionCurve;        // 0..1 over a flight; empty: linear
    float flyingDuration = 3.5f;                   // a flight into an Air world
    engine::Asset<engine::AudioClip> worldTransitionSound;  // a seamless travel
    engine::Asset<engine::AudioClip> startFlyingAudioClip;  // the take-off
    engine::Ref<engine::Object> startFlyingFX;     // pooled take-off effect
    engine::Ref<engine::Object> staticPortal;      // shown during a seamless travel
    // live (the gate sound and the start pause flag are in the oracle and feedback blocks)
    bool enemiesPoolLoaded = false;

    // The first call loads the scene "Enemies" (with "Loading..." on the fade
    // screen) and then starts; later calls start at once.
    void LoadEnemiesPool();
    // No run, no current portal or one without destination, or a run whose
    // world lies in another environment than the portal's destination.
    bool ShouldOracleSpawnPortal() const;
    // The oracle throws an orb of the run's world colour to the gate, which opens.
    void OracleSpawnPortalAnimation();
    // The start pause, when pending, ends: the run manager starts the game
    // (unless it is over) and the screen clears over 2 s.
    void OnStartPauseLeft();
    void TravelToNextWorld();
    void WorldStartAfterDelay();

    // Blend factor of a flight: c on the travel curve; with an orb the orb's
    // height between the start and target heights is eased into c. Equal
    // heights give c.
    static float FlightBlend(float c, bool withOrb, float orbHeight, float startHeight, float targetHeight);
    // How a travel between the two kinds of world is played.
    enum class TravelKind { Fade, Seamless, Flight };
    static TravelKind GetTravelKind(int previousType, int newType);
    // menus and press to start (GameDirectorMenus.cpp) -------------------------
    // At wake every page set is deactivated and the platform's becomes
    // `menus`; when enabled its object is activated. With the press-to-start
    // screen (GameParameters::displayPressToStartButton) the start-up shows
    // continueButton; its press opens the save-slot popup, whose closing
    // applies the chosen save user's settings and plays the intro.
    engine::Ref<Menus> menus;
    engine::Ref<Menus> menusConsole, menusTVOS, menusAndroid, menusIOS;
    engine::Ref<MenuSimpleButton> continueButton;
    std::function<void(DialogWindow*, bool)> continueCallback;
    // Stores the callback and shows the button; without a button the
    // callback runs at once, so the start-up never waits on nothing.
    void DisplayContinueButton(std::function<void(DialogWindow*, bool)> callback);
    void OnContinueButtonPressed(MenuSimpleButton* button);
    // Opens popupSaveSelection; its closing (or its absence) goes on to the intro.
    void DisplaySaveMenu(DialogWindow* window, bool success);
    void PlayIntroCutscene();
    static void DescribeMenus(engine::TypeBuilder<GameDirector>& t);

    static void Describe(engine::TypeBuilder<GameDirector>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    // Unscaled time into sessionTime while the game plays (Play, Cutscene, a
    // video), else into menuTime.
    void OnFrame() override;

private:
    engine::Routine StartupRoutine();
    engine::Routine IntroRoutine();
    engine::Routine CameraTransitionToMenu();
    engine::Routine DisplayMenuRoutine();
    // The intro video (GameDirectorOracle.cpp): played to introCutAtFrame; true when skipped.
    engine::Routine PlayIntroVideo(bool& skipped);
    engine::RoutineHandle displayMenuRoutine;
    // The start-up callback: after the save-slot choice, or at once without
    // the press-to-start screen. Applies the stored settings.
    void OnStartupChoiceMade();

    // in-run feedback (GameDirectorFeedback.cpp) ------------------------------
    // Subscribes (Remove then Add) to the managers that exist; `create` lets
    // the game-wide ones (cutscenes, videos) be made on demand.
    void ListenToFeedback(bool on, bool create);
    engine::Routine HurtRoutine(engine::Ref<Player> player, engine::Ref<Entity> attacker);
    engine::Routine DeathRoutine(engine::Ref<Player> player);
    engine::Routine DisplayPauseMenuRoutine();

    // game end and return (GameDirectorEnd.cpp)
    static void DescribeEnd(engine::TypeBuilder<GameDirector>& t);
    engine::Routine SuccessRoutine();
    engine::Routine GameOverRoutine(bool interruptedGame);
    engine::Routine ResumeRoutine(bool playRetryVideo);
    engine::Routine GoBackToMainMenuRoutine();
    engine::RoutineHandle endRoutine;
    // run start and travel (GameDirectorTravel.cpp)
    static void DescribeTravel(engine::TypeBuilder<GameDirector>& t);
    engine::Routine RunStartRoutine();
    engine::Routine OraclePortalRoutine();
    engine::Routine TravelRoutine();
    engine::Routine FadeTravel(GameWorld* world, bool sameBase);
    engine::Routine SeamlessTravel(GameWorld* world, bool sameBase);
    engine::Routine FlightTravel(GameWorld* world, bool sameBase);
    void FinishTravel(GameWorld* world, bool sameBase);
    engine::RoutineHandle startRoutine_, travelRoutine_;
    void ChooseMenus();  // at wake (GameDirectorMenus.cpp)
};

}  // namespace morvex
