/*
 * Copies a mesh into the shared draw list in world space and adds one item for it. Emit checks the
 * mesh first, so a refused mesh leaves the list untouched.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh the box has no size and sits at the object's position.
    if (!mesh) return Bounds(GetTransform().Position(), Vector3(0));
    return mesh->bounds.Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Emit(DrawList& list, const Camera& camera) {
    if (!mesh || mesh->indices.empty()) return;
    if (std::string problem = mesh->Problem(); !problem.empty()) {
        // Remembers the refused mesh by address, so the same one warns once, not every frame. A
        // valid mesh resets this below, and a later breakage is reported again.
        if (warnedMesh_ != mesh.get()) Log::Warning(GetObject()->Path() + ": mesh " + mesh->name + " not drawn: " + problem);
        warnedMesh_ = mesh.get();
        return;
    }
    warnedMesh_ = nullptr;
    const glm::mat4 m = GetTransform().LocalToWorld();
    // Taken before any vertex is added. Mesh indices count from 0, so with base 100 the mesh's
    // index 2 becomes 102 in the list.
    const uint32_t base = list.BaseVertex();
    const size_t n = mesh->vertices.size();
    for (size_t i = 0; i < n; ++i) {
        Vertex v;
        v.position = Vector3(m * glm::vec4(mesh->vertices[i], 1));
        if (!mesh->colors.empty()) v.color = mesh->colors[i];
        for (int c = 0; c < 4; ++c)
            if (!mesh->uv[c].empty()) v.uv[c] = mesh->uv[c][i];
        list.vertices.push_back(v);
    }
    if (!mesh->uv[1].empty() || !mesh->uv[2].empty() || !mesh->uv[3].empty()) list.usesExtraUVs = true;
    const uint32_t first = static_cast<uint32_t>(list.indices.size());
    for (uint32_t index : mesh->indices) list.indices.push_back(base + index);
    PushItem(list, camera, first, nullptr);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>();
}

}  // namespace engine
