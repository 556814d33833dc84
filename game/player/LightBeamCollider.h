#pragma once
// LightBeamCollider: the beam's trigger area, a polygon that follows the
// outline of its LightBeamMesh. The mesh hands over its straight vertices
// (before the side adjustments and the fan bend) and then the fan angle; the
// outline takes the tip corners of every strip and the two base corners, and
// is bent the way the mesh bends its vertices. The beam's Impact on the same
// object hurts whatever touches the polygon; this class never deals damage.
//
// points: 2 x rays + 2 entries in the beam object's local space (strip i's
// tip left and right at 2i and 2i + 1, then the base right and base left).
// The path is rewritten in place every frame, without allocating; the
// trigger keeps the contacts that still overlap.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/PolygonCollider2D.h"

namespace morvex {

class LightBeamMesh;

class LightBeamCollider : public engine::Component {
public:
    engine::Ref<engine::PolygonCollider2D> polygonCollider;
    engine::Ref<LightBeamMesh> lightBeamMesh;
    std::vector<engine::Vector2> points;

    // handlers of the mesh's onMeshGenerate, onMeshUpdate and onMeshApplyAngle
    void GenerateCollider(int rays, int columns, int rows);
    void UpdateCollider(const std::vector<engine::Vector3>& vertices, int rays, int columns, int rows);
    void CalculateColliderAngle(float angle);

    static void Describe(engine::TypeBuilder<LightBeamCollider>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace morvex
