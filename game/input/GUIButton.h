#pragma once
// GUIButton: the graphics of an on-screen control, apart from its touch
// logic. Shown and hidden with the animator triggers "Show" and "Hide",
// "Pressed" and "Released" while shown, "Ready" once each time its action
// becomes ready; its base circle takes activeColor or unactiveColor and its
// `sprites` show only while ready. Its renderers (every sprite renderer
// under it, collected at creation) render only while the main player's
// controller model is Touch.
//
// - Without touch use and without forceVisibility the button's object is
//   switched off at its enable and nothing else happens.
// - `pressed` is set on the first press while visible and never cleared, so
//   a release before any press animates nothing.

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class Animator;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class CircleMask;
class JoystickHandler;
class Player;
class PlayerControls;

class GUIButton : public ExtendedBehaviour {
public:
    engine::Ref<PlayerControls> dudozMechanics;
    engine::Ref<engine::Object> gui;
    engine::Ref<engine::SpriteRenderer> baseCircle;
    engine::Ref<CircleMask> cooldown;
    engine::Color activeColor = engine::Color::White();
    engine::Color unactiveColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Animator> animator;
    bool forceVisibility = false;
    bool visible = false;
    bool pressed = false;
    bool isReady = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;

    void Show();
    void Hide();
    void HideGUI();
    void OnVisible() { Show(); }
    void OnHidden() { Hide(); }
    void OnPressed(Player* player);
    void OnReleased();
    void SetRendererActive(bool active);
    void CheckCooldownReady(bool active);
    void ApplyColor(engine::Color color);

    virtual void UpdateController();
    virtual void ShowGUI();
    virtual void UpdateDisplay(bool active);
    virtual void UpdateCooldown(bool active);

    static void Describe(engine::TypeBuilder<GUIButton>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Trigger(const char* name);
    // Whether this enable went on (false: no touch use, the graphics are off
    // and the button does nothing; its object stays for the handler on it).
    bool enabledStep_ = false;
};

// The aim stick's graphics.
class JoystickButton : public GUIButton {
public:
    engine::Ref<JoystickHandler> joystickHandler;
    static void Describe(engine::TypeBuilder<JoystickButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<JoystickHandler> listened_;
};

// Places the aim stick and the movement button for right- or left-handed play.
class ControlHandling : public engine::Component {
public:
    enum class Handling : int32_t { RightHanded = 0, LeftHanded = 1 };

    engine::Ref<engine::Object> leftControlPoint, rightControlPoint;
    engine::Ref<engine::Object> movementButton, joystick;
    Handling _handling = Handling::RightHanded;

    Handling handling() const { return _handling; }
    void handling(Handling value) {
        _handling = value;
        UpdateHandling();
    }
    void UpdateHandling();

    static void Describe(engine::TypeBuilder<ControlHandling>& t);

protected:
    void OnEnable() override { UpdateHandling(); }
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::ControlHandling::Handling> {
    static constexpr engine::EnumName<morvex::ControlHandling::Handling> values[] = {
        {"RightHanded", morvex::ControlHandling::Handling::RightHanded},
        {"LeftHanded", morvex::ControlHandling::Handling::LeftHanded}};
};
