/*
 * Drives the start-up from the splash to the loaded state. OnStart begins the splash; methods
 * registered by name then start the loading and report the end of the opening. LoadingRoutine
 * loads the listed scenes in turn while OnFrame keeps the bar creeping, both through SetFill and
 * the floor they share, minFill. isLoading and openingIsEnded meet in CheckStatus, which sets the
 * static loaded state. Once the "Game" scene is in, GameManager's level events feed the same bar
 * until a level has loaded.
 */
#include "game/core/SystemManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/Input.h"
#include "engine/platform/GameServices.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SaveSystem.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemVersion.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Music.h"
#include "game/runs/GameWorld.h"
#include "game/ui/Filler.h"
#include "game/ui/LocalizationData.h"

namespace morvex {

namespace {
constexpr float kFirstFill = 0.1f;
constexpr float kCreepPerSecond = 0.1f;
constexpr const char* kGameScene = "Game";

// These statics belong to no instance, so they are put back here to the values their declarations
// give them, and the listeners of onLoaded are dropped.
engine::StaticReset resetStatics{"SystemManager", [] {
                                     SystemManager::onLoaded.Clear();
                                     SystemManager::isRoot = true;
                                     SystemManager::isLoading = false;
                                     SystemManager::_isLoaded = false;
                                     // The start of the loading switches the engine's log to logEnabled.
                                     engine::Log::SetEnabled(true);
                                 }};
}  // namespace

// The methods are registered by name because animation events call them, so the strings must match
// the content. loadingContainer, nativeResolution, minFill and openingIsEnded are left out: they
// are worked out at run time.
void SystemManager::Describe(engine::TypeBuilder<SystemManager>& t) {
    t.Field("version", &SystemManager::version);
    t.Field("versionMesh", &SystemManager::versionMesh);
    t.Field("corvaldenAnimator", &SystemManager::corvaldenAnimator);
    t.Field("splashScreen", &SystemManager::splashScreen);
    t.Field("loadingFiller", &SystemManager::loadingFiller);
    t.Field("startupMusic", &SystemManager::startupMusic);
    t.Field("scenesToLoad", &SystemManager::scenesToLoad);
    t.Field("debugObject", &SystemManager::debugObject);
    t.Field("logEnabled", &SystemManager::logEnabled);
    t.Method("StartLoading", &SystemManager::StartLoading);
    t.Method("OnOpeningEnd", &SystemManager::OnOpeningEnd);
    t.Method("PlayStartupMusic", &SystemManager::PlayStartupMusic);
    t.Method("DisplayLogo", &SystemManager::DisplayLogo);
    t.Method("FadeOutLogo", &SystemManager::FadeOutLogo);
}

void SystemManager::isLoaded(bool value) {
    if (_isLoaded == value) return;
    // Stored before the event is raised, so a listener that asks isLoaded() already gets true, and
    // one that sets true again returns at the check above.
    _isLoaded = value;
    if (!value) return;
    engine::Log::Info("System loaded");
    onLoaded.Invoke();
}

// ---------------------------------------------------------------------------
// waking, enabling, first frame

void SystemManager::OnWake() {
    Singleton<SystemManager>::OnWake();
    DisableAnalytics();
    // The callback captures nothing, so it does not matter whether this component still exists
    // when the sign-in completes.
    engine::platform::GameServices::Current().SignIn([](bool success) {
        engine::Log::Info(std::string("OnLoginComplete succes ") + (success ? "True" : "False"));
        engine::Log::Info(success ? "Login Complete" : "Login Failed");
    });
    if (!SaveSystem::isLoggedIn()) SaveSystem::Login(SaveSystem::GetLastLoggedInUserId(), false);
    // The container is not a registered field but the parent of the bar's object. It has to be
    // found before the next call, which does nothing while the reference is empty.
    if (Filler* bar = loadingFiller.Get()) loadingContainer = bar->GetObject()->Parent();
    SetLoadingContainerActive(false);
    engine::Time::SetTimeScale(1);
    // SetFactoredResolution multiplies this remembered size, so repeated calls do not compound:
    // 0.5 twice still gives half, not a quarter.
    nativeResolution = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    engine::input::Input::SetCursorLockMode(engine::input::CursorLockMode::Confined);
    if (engine::input::ControllerInput* controllers = engine::input::ControllerInput::Current())
        controllers->Keyboard().enabled = false;
}

void SystemManager::OnEnable() {
    GameParameters* parameters = GameParameters::Instance();
    // Without a GameParameters instance the debug panel is hidden too.
    if (engine::Object* debug = debugObject.Get()) debug->SetActive(parameters && parameters->displayTestersOptions);
    if (engine::TextMesh* text = versionMesh.Get())
        if (SystemVersion* v = version.Get()) text->text = v->FormattedVersion();
    // Until the user's settings are applied; the stored language is theirs, not overwritten.
    if (LocalizationData* table = LocalizationData::Entity()) table->ChangeLanguage(AvailableLanguage::English, false);
}

void SystemManager::OnStart() {
    if (engine::Animator* animator = corvaldenAnimator.Get()) {
        GameParameters* parameters = GameParameters::Instance();
        // Overrides are set before the object is activated, so an object that was inactive does
        // not appear without them.
        if (parameters && parameters->SplashScreen) animator->SetOverrides(parameters->SplashScreen.value);
        animator->GetObject()->SetActive(true);
    }
    StartRoutine(SplashRoutine());
}

// Chooses how the logo begins: skipping the splash triggers "Display" at the end of the frame,
// otherwise the splash sprite is shown and "FadeIn" triggered at once. Neither path starts the
// loading itself.
engine::Routine SystemManager::SplashRoutine() {
    GameParameters* parameters = GameParameters::Instance();
    if (parameters && parameters->skipSplashScreens) {
        co_await engine::EndOfFrame{};
        DisplayLogo();
        co_return;
    }
    if (engine::SpriteRenderer* splash = splashScreen.Get()) {
        splash->GetObject()->SetActive(true);
        splash->SetEnabled(true);
    }
    if (engine::Animator* animator = corvaldenAnimator.Get()) animator->SetTrigger("FadeIn");
}

void SystemManager::DisplayLogo() {
    if (engine::Animator* animator = corvaldenAnimator.Get()) animator->SetTrigger("Display");
}

void SystemManager::FadeOutLogo() {
    if (engine::Animator* animator = corvaldenAnimator.Get()) animator->SetTrigger("FadeOut");
}

// ---------------------------------------------------------------------------
// loading

void SystemManager::StartLoading() {
    // Messages logged while waking come before this line, so logEnabled does not govern them.
    engine::Log::SetEnabled(logEnabled);
    SetLoadingContainerActive(true);
    // A second call replaces the running routine; without the stop, two routines would walk the
    // list at once.
    loadingRoutine.Stop();
    loadingRoutine = StartRoutine(LoadingRoutine());
}

engine::Routine SystemManager::LoadingRoutine() {
    isLoading = true;
    engine::Log::Info("Start loading scenes");
    SetFill(kFirstFill);
    // The list is copied because the routine is suspended between frames, and a change to the
    // field meanwhile would upset the loop.
    const std::vector<std::string> names = scenesToLoad;
    // An empty list would otherwise divide by zero; the loop is then skipped and the loading
    // finishes directly.
    const float share = names.empty() ? 0.0f : 1.0f / static_cast<float>(names.size());
    float loaded = 0;
    engine::Ref<SystemManager> self(this);
    for (const std::string& name : names) {
        SceneLoader* loader = SceneLoader::Instance();
        if (!loader) {
            engine::Log::Error("SystemManager: no scene loader, " + name + " is not loaded");
            break;
        }
        // The callback holds a Ref that is checked when it runs, not a bare pointer to this
        // component.
        loader->Load(name, [self](SceneInfo* info) {
            if (SystemManager* s = self.Get()) s->OnSceneLoaded(info);
        });
        // The loader is fetched again after every wait, since it may have gone in the meantime.
        // With two scenes, the second at progress 0.5 asks for 0.5 + 0.5 * 0.5 = 0.75.
        while ((loader = SceneLoader::Instance()) && loader->isLoading) {
            SetFill(loaded + share * loader->progress);
            co_await engine::EndOfFrame{};
        }
        loaded += share;
        if (Filler* bar = loadingFiller.Get()) bar->TargetFill(loaded);
    }
    SetFill(1, true);
    // Cleared before CheckStatus, which reads it; the other order would leave the loaded state
    // false.
    isLoading = false;
    SetLoadingContainerActive(false);
    CheckStatus();
}

void SystemManager::OnFrame() {
    // The floor rises by time, not by frame: a frame of 0.02 s adds 0.002.
    if (isLoading) SetFill(minFill + engine::Time::DeltaTime() * kCreepPerSecond);
}

void SystemManager::SetFill(float fill, bool force) {
    // With a floor of 0.4, a call with 0.3 leaves 0.4. The floor is kept even when there is no bar
    // to show it.
    minFill = std::max(minFill, fill);
    Filler* bar = loadingFiller.Get();
    if (!bar) return;
    if (force)
        bar->SetCurrentFill(minFill);
    else
        bar->TargetFill(minFill);
}

void SystemManager::SetLoadingContainerActive(bool active) {
    if (engine::Object* container = loadingContainer.Get()) container->SetActive(active);
}

void SystemManager::OnSceneLoaded(SceneInfo* sceneInfo) {
    if (!sceneInfo || sceneInfo->sceneName != kGameScene) return;
    if (GameManager* game = GameManager::Instance()) {
        // Drops an earlier subscription first, so loading the "Game" scene again does not add the
        // handlers twice.
        StopListeningToHub();
        game->onLevelLoaded.Add(this, &SystemManager::OnHubLoaded);
        game->onLevelLoading.Add(this, &SystemManager::OnHubLoading);
        listeningToHub = true;
    }
    // Raised after the handlers are added, so a level load begun by a listener already reaches the
    // bar.
    onGameSceneLoaded.Invoke();
}

void SystemManager::OnHubLoading(const std::string& /*sceneName*/, float progress) {
    // The hub's progress fills the share after the listed scenes.
    float n = static_cast<float>(scenesToLoad.size());
    // With three listed scenes and the hub at 0.5 this asks for 3/4 + 0.5/4 = 0.875.
    SetFill(n / (n + 1) + progress / (n + 1));
}

// One loaded level ends the listening, so later level loads do not move the start-up bar.
void SystemManager::OnHubLoaded(GameWorld* /*world*/) { StopListeningToHub(); }

void SystemManager::StopListeningToHub() {
    if (!listeningToHub) return;
    // Cleared before the instance check, so the flag is right even when the GameManager has
    // already gone and there is nothing to remove.
    listeningToHub = false;
    if (!GameManager::HasInstance()) return;
    if (GameManager* game = GameManager::Instance()) {
        game->onLevelLoaded.Remove(this, &SystemManager::OnHubLoaded);
        game->onLevelLoading.Remove(this, &SystemManager::OnHubLoading);
    }
}

// ---------------------------------------------------------------------------
// opening, music, resolution

void SystemManager::OnOpeningEnd() {
    openingIsEnded = true;
    CheckStatus();
}

// Called when the list is done and when the opening ends. isLoading is also false before any
// loading, so this relies on StartLoading coming before OnOpeningEnd.
void SystemManager::CheckStatus() { isLoaded(!isLoading && openingIsEnded); }

void SystemManager::PlayStartupMusic() {
    AudioManager* audio = AudioManager::Instance();
    // Music that is already current is left alone; the start-up piece plays only into silence.
    if (!audio || !audio->currentMusics.empty()) return;
    if (Music* music = startupMusic.Get()) audio->PlayMusic(music, true, true);
}

// Needs OnWake to have run, because nativeResolution is (0, 0) until then.
void SystemManager::SetFactoredResolution(float factor) {
    engine::RenderPipeline* pipeline = engine::RenderPipeline::Current();
    engine::RenderDevice* device = pipeline ? &pipeline->Device() : nullptr;
    if (!device) {
        engine::Log::Warning("SystemManager: no window to set the resolution of");
        return;
    }
    // The share of the screen drawn, never the window: its size and mode are
    // its owner's, and a resize from here would shrink it at every start.
    engine::Vector2 size = FactoredResolution(nativeResolution, factor);
    device->SetRenderResolution(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Rounding here keeps the caller's cast to int from cutting a pixel off: 1366 x 768 at 0.7 is
// 956.2 x 537.6 and gives 956 x 538.
engine::Vector2 SystemManager::FactoredResolution(engine::Vector2 native, float factor) {
    return {std::round(native.x * factor), std::round(native.y * factor)};
}

}  // namespace morvex
