/*
 * Turns a touch, the mouse pointer, a pad's axes or the device's tilt into one aiming vector of
 * length 0 to 1 and an angle, sent through onAngleChanged. The touch hooks claim one finger for
 * the stick, while OnFrame polls the pad through HandleController; both paths press, send angles
 * and release with the same methods. The flags hasJoystickTouch, controllerIsBeingUsed and
 * keyAimsAtPointer_ say which source aims, so they have to be set before an angle is sent. OnFrame
 * also keeps the centre on the character for the pointer and places the circles.
 */
#include "game/input/JoystickHandler.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"

namespace morvex {

namespace {

// Null when no instance exists, so callers test the result and need no HasInstance of their own.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
GameParameters* Parameters() { return GameParameters::HasInstance() ? GameParameters::Instance() : nullptr; }
bool UseMouse() { return Parameters() && Parameters()->useMouse; }
bool UseController() { return Parameters() && Parameters()->useController; }
bool PlayOrSpectator() { return GameManager::StateIs(GameState::Play) || GameManager::StateIs(GameState::Spectator); }

// Shortens v to max and keeps its direction: (3, 4) with max 1 becomes (0.6, 0.8). Shorter vectors
// pass unchanged.
engine::Vector2 ClampLength(engine::Vector2 v, float max) {
    float length = glm::length(v);
    return length > max && length > 0 ? v * (max / length) : v;
}

// The shorter way from `from` to `to`, in degrees, by t in 0..1.
float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes +20, so t 0.5 gives 360 and not 180.
    // The result is not wrapped; GetAngle does that.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * engine::Clamp01(t);
}

// A stick without a player reads the main player's input; the result is null when there is no
// manager either.
engine::input::InputPlayer* InputPlayerOf(Player* player) {
    if (player) return player->inputPlayer;
    ControllerManager* manager = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    return manager ? manager->MainPlayerInput() : nullptr;
}

}  // namespace

void JoystickHandler::Describe(engine::TypeBuilder<JoystickHandler>& t) {
    t.Base<GUITouchHandler>();
    t.Field("controls", &JoystickHandler::controls);
    t.Field("horizontalAxisName", &JoystickHandler::horizontalAxisName);
    t.Field("verticalAxisName", &JoystickHandler::verticalAxisName);
    t.Field("lowLevelGyroPlatforms", &JoystickHandler::lowLevelGyroPlatforms);
    t.Field("gyroAngleXFactor", &JoystickHandler::gyroAngleXFactor);
    t.Field("gyroAngleXOffset", &JoystickHandler::gyroAngleXOffset);
    t.Field("gyroXDeadZone", &JoystickHandler::gyroXDeadZone);
    t.Field("gyroAngleYFactor", &JoystickHandler::gyroAngleYFactor);
    t.Field("gyroAngleYOffset", &JoystickHandler::gyroAngleYOffset);
    t.Field("gyroYDeadZone", &JoystickHandler::gyroYDeadZone);
    t.Field("deadZone", &JoystickHandler::deadZone);
    t.Field("joystickTouchDelay", &JoystickHandler::joystickTouchDelay);
    t.Field("joystickOuterCircle", &JoystickHandler::joystickOuterCircle);
    t.Field("joystickInnerCircle", &JoystickHandler::joystickInnerCircle);
    t.Field("joystickBaseCircle", &JoystickHandler::joystickBaseCircle);
    t.Field("joystickCircleRadius", &JoystickHandler::joystickCircleRadius);
    t.Field("joystickTouchRadius", &JoystickHandler::joystickTouchRadius);
    t.Field("mouseFactor", &JoystickHandler::mouseFactor);
    t.Field("canBeUsedWithMouse", &JoystickHandler::canBeUsedWithMouse);
    t.Field("aimAtMousePosition", &JoystickHandler::aimAtMousePosition);
    t.Field("angleLerpCurve", &JoystickHandler::angleLerpCurve);
    t.ContentCheck(&JoystickHandler::CheckContent);
}

void JoystickHandler::CheckContent(const engine::ContentErrorSink& error) const {
    // Written as a negated test so that NaN fails too. GetAngleVector divides by this radius.
    if (!(joystickCircleRadius > 0) || !std::isfinite(joystickCircleRadius))
        error("joystickCircleRadius", "the stick's full deflection must be above 0");
}

