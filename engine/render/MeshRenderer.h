#pragma once
// MeshRenderer: draws a Mesh at its object's transform with its material.
// Vertex colours multiply the material's _Color (white without colours); UV
// channel 0 feeds "_MainTex", channels 1-3 reach custom shaders as aUV1..3.
// Culling uses the mesh's own (explicit) bounds. An invalid mesh is skipped
// with one warning per mesh change. See Renderer.h.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    Bounds WorldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) override;

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    const Mesh* warnedMesh_ = nullptr;
};

}  // namespace engine
