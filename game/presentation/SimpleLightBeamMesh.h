#pragma once
// SimpleLightBeamMesh: a decorative fan of `rays` light rays drawn as one
// mesh ("Lightbeam Mesh"): each ray a quad from the base, `baseWidth` wide in
// all, spread over `angle` degrees (the first column leaning to +angle/2 from
// the vertical, the last to -angle/2), with a random length up to maxLength.
// It is rebuilt when the ray count changes and refilled (new random lengths)
// when the width, length or angle changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace morvex {

class SimpleLightBeamMesh : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    int rays = 1;
    float baseWidth = 1;
    float angle = 0;  // degrees
    float maxLength = 2;
    engine::Ref<engine::MeshRenderer> meshRenderer;  // also holds the mesh (the engine has no separate filter)

    // state -------------------------------------------------------------------
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv, uv2;
    std::vector<uint32_t> triangles;
    std::shared_ptr<engine::Mesh> mesh;
    int _rays = 1;
    float _baseWidth = 1, _maxLength = 2, _angle = 0;

    void BuildMesh();
    void FillMesh();

    static void Describe(engine::TypeBuilder<SimpleLightBeamMesh>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace morvex