// ---------------------------------------------------------------------------
// life

void JoystickHandler::OnWake() {
    if (GameParameters* p = Parameters())
        for (GameParameters::Platform platform : lowLevelGyroPlatforms)
            if (platform == p->platform) useLowLevelGyro = true;
    // Makes the base keep the latest moves as well as the down hit. The stick reads the front of
    // that list as where the finger landed and the back as where it is now.
    SaveMoveEvents = true;
    ReleaseJoystick();
}

void JoystickHandler::OnEnable() {
    GUITouchHandler::OnEnable();
    // Each enable leaves the stick switched off; Enable, TryToEnable or Activate(true) turns it
    // on.
    Disable();
    if (GameManager* game = Game()) {
        // Remove before Add, so enabling twice does not deliver a state change twice.
        game->onGameStateChange.Remove(this, &JoystickHandler::OnGameStateChange);
        game->onGameStateChange.Add(this, &JoystickHandler::OnGameStateChange);
        listensToState_ = true;
    }
}

void JoystickHandler::OnDisable() {
    GUITouchHandler::OnDisable();
    // The flag limits the removal to a subscription that was made; the manager is looked up again
    // because it may be gone by now.
    if (listensToState_)
        if (GameManager* game = Game()) game->onGameStateChange.Remove(this, &JoystickHandler::OnGameStateChange);
    listensToState_ = false;
}

// Any state change drops pending invokes. Menu and Cutscene also switch the stick off, and no
// state switches it back on here.
void JoystickHandler::OnGameStateChange(GameState state) {
    CancelAllInvokes();
    if (state == GameState::Menu || state == GameState::Cutscene) Disable();
}

// ---------------------------------------------------------------------------
// switching

void JoystickHandler::Enable() {
    // A stick that is already on raises no second onEnabled and keeps its current press.
    if (controlEnabled()) return;
    controlEnabled(true);
    ReleaseJoystick();
    onEnabled.Invoke();
}

// Unlike Enable it has no early return, so onDisabled fires on every call, also for a stick that
// is already off. A held press raises onReleased first.
void JoystickHandler::Disable() {
    controlEnabled(false);
    ReleaseJoystick();
    onDisabled.Invoke();
}

void JoystickHandler::TryToEnable() {
    if (controlEnabled()) return;
    // Cleared before listeners are asked, so a permission from an earlier attempt does not count
    // for this one.
    authorizeActivation = false;
    if (!manualActivation) {
        Enable();
        return;
    }
    if (onTryToEnable.HasListeners()) onTryToEnable.Invoke();
    // Read again after the event: a listener can allow the switch by setting authorizeActivation,
    // or end manual mode through Activate.
    if (!manualActivation || authorizeActivation) Enable();
}

// Activate(false) does not switch the stick off; it just ends manual mode, so the next TryToEnable
// succeeds without asking listeners.
void JoystickHandler::Activate(bool enable) {
    if (enable) Enable();
    manualActivation = false;
}

void JoystickHandler::Deactivate() {
    Disable();
    manualActivation = true;
}

// Drops the press without raising onReleased, for when the stick is not displayed.
// controllerIsBeingUsed is left as it was, unlike in Release.
void JoystickHandler::ForgetTouch() {
    hasJoystickTouch = false;
    isPressed = false;
}

// Clears every source flag before onReleased, so listeners see a stick at rest. currentAngle keeps
// the last aim.
void JoystickHandler::Release() {
    keyAimsAtPointer_ = false;
    hasJoystickTouch = false;
    isPressed = false;
    controllerIsBeingUsed = false;
    onReleased.Invoke();
}

// Guarded by isPressed, so repeated calls raise onReleased once per press.
void JoystickHandler::ReleaseJoystick() {
    if (isPressed) Release();
}

void JoystickHandler::ReduceJoystick() { ForgetTouch(); }

// Starts a new aim: the angle is 0 until the vector leaves the dead zone again. State is reset
// before onPressed, so listeners already see the new press.
void JoystickHandler::PressJoystick() {
    currentAngle = 0;
    outOfDeadZone = false;
    isPressed = true;
    onPressed.Invoke(PlayerOf(controls.Get()));
}

