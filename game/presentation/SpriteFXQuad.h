#pragma once
// SpriteFX::Quad: the generated mesh of one sprite (or mesh) of a sprite
// effect, and the lists the effect writes into it. Owned by its effect's
// quad cache. The lists are filled once at creation and overwritten in place;
// only the channels handed over (UpdateUV, UpdateColors) reach the mesh.
//
// Channels per vertex: colour = the light colour; 0 = (u, v, 1, 1);
// 1 = (luminosity, fill, hue-saturation x, y); 2 = the additive light;
// 3 = (tinted r, g, b, alpha).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/presentation/SpriteFX.h"

namespace morvex {

class SpriteFX::Quad {
public:
    // From a sprite: its vertices, triangles and UVs; world vertices through
    // `transform`; bounds centred on the mesh's own, 100 units each way.
    Quad(const engine::Sprite& sprite, const engine::Transform& transform, int channelCount);
    // From a mesh drawn with `material` (its main texture): world vertices
    // start as the local ones; bounds are the mesh's own, 10 times as large.
    Quad(const engine::Mesh& source, const engine::Material& material, int channelCount);

    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> vertices;       // local
    std::vector<engine::Vector3> worldVertices;
    std::vector<int> triangles;
    std::vector<engine::Color> colors;
    std::vector<std::vector<engine::Vector4>> uvs;
    std::vector<engine::Vector2> uv;
    std::shared_ptr<engine::Texture> texture;
    int verticesCount = 0;

    void UpdateVertices(const engine::Transform& transform);
    void UpdateUV(int channel);
    void UpdateColors();
    void UpdateAll();
    std::vector<engine::Color> InitColors(int length) const;
    static std::vector<engine::Vector3> ConvertToVertices3D(const std::vector<engine::Vector2>& points);
    static std::vector<int> ConvertTrianglesToInt(const std::vector<uint16_t>& indices);

private:
    void BuildMesh(int channelCount);
};

}  // namespace morvex
