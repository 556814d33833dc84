/*
 * Builds a fan of quads and keeps it in step with the authored values. BuildMesh sizes the arrays,
 * makes a new mesh and hands it to the renderer; FillMesh writes positions, texture coordinates
 * and indices into that same mesh. The underscored fields remember the values last used, and
 * OnFrame compares against them to choose between a rebuild, a refill and no work.
 */
#include "game/presentation/SimpleLightBeamMesh.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace morvex {

namespace {

// Along the shortest arc from a to b (degrees).
float LerpAngle(float a, float b, float t) {
    // From 10 to 350 the raw difference is 340, which becomes -20, so halfway gives 0 rather than
    // 180.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return a + delta * engine::Clamp01(t);
}

}  // namespace

void SimpleLightBeamMesh::OnEnable() { BuildMesh(); }

void SimpleLightBeamMesh::OnFrame() {
    if (rays != _rays) {
        BuildMesh();
    } else if (baseWidth != _baseWidth || maxLength != _maxLength || angle != _angle) {
        _baseWidth = baseWidth;
        _maxLength = maxLength;
        _angle = angle;
        FillMesh();
    }
}

void SimpleLightBeamMesh::BuildMesh() {
    _rays = rays;
    _baseWidth = baseWidth;
    _maxLength = maxLength;
    _angle = angle;
    // A negative count gives an empty mesh instead of a huge size after the cast.
    const int n = std::max(rays, 0);
    vertices.assign(static_cast<size_t>(4 * n), engine::Vector3(0));
    uv.assign(static_cast<size_t>(4 * n), engine::Vector2(0));
    triangles.assign(static_cast<size_t>(6 * n), 0);
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Lightbeam Mesh";
    if (engine::MeshRenderer* r = meshRenderer.Get()) r->mesh = mesh;
    FillMesh();
}

void SimpleLightBeamMesh::FillMesh() {
    if (!mesh) return;
    // The count comes from the allocated arrays, not from `rays`, so the indexing below always
    // fits them.
    const int n = static_cast<int>(vertices.size() / 4);
    // A zero width or length would divide by zero below; such a beam draws nothing.
    if (n > 0 && (baseWidth == 0 || maxLength == 0)) {
        engine::Log::Warning(GetObject()->Path() + ": light beam with zero width or length, nothing drawn");
        mesh->Clear();
        return;
    }
    engine::Random& random = engine::Random::Global();
    for (int i = 0; i < n; ++i) {
        const float d = random.Range(0.0f, maxLength);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                // With 4 rays and a width of 2, ray 1 spans e = 0.5 to 1, which is x = -0.5 to 0
                // at the base. Ray 2 starts at e = 1, so neighbours touch.
                const float e = baseWidth / n * (i + c);
                const float s = r * d;
                // For an angle of 40 the column at e = 0 points to 110 degrees and the one at full
                // width to 70, with 90 being straight up.
                const float a = (LerpAngle(angle / 2, -angle / 2, e / baseWidth) + 90) * engine::kDeg2Rad;
                vertices[4 * i + 2 * r + c] = {e - baseWidth / 2 + s * std::cos(a), s * std::sin(a), 0};
                // A ray of length 1 under a maxLength of 2 ends at v = 0.5, so short rays show
                // part of the texture instead of squeezing it.
                uv[4 * i + 2 * r + c] = {e / baseWidth, s / maxLength};
            }
        }
        const uint32_t b = static_cast<uint32_t>(4 * i);
        // Corners are numbered base first, then tip, so the two triangles share the edge from b +
        // 1 to b + 2.
        const uint32_t t[6] = {b + 2, b + 1, b, b + 2, b + 3, b + 1};
        for (int k = 0; k < 6; ++k) triangles[6 * i + k] = t[k];
    }
    mesh->vertices = vertices;
    mesh->indices = triangles;
    mesh->uv[0].resize(uv.size());
    for (size_t k = 0; k < uv.size(); ++k) mesh->uv[0][k] = engine::Vector4(uv[k], 0, 0);
    mesh->RecalculateBounds();
}

void SimpleLightBeamMesh::Describe(engine::TypeBuilder<SimpleLightBeamMesh>& t) {
    t.Field("rays", &SimpleLightBeamMesh::rays);
    t.Field("baseWidth", &SimpleLightBeamMesh::baseWidth);
    t.Field("angle", &SimpleLightBeamMesh::angle);
    t.Field("maxLength", &SimpleLightBeamMesh::maxLength);
    t.Field("meshRenderer", &SimpleLightBeamMesh::meshRenderer);
}

}  // namespace morvex
