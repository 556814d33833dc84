/*
 * Keeps a camera or player point inside a rectangle whose centre and size depend on depth.
 * CalculateBounds builds the rectangle from the two faces, SoftClampPoint damps the move from the
 * previous position to the present one, and Clamp and ClampTransform apply this to the camera and
 * to the player area. Both read the previous position through GetPreviousPosition, which also
 * overwrites it, so a second clamp of an unmoved transform sees no motion and damps nothing.
 * OnFrame refreshes the frame size and both camera boxes.
 */
#include "game/presentation/CameraBoundaries.h"

#include <cmath>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraRenderSettings.h"

namespace morvex {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

void CameraBoundaries::Describe(engine::TypeBuilder<CameraBoundaries>& t) {
    t.Field("frontFace", &CameraBoundaries::frontFace);
    t.Field("backFace", &CameraBoundaries::backFace);
    t.Field("player", &CameraBoundaries::player);
    t.Field("cameraBorderSize", &CameraBoundaries::cameraBorderSize);
    t.Field("playerBorderSize", &CameraBoundaries::playerBorderSize);
    t.Field("borders", &CameraBoundaries::borders);
    t.Field("frameScale", &CameraBoundaries::frameScale);
    t.Field("renderSettings", &CameraBoundaries::renderSettings);
}

// ---------------------------------------------------------------------------
// soft clamp

float CameraBoundaries::SoftClampAxis(float p, float q, float min, float max, float band) {
    // A zero band would divide by zero; it means the edge itself stops the point.
    if (p < q && p < min + band) {
        // k is 0 where the band begins and 1 at the edge. With min 0 and band 1, a move from 0.8
        // to 0.5 gives k = 0.5 and ends at 0.65.
        const float k = band > 0 ? 1 - (p - min) / band : 1.0f;
        // A previous point that was itself outside is raised to min, so the pull aims at the edge
        // and not beyond it.
        return engine::Lerp(p, std::fmax(q, min), k);
    }
    if (p > q && p > max - band) {
        // Mirror of the lower edge: with max 10 and band 1, a move from 9.2 to 9.5 ends at 9.35.
        const float k = band > 0 ? 1 - (max - p) / band : 1.0f;
        return engine::Lerp(p, std::fmin(q, max), k);
    }
    return p;
}

Vector3 CameraBoundaries::SoftClampPoint(Vector3 p, Vector3 q, const Bounds& box, float band) {
    const Vector3 lo = box.Min(), hi = box.Max();
    p.x = SoftClampAxis(p.x, q.x, lo.x, hi.x, band);
    p.y = SoftClampAxis(p.y, q.y, lo.y, hi.y, band);
    return p;
}

bool CameraBoundaries::FaceDepths(float& frontZ, float& backZ) const {
    engine::Object* front = frontFace.Get();
    engine::Object* back = backFace.Get();
    if (!front || !back) return false;
    frontZ = front->GetTransform().Position().z;
    backZ = back->GetTransform().Position().z;
    return true;
}

Bounds CameraBoundaries::CalculateBounds(Vector3 position, float inset) const {
    engine::Object* front = frontFace.Get();
    engine::Object* back = backFace.Get();
    // With a face missing the box has no extent and sits on the given position.
    if (!front || !back) return Bounds(position, Vector3{0, 0, 0});
    const engine::Transform& f = front->GetTransform();
    const engine::Transform& b = back->GetTransform();
    const Vector3 fp = f.Position(), bp = b.Position();
    // Holding z between the faces keeps t within 0..1, so a point in front of or behind the volume
    // gets the nearer face's rectangle.
    const float z = engine::Clamp(position.z, fp.z, bp.z);
    // Faces at one depth are one rectangle, not a division by zero.
    const float depth = bp.z - fp.z;
    const float t = depth != 0 ? (z - fp.z) / depth : 0.0f;
    const Vector3 centre = engine::Lerp(fp, bp, t);
    // Scale is a half extent, so the inset comes off before doubling: a face scale of 10 with
    // inset 0.1 gives a size of 19.8.
    const Vector3 size = engine::Lerp(2.0f * (f.LossyScale() - Vector3(inset)), 2.0f * (b.LossyScale() - Vector3(inset)), t);
    return Bounds(centre, size);
}

Vector3 CameraBoundaries::Clamp(engine::Transform* transform, Vector3 position, float /*sizeFactor*/) {
    const Bounds box = CalculateBounds(position, 0);
    Vector3 p = transform ? transform->Position() : position;
    // This call also stores the unclamped position. Clamp only returns its result and leaves the
    // transform where it is, so a caller that moves the transform there needs SetPreviousPosition
    // for the next clamp to start from the clamped place.
    const Vector3 q = transform ? GetPreviousPosition(*transform) : p;
    p = SoftClampPoint(p, q, box, cameraBorderSize);
    float frontZ, backZ;
    if (FaceDepths(frontZ, backZ)) p.z = std::fmin(std::fmax(p.z, frontZ), backZ);
    return p;
}

Vector3 CameraBoundaries::ClampTransform(engine::Transform& transform) {
    Vector3 p = transform.Position();
    const Vector3 q = GetPreviousPosition(transform);
    Bounds area;
    if (PlayerAreaBounds(area)) p = SoftClampPoint(p, q, area, playerBorderSize);
    transform.SetPosition(p);
    // GetPreviousPosition has just stored the unclamped point; this replaces it, so the next move
    // is measured from where the transform was put.
    previousPositions[transform.GetObject().Serial()] = p;
    return p;
}

Vector3 CameraBoundaries::GetPreviousPosition(engine::Transform& transform) {
    const uint64_t key = transform.GetObject().Serial();
    const Vector3 current = transform.Position();
    auto it = previousPositions.find(key);
    // Has to be read before the store below, or previous and current would be equal and no motion
    // would be seen.
    const Vector3 previous = it == previousPositions.end() ? current : it->second;
    previousPositions[key] = current;
    return previous;
}

void CameraBoundaries::SetPreviousPosition(engine::Transform& transform) {
    previousPositions[transform.GetObject().Serial()] = transform.Position();
}

bool CameraBoundaries::PlayerAreaBounds(Bounds& out) const {
    engine::Collider2D* area = player.Get();
    if (!area) return false;
    const engine::Transform& t = area->GetTransform();
    const glm::mat4 m = t.LocalToWorld();
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(area)) {
        const Vector2 o = box->Offset(), s = box->Size();
        out = Bounds(Vector3(o, 0), Vector3(s, 0)).Transformed(m);
        return true;
    }
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(area)) {
        const Vector3 scale = t.LossyScale();
        // The larger axis scale counts, so the area stays a circle: radius 2 under scale (3, -4)
        // gives 8.
        const float r = circle->Radius() * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
        out = Bounds(t.TransformPoint(Vector3(circle->Offset(), 0)), Vector3(2 * r, 2 * r, 0));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// frame

void CameraBoundaries::CalculateFrameSize() {
    CameraRenderSettings* settings = renderSettings.Get();
    if (!settings) return;
    const float size = frameScale * settings->orthographicSize;
    // The frame is 16:9, so a width of 16 gives a height of 9.
    frameSize = {size, size / 1.7777778f};
}

Vector3 CameraBoundaries::CalculateZPositionForFrameSize(Vector2 size) const {
    CameraRenderSettings* settings = renderSettings.Get();
    if (!settings) return {0, 0, 0};
    // Undoes the width formula of CalculateFrameSize to get the orthographic size back from a
    // frame width.
    return {0, 0, settings->GetZPositionWithOrthoSize(size.x / frameScale)};
}

void CameraBoundaries::OnFrame() {
    CalculateFrameSize();
    CameraRenderSettings* settings = renderSettings.Get();
    if (!settings) return;
    const Vector3 at = settings->GetTransform().Position();
    cameraBounds = CalculateBounds(at, 0);
    cameraInnerBounds = CalculateBounds(at, borders);
}

Vector3 CameraBoundaries::SoftClamp(Vector3 position) const {
    const Bounds inner = CalculateBounds(position, borders);
    const Vector3 c = inner.center;
    const float lengths = glm::length(position) * glm::length(c);
    // A vector of no length has no angle, and rounding can push the cosine just past 1, where acos
    // gives NaN. The angle goes only to the log.
    const float angle = lengths > 1e-15f ? std::acos(engine::Clamp(glm::dot(position, c) / lengths, -1, 1)) * engine::kRad2Deg : 0.0f;
    std::ostringstream line;
    line << "Angle : " << angle;
    engine::Log::Info(line.str());

    const Vector3 lo = inner.Min(), hi = inner.Max();
    const bool inside = position.x >= lo.x && position.x <= hi.x && position.y >= lo.y && position.y <= hi.y &&
                        position.z >= lo.z && position.z <= hi.z;
    if (inside) return position;
    const Bounds outer = CalculateBounds(position, 0);
    const Vector3 a = glm::clamp(position, inner.Min(), inner.Max());
    const Vector3 b = glm::clamp(position, outer.Min(), outer.Max());
    const float da = glm::length(a - inner.center);
    const float db = glm::length(b - outer.center);
    const float dp = glm::length(outer.center - position);
    // The weight is r / (r + 1) for r = (dp - da) / (db - da). With da 4, db 5 and dp 6, r is 2
    // and the result lies two thirds of the way from a to b; farther points come closer to b
    // without reaching it.
    if (da < dp) return engine::Lerp(a, b, 1 - 1 / ((dp - da) / (db - da) + 1));
    return position;
}

}  // namespace morvex
