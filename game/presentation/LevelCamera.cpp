/*
 * Runs a camera rig's per-frame work: it follows a linked rig in the frame phase, then does its
 * late work once per frame, which releases a dropped render texture, pushes a changed bloom value
 * and clamps the rig. The late work starts from the rig's own hook or, for the game camera's rig,
 * from the manager after placement. The bounds methods resolve through BoundsRig, so a rig without
 * boundaries borrows the world rig's. An optional routine steers the manager's local position
 * towards the tracking points.
 */
#include "game/presentation/LevelCamera.h"

#include <cmath>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraEffect.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraRenderSettings.h"
#include "game/presentation/CameraSources.h"
#include "game/presentation/CameraWorld.h"
#include "game/runs/LevelManager.h"

namespace morvex {

using engine::Vector2;
using engine::Vector3;

namespace {
// Unit vector, or zero for a vector too short to have a direction.
Vector3 Normalized(Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3{0, 0, 0};
}

// Moves at most maxDelta towards the target and lands exactly on it when it is within reach. From
// x = 0 to x = 10 with a maxDelta of 3 the result is x = 3. Equal points return early, which
// avoids a division by zero.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0) return target;
    return current + d / length * maxDelta;
}
}  // namespace

void LevelCamera::Describe(engine::TypeBuilder<LevelCamera>& t) {
    t.Field("mainCamera", &LevelCamera::mainCamera);
    t.Field("backgroundCamera", &LevelCamera::backgroundCamera);
    t.Field("sceneCameras", &LevelCamera::sceneCameras);
    t.Field("cameraTransform", &LevelCamera::cameraTransform);
    t.Field("manager", &LevelCamera::manager);
    t.Field("postProcess", &LevelCamera::postProcess);
    t.Field("postProcessLayer", &LevelCamera::postProcessLayer);
    t.Field("linkedCamera", &LevelCamera::linkedCamera);
    t.Field("boundaries", &LevelCamera::boundaries);
    t.Field("effects", &LevelCamera::effects);
    t.Field("localPosition", &LevelCamera::localPosition);
    t.Field("offsetMinFactor", &LevelCamera::offsetMinFactor);
    t.Field("offsetMaxFactor", &LevelCamera::offsetMaxFactor);
    t.Field("trackingFactor", &LevelCamera::trackingFactor);
    t.Field("trackingOffset", &LevelCamera::trackingOffset);
    t.Field("trackingMaxSpeed", &LevelCamera::trackingMaxSpeed);
    t.Field("trackingRotation", &LevelCamera::trackingRotation);
    t.Field("trackingDistance", &LevelCamera::trackingDistance);
    t.Field("trackingAcceleration", &LevelCamera::trackingAcceleration);
    t.Field("disableBoundaries", &LevelCamera::disableBoundaries);
    t.Field("bloomIntensity", &LevelCamera::bloomIntensity);
}

// ---------------------------------------------------------------------------
// life

void LevelCamera::OnWake() {
    if (engine::Object* t = cameraTransform.Get()) t->GetTransform().SetLocalPosition({0, 0, 0});
}

void LevelCamera::OnEnable() {
    // The point conversions depend on this lookup: while render is null they return their input
    // unchanged.
    if (engine::Camera* main = mainCamera.Get()) render = main->GetComponent<CameraRenderSettings>();
    // Enabling the rig discards any earlier switch-off of its bounds.
    disableBoundaries = false;
}

void LevelCamera::OnFrame() {
    LevelCamera* linked = linkedCamera.Get();
    if (!linked || linked == this) return;
    engine::Object* mine = cameraTransform.Get();
    engine::Object* theirs = linked->cameraTransform.Get();
    // Only the local position is copied, so rigs under different parents each stay relative to
    // their own parent.
    if (mine && theirs) mine->GetTransform().SetLocalPosition(theirs->GetTransform().LocalPosition());
}

void LevelCamera::OnLateFrame() {
    // The game camera's rig waits for the placement, which calls LateCameraWork.
    if (IsGameCamera()) return;
    LateCameraWork();
}

bool LevelCamera::IsGameCamera() const {
    // The instance check comes first. Until the manager is active and has started, the answer is
    // false and the rig does its late work from its own hook.
    if (!CameraManager::HasInstance()) return false;
    CameraManager* cameras = CameraManager::Instance();
    return cameras && cameras->gameCamera.Get() == this && cameras->IsActiveAndEnabled() && cameras->HasStarted();
}

