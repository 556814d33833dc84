#pragma once
// SystemManager: the start-up controller in the first scene, "System".
//
// waking     the engine's own analytics off; the game-services sign-in (its
//            result is only logged); the last save user logged in when none
//            is; the loading bar's container hidden; time scale 1; the
//            screen's resolution remembered; the cursor kept in the window
//            and the keyboard controller off.
// enabled    the debug panel only with the tester switch; the version text;
//            English until the user's settings are applied.
// first frame the logo splash starts (CorvaldenLogo); its animation events
//            call StartLoading, PlayStartupMusic and OnOpeningEnd.
// loading    the listed scenes load one after another through SceneLoader.
//            The bar starts at 0.1, each scene owns an equal share, and the
//            bar's floor creeps on by 0.1 per second and never moves back;
//            when a scene is done the bar's target is set to the loaded total
//            (for a frame it can stand below the creep); at the end it shows
//            1 at once.
// loaded     isLoaded (static) turns true, and onLoaded fires once, when the
//            later of two things happens: the list is loaded, the opening
//            has ended.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class Filler;
class GameWorld;
class Music;
class SceneInfo;
class SystemVersion;

class SystemManager : public Singleton<SystemManager> {
public:
    // loaded state (static) ------------------------------------------------------
    static bool isLoaded() { return _isLoaded; }
    // Changes only when different; raises onLoaded when it becomes true.
    static void isLoaded(bool value);
    static inline engine::Event<> onLoaded;
    static inline bool isRoot = true;  // the process started from "System"
    static inline bool isLoading = false;
    static inline bool _isLoaded = false;

    // start-up steps ---------------------------------------------------------------
    void StartLoading();
    void OnOpeningEnd();
    void PlayStartupMusic();
    void DisplayLogo();
    void FadeOutLogo();
    // The screen drawn at the native resolution times `factor` (the render
    // scale of the graphics setting); the window keeps its size and mode.
    void SetFactoredResolution(float factor = 1);
    // Each side times the factor, rounded to the nearest whole pixel.
    static engine::Vector2 FactoredResolution(engine::Vector2 native, float factor);
    // Our engine has no analytics or performance reporting of its own to
    // switch off; kept as the start-up's first step.
    void DisableAnalytics() {}
    // The done callback of each listed scene.
    void OnSceneLoaded(SceneInfo* sceneInfo);
    // minFill := max(minFill, fill); `force` shows it at once, otherwise it
    // becomes the bar's target.
    void SetFill(float fill, bool force = false);

    // events ----------------------------------------------------------------------
    engine::Event<> onGameSceneLoaded;

    // fields ----------------------------------------------------------------------
    engine::Ref<SystemVersion> version;
    engine::Ref<engine::TextMesh> versionMesh;
    engine::Ref<engine::Animator> corvaldenAnimator;
    engine::Ref<engine::SpriteRenderer> splashScreen;
    engine::Ref<Filler> loadingFiller;
    engine::Ref<engine::Object> loadingContainer;
    engine::Ref<Music> startupMusic;
    std::vector<std::string> scenesToLoad;
    engine::Ref<engine::Object> debugObject;
    bool logEnabled = false;
    engine::Vector2 nativeResolution{0, 0};
    float minFill = 0;
    bool openingIsEnded = false;

    static void Describe(engine::TypeBuilder<SystemManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine SplashRoutine();
    engine::Routine LoadingRoutine();
    void CheckStatus();
    void OnHubLoading(const std::string& sceneName, float progress);
    void OnHubLoaded(GameWorld* world);
    void StopListeningToHub();
    void SetLoadingContainerActive(bool active);

    engine::RoutineHandle loadingRoutine;
    bool listeningToHub = false;
};

}  // namespace morvex
