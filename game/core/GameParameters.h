#pragma once
// GameParameters: the global switches of one build (platform, input means,
// hub world, shown features, start-up popups, the tester switch). One set per
// platform sits under the start-up object of SystemVersion; only the Android
// set is left active, so Instance() finds that one. Read by every subsystem;
// nothing writes them at run time except the tester switch, which is forced
// off when a set is enabled outside debug builds.

#include <string>
#include <vector>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class DialogWindow;
class GameWorld;

class GameParameters : public Singleton<GameParameters> {
public:
    enum class Platform : int32_t { IOS = 0, Android = 1, Console = 2, TVOS = 3 };
    enum class MenuEnvironment : int32_t { Zuraz = 0, Temple = 1 };
    enum class PreviewState : int32_t { Hidden = 0, Preview = 1, Normal = 2 };

    // Whether this process is a debug build (tester options allowed). Set from
    // the build; tests set it to try both.
    static bool isDebugBuild;
    static constexpr bool kCompiledAsDebugBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    // fields --------------------------------------------------------------
    Platform platform = Platform::IOS;
    bool useController = false;
    bool useTouch = false;
    bool useMouse = false;
    bool useGamepadTemplate = false;
    bool useKeyboardInMultiplayer = false;
    std::string flyingLayoutName;
    engine::Ref<GameWorld> zurazLevel;
    MenuEnvironment menuEnvironment = MenuEnvironment::Zuraz;
    PreviewState drops = PreviewState::Hidden;
    PreviewState oracle = PreviewState::Hidden;
    PreviewState introVideo = PreviewState::Hidden;
    PreviewState retryVideo = PreviewState::Hidden;
    PreviewState codex = PreviewState::Hidden;
    std::vector<engine::Ref<DialogWindow>> startupPopups;
    bool displayPressToStartButton = false;
    bool menuIsLockedAtStart = true;
    bool saveLastVisitedPage = true;
    bool preventFirstIntroSkip = true;
    bool unlockAll = false;
    bool displayPauseAtStart = false;
    bool usePostProcessing = true;
    bool allowCutscenesSkipping = false;
    bool displaySocialButton = true;
    bool displayTestersOptions = false;
    bool displayGameCenterButtons = true;
    bool skipSplashScreens = false;
    engine::Vector2 guiCameraMinMaxScale{1, 1};
    int minCredits = 0;
    // The animations of the logo splash.
    engine::Asset<engine::AnimatorOverrideController> SplashScreen;

    static void Describe(engine::TypeBuilder<GameParameters>& t);

protected:
    void OnEnable() override;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameParameters::Platform> {
    using P = morvex::GameParameters::Platform;
    static constexpr engine::EnumName<P> values[] = {
        {"IOS", P::IOS}, {"Android", P::Android}, {"Console", P::Console}, {"TVOS", P::TVOS}};
};
template <>
struct engine::EnumNames<morvex::GameParameters::MenuEnvironment> {
    using M = morvex::GameParameters::MenuEnvironment;
    static constexpr engine::EnumName<M> values[] = {{"Zuraz", M::Zuraz}, {"Temple", M::Temple}};
};
template <>
struct engine::EnumNames<morvex::GameParameters::PreviewState> {
    using S = morvex::GameParameters::PreviewState;
    static constexpr engine::EnumName<S> values[] = {{"Hidden", S::Hidden}, {"Preview", S::Preview}, {"Normal", S::Normal}};
};