void LevelCamera::LateCameraWork() {
    const int64_t frame = engine::Time::FrameCount();
    // Both the late hook and the manager can get here, and the frame number lets only the first
    // call of a frame through. A caller that moves the rig must therefore do so before calling, or
    // the new position stays unclamped until the next frame.
    if (frame == lastLateWorkFrame_) return;
    lastLateWorkFrame_ = frame;
    // renderToTexture can be written from outside, while targetTextureSet_ remembers that a
    // texture was handed to the cameras. The two differing this way means the release is still to
    // be done.
    if (!renderToTexture && targetTextureSet_) RemoveTargetTexture();
    // Pushes only on a change. With the default values, 0.2 against a remembered 0, the first late
    // work counts as one.
    if (bloomIntensity != _bloomIntensity) {
        _bloomIntensity = bloomIntensity;
        if (CameraManager::HasInstance())
            if (CameraManager* cameras = CameraManager::Instance())
                if (CameraEffect* fx = cameras->effects.Get()) fx->SetBloomIntensity(bloomIntensity, this);
    }
    ClampCameras();
}

// ---------------------------------------------------------------------------
// placement and conversions

Vector3 LevelCamera::absolutePosition() const {
    engine::Object* t = cameraTransform.Get();
    if (!t || !t->Parent()) return {0, 0, 0};
    return t->Parent()->GetTransform().Position();
}

void LevelCamera::SetPosition(Vector3 position) {
    if (engine::Object* t = cameraTransform.Get()) t->GetTransform().SetLocalPosition(position);
}

Vector3 LevelCamera::WorldToScreenPoint(Vector3 position) const {
    engine::Camera* main = mainCamera.Get();
    if (!render || !main) return position;
    return main->WorldToScreenPoint(position);
}

Vector3 LevelCamera::ScreenToWorldPoint(Vector3 position) const {
    engine::Camera* main = mainCamera.Get();
    if (!render || !main) return position;
    return main->ScreenToWorldPoint(position);
}

