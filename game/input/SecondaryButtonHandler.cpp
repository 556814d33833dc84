/*
 * Turns a finger, the mouse or a controller button into pressed, slide and released events for one
 * on-screen button. The touch hooks and OnFrame both go through PressButton and Release, so
 * isPressed is the shared state that stops a second source from raising a second press. Switching
 * the control on or off ends a press that is still held. TryToEnable lets listeners decide when
 * the button is under manual control.
 */
#include "game/input/SecondaryButtonHandler.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputPlayer.h"
#include "engine/render/Camera.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"

namespace morvex {

namespace {
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
bool UseMouse() { return GameParameters::HasInstance() && GameParameters::Instance()->useMouse; }
}  // namespace

void SecondaryButtonHandler::Describe(engine::TypeBuilder<SecondaryButtonHandler>& t) {
    t.Base<GUITouchHandler>();
    t.Field("controls", &SecondaryButtonHandler::controls);
    t.Field("inputName", &SecondaryButtonHandler::inputName);
    t.Field("secondaryInputName", &SecondaryButtonHandler::secondaryInputName);
    t.Field("button", &SecondaryButtonHandler::button);
    t.Field("secondaryTouchRadius", &SecondaryButtonHandler::secondaryTouchRadius);
    t.Field("minSlideOffsetBeforeEvent", &SecondaryButtonHandler::minSlideOffsetBeforeEvent);
    t.Field("worldButton", &SecondaryButtonHandler::worldButton);
}

void SecondaryButtonHandler::OnWake() {
    // A slide is measured from the first stored hit to the last, so OnToucheMove needs the moves
    // to be kept.
    SaveMoveEvents = true;
    ReleaseButton();
}

void SecondaryButtonHandler::OnEnable() {
    GUITouchHandler::OnEnable();
    controlEnabled(false);
}

void SecondaryButtonHandler::Release() {
    // State is cleared before the event, so a listener that calls ReleaseButton finds nothing
    // pressed and does not raise it again.
    hasSecondaryTouch = false;
    isPressed = false;
    isSliding = false;
    onReleased.Invoke();
}

void SecondaryButtonHandler::ReleaseButton() {
    if (isPressed) Release();
}

void SecondaryButtonHandler::PressButton() {
    if (isPressed) return;
    engine::Log::Info("Pressed " + GetObject()->name + " buton");
    isPressed = true;
    onPressed.Invoke(PlayerOf(controls.Get()));
}

void SecondaryButtonHandler::Enable() {
    if (!controlEnabled()) {
        controlEnabled(true);
        ReleaseButton();
    }
    onEnabled.Invoke();
}

void SecondaryButtonHandler::Disable() {
    controlEnabled(false);
    ReleaseButton();
    onDisabled.Invoke();
}

void SecondaryButtonHandler::TryToEnable() {
    // An old permission does not count: under manual control a listener must set
    // authorizeActivation, or clear manualActivation, during this call. Without a listener the
    // button is then not enabled.
    authorizeActivation = false;
    if (!manualActivation) {
        Enable();
        return;
    }
    if (onTryToEnable.HasListeners()) onTryToEnable.Invoke();
    if (!manualActivation || authorizeActivation) Enable();
}

// With false this only lifts the manual hold; it does not switch the button off.
void SecondaryButtonHandler::Activate(bool enable) {
    manualActivation = false;
    if (enable) Enable();
}

void SecondaryButtonHandler::Deactivate() {
    manualActivation = true;
    Disable();
}

void SecondaryButtonHandler::OnTouchDown(const InputHit& hit) {
    GUITouchHandler::OnTouchDown(hit);
    engine::Object* target = hit.target.Get();
    if (!TouchDrives(controls.Get()) || !target || target->name != mechanicsArea) return;
    const InputHit* latest = LatestHit();
    engine::Object* b = button.Get();
    if (!latest || !b) return;
    engine::Vector2 p = InterfaceWorld(latest->screenPosition);
    engine::Vector3 position = b->GetTransform().Position();
    if (worldButton && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) position = cameras->ConvertWorldToGUIPosition(position);
    // Written as a negated less-than so that a distance that is not a number is refused too. With
    // radius 1 a finger at 0.9 passes and one at exactly 1 does not.
    if (!(glm::length(p - engine::Vector2{position.x, position.y}) < secondaryTouchRadius)) return;
    if (UseMouse() && FromMouse(hit)) {
        GameManager* game = Game();
        Player* main = game ? game->player() : nullptr;
        Entity* entity = main ? main->entity.Get() : nullptr;
        if (!entity || !entity->IsLocked()) return;
    }
    // When a controller already holds the press, the finger still becomes the holder, but
    // onPressed is not raised twice.
    hasSecondaryTouch = true;
    secondaryTouchFinger = touchCodes.back();
    if (!isPressed) PressButton();
}

void SecondaryButtonHandler::OnToucheMove(const InputHit& hit) {
    GUITouchHandler::OnToucheMove(hit);
    if (!TouchDrives(controls.Get()) || !hit.target) return;
    std::vector<InputHit>* hits = SecondaryTouch();
    if (!hits || hits->empty() || hit.touch.fingerId != secondaryTouchFinger) return;
    // The offset is the whole way from the down point, not the step since the last move: down at x
    // 2, now at x 2.3 gives 0.3.
    engine::Vector2 offset = InterfaceWorld(hits->back().screenPosition) - InterfaceWorld(hits->front().screenPosition);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    if (isSliding) {
        ButtonSlide(offset);
        return;
    }
    // The threshold counts only until sliding starts. With 0.1, an offset of 0.05 is ignored at
    // first, but is sent once the finger has gone beyond 0.1 and come back.
    if (glm::length(offset) <= minSlideOffsetBeforeEvent) return;
    isSliding = true;
    ButtonSlide(offset);
}

// The holding finger's up releases the button wherever it lifts: a button
// left pressed would hold its skill with no finger on it.
void SecondaryButtonHandler::OnTouchUp(const InputHit& hit) {
    GUITouchHandler::OnTouchUp(hit);
    if (!TouchDrives(controls.Get())) return;
    if (hasSecondaryTouch && hit.touch.fingerId == secondaryTouchFinger && isPressed) Release();
}

void SecondaryButtonHandler::OnFrame() {
    GameManager* game = Game();
    if (!controlEnabled() || !game || game->isPaused) return;
    if (!GameManager::StateIs(GameState::Play) && !GameManager::StateIs(GameState::Spectator)) return;
    ControllerManager* manager = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    if (!manager || manager->GetCurrentModel() == ControllerManager::ControllerModel::Touch) return;
    Player* player = PlayerOf(controls.Get());
    engine::input::InputPlayer* input = player ? player->inputPlayer : manager->MainPlayerInput();
    if (!input) return;
    bool secondDown = !secondaryInputName.empty() && input->GetButtonDown(secondaryInputName);
    if (input->GetButtonDown(inputName) || secondDown) PressButton();
    // The press above comes first, so on an unpressed button secondaryInputName gives onPressed
    // and then onReleased within one frame.
    if ((input->GetButtonUp(inputName) || secondDown) && isPressed) Release();
}

}  // namespace morvex
