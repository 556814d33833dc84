/*
 * Shapes a trigger polygon after the beam by listening to its mesh. The first event sizes the
 * shared point list, the second fills it with the straight outline, and the third bends the list
 * in place and hands it to the physics polygon. A bend must follow a fresh fill, since bending
 * twice would distort an outline that is already bent.
 */
#include "game/player/LightBeamCollider.h"

#include <cmath>
#include <span>

#include "engine/core/Fields.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"

namespace morvex {

void LightBeamCollider::OnEnable() {
    LightBeamMesh* mesh = lightBeamMesh.Get();
    if (!mesh) return;
    mesh->onMeshGenerate.Add(this, &LightBeamCollider::GenerateCollider);
    mesh->onMeshUpdate.Add(this, &LightBeamCollider::UpdateCollider);
    mesh->onMeshApplyAngle.Add(this, &LightBeamCollider::CalculateColliderAngle);
}

void LightBeamCollider::OnDisable() {
    LightBeamMesh* mesh = lightBeamMesh.Get();
    if (!mesh) return;
    mesh->onMeshGenerate.Remove(this, &LightBeamCollider::GenerateCollider);
    mesh->onMeshUpdate.Remove(this, &LightBeamCollider::UpdateCollider);
    mesh->onMeshApplyAngle.Remove(this, &LightBeamCollider::CalculateColliderAngle);
}

void LightBeamCollider::GenerateCollider(int rays, int, int) {
    points.assign(static_cast<size_t>(2 * rays + 2), engine::Vector2(0));
    if (polygonCollider) polygonCollider->SetPoints(std::span<const engine::Vector2>(points));
}

void LightBeamCollider::UpdateCollider(const std::vector<engine::Vector3>& vertices, int rays, int columns, int rows) {
    const size_t expected = static_cast<size_t>(2 * rays + 2);
    if (points.size() != expected) points.assign(expected, engine::Vector2(0));
    const int rayVertices = (columns + 1) * (rows + 1);
    const LightBeamMesh* mesh = lightBeamMesh.Get();
    const LightBeamModel* model = mesh ? mesh->currentModel.Get() : nullptr;
    const float halfTop = model ? model->borderTop / 2 : 0;
    const float bottom = model ? model->borderBottom : 0;
    auto vertex = [&](int ray, int column, int row) {
        const size_t index = static_cast<size_t>(column + ray * rayVertices + row * (columns + 1));
        // The base row is laid out first and the tip row last. An index past the buffer gives the
        // origin instead of reading out of bounds.
        engine::Vector2 p = index < vertices.size() ? engine::Vector2(vertices[index]) : engine::Vector2(0);
        // The tip's soft border is left out of the area, as long as the strip stays longer than its base band.
        if (row >= rows - 1 && p.y - halfTop > bottom) p.y -= halfTop;
        return p;
    };
    for (int i = 0; i < rays; ++i) {
        points[static_cast<size_t>(2 * i)] = vertex(i, 0, rows);
        points[static_cast<size_t>(2 * i + 1)] = vertex(i, columns, rows);
    }
    // The tips run left to right, so the base goes right to left; swapping these two would make
    // the outline cross itself.
    points[expected - 2] = vertex(rays - 1, columns, 0);
    points[expected - 1] = vertex(0, 0, 0);
}

void LightBeamCollider::CalculateColliderAngle(float angle) {
    const LightBeamMesh* mesh = lightBeamMesh.Get();
    const LightBeamModel* model = mesh ? mesh->currentModel.Get() : nullptr;
    const float width = model ? model->BaseWidth() : 0;
    for (engine::Vector2& p : points) {
        // The lean runs from angle / 2 at the left edge to -angle / 2 at the right. With angle 40
        // and width 2, x = 0 points at 110 degrees, x = 1 at 90 (straight up) and x = 2 at 70.
        const float theta = (LightBeam::LerpAngleUnwrapped(angle / 2, -angle / 2, width > 0 ? p.x / width : 0) + 90) * engine::kDeg2Rad;
        p = {p.x - width / 2 + p.y * std::cos(theta), p.y * std::sin(theta)};
    }
    if (polygonCollider) polygonCollider->SetPoints(std::span<const engine::Vector2>(points));
}

void LightBeamCollider::Describe(engine::TypeBuilder<LightBeamCollider>& t) {
    t.Field("polygonCollider", &LightBeamCollider::polygonCollider);
    t.Field("lightBeamMesh", &LightBeamCollider::lightBeamMesh);
}

}  // namespace morvex
