#pragma once
// Mesh: triangles in local units for MeshRenderer: positions, optional
// per-vertex colours, four optional UV channels of vec4 each, indices (three
// per triangle) and bounds. Bounds are explicit: set them, or call
// RecalculateBounds() after changing the vertices (procedural meshes that
// move every frame often keep a fixed, generous box).
// A mesh that is not valid (indices past the vertices, colour or UV lists of
// another length than the vertices) is not drawn, and the renderer logs once.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    std::string name = "Mesh";
    std::vector<Vector3> vertices;
    std::vector<Color> colors;                // empty: white
    std::array<std::vector<Vector4>, 4> uv;   // each empty, or one per vertex
    std::vector<uint32_t> indices;
    Bounds bounds;

    void RecalculateBounds();
    void Clear();
    // Empty text when valid, else why not.
    std::string Problem() const;
    bool IsValid() const { return Problem().empty(); }
};

}  // namespace engine
