/*
 * Turns the anchor point into viewport coordinates and moves the object there at its present
 * depth.
 */
#include "game/presentation/ToolkitCameraAnchor.h"

#include "engine/render/Camera.h"

namespace morvex {

void ToolkitCameraAnchor::Describe(engine::TypeBuilder<ToolkitCameraAnchor>& t) {
    t.Field("anchorPoint", &ToolkitCameraAnchor::anchorPoint);
    t.Field("anchorCamera", &ToolkitCameraAnchor::anchorCamera);
}

void ToolkitCameraAnchor::Place() {
    engine::Camera* cam = anchorCamera.Get();
    if (!cam) return;
    // The values run row by row: MiddleRight is 5, so column 2 gives x = 1.0 and row 1 gives y =
    // 0.5.
    const int i = static_cast<int>(anchorPoint);
    const float x = (i % 3) * 0.5f;
    const float y = 1.0f - (i / 3) * 0.5f;
    engine::Transform& t = GetTransform();
    const float depth = cam->DepthOf(t.Position());
    t.SetPosition(cam->ViewportToWorldPoint({x, y, depth}));
}

}  // namespace morvex
