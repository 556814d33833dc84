#pragma once
// CameraBoundaries: the volume a level's camera and players stay in: two
// rectangles at different depths (frontFace at the smaller z, backFace at the
// larger), each given by a transform whose world position is its centre and
// whose world scale is its half extents; between them the rectangle is
// interpolated by depth. Entities are held inside the `player` area.
//
// Clamping is soft: inside a band along each edge, motion toward the edge is
// damped more and more, so a point can neither pass the edge nor go farther
// out than it was. Motion away from an edge is never pulled back. Each
// clamped transform remembers its last position (the first clamp of a new
// transform damps nothing). The rig (LevelCamera) decides when to clamp.
//
// Equal front and back depths are one rectangle (the front one). A band of
// zero width is a hard edge.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Bounds.h"

namespace engine {
class Collider2D;
class Object;
class Transform;
}  // namespace engine

namespace morvex {

class CameraRenderSettings;

class CameraBoundaries : public engine::Component {
public:
    // clamping ---------------------------------------------------------------
    // The camera's clamp: the box is taken at `position`'s depth, the point is
    // the transform's world position (or `position` without one), soft-clamped
    // with cameraBorderSize against its previous position, then z is held in
    // [front z, back z]. `sizeFactor` is not used.
    engine::Vector3 Clamp(engine::Transform* transform, engine::Vector3 position = {0, 0, 0}, float sizeFactor = 1);
    // Soft-clamps the transform into the player area (with playerBorderSize),
    // moves it there and stores the result. Without an area it only stores.
    engine::Vector3 ClampTransform(engine::Transform& transform);
    // The stored position (the current one when none was stored); then the
    // current position is stored.
    engine::Vector3 GetPreviousPosition(engine::Transform& transform);
    void SetPreviousPosition(engine::Transform& transform);

    // The rectangle at `position`'s depth, clamped into the face range, each
    // half extent reduced by `borders`.
    engine::Bounds CalculateBounds(engine::Vector3 position, float borders) const;
    void CalculateFrameSize();
    engine::Vector3 CalculateZPositionForFrameSize(engine::Vector2 size) const;
    // A gentler pull toward the inner box (logs the angle); nothing calls it.
    engine::Vector3 SoftClamp(engine::Vector3 position) const;

    // World bounds of the player area; false without a usable area.
    bool PlayerAreaBounds(engine::Bounds& out) const;
    // World z of the faces; false when a face is missing.
    bool FaceDepths(float& frontZ, float& backZ) const;

    // fields -------------------------------------------------------------------
    engine::Ref<engine::Object> frontFace;
    engine::Ref<engine::Object> backFace;
    engine::Ref<engine::Collider2D> player;
    float cameraBorderSize = 1;
    float playerBorderSize = 1;
    float borders = 0.1f;
    float frameScale = 1;
    engine::Ref<CameraRenderSettings> renderSettings;
    engine::Bounds cameraBounds;
    engine::Bounds cameraInnerBounds;
    engine::Vector2 frameSize{1, 1};

    static void Describe(engine::TypeBuilder<CameraBoundaries>& t);

    // helpers --------------------------------------------------------------
    // One axis of the soft clamp: p moving from q, box [min, max], band b.
    static float SoftClampAxis(float p, float q, float min, float max, float band);
    static engine::Vector3 SoftClampPoint(engine::Vector3 p, engine::Vector3 q, const engine::Bounds& box, float band);

protected:
    void OnFrame() override;

private:
    // Keyed by object serial: a destroyed transform's entry never matches a new one.
    std::map<uint64_t, engine::Vector3> previousPositions;
};

}  // namespace morvex
