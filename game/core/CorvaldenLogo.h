#pragma once
// CorvaldenLogo: the maker's logo splash of the scene "System". Its animation
// drives the start-up through four clip events, by method name:
//   PlayStartupMusic       the start-up music, when no music plays yet
//   OnLoadingStart         SystemManager starts loading; the skip button hides
//   OnOpeningEnd           the opening has ended; the logo stops its frame work
//   OnDestroySplashScreen  the logo's object is destroyed
// The skip button is connected on the first frame only when the stored
// setting "LastLoadUserID" exists (a player who has been here before); it
// skips a video on screen, or jumps from the fade-in to "Display".
// Every frame the logo scales itself by 1 / the GUI scaler's factor.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Animator;
}

namespace morvex {

class CameraScaleFactor;
class MenuSimpleButton;

class CorvaldenLogo : public engine::Component {
public:
    static constexpr const char* kSkipAllowedKey = "LastLoadUserID";

    // animation events ------------------------------------------------------
    void PlayStartupMusic();
    void OnLoadingStart();
    void OnOpeningEnd();
    void OnDestroySplashScreen();
    // The skip button's handler.
    void SkipPresse(MenuSimpleButton* button);

    // fields --------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> appleArcadeLogo;
    engine::Ref<CameraScaleFactor> cameraScaler;
    engine::Ref<MenuSimpleButton> skipButton;
    // The state a skip may cut short (the fade-in; compared by name).
    std::string skippableState = "FadeIn";

    static void Describe(engine::TypeBuilder<CorvaldenLogo>& t);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool skipConnected = false;
};

}  // namespace morvex
