#pragma once
// Bounds: an axis-aligned box in world (or local) units, centre and half
// sizes. Renderers report theirs for culling; an empty mesh has a zero box.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void Encapsulate(Vector3 p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The box holding this one after `m` (a local-to-world matrix).
    Bounds Transformed(const glm::mat4& m) const {
        const Vector3 lo = Min(), hi = Max();
        Vector3 mn(1e30f), mx(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            const Vector3 w = Vector3(m * glm::vec4(c, 1.0f));
            mn = glm::min(mn, w);
            mx = glm::max(mx, w);
        }
        return FromMinMax(mn, mx);
    }
};

}  // namespace engine
