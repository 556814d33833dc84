#pragma once
// CameraManager: places the game camera. It holds the level camera rig of the
// current world (gameCamera), the GUI camera, the rig's effects and the GUI
// camera's ratio scaler. Three things move the camera:
//  - the follow routine, resumed at the end of every frame, moves the rig's
//    local position toward the flying player (one player) or frames all living
//    players (several players in Play);
//  - scripted moves: translations along a Catmull-Rom segment, teleports,
//    absolute positions, the base position of the current scene;
//  - after all other per-frame work, the placement: the eased offset (aim
//    stick plus the controller's camera stick, scaled per level), the
//    absolute offset and the sum of the active shakes are added to the rig's
//    local position; then the rig clamps itself into its bounds.
// Routines write in frame n; the placement shows it in frame n + 1.
// Positions are local positions of the rig's camera transform under its
// parent unless a name says world, GUI or absolute.
//
// Shakes: Shake() registers and starts one; a timed shake removes itself at
// the end of the frame it fully stops in; RemoveShake() / ClearShakes() end
// endless ones. The registry keeps each shake object once, by identity; the
// id map answers GetShake with the latest registered shake of that id.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/GameState.h"
#include "game/base/Singleton.h"
#include "game/presentation/CameraEffect.h"

namespace engine {
class Camera;
class Object;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace morvex {

class CameraPlayer;
class CameraScaleFactor;
class CameraShake;
class LevelCamera;

class CameraManager : public Singleton<CameraManager> {
public:
    // shakes -------------------------------------------------------------------
    // Registers the shake and starts it over from zero amplitude. Null: nothing.
    void Shake(CameraShake* shake);
    CameraShake* AddShake(CameraShake* shake);
    CameraShake* GetShake(int id) const;
    // Removal waits for the end of the frame; the shake itself is not stopped.
    void RemoveShake(CameraShake* shake);
    void ClearShakes();
    // Sums the active shakes into shakeVector, then rumbles (first step of the placement).
    void UpdateCameraShakes();

    // scripted moves -------------------------------------------------------------
    // Ignored while preventFutureTranslation is set or the first active player
    // flies freely in Play. A null curve, or one with at most one key, takes
    // defaultTransitionCurve.
    void TranslateTo(engine::Vector3 position, float transitionDuration = 1, const engine::AnimationCurve* transitionCurve = nullptr);
    void TranslateToBasePosition(float transitionDuration = 1, const engine::AnimationCurve* transitionCurve = nullptr);
    void TeleportTo(engine::Vector3 position);
    void StopAnyTranslation();
    bool IsTranslating() const { return translationRoutine.IsRunning(); }
    engine::Vector3 GetTranslationTarget() const { return targetPosition; }
    void SetLocalPosition(engine::Vector3 position, LevelCamera* camera = nullptr);
    engine::Vector3 GetLocalPosition() const;
    void SetBasePosition(engine::Vector3 position) { basePosition = position; }
    engine::Vector3 GetBasePosition(bool absolute = false) const;
    void SetAbsolutePosition(engine::Vector3 position);
    void ResetAbsolutePosition() { absoluteOffset = {0, 0, 0}; }

    // offset -------------------------------------------------------------------
    engine::Vector3 offset() const { return targetOffset; }
    void offset(engine::Vector3 value) { SetOffset(value); }
    // Scales each component by the environment rig's offsetMinFactor (negative)
    // or offsetMaxFactor; nothing while there is no current world.
    void SetOffset(engine::Vector3 value);
    void LerpToZeroPosition(float duration);
    void CancelLerpFromZero(float duration);
    void ClearZeroLerpRoutines();

    // rig ----------------------------------------------------------------------
    void Reset();
    // The rig of the world that became current; its camera transform goes to
    // zero and its effects become the camera's.
    void SetGameCamera(LevelCamera* camera);
    // World position of the rig's camera transform (zero without a rig).
    engine::Vector3 GetPosition() const;

    // conversions --------------------------------------------------------------
    engine::Vector3 ConvertWorldToGUIPosition(engine::Vector3 position) const;
    engine::Vector3 ConvertGUIToWorldPosition(engine::Vector3 position) const;
    engine::Vector3 ConvertBackgroundToWorldPosition(engine::Vector3 position) const;