// ---------------------------------------------------------------------------
// reading

bool JoystickHandler::PlayerCentre(engine::Vector2& out) const {
    // Finds the main player's centre in interface space, the space InterfaceWorld points are in,
    // so the two can be subtracted. On false, out is untouched and the caller keeps its old
    // centre.
    GameManager* game = Game();
    Player* main = game ? game->player() : nullptr;
    Entity* entity = main ? main->entity.Get() : nullptr;
    engine::Object* centre = entity ? entity->CenterPoint() : nullptr;
    if (!centre) return false;
    engine::Vector3 world = centre->GetTransform().Position();
    LevelCamera* rig = nullptr;
    if (CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) rig = cameras->gameCamera.Get();
    // Without a camera rig the world position is used as it is.
    engine::Vector3 gui = rig ? rig->GetGUIWorldPoint(world) : world;
    out = {gui.x, gui.y};
    return true;
}

// Null also when the finger's list has been dropped, so callers have to test it even while
// hasJoystickTouch is set.
std::vector<InputHit>* JoystickHandler::JoystickTouch() { return hasJoystickTouch ? Hits(joystickTouchFinger) : nullptr; }

bool JoystickHandler::JoystickIsDisplayed() const { return PlayOrSpectator(); }

// True on the frame the button goes down, not while it is held; buttonIsPressed remembers the
// hold.
bool JoystickHandler::PressPrimaryButton() {
    if (!UseMouse()) return false;
    engine::input::InputPlayer* input = InputPlayerOf(PlayerOf(controls.Get()));
    return input && input->GetButtonDown("Primary");
}

// Picks one source in a fixed order: pointer aimed by a held key, then controller, then touch.
// Pointer and touch are offsets from centerPoint in units of the circle radius: with radius 2, an
// offset of (1, 0) gives (0.5, 0) and (3, 0) is cut to (1, 0).
engine::Vector2 JoystickHandler::GetAngleVector() {
    engine::Vector2 v{0, 0};
    if (keyAimsAtPointer_ && !hasJoystickTouch) {
        v = (InterfaceWorld(engine::input::Input::MousePosition()) - centerPoint) / joystickCircleRadius;
    } else if (controllerIsBeingUsed) {
        v = ControllersUpdateAndGetAxisValues();
    } else if (hasJoystickTouch) {
        std::vector<InputHit>* hits = JoystickTouch();
        if (!hits || hits->empty()) return v;
        v = (InterfaceWorld(hits->back().screenPosition) - centerPoint) / joystickCircleRadius;
    } else {
        return v;
    }
    // Keeps NaN and infinity away from the listeners; such a vector counts as no deflection.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0, 0};
    return ClampLength(v, 1);
}

// Updates currentAngle and returns it; with no source in use the last angle stands. Calling it
// changes state, so it is more than a getter.
float JoystickHandler::GetAngle(bool lerp) {
    if (!hasJoystickTouch && !controllerIsBeingUsed) return currentAngle;
    engine::Vector2 v = GetAngleVector();
    float length = glm::length(v);
    float a = currentAngle;
    // Once a press has left the dead zone, it keeps aiming even when the stick comes back inside.
    // PressJoystick resets this.
    if (length > deadZone || outOfDeadZone) {
        outOfDeadZone = true;
        // With x as the first argument, 0 is up and angles grow clockwise: (0, 1) gives 0, (1, 0)
        // gives 90 and (-1, 0) gives -90.
        a = std::atan2(v.x, v.y) * 57.29578f;
        realAngle = a;
    }
    if (lerp) {
        a = LerpAngle(currentAngle, a, engine::Clamp01(angleLerpCurve.Evaluate(2 * length / joystickCircleRadius)));
        // The smoothed angle is wrapped into 0 to 360, so -90 becomes 270. Without lerp the angle
        // stays in -180 to 180, and listeners have to accept both ranges.
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360;
    }
    if (std::isfinite(a)) currentAngle = a;
    return currentAngle;
}

void JoystickHandler::SendAngleEvent(bool lerp) {
    // Without listeners GetAngle does not run either, so currentAngle does not follow the stick
    // through this path.
    if (!onAngleChanged.HasListeners() || (!hasJoystickTouch && !controllerIsBeingUsed)) return;
    float angle = GetAngle(lerp);
    onAngleChanged.Invoke(angle, GetAngleVector());
}

