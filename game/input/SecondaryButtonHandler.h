#pragma once
// SecondaryButtonHandler: an on-screen action button of the player controls
// (secondary, special, action, quick-time), a GUITouchHandler on the
// interface input. A finger that goes down on the "Mechanics Area" closer
// than secondaryTouchRadius to `button` presses it (with mouse use only while
// the main player's entity is locked); sliding that finger beyond
// minSlideOffsetBeforeEvent from where it went down starts slide events
// (every later move raises one); the holding finger's up releases it,
// whatever it lifts over. A controller presses with `inputName` (held) or
// `secondaryInputName` (pressed and released in the same frame), read only
// while the main player's controller model is not Touch.
//
// - Enable raises onEnabled also when already on; at enable the button
//   switches touch handling off at once: it starts off until the controls
//   enable it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/GUITouchHandler.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace morvex {

class Player;
class PlayerControls;

class SecondaryButtonHandler : public GUITouchHandler {
public:
    static constexpr const char* mechanicsArea = "Mechanics Area";

    engine::Ref<PlayerControls> controls;
    std::string inputName = "Secondary";
    std::string secondaryInputName;
    engine::Ref<engine::Object> button;
    engine::Event<Player*> onPressed;
    engine::Event<> onReleased;
    engine::Event<> onTryToEnable;
    engine::Event<> onEnabled;
    engine::Event<> onDisabled;
    engine::Event<engine::Vector2> onSlide;
    float secondaryTouchRadius = 1;
    float minSlideOffsetBeforeEvent = 0.1f;
    bool hasSecondaryTouch = false;  // a finger holds the button (secondaryTouchFinger)
    int secondaryTouchFinger = 0;
    bool worldButton = false;
    bool isPressed = false;
    bool isSliding = false;
    bool manualActivation = false;
    bool authorizeActivation = false;

    void ReleaseButton();
    void PressButton();
    void ButtonSlide(engine::Vector2 offset) { onSlide.Invoke(offset); }
    void Enable();
    void Disable();
    void TryToEnable();
    void Activate(bool enable);
    void Deactivate();
    std::vector<InputHit>* SecondaryTouch() { return hasSecondaryTouch ? Hits(secondaryTouchFinger) : nullptr; }

    void OnTouchDown(const InputHit& hit) override;
    void OnToucheMove(const InputHit& hit) override;
    void OnTouchUp(const InputHit& hit) override;

    static void Describe(engine::TypeBuilder<SecondaryButtonHandler>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Release();
};

}  // namespace morvex
