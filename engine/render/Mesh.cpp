/*
 * Computes bounds for a mesh, empties it, and checks that its lists fit together before anything
 * indexes into them.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from the first vertex, not from zero, so the origin is not pulled in: (2,2,0) and
    // (4,3,0) give exactly those corners.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    for (auto& channel : uv) channel.clear();
    indices.clear();
    bounds = Bounds();
}

std::string Mesh::Problem() const {
    // An empty optional list passes; a filled one needs one entry per vertex.
    if (!colors.empty() && colors.size() != vertices.size()) return "colours and vertices differ in number";
    for (int i = 0; i < 4; ++i)
        if (!uv[i].empty() && uv[i].size() != vertices.size())
            return "UV channel " + std::to_string(i) + " and vertices differ in number";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    // With 4 vertices the highest valid index is 3. A mesh with no vertices and no indices passes.
    for (uint32_t index : indices)
        if (index >= vertices.size()) return "index " + std::to_string(index) + " is past the vertices";
    return {};
}

}  // namespace engine
