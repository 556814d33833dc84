/*
 * Links the logo's animation clip to the start-up code: the clip's events call the methods
 * registered in Describe, and these pass the work on to SystemManager. OnFrame keeps the logo's
 * size independent of the GUI scale until OnOpeningEnd disables the component. The skip button is
 * a second way in, and its handler serves either a video or the logo.
 */
#include "game/core/CorvaldenLogo.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/SystemManager.h"
#include "game/presentation/CameraScaleFactor.h"
#include "game/story/VideoManager.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void CorvaldenLogo::Describe(engine::TypeBuilder<CorvaldenLogo>& t) {
    t.Field("animator", &CorvaldenLogo::animator);
    t.Field("appleArcadeLogo", &CorvaldenLogo::appleArcadeLogo);
    t.Field("cameraScaler", &CorvaldenLogo::cameraScaler);
    t.Field("skipButton", &CorvaldenLogo::skipButton);
    t.Field("skippableState", &CorvaldenLogo::skippableState);
    // Clip events find these methods by the string, so a changed string breaks the event that uses
    // it.
    t.Method("PlayStartupMusic", &CorvaldenLogo::PlayStartupMusic);
    t.Method("OnLoadingStart", &CorvaldenLogo::OnLoadingStart);
    t.Method("OnOpeningEnd", &CorvaldenLogo::OnOpeningEnd);
    t.Method("OnDestroySplashScreen", &CorvaldenLogo::OnDestroySplashScreen);
}

void CorvaldenLogo::OnStart() {
    MenuSimpleButton* button = skipButton.Get();
    if (!button || !engine::SettingsStore::HasKey(kSkipAllowedKey)) return;
    button->onPressed.Add(this, &CorvaldenLogo::SkipPresse);
    // Remembered so that OnDestroy removes the handler only if it was added.
    skipConnected = true;
}

void CorvaldenLogo::OnDestroy() {
    if (MenuSimpleButton* button = skipButton.Get(); button && skipConnected) button->onPressed.Remove(this, &CorvaldenLogo::SkipPresse);
}

void CorvaldenLogo::OnFrame() {
    CameraScaleFactor* scaler = cameraScaler.Get();
    if (!scaler) return;
    float factor = scaler->ScaleFactor();
    // Cancels the GUI scale: a factor of 2 gives a local scale of 0.5. A factor of 0 leaves the
    // scale as it was and avoids dividing by zero.
    if (factor != 0) GetTransform().SetLocalScale(engine::Vector3(1 / factor));
    if (engine::Object* second = appleArcadeLogo.Get()) second->GetTransform().SetLocalScale(engine::Vector3(scaler->logoScale));
}

void CorvaldenLogo::PlayStartupMusic() {
    if (SystemManager* system = SystemManager::Instance()) system->PlayStartupMusic();
}

void CorvaldenLogo::OnLoadingStart() {
    if (SystemManager* system = SystemManager::Instance()) system->StartLoading();
    if (MenuSimpleButton* button = skipButton.Get()) button->Hide();
}

void CorvaldenLogo::OnOpeningEnd() {
    if (SystemManager* system = SystemManager::Instance()) system->OnOpeningEnd();
    SetEnabled(false);
}

void CorvaldenLogo::OnDestroySplashScreen() {
    if (engine::World* world = GetWorld()) world->Destroy(GetObject());
}

void CorvaldenLogo::SkipPresse(MenuSimpleButton* button) {
    if (VideoManager::HasInstance()) {
        VideoManager* video = VideoManager::Instance();
        if (video && video->IsVideoOnScreen()) {
            video->OnSkipButtonPressed(button);
            // A video on screen takes the press, so one press never skips both the video and the
            // logo.
            return;
        }
    }
    engine::Animator* logo = animator.Get();
    // In any other state the press is ignored.
    if (logo && logo->GetCurrentStateInfo(0).IsName(skippableState)) logo->SetTrigger("Display");
}

}  // namespace morvex
