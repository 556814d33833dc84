/*
 * Binds the members of a parameter set to text names and settles the tester switch when a set is
 * enabled. The debug flag is static, so it is shared by all sets and stays out of Describe, which
 * covers per-set values. OnEnable reads that flag, so it has to hold its final value before a set
 * is enabled.
 */
#include "game/core/GameParameters.h"

#include "engine/core/Statics.h"
#include "game/runs/GameWorld.h"
#include "game/ui/DialogWindow.h"

namespace morvex {

// A mutable copy of the compile-time constant: false where NDEBUG is defined, true otherwise.
// OnEnable reads the copy, so both outcomes can be tried in one binary.
bool GameParameters::isDebugBuild = GameParameters::kCompiledAsDebugBuild;

namespace {
// Puts the flag back to the compiled value, so that a value set by one test does not carry over
// once the resets have run.
engine::StaticReset resetBuild{"GameParameters.isDebugBuild",
                               [] { GameParameters::isDebugBuild = GameParameters::kCompiledAsDebugBuild; }};
}

// Name and member pointer are paired by hand, so a new member stays unknown to the type builder
// until it gets a line here.
void GameParameters::Describe(engine::TypeBuilder<GameParameters>& t) {
    t.Field("platform", &GameParameters::platform);
    t.Field("useController", &GameParameters::useController);
    t.Field("useTouch", &GameParameters::useTouch);
    t.Field("useMouse", &GameParameters::useMouse);
    t.Field("useGamepadTemplate", &GameParameters::useGamepadTemplate);
    t.Field("useKeyboardInMultiplayer", &GameParameters::useKeyboardInMultiplayer);
    t.Field("flyingLayoutName", &GameParameters::flyingLayoutName);
    t.Field("zurazLevel", &GameParameters::zurazLevel);
    t.Field("menuEnvironment", &GameParameters::menuEnvironment);
    t.Field("drops", &GameParameters::drops);
    t.Field("oracle", &GameParameters::oracle);
    t.Field("introVideo", &GameParameters::introVideo);
    t.Field("retryVideo", &GameParameters::retryVideo);
    t.Field("codex", &GameParameters::codex);
    t.Field("startupPopups", &GameParameters::startupPopups);
    t.Field("displayPressToStartButton", &GameParameters::displayPressToStartButton);
    t.Field("menuIsLockedAtStart", &GameParameters::menuIsLockedAtStart);
    t.Field("saveLastVisitedPage", &GameParameters::saveLastVisitedPage);
    t.Field("preventFirstIntroSkip", &GameParameters::preventFirstIntroSkip);
    t.Field("unlockAll", &GameParameters::unlockAll);
    t.Field("displayPauseAtStart", &GameParameters::displayPauseAtStart);
    t.Field("usePostProcessing", &GameParameters::usePostProcessing);
    t.Field("allowCutscenesSkipping", &GameParameters::allowCutscenesSkipping);
    t.Field("displaySocialButton", &GameParameters::displaySocialButton);
    t.Field("displayTestersOptions", &GameParameters::displayTestersOptions);
    t.Field("displayGameCenterButtons", &GameParameters::displayGameCenterButtons);
    t.Field("skipSplashScreens", &GameParameters::skipSplashScreens);
    t.Field("guiCameraMinMaxScale", &GameParameters::guiCameraMinMaxScale);
    t.Field("minCredits", &GameParameters::minCredits);
    t.Field("SplashScreen", &GameParameters::SplashScreen);
}

// It can only clear the switch: true with isDebugBuild false becomes false, and raising the flag
// later does not bring it back.
void GameParameters::OnEnable() {
    // Tester options exist only in debug builds, whatever a set was authored with.
    if (!isDebugBuild) displayTestersOptions = false;
}

}  // namespace morvex
