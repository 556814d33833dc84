/*
 * Keeps a moving object's recent positions as ageing points and turns them into a flat strip of
 * triangles. PrepareFrame is the step that ages, drops and appends points; WorldBounds and Emit
 * only read them, so they show the state left by the latest PrepareFrame. Emit adds the object's
 * present position as a temporary last point, which is never stored.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

// Age 2 with a time of 5 gives 0.4 of the way to endColor; a time of zero or less gives endColor
// and avoids the division.
Color TrailRenderer::ColorAtAge(float age) const { return Lerp(startColor, endColor, time > 0 ? age / time : 1.0f); }

void TrailRenderer::PrepareFrame(float dt) {
    // A negative dt counts as zero, so points never grow younger. All points age by the same
    // amount and new ones go to the back, which keeps the list oldest first.
    for (Point& p : points_) p.age += std::max(0.0f, dt);
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    if (!emitting) return;
    const Vector3 here = GetTransform().Position();
    // The distance is taken from the last stored point, not from the last frame, so slow movement
    // adds up: at 0.1, steps of 0.04 store a point on the third frame.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, 0});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds b(GetTransform().Position(), Vector3(0));
    // Half the larger width pads x and y around each point; z gets none because Emit widens the
    // ribbon only in the plane.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    for (const Point& p : points_) {
        b.Encapsulate(p.position - Vector3(w, w, 0));
        b.Encapsulate(p.position + Vector3(w, w, 0));
    }
    return b;
}

void TrailRenderer::Emit(DrawList& list, const Camera& camera) {
    // The ribbon reaches from the oldest point to the object itself (a tip
    // read after the points, so they are not copied each frame).
    const Point tip{GetTransform().Position(), 0};
    // The tip counts only when it differs from the newest stored point, which avoids a final
    // segment of no length.
    const size_t count = points_.size() + (points_.empty() || points_.back().position != tip.position ? 1 : 0);
    if (count < 2) return;
    auto path = [&](size_t i) -> const Point& { return i < points_.size() ? points_[i] : tip; };
    const uint32_t first = static_cast<uint32_t>(list.indices.size());
    const uint32_t base = list.BaseVertex();
    for (size_t i = 0; i < count; ++i) {
        // Inner points take their direction from both neighbours, which smooths corners; the first
        // and last use themselves in place of the missing one.
        const Vector3 a = path(i > 0 ? i - 1 : i).position, b = path(i + 1 < count ? i + 1 : i).position;
        Vector3 dir = b - a;
        dir.z = 0;
        const float len = glm::length(dir);
        // A quarter turn of the direction: (3, 4) gives (-0.8, 0.6). Coinciding neighbours have no
        // direction, so +y stands in and nothing is divided by zero.
        const Vector3 normal = len > 1e-6f ? Vector3(-dir.y / len, dir.x / len, 0) : Vector3(0, 1, 0);
        const float f = time > 0 ? Clamp01(path(i).age / time) : 1.0f;
        const float half = LerpUnclamped(startWidth, endWidth, f) * 0.5f;
        const Color c = ColorAtAge(path(i).age);
        for (int side = 0; side < 2; ++side) {
            Vertex v;
            v.position = path(i).position + normal * (side ? -half : half);
            v.color = c;
            v.uv[0] = Vector4(f, static_cast<float>(side), 0, 0);
            list.vertices.push_back(v);
        }
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // Point i owns vertices base + 2i and base + 2i + 1. With base 10 and i = 1, k is 12 and
        // the triangles are 12, 13, 15 and 12, 15, 14.
        const uint32_t k = base + i * 2;
        for (uint32_t j : {k, k + 1, k + 3, k, k + 3, k + 2}) list.indices.push_back(j);
    }
    PushItem(list, camera, first, Texture::White().get());
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Base<Renderer>();
    t.Field("time", &TrailRenderer::time);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Method("Clear", &TrailRenderer::Clear);
}

}  // namespace engine