    // The first active player flies freely and the state is Play.
    bool AreAnyPlayerFlying() const;

    // The effects of the level camera rig in use; empty when it has none.
    std::vector<engine::Ref<CameraEffect>> cameraEffects;
    bool HasCameraEffects() const {
        for (auto& e : cameraEffects)
            if (e) return true;
        return false;
    }
    void SetBlur(bool enable, bool transition = true) {
        for (auto& e : cameraEffects)
            if (e) e->SetBlur(enable, transition);
    }

    // handlers -----------------------------------------------------------------
    void OnSystemIsLoaded();
    void OnGameStateChange(GameState state);
    void UpdateGUICameraSale();
    void FollowPlayer();

    // helpers ------------------------------------------------------------------
    static engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float i);
    static double GetTime();
    static engine::Vector3 Clamp(engine::Vector3 position) { return position; }
    static float Clamp(float point, engine::Vector2 boundaries);
    static float map(float s, float a1, float a2, float b1, float b2) { return (s - a1) * (b2 - b1) / (a2 - a1) + b1; }
    static float ZoomMax(float x, float y, float screenRatio);

    // events -------------------------------------------------------------------
    engine::Event<engine::Transform*> onCameraTransform;

    // fields -------------------------------------------------------------------
    engine::Ref<LevelCamera> gameCamera;
    engine::Ref<engine::Camera> guiCamera;
    engine::Ref<CameraEffect> effects;
    engine::Ref<engine::SpriteRenderer> blackScreen;
    engine::Ref<CameraScaleFactor> guiCameraScaler;
    engine::AnimationCurve defaultTransitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve userOffsetCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float notchMargin = 1;
    float offsetMaxSpeed = 0;
    float offsetAcceleration = 0;
    float userOffsetFactor = 0.5f;
    float zeroLerp = 0;
    float rumbleShakeThreshold = 0.1f;
    float rumbleShakeIntensity = 10;
    float targetLerpSpeed = 0.1f;
    float movementLerpSpeed = 1;
    float targetOffsetMagnitude = 1;
    float factor = -1;
    float yfactor = 1;
    engine::Vector3 basePosition{0, 0, 0};
    engine::Vector3 userOffset{0, 0, 0};
    engine::Vector3 aimOffset{0, 0, 0};
    std::vector<engine::Ref<engine::Object>> trackingPoints;

    bool automaticMovement = true;
    bool preventFutureTranslation = false;
    engine::Vector3 targetOffset{0, 0, 0};
    engine::Vector3 currentOffset{0, 0, 0};
    engine::Vector3 absoluteOffset{0, 0, 0};
    engine::Vector2 shakeVector{0, 0};
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 targetPosition{0, 0, 0};
    engine::RoutineHandle translationRoutine;
    engine::RoutineHandle zeroLerpCoroutine;
    engine::RoutineHandle followPlayerCoroutine;
    std::map<int, engine::Ref<CameraShake>> cameraShakes;
    std::vector<engine::Ref<CameraShake>> cameraShakeList;
    float multiplicatorIpad = 1;
    // The unshaken camera position of the last placement (the frame-rate governor reads it).
    static inline engine::Vector3 cameraPosition{0, 0, 0};

    static void Describe(engine::TypeBuilder<CameraManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void UpdateUserOffset();
    void EaseOffset();
    void PlaceCamera();
    void Rumble();
    void ForgetShake(CameraShake* shake);
    void ShowBlackScreen(bool show);
    engine::Vector3 ParentPosition() const;

    engine::Routine RemoveShakeAtEndOfFrame(engine::Ref<CameraShake> shake);
    engine::Routine TranslationRoutine(engine::Vector3 start, engine::Vector3 target, float duration, engine::AnimationCurve curve);
    engine::Routine ZeroLerpRoutine(float target, float duration);
    engine::Routine FollowPlayerRoutine();
    void FrameAlivePlayers();
    void FollowStep(const CameraPlayer& player, engine::Vector3& lookAhead);
    void StartZeroLerp(float target, float duration);
    bool systemLoadedListened_ = false;
    bool warnedFraming_ = false;
    std::vector<engine::Ref<CameraShake>> walkedShakes_;  // UpdateCameraShakes' copy, kept for its capacity
};

}  // namespace morvex