// Tilt around y drives the horizontal axis and tilt around x the vertical one. The offset is added
// before the factor: with offset 0 and factor 0.05, an angle of 10 gives 0.5 and 30 is clamped to
// 1.
engine::Vector2 JoystickHandler::GetLowLevelGyroInput() {
    engine::Vector3 angles = engine::input::Input::TiltAngles();
    auto text = [](engine::Vector3 v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    engine::Log::Info("Low level Gyro angles before sign: " + text(angles));
    angles = {SignAngle(angles.x), SignAngle(angles.y), SignAngle(angles.z)};
    engine::Log::Info("Low level Gyro angles after sign: " + text(angles));
    engine::Vector2 r{engine::Clamp((angles.y + gyroAngleXOffset) * gyroAngleXFactor, -1, 1),
                      engine::Clamp((angles.x + gyroAngleYOffset) * gyroAngleYFactor, -1, 1)};
    engine::Log::Info("Low level Gyro angles after conversion and clamp: " + text({r.x, r.y, 0}));
    // The dead zones are compared after scaling and clamping, so they are in stick units from 0 to
    // 1, not in degrees.
    if (std::fabs(r.x) <= gyroXDeadZone) r.x = 0;
    if (std::fabs(r.y) <= gyroYDeadZone) r.y = 0;
    engine::Log::Info("Low level Gyro angles after dead zone: " + text({r.x, r.y, 0}));
    return r;
}

// Refreshes joystickInput and mouseInput, then returns the one that aims. Which of them is read
// depends on the useController and useMouse settings.
engine::Vector2 JoystickHandler::ControllersUpdateAndGetAxisValues() {
    bool controller = UseController(), mouse = UseMouse();
    if (!controller && !mouse) return {0, 0};
    engine::input::InputPlayer* input = InputPlayerOf(PlayerOf(controls.Get()));
    if (controller) {
        engine::Vector2 v{0, 0};
        // Tilt replaces the pad's axes on the listed platforms; it also works without an input
        // player.
        if (useLowLevelGyro)
            v = GetLowLevelGyroInput();
        else if (input)
            v = {input->GetAxis(horizontalAxisName), input->GetAxis(verticalAxisName)};
        float factor = 1;  // a model without a record
        if (ControllerManager::HasInstance())
            if (ControllerManager* manager = ControllerManager::Instance())
                if (const ControllerManager::ControllerToModel* record = manager->GetControllerToModel(input))
                    factor = record->axisFactor;
        joystickInput = v * factor;
        if (!std::isfinite(joystickInput.x) || !std::isfinite(joystickInput.y)) joystickInput = {0, 0};
    }
    if (mouse) {
        // Mouse movement adds up while the button is held, so mouseInput acts as a virtual stick
        // that stays where it was pushed.
        if (input && buttonIsPressed)
            mouseInput += engine::Vector2{input->GetAxis("MouseHorizontal"), input->GetAxis("MouseVertical")} * mouseFactor;
        if (!std::isfinite(mouseInput.x) || !std::isfinite(mouseInput.y)) mouseInput = {0, 0};
        // Clamping the running sum, not just the result, lets a reversed mouse take effect at once
        // instead of first undoing a long push.
        mouseInput = ClampLength(mouseInput, 1);
        // The mouse wins when the pad's stick is inside its dead zone and deflected no further
        // than the mouse; beyond the dead zone the pad wins whatever the mouse says.
        if (glm::length(mouseInput) >= glm::length(joystickInput) && glm::length(joystickInput) < kControllerDeadZone)
            return mouseInput;
    }
    return joystickInput;
}

// Moves the centre to where the finger went down, the front hit, not to where it is now.
void JoystickHandler::AdjustCenterPointToTouch(engine::Vector2 offset) {
    std::vector<InputHit>* hits = JoystickTouch();
    if (!hits || hits->empty()) return;
    centerPoint = InterfaceWorld(hits->front().screenPosition) + offset;
}

// ---------------------------------------------------------------------------
// touches

void JoystickHandler::OnTouchDown(const InputHit& hit) {
    // The base runs first because LatestHit and touchCodes below have to include this touch
    // already.
    GUITouchHandler::OnTouchDown(hit);
    engine::Object* target = hit.target.Get();
    if (!target || target->name != mechanicsArea || !JoystickIsDisplayed() || !TouchDrives(controls.Get())) return;
    const bool mouse = UseMouse() && FromMouse(hit);
    if (!mouse) {
        // For a finger the centre is the outer circle's parent, since OnFrame moves the outer
        // circle itself.
        if (engine::Object* outer = joystickOuterCircle.Get())
            if (engine::Object* parent = outer->Parent()) {
                engine::Vector3 p = parent->GetTransform().Position();
                centerPoint = {p.x, p.y};
            }
    } else if (aimAtMousePosition) {
        PlayerCentre(centerPoint);  // kept while the player or its centre is missing
    } else {
        centerPoint = {hit.point.x, hit.point.y};
    }
    const InputHit* latest = LatestHit();
    if (!latest) return;
    touchPoint = InterfaceWorld(latest->screenPosition);
    if (hasJoystickTouch) return;
    // A mouse press that is allowed on this stick may start anywhere in the area. A finger has to
    // land strictly within joystickTouchRadius of the centre: with radius 1.5, a touch at distance
    // 1.5 is refused.
    if (!(canBeUsedWithMouse && mouse)) {
        if (mouse) return;
        if (!(glm::length(touchPoint - centerPoint) < joystickTouchRadius)) return;
    }
    joystickTouchTime = static_cast<float>(engine::Time::GameTime());
    hasJoystickTouch = true;
    // The base has just put this finger last. Moves and the up are matched to the stick by this
    // id.
    joystickTouchFinger = touchCodes.back();
    PressJoystick();
    buttonIsPressed = true;
    // No smoothing on the first event, so the aim starts at the touch and does not swing there
    // from 0.
    SendAngleEvent(false);
}

void JoystickHandler::OnToucheMove(const InputHit& hit) {
    GUITouchHandler::OnToucheMove(hit);
    if (JoystickIsDisplayed() && TouchDrives(controls.Get())) SendAngleEvent(false);
}

void JoystickHandler::OnTouchEvent(const InputHit& hit) {
    GUITouchHandler::OnTouchEvent(hit);
    if (JoystickIsDisplayed() && TouchDrives(controls.Get())) SendAngleEvent(true);
}

void JoystickHandler::OnTouchUp(const InputHit& hit) {
    // The base has dropped the finger's hits by the time the rest runs, so the release below
    // relies on the stored id and not on JoystickTouch.
    GUITouchHandler::OnTouchUp(hit);
    if (!TouchDrives(controls.Get())) return;
    if (!JoystickIsDisplayed()) {
        ForgetTouch();
        return;
    }
    // Other fingers going up leave the stick pressed.
    if (hasJoystickTouch && hit.touch.fingerId == joystickTouchFinger) {
        buttonIsPressed = false;
        ReleaseJoystick();
    }
}

// A finger that holds the stick without a press starts one after resting longer than
// joystickTouchDelay.
void JoystickHandler::OnTouchStationary(const InputHit& hit) {
    GUITouchHandler::OnTouchStationary(hit);
    if (JoystickIsDisplayed() && TouchDrives(controls.Get()) && hasJoystickTouch && !isPressed &&
        engine::Time::GameTime() - joystickTouchTime > joystickTouchDelay)
        PressJoystick();
}

// ---------------------------------------------------------------------------
// frame

void JoystickHandler::HandleController() {
    // Called to refresh joystickInput; the result is ignored because it may be the mouse's, and
    // the magnitude below has to be the pad's alone.
    ControllersUpdateAndGetAxisValues();
    float magnitude = glm::length(joystickInput);
    bool button = PressPrimaryButton();
    // The primary held on a key (F) aims at the pointer, as the mouse button
    // does on a stick that aims at it, unless a pad's stick or a touch aims.
    keyAimsAtPointer_ = aimAtMousePosition && UseMouse() && (buttonIsPressed || button) && !hasJoystickTouch &&
                        magnitude <= kControllerDeadZone;
    if (magnitude > kControllerDeadZone || button) {
        // 0 means the stick is not resting; the first frame inside the dead zone stamps the time,
        // from which kReleaseDelay is counted. A short dip through the centre therefore does not
        // end the press.
        deadZoneTime = 0;
        if (button) buttonIsPressed = true;
        if (isPressed) {
            SendAngleEvent(true);
        } else {
            // Set before the angle is sent, because SendAngleEvent and GetAngle do nothing without
            // a source in use.
            controllerIsBeingUsed = true;
            joystickTouchTime = static_cast<float>(engine::Time::GameTime());
            PressJoystick();
            SendAngleEvent(false);
        }
    }
    if (magnitude <= kControllerDeadZone && deadZoneTime == 0) deadZoneTime = engine::Time::RealtimeSinceStartup();
    engine::input::InputPlayer* input = InputPlayerOf(PlayerOf(controls.Get()));
    bool primaryUp = input && input->GetButtonUp("Primary");
    // A held primary button blocks this release, so a centred stick keeps its press until the
    // button goes up.
    bool rested = magnitude <= kControllerDeadZone && !buttonIsPressed &&
                  engine::Time::RealtimeSinceStartup() - deadZoneTime >= kReleaseDelay;
    // The button going up ends the press at once, even with the stick still deflected.
    if ((rested || primaryUp) && isPressed) {
        deadZoneTime = 0;
        if (primaryUp && PlayOrSpectator()) buttonIsPressed = false;
        if (!JoystickIsDisplayed()) {
            ForgetTouch();
            return;
        }
        Release();
    }
    // Release cleared the flag, so a stick still deflected takes it back here and the next frame
    // starts a new press.
    if (magnitude > kControllerDeadZone) {
        controllerIsBeingUsed = true;
        SendAngleEvent(true);
    } else if (keyAimsAtPointer_ && isPressed) {
        SendAngleEvent(true);  // the pointer moves without an axis to say so
    }
}

void JoystickHandler::OnFrame() {
    GameManager* game = Game();
    // Nothing is polled or moved while the game is paused or in other states; the press flags stay
    // as they were.
    if (!game || game->isPaused || !PlayOrSpectator()) return;
    if (controlEnabled() && UseController()) HandleController();
    // A finger holds its own centre; the pointer's follows the character.
    if (UseMouse() && (!controllerIsBeingUsed || keyAimsAtPointer_) && !(hasJoystickTouch && joystickTouchFinger >= 0))
        PlayerCentre(centerPoint);
    if (!TouchDrives(controls.Get())) return;
    engine::Object* outer = joystickOuterCircle.Get();
    engine::Object* inner = joystickInnerCircle.Get();
    std::vector<InputHit>* hits = JoystickTouch();
    if (hits && !hits->empty()) {
        touchPoint = hits->back().screenPosition;
        // The inner circle stops at the rim while the finger may go further: with radius 2, an
        // offset of (3, 4) is drawn at (1.2, 1.6).
        engine::Vector2 offset = ClampLength(InterfaceWorld(touchPoint) - centerPoint, joystickCircleRadius);
        if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = {0, 0};
        if (inner) inner->GetTransform().SetPosition({centerPoint.x + offset.x, centerPoint.y + offset.y, 0});
        if (outer) outer->GetTransform().SetPosition({centerPoint.x, centerPoint.y, 0});
    } else {
        // With no touch the outer circle returns to its base. It has to move before the inner one,
        // which copies its position.
        if (outer)
            if (engine::Object* base = joystickBaseCircle.Get()) outer->GetTransform().SetPosition(base->GetTransform().Position());
        if (outer && inner) inner->GetTransform().SetPosition(outer->GetTransform().Position());
    }
}

// ---------------------------------------------------------------------------

void SelectorTouchCircle::Describe(engine::TypeBuilder<SelectorTouchCircle>& t) {
    t.Field("baseColor", &SelectorTouchCircle::baseColor);
    t.Field("mechanics", &SelectorTouchCircle::mechanics);
}

void SelectorTouchCircle::OnWake() {
    spriteRenderer = GetObject()->GetComponent<engine::SpriteRenderer>();
    // The renderer's own colour replaces the baseColor from the data; without a renderer that
    // value stays.
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) baseColor = r->color;
}

}  // namespace morvex
