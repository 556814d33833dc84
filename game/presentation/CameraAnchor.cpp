/*
 * Ties one toolkit anchor to the GUI camera and works out which way its items must move to clear a
 * notch. Waking and enabling both look up the anchor and apply at once when the camera manager
 * exists; otherwise enabling starts a routine that polls for it. The late frame step only reads
 * the stored direction and the margin, so a changed anchor point or safe area counts from the next
 * Apply.
 */
#include "game/presentation/CameraAnchor.h"

#include "engine/core/Fields.h"
#include "engine/platform/Display.h"
#include "engine/render/Screen.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/ToolkitCameraAnchor.h"

namespace morvex {

void CameraAnchor::Describe(engine::TypeBuilder<CameraAnchor>& t) { t.Field("cameraAnchor", &CameraAnchor::cameraAnchor); }

void CameraAnchor::TakeAnchor() {
    if (!cameraAnchor) cameraAnchor = GetComponent<ToolkitCameraAnchor>();
}

void CameraAnchor::OnWake() {
    TakeAnchor();
    if (CameraManager::HasInstance()) Apply();
}

void CameraAnchor::OnEnable() {
    TakeAnchor();
    if (CameraManager::HasInstance()) {
        Apply();
        return;
    }
    // Stopping the old handle first keeps a single waiting routine when the component is enabled
    // again before the manager appears.
    waitRoutine_.Stop();
    waitRoutine_ = StartRoutine(WaitForGameCamera());
}

engine::Routine CameraAnchor::WaitForGameCamera() {
    while (!CameraManager::HasInstance()) co_await engine::WaitSeconds{0.25};
    Apply();
}

void CameraAnchor::Apply() {
    ToolkitCameraAnchor* anchor = cameraAnchor.Get();
    if (!anchor) return;
    if (CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) anchor->anchorCamera = cameras->guiCamera;
    direction = 0;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::platform::SafeAreaRect safe = engine::platform::Display::Current().SafeArea(width, height);
    if (!(safe.width < width)) return;
    using A = ToolkitCameraAnchor::AnchorPoint;
    switch (anchor->anchorPoint) {
        case A::LowerLeft:
        case A::MiddleLeft:
        case A::UpperLeft: direction = -1; break;
        case A::LowerRight:
        case A::MiddleRight:
        case A::UpperRight: direction = 1; break;
        default: direction = 0; break;
    }
}

void CameraAnchor::OnLateFrame() {
    if (direction == 0 || !cameraAnchor) return;
    const float margin = CameraManager::HasInstance() && CameraManager::Instance() ? CameraManager::Instance()->notchMargin : 1.0f;
    // The sign is flipped to move inward: with margin 1 a left anchor (-1) moves by +1 in x, a
    // right one by -1.
    GetTransform().Translate({margin * -direction, 0, 0});
}

}  // namespace morvex
