/*
 * Places a scenery layer in each late frame from its waking position and the camera's current one,
 * never from its own last position, so no error builds up.
 */
#include "game/presentation/Parallax.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"

namespace morvex {

void Parallax::Describe(engine::TypeBuilder<Parallax>& t) {
    t.Field("factor", &Parallax::factor);
    t.Field("cameraOrigin", &Parallax::cameraOrigin);
    t.Field("camera", &Parallax::camera);
}

// Must be taken before the first late frame moves the object, or the offset would be counted
// twice.
void Parallax::OnWake() { authored_ = GetTransform().LocalPosition(); }

engine::Camera* Parallax::FollowedCamera() const {
    if (engine::Camera* own = camera.Get()) return own;
    if (!CameraManager::HasInstance()) return nullptr;
    CameraManager* cameras = CameraManager::Instance();
    LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
    return rig ? rig->mainCamera.Get() : nullptr;
}

void Parallax::OnLateFrame() {
    const engine::Camera* followed = FollowedCamera();
    if (!followed) return;
    const engine::Vector3 at = followed->GetObject()->GetTransform().Position();
    // With authored x 2, factor 0.5, origin 0 and the camera at x 10, the layer stands at 2 + 0.5
    // x 10 = 7.
    GetTransform().SetLocalPosition({authored_.x + factor.x * (at.x - cameraOrigin.x), authored_.y + factor.y * (at.y - cameraOrigin.y), authored_.z});
}

}  // namespace morvex
