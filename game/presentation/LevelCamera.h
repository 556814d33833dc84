#pragma once
// LevelCamera: the camera rig of one world scene: a camera transform under the
// level's camera root, with the main camera and the background layers under
// it, the rig's bounds (CameraBoundaries), effects (CameraEffect) and the main
// camera's render settings (CameraRenderSettings).
//
// The game camera (CameraManager) writes `localPosition` and places the camera
// transform after all other per-frame work; right after that placement the
// rig keeps the transform inside its bounds (when the current world keeps its
// camera in bounds). A rig that is not the game camera's clamps in its own
// late-frame hook. Every frame, before any of that, a rig with a linked rig
// copies that rig's camera position.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class Object;
class RenderTexture;
}  // namespace engine

namespace morvex {

class CameraBoundaries;
class CameraEffect;
class CameraRenderSettings;
class LevelManager;

class LevelCamera : public engine::Component {
public:
    // placement ---------------------------------------------------------------
    // World position of the camera transform's parent (zero without one).
    engine::Vector3 absolutePosition() const;
    // Camera transform's local position (the game camera's placement).
    void SetPosition(engine::Vector3 position);
    engine::Vector3 PositionWithOffset(engine::Vector3 offset) const { return absolutePosition() + localPosition + offset; }

    // conversions: through the main camera when the rig has render settings,
    // else the point unchanged -------------------------------------------------
    engine::Vector3 WorldToScreenPoint(engine::Vector3 position) const;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 position) const;
    engine::Vector3 ConvertWorldPoint(engine::Vector3 position) const { return ScreenToWorldPoint(WorldToScreenPoint(position)); }
    // Main camera's world-to-screen, then the GUI camera's screen-to-world.
    engine::Vector3 GetGUIWorldPoint(engine::Vector3 position) const;

    // cameras ---------------------------------------------------------------
    void SetCamerasActive(bool active);
    void SetTargetTexture(std::shared_ptr<engine::RenderTexture> renderTexture);
    void RemoveTargetTexture();

    // bounds -----------------------------------------------------------------
    // The current world keeps its camera in bounds, the rig has enabled
    // boundaries and they are not switched off.
    bool ShouldKeepCameraInBounds() const;
    // The rig whose bounds hold this one: itself when it has boundaries, else
    // the current world's own rig (the shared game rig has no art of its own,
    // each world scene bounds it), or null.
    LevelCamera* BoundsRig();
    const LevelCamera* BoundsRig() const;
    // That rig's boundaries, or null.
    CameraBoundaries* Boundaries() const;
    // Keeps an entity (its object) inside the player area.
    void ClampEntity(engine::Object* entity);
    engine::Vector3 GetClampedPosition(engine::Vector3 position, float offset = 0);
    void ClampCameras();
    // Nothing to reset: the rig's state is its scene's.
    void Reset() {}

    // tracking -----------------------------------------------------------------
    void StartCameraTracking();
    void StopCameraTracking();

    // The work after all other per-frame work: the bloom push, then the clamp.
    // The game camera calls it right after placing this rig.
    void LateCameraWork();

    // fields -----------------------------------------------------------------
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> backgroundCamera;
    std::vector<engine::Ref<engine::Camera>> sceneCameras;
    engine::Ref<engine::Object> cameraTransform;
    engine::Ref<LevelManager> manager;
    engine::Ref<engine::Object> postProcess;
    engine::Ref<engine::Object> postProcessLayer;
    engine::Ref<LevelCamera> linkedCamera;
    engine::Ref<CameraBoundaries> boundaries;
    engine::Ref<CameraEffect> effects;
    engine::Vector3 localPosition{0, 0, 0};
    engine::Vector3 offsetMinFactor{1, 1, 1};
    engine::Vector3 offsetMaxFactor{1, 1, 1};
    float trackingFactor = 0;
    engine::Vector3 trackingOffset{0, 0, 0};
    float trackingMaxSpeed = 0.5f;
    float trackingRotation = 0.5f;
    float trackingDistance = 0.25f;
    float trackingAcceleration = 0.5f;
    bool disableBoundaries = false;
    engine::RoutineHandle trackingRoutine;
    engine::Bounds trackingBounds;
    float bloomIntensity = 0.2f;
    float _bloomIntensity = 0;
    engine::Ref<CameraRenderSettings> render;
    // True while the scene cameras draw into a texture. Writing false stops it
    // at the next late frame (the world's reset does so).
    bool renderToTexture = false;

    static void Describe(engine::TypeBuilder<LevelCamera>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    engine::Routine CameraTrackingRoutine();
    bool IsGameCamera() const;
    int64_t lastLateWorkFrame_ = -1;
    bool targetTextureSet_ = false;
};

}  // namespace morvex
