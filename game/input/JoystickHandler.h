#pragma once
// JoystickHandler: the aim stick (and the movement stick) of the player
// controls, a GUITouchHandler on the interface input. A finger that goes down
// on the "Mechanics Area" within joystickTouchRadius of the stick's centre, a
// controller stick beyond 0.1, or the primary button with mouse use presses
// it (onPressed); while pressed it sends the aiming angle (degrees from +y,
// 90 to +x) and the stick vector (length at most 1) with onAngleChanged: a
// moving finger an unsmoothed angle (-180..180) and then a smoothed one
// (0..360), a resting finger the smoothed one; the holding finger's up, the
// controller release test or Enable/Disable release it (onReleased).
//
// - A controller stick back at 0.1 or below releases 0.05 s of real time
//   later, unless the primary button is held.
// - Inside the dead zone, before the stick first leaves it, the angle stays
//   0; after that every vector gives a fresh angle.
// - The stick keeps its centre while the main player's entity or its centre
//   point is missing.
// - A controller model without a record counts as axis factor 1.
// - joystickCircleRadius must not be 0 (refused at load).
// - At creation SaveMoveEvents is set; when enabled the stick starts off
//   (Disable) and follows the game state: Menu and Cutscene disable it.

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/GameState.h"
#include "game/core/GameParameters.h"
#include "game/input/GUITouchHandler.h"

namespace engine {
class Camera;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class Player;
class PlayerControls;

class JoystickHandler : public GUITouchHandler {
public:
    static constexpr const char* mechanicsArea = "Mechanics Area";
    static constexpr float kControllerDeadZone = 0.1f;
    static constexpr double kReleaseDelay = 0.05;  // real seconds

    // events --------------------------------------------------------------
    engine::Event<float, engine::Vector2> onAngleChanged;
    engine::Event<Player*> onPressed;
    engine::Event<> onReleased;
    engine::Event<> onTryToEnable;
    engine::Event<> onEnabled;
    engine::Event<> onDisabled;

    // editor-set ------------------------------------------------------------
    engine::Ref<PlayerControls> controls;
    std::string horizontalAxisName;
    std::string verticalAxisName;
    std::vector<GameParameters::Platform> lowLevelGyroPlatforms;
    float gyroAngleXFactor = 1, gyroAngleXOffset = 0, gyroXDeadZone = 0.2f;
    float gyroAngleYFactor = -1, gyroAngleYOffset = 0, gyroYDeadZone = 0.2f;
    float deadZone = 0.1f;
    float joystickTouchDelay = 0.2f;
    engine::Ref<engine::Object> joystickOuterCircle, joystickInnerCircle, joystickBaseCircle;
    float joystickCircleRadius = 1;
    float joystickTouchRadius = 1;
    float mouseFactor = 1;
    bool canBeUsedWithMouse = false;
    bool aimAtMousePosition = false;
    engine::AnimationCurve angleLerpCurve = engine::AnimationCurve::Constant(0, 1, 1);

    // state -------------------------------------------------------------------
    bool isPressed = false;
    bool isEnabled = false;
    bool manualActivation = false;
    bool authorizeActivation = false;
    bool hasJoystickTouch = false;  // a finger holds the stick (joystickTouchFinger)
    int joystickTouchFinger = 0;
    engine::Vector2 touchPoint{0, 0};
    engine::Vector2 centerPoint{0, 0};
    engine::Vector2 mouseInput{0, 0};
    engine::Vector2 joystickInput{0, 0};
    bool outOfDeadZone = false;
    bool controllerIsBeingUsed = false;
    float joystickTouchTime = 0;
    float currentAngle = 0;
    float realAngle = 0;
    double deadZoneTime = 0;
    bool buttonIsPressed = false;
    bool keyAimsAtPointer_ = false;  // the primary is held without a touch: aim at the pointer
    bool useLowLevelGyro = false;

    // operations --------------------------------------------------------------
    void Enable();
    void Disable();
    void TryToEnable();
    void Activate(bool enable);
    void Deactivate();
    void ReleaseJoystick();
    void ReduceJoystick();
    void PressJoystick();
    engine::Vector2 GetAngleVector();
    float GetAngle(bool lerp);
    void SendAngleEvent(bool lerp);
    engine::Vector2 ControllersUpdateAndGetAxisValues();
    engine::Vector2 GetLowLevelGyroInput();
    void AdjustCenterPointToTouch(engine::Vector2 offset);
    bool JoystickIsDisplayed() const;
    // The touch point in the interface camera's world.
    engine::Vector2 TouchPointInInterface() const { return InterfaceWorld(touchPoint); }
    float Magnitude() const { return glm::length(joystickInput); }
    bool isButtonPressed() const { return buttonIsPressed; }
    bool PressPrimaryButton();
    static float SignAngle(float degrees) { return degrees < 180 ? degrees : degrees - 360; }
    // The hits of the finger holding the stick, or null.
    std::vector<InputHit>* JoystickTouch();

    // hooks -------------------------------------------------------------------
    void OnTouchEvent(const InputHit& hit) override;
    void OnTouchDown(const InputHit& hit) override;
    void OnToucheMove(const InputHit& hit) override;
    void OnTouchStationary(const InputHit& hit) override;
    void OnTouchUp(const InputHit& hit) override;
    virtual void HandleController();

    static void Describe(engine::TypeBuilder<JoystickHandler>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Release();
    void ForgetTouch();
    void OnGameStateChange(GameState state);
    // The main player's centre on the interface, when it has one.
    bool PlayerCentre(engine::Vector2& out) const;
    bool listensToState_ = false;
};

// The colour holder of the stick's selector ring.
class SelectorTouchCircle : public engine::Component {
public:
    engine::Color baseColor = engine::Color::White();
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<JoystickHandler> mechanics;
    static void Describe(engine::TypeBuilder<SelectorTouchCircle>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
