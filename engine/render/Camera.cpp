/*
 * Derives a camera's viewport, matrices and coordinate conversions from its fields and its
 * object's transform, computed anew on each call. PixelRect underlies the rest: Aspect comes from
 * it, the projection from Aspect, and the screen conversions from its offset and size. World to
 * screen goes through viewport space, and screen to world takes those steps backwards. The list of
 * hook components is cached, keyed on the object's component version.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Screen.h"

// The specialisation has to stand before any use that would instantiate EnumNames for this enum.
template <>
struct engine::EnumNames<engine::CameraClearFlags> {
    static constexpr engine::EnumName<engine::CameraClearFlags> values[] = {
        {"SolidColor", engine::CameraClearFlags::SolidColor},
        {"Depth", engine::CameraClearFlags::Depth},
        {"Nothing", engine::CameraClearFlags::Nothing}};
};

namespace engine {

int Camera::TargetWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // Both edges are clamped, not the size, so a rect hanging off the target is cut: x -0.25 and
    // width 1 on 800 pixels give 0 to 600.
    const float x0 = Clamp01(rect.x) * w, y0 = Clamp01(rect.y) * h;
    const float x1 = Clamp01(rect.x + rect.width) * w, y1 = Clamp01(rect.y + rect.height) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // Zero height answers 1 instead of dividing by it.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The object looks along +z, but the glm projections used here expect -z in front, so z is
    // mirrored after the move to local space.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1), Vector3(1, 1, -1));
    return flipZ * GetTransform().WorldToLocal();
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

float Camera::DepthOf(Vector3 world) const {
    // Camera space is the object's local space with z flipped: the depth is local z.
    const glm::mat4& m = GetTransform().WorldToLocal();
    // glm indexes columns first, so these four are the matrix's third row: local z without working
    // out x and y.
    return m[0][2] * world.x + m[1][2] * world.y + m[2][2] * world.z + m[3][2];
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
    // In perspective a point level with the camera has w 0; the tiny divisor avoids dividing by
    // it. The returned z is the distance, not the projected depth, because ViewportToWorldPoint
    // needs it.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector3 ndc = Vector3(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, DepthOf(world)};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // A point at distance z in front of the camera through that viewport point.
    const float z = viewport.z;
    const Vector2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    glm::vec3 cameraSpace;
    if (orthographic) {
        const float h = orthographicSize, w = h * Aspect();
        cameraSpace = {ndc.x * w, ndc.y * h, -z};
    } else {
        // Half the view's height at distance 1: 60 degrees gives about 0.577, so at z 10 the top
        // edge is 5.77 units up. At z 0 every viewport point lands on the camera's position.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        cameraSpace = {ndc.x * t * Aspect() * z, ndc.y * t * z, -z};
    }
    return Vector3(glm::inverse(WorldToCameraMatrix()) * glm::vec4(cameraSpace, 1));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // Undoes ViewportToScreenPoint; a side of no length answers 0. With r.x 100 and width 400,
    // pixel 300 gives 0.5.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* c : world->Live<Camera>())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
    std::vector<Camera*> out;
    AllCameras(world, out);
    return out;
}

void Camera::AllCameras(World& world, std::vector<Camera*>& out) {
    // Clearing keeps the capacity, so a reused buffer stops allocating once it is large enough.
    out.clear();
    for (Camera* c : world.Live<Camera>()) out.push_back(c);
    // Insertion sort: stable (ties keep frame order), no buffer, and a
    // handful of cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

const std::vector<std::pair<Component*, CameraHooks*>>& Camera::HookComponents() {
    const Object& object = *GetObject();
    // hooksBuilt_ forces the first build even when the object's version equals the initial 0. The
    // returned reference is to the cache itself, so a later rebuild changes what its holder sees.
    if (!hooksBuilt_ || hooksVersion_ != object.ComponentsVersion()) {
        hookComponents_.clear();
        // The enabled state is not tested, so callers have to check it before running a hook.
        for (auto& c : object.Components())
            if (auto* h = dynamic_cast<CameraHooks*>(c.get()); h && c->IsAlive()) hookComponents_.emplace_back(c.get(), h);
        hooksVersion_ = object.ComponentsVersion();
        hooksBuilt_ = true;
    }
    return hookComponents_;
}

// rect and targetTexture are not among the described fields.
void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
