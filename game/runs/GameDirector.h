#pragma once
// GameDirector: the top-level flow between the hub, the menus and the runs,
// in the scene "Game". So far the start of that flow: it loads the hub world
// (GameParameters::zurazLevel) as the menu world, waits for it and for the
// start-up's loaded event, fades the maker's logo out, applies the settings,
// then plays the intro: the gate portal opens (on the run's world, or on
// emptyLevel without a run), the camera glides from cameraIntroPosition to
// its base position, the player flies out of the portal as an orb and lands
// on the hub's first spawn point (SpawnPlayerInZuraz), and 3 s later, with
// no oracle to speak, the state becomes Menu.
//
// The hub becomes the current world, without players, when it is announced
// loaded (OnLevelLoaded).

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/runs/RunPhases.h"

namespace morvex {

class Audio;
class DialogWindow;
class Entity;
class GameWorld;
class MenuSimpleButton;
class Menus;
class Orb;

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
    // Without an oracle (none placed in the hub) there is nothing to say: the
    // introduction and the greeting end at once.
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

    engine::Event<> onStartGame;  // the run manager listens
    std::function<void()> onMainButtonsHidden;
    engine::Ref<GameWorld> previousWorld;  // the world being left by a travel

    // run start and travel between worlds (GameDirectorTravel.cpp) -----------
    // authored
    engine::Ref<Entity> oracle;                    // the hub's oracle (placed at start-up): "Special1", the orb
    engine::Ref<engine::Object> oracleOrbPrefab;   // pooled orb thrown by the oracle
    engine::AnimationCurve transitionCurve;        // 0..1 over a flight; empty: linear
    float flyingDuration = 3.5f;                   // a flight into an Air world
    engine::Asset<engine::AudioClip> worldTransitionSound;  // a seamless travel
    engine::Asset<engine::AudioClip> startFlyingAudioClip;  // the take-off
    engine::Ref<engine::Object> startFlyingFX;     // pooled take-off effect
    engine::Ref<engine::Object> staticPortal;      // shown during a seamless travel
    // live
    engine::Ref<Audio> gateAmbianceSound;  // the hub's looping gate sound, ended by a start
    bool displayedPauseMenu = true;        // false from a start until its start pause is left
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

private:
    engine::Routine StartupRoutine();
    engine::Routine IntroRoutine();
    engine::Routine CameraTransitionToMenu();
    engine::Routine DisplayMenuRoutine();
    engine::RoutineHandle displayMenuRoutine;
    // The start-up callback: after the save-slot choice, or at once without
    // the press-to-start screen. Applies the stored settings.
    void OnStartupChoiceMade();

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
