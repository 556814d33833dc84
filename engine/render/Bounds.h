#pragma once
// Bounds: an axis-aligned box in world (or local) units, centre and half
// sizes. Renderers report theirs for culling; an empty mesh has a zero box.

#include <algorithm>
#include <cmath>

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
    // The box holding this one after `m` (an affine local-to-world matrix):
    // the centre moves, and each new half size sums the old ones through the
    // matrix's absolute values, the same box as the eight corners give.
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        out.center = Vector3(m * glm::vec4(center, 1.0f));
        for (int i = 0; i < 3; ++i)
            out.extents[i] = std::abs(m[0][i]) * extents.x + std::abs(m[1][i]) * extents.y + std::abs(m[2][i]) * extents.z;
        return out;
    }
};

}  // namespace engine
