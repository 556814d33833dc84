#pragma once
// Camera: what is drawn, from where, and into what. It looks along its
// object's forward axis (+z), with +y up: a 2D scene in the x-y plane is seen
// by a camera at negative z. Cameras render in `depth` order, lowest first
// (ties: frame order), in phase 8 of the frame (Frame.h), each one:
// pre-cull hooks, culling (object layer in `cullingMask`, world bounds in the
// view), pre-render hooks, clearing and drawing into its viewport, post-render
// hooks, then the render-image hooks (CameraHooks.h).
//
// Coordinates:
//   screen    pixels of the target (the screen, or targetTexture), from its
//             bottom-left corner; z is the distance in front of the camera
//   viewport  0..1 across the camera's own rect (rect), bottom-left (0, 0)
//   world     units
// The conversions work in any phase; the screen size is the render device's
// (Screen.h), or the target texture's.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class CameraHooks;

class Camera : public Component {
public:
    // Enabled cameras of a world, in frame order: world.Live<Camera>().
    Camera() { JoinList<Camera>(); }

    // projection -------------------------------------------------------------
    bool orthographic = true;
    float orthographicSize = 5;  // half the view's height, in units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // where and in what order -------------------------------------------------
    Rect rect{0, 0, 1, 1};  // normalised viewport on the target
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;  // bit n draws objects of layer n
    std::shared_ptr<RenderTexture> targetTexture;

    // sizes --------------------------------------------------------------------
    int TargetWidth() const;
    int TargetHeight() const;
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    // matrices -----------------------------------------------------------------
    glm::mat4 WorldToCameraMatrix() const;  // camera space looks down -z
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    // Distance of a world point in front of the camera.
    float DepthOf(Vector3 world) const;

    // conversions -------------------------------------------------------------
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // lookups ------------------------------------------------------------------
    // The first active, enabled camera tagged "MainCamera" in the current world.
    static Camera* Main();
    // Active, enabled cameras of the world in drawing order.
    static std::vector<Camera*> AllCameras(World& world);
    // The same into `out` (cleared first), for callers that reuse a buffer.
    static void AllCameras(World& world, std::vector<Camera*>& out);

    // Components of this camera's object that take camera hooks, enabled or
    // not, in component order. Cached until a component is added or removed.
    const std::vector<std::pair<Component*, CameraHooks*>>& HookComponents();

    static void Describe(TypeBuilder<Camera>& t);

private:
    std::vector<std::pair<Component*, CameraHooks*>> hookComponents_;
    uint32_t hooksVersion_ = 0;
    bool hooksBuilt_ = false;
};

}  // namespace engine