Vector3 LevelCamera::GetGUIWorldPoint(Vector3 position) const {
    engine::Camera* main = mainCamera.Get();
    engine::Camera* gui = nullptr;
    if (CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) gui = cameras->guiCamera.Get();
    if (!main || !gui) return position;
    return gui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

void LevelCamera::SetCamerasActive(bool active) {
    // Switches the cameras' whole objects, so other components on them and their children go on
    // and off too.
    for (auto& c : sceneCameras)
        if (engine::Camera* cam = c.Get()) cam->GetObject()->SetActive(active);
}

void LevelCamera::SetTargetTexture(std::shared_ptr<engine::RenderTexture> renderTexture) {
    for (auto& c : sceneCameras)
        if (engine::Camera* cam = c.Get()) cam->targetTexture = renderTexture;
    // Passing null has the same effect as RemoveTargetTexture: the cameras lose their texture and
    // both flags become false.
    targetTextureSet_ = renderTexture != nullptr;
    renderToTexture = targetTextureSet_;
}

void LevelCamera::RemoveTargetTexture() {
    for (auto& c : sceneCameras)
        if (engine::Camera* cam = c.Get()) cam->targetTexture = nullptr;
    targetTextureSet_ = false;
    renderToTexture = false;
}

// ---------------------------------------------------------------------------
// bounds

const LevelCamera* LevelCamera::BoundsRig() const {
    if (boundaries.Get()) return this;
    const LevelCamera* world = CameraWorld::WorldCamera();
    // The world rig is used only if it has boundaries itself, so a non-null result from this
    // method implies non-null boundaries.
    return world && world != this && world->boundaries.Get() ? world : nullptr;
}

// std::as_const selects the const overload; without it this method would call itself without end.
LevelCamera* LevelCamera::BoundsRig() { return const_cast<LevelCamera*>(std::as_const(*this).BoundsRig()); }

CameraBoundaries* LevelCamera::Boundaries() const {
    const LevelCamera* rig = BoundsRig();
    return rig ? rig->boundaries.Get() : nullptr;
}

bool LevelCamera::ShouldKeepCameraInBounds() const {
    if (!CameraWorld::KeepCameraInBounds()) return false;
    const LevelCamera* rig = BoundsRig();
    if (!rig) return false;
    // The world travel switches off the bounds of the world's own rig.
    CameraBoundaries* b = rig->boundaries.Get();
    // The switch-off flag of either rig is enough to suspend clamping: this rig's own, or that of
    // the rig lending its bounds. The boundaries pointer needs no check because BoundsRig returned
    // a rig that has one.
    return b->IsEnabled() && !disableBoundaries && !rig->disableBoundaries;
}

void LevelCamera::ClampEntity(engine::Object* entity) {
    if (!entity || !ShouldKeepCameraInBounds()) return;
    // Boundaries() cannot be null here, since ShouldKeepCameraInBounds is true only when a
    // bounding rig was found.
    Boundaries()->ClampTransform(entity->GetTransform());
}

Vector3 LevelCamera::GetClampedPosition(Vector3 position, float offset) {
    // Needs only boundaries to exist. Unlike ClampEntity it does not ask ShouldKeepCameraInBounds,
    // so it clamps even while bounds are switched off.
    CameraBoundaries* b = Boundaries();
    if (!b) return position;
    return b->Clamp(nullptr, position, offset);
}

void LevelCamera::ClampCameras() {
    if (!ShouldKeepCameraInBounds()) return;
    engine::Object* t = cameraTransform.Get();
    if (!t) return;
    engine::Transform& transform = t->GetTransform();
    CameraBoundaries* b = Boundaries();
    transform.SetPosition(b->Clamp(&transform, {0, 0, 0}, 1));
    // Recorded after the clamped position is written, so the boundaries receive the transform as
    // finally placed.
    b->SetPreviousPosition(transform);
    // The scene cameras are put back on their parent's origin, which drops any local offset they
    // had picked up. This happens only when the rig is clamped.
    for (auto& c : sceneCameras)
        if (engine::Camera* cam = c.Get()) cam->GetTransform().SetLocalPosition({0, 0, 0});
}

// ---------------------------------------------------------------------------
// tracking

void LevelCamera::StartCameraTracking() {
    // A second routine would move the same camera position twice per frame.
    if (trackingRoutine.IsRunning()) return;
    trackingRoutine = StartRoutine(CameraTrackingRoutine());
}

void LevelCamera::StopCameraTracking() {
    trackingRoutine.Stop();
    trackingRoutine = {};
}

engine::Routine LevelCamera::CameraTrackingRoutine() {
    // Direction and speed live across steps and across waits, which is what makes the motion
    // gradual.
    Vector3 direction{0, 0, 0};
    float speed = 0;
    for (;;) {
        // Looked up again on every turn, because the manager may change or disappear while the
        // routine is suspended.
        CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
        const bool waiting = trackingFactor <= 0 || !cameras || cameras->trackingPoints.empty() || cameras->IsTranslating() ||
                             !CameraSources::HasCurrentGenerator();
        if (waiting) {
            // Idle tracking checks its conditions only every 1.5 seconds, so it can start up to
            // that much late. trackingFactor serves here purely as an on/off switch.
            co_await engine::WaitSeconds{1.5};
            continue;
        }
        const float baseZ = cameras->GetBasePosition(true).z;
        const Vector3 local = cameras->GetLocalPosition();

        // The box starts inverted, so the first live point within 100 units of the origin sets
        // both corners.
        Vector2 lo{100, 100}, hi{-100, -100};
        for (auto& point : cameras->trackingPoints) {
            engine::Object* o = point.Get();
            if (!o) continue;
            const Vector3 p = o->GetTransform().Position() + trackingOffset;
            lo = glm::min(lo, Vector2(p));
            hi = glm::max(hi, Vector2(p));
        }
        lo += Vector2(trackingOffset);
        hi += Vector2(trackingOffset);
        trackingBounds = engine::Bounds::FromMinMax(Vector3(lo, 0), Vector3(hi, 0));

        // The camera's z drops as entities are spawned: 5 of them give baseZ - 1, and 10 give
        // baseZ - 2.
        const float z = engine::Lerp(baseZ, baseZ - 2, CameraSources::SpawnedEntitiesCount() / 10.0f);
        engine::Object* t = cameraTransform.Get();
        // World minus local position gives the parent's position, provided the parent is neither
        // rotated nor scaled.
        const Vector3 parent = t ? t->GetTransform().Position() - t->GetTransform().LocalPosition() : Vector3{0, 0, 0};
        const Vector3 goal = Vector3(local.x, trackingBounds.center.y, z) - parent;
        const float dt = engine::Time::DeltaTime();
        // The heading turns gradually instead of snapping. With trackingRotation 0.5 and a step of
        // 0.02 s it changes by at most 0.01, so from rest it takes about two seconds to reach unit
        // length.
        direction = MoveTowards(direction, Normalized(goal - local), trackingRotation * dt);

        const float d = glm::distance(Vector2(goal), Vector2(local));
        // Beyond trackingDistance the speed builds up to its maximum; inside, it is braked in
        // proportion to closeness. With a distance limit of 0.25 and d = 0.125, each step halves
        // the speed.
        if (d > trackingDistance)
            speed = engine::Clamp(speed + trackingAcceleration * dt, 0, trackingMaxSpeed);
        else
            speed = engine::Lerp(speed, 0, 1 - d / trackingDistance);
        // Goes through the manager rather than the transform, since the manager places the game
        // camera's rig.
        cameras->SetLocalPosition(local + direction * speed * dt);
        co_await engine::EndOfFrame{};
    }
}

}  // namespace morvex
