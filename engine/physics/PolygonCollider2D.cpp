/*
 * Turns an outline of points into convex pieces for the physics. BuildShapes offsets and scales
 * the points, drops redundant corners, rejects outlines without area and makes the winding
 * counter-clockwise; only then does it emit one polygon or cut triangles. That order matters,
 * because the convexity test and the ear clipping both read a left turn as positive. The scratch
 * lists are kept per thread and refilled on each call.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise: a unit square gives 1, or -1 when listed
// clockwise. Doubles limit the rounding when large products cancel.
float SignedArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

// Counter-clockwise and never turning right.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

ShapePiece Polygon(const ShapePiece::Points& pts) {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.points = pts;
    return piece;
}

// Ear clipping of a counter-clockwise simple polygon. False when no ear is
// left before the end (the outline crosses itself); the triangles found so
// far are kept.
bool Triangulate(const std::vector<Vector2>& p, std::vector<ShapePiece>& out) {
    static thread_local std::vector<size_t> idx;  // reused: outlines are rebuilt every frame
    // Holds the corners still left as indices into p, so cutting an ear leaves p untouched.
    idx.resize(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0, n = idx.size(); i < n; ++i) {
            Vector2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                size_t k = idx[j];
                // The ear's own corners lie on its edges and would otherwise count as inside it.
                if (k == idx[(i + n - 1) % n] || k == idx[i] || k == idx[(i + 1) % n]) continue;
                if (InTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(Polygon({a, b, c}));
            // Cutting a corner changes its neighbours' angles, so the scan starts again. Five
            // points take two cuts plus the last triangle, three in all.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back(Polygon({p[idx[0]], p[idx[1]], p[idx[2]]}));
    return true;
}

// Drops repeated corners and corners on a straight edge: Box2D refuses a
// polygon with two points closer than its weld distance, and ear clipping
// never cuts a flat corner.
void DropRedundantCorners(std::vector<Vector2>& p) {
    constexpr float kWeld = 0.0025f;  // half of Box2D's linear slop
    for (size_t i = 0; p.size() >= 3 && i < p.size();) {
        const size_t n = p.size();
        const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const Vector2 d = b - a;
        const bool repeated = d.x * d.x + d.y * d.y <= kWeld * kWeld;
        const float len = std::sqrt((c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y));
        // Cross divided by len is b's distance from the line a-c, so the tolerance is a distance
        // of 1e-6. The dot product keeps a corner where the outline doubles back: (0,0), (2,0),
        // (1,0) gives -2.
        const bool straight = len > 0 && std::abs(Cross(a, b, c)) <= 1e-6f * len && (b - a).x * (c - b).x + (b - a).y * (c - b).y >= 0;
        if (repeated || straight) {
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            // The corner before now has a new neighbour and must be tested again.
            if (i > 0) --i;
        } else {
            ++i;
        }
    }
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    if (value == points) return;
    points = std::move(value);
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> value) {
    if (std::equal(value.begin(), value.end(), points.begin(), points.end())) return;
    points.assign(value.begin(), value.end());
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(Vector2 scale, std::vector<ShapePiece>& out) const {
    if (points.size() < 3) {
        Log::Warning("PolygonCollider2D on " + GetObject()->Path() + ": fewer than 3 points, no shape");
        return;
    }
    static thread_local std::vector<Vector2> p;  // reused: outlines are rebuilt every frame
    p.clear();
    // The offset is added before scaling, so it scales too: point (1,0) with offset (1,0) and
    // scale (2,1) lands at (4,0).
    for (const Vector2& v : points) p.push_back((v + offset) * scale);
    DropRedundantCorners(p);
    if (p.size() < 3) {
        Log::Warning("PolygonCollider2D on " + GetObject()->Path() + ": the outline encloses no area, no shape");
        return;
    }
    float area = SignedArea(p);
    if (!(std::abs(area) > 1e-8f)) {
        Log::Warning("PolygonCollider2D on " + GetObject()->Path() + ": the outline encloses no area, no shape");
        return;
    }
    // A scale mirrored on one axis also flips the winding, so this cannot be settled when the
    // points are set.
    if (area < 0) std::reverse(p.begin(), p.end());
    // Points holds at most 8 entries and would drop the rest.
    if (p.size() <= 8 && IsConvex(p)) {
        out.push_back(Polygon(ShapePiece::Points::Of(p)));
        return;
    }
    if (!Triangulate(p, out))
        Log::Warning("PolygonCollider2D on " + GetObject()->Path() + ": the outline crosses itself, part of it is left out");
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::points);
}

}  // namespace engine
