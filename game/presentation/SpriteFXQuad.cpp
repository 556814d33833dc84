/*
 * Turns a sprite or an existing mesh into a new mesh whose colours and texture channels can be
 * rewritten while its geometry stays fixed. Each constructor fills the plain lists first and then
 * calls BuildMesh, which copies them into the engine mesh. From then on the lists are the working
 * copy, and the update methods carry them over one channel at a time. World positions are kept
 * beside the mesh for light sampling and never enter it.
 */
#include "game/presentation/SpriteFXQuad.h"

#include <algorithm>

namespace morvex {

SpriteFX::Quad::Quad(const engine::Sprite& sprite, const engine::Transform& transform, int channelCount) {
    const std::vector<engine::Vector2> points = sprite.Vertices();
    verticesCount = static_cast<int>(points.size());
    vertices = ConvertToVertices3D(points);
    triangles = ConvertTrianglesToInt(sprite.Triangles());
    colors = InitColors(verticesCount);
    uv = sprite.UVs();
    texture = sprite.texture;
    UpdateVertices(transform);
    BuildMesh(channelCount);
    // Must come before the next line, which keeps the computed centre and replaces only the size.
    mesh->RecalculateBounds();
    mesh->bounds = engine::Bounds(mesh->bounds.center, engine::Vector3(100, 100, 100));
}

SpriteFX::Quad::Quad(const engine::Mesh& source, const engine::Material& material, int channelCount) {
    verticesCount = static_cast<int>(source.vertices.size());
    vertices = source.vertices;
    for (uint32_t index : source.indices) triangles.push_back(static_cast<int>(index));
    colors = InitColors(verticesCount);
    // Coordinates start at (0, 0) and stay there unless the source has exactly one per vertex, so
    // the copy never reads past a shorter list.
    uv.resize(verticesCount, engine::Vector2(0, 0));
    if (source.uv[0].size() == source.vertices.size())
        for (int i = 0; i < verticesCount; ++i) uv[i] = engine::Vector2(source.uv[0][i]);
    texture = material.GetMainTexture();
    worldVertices = vertices;
    BuildMesh(channelCount);
    mesh->bounds = engine::Bounds(source.bounds.center, source.bounds.Size() * 10.0f);
}

// Channels are limited to those the engine mesh has. Each gets one zero vector per vertex, which
// lets the lighting code assign by vertex index without resizing.
void SpriteFX::Quad::BuildMesh(int channelCount) {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SpriteFXMesh";
    mesh->vertices = vertices;
    mesh->indices.reserve(triangles.size());
    for (int t : triangles) mesh->indices.push_back(static_cast<uint32_t>(t));
    mesh->colors = colors;
    const int channels = std::min(channelCount, static_cast<int>(mesh->uv.size()));
    uvs.assign(channels, std::vector<engine::Vector4>(verticesCount, engine::Vector4(0)));
    for (int c = 0; c < channels; ++c) UpdateUV(c);
}

// The fourth component of 1 makes the translation count: a vertex at (1, 0, 0) under a pure move
// of (5, 2, 0) lands at (6, 2, 0).
void SpriteFX::Quad::UpdateVertices(const engine::Transform& transform) {
    const glm::mat4 m = transform.LocalToWorld();
    worldVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) worldVertices[i] = engine::Vector3(m * glm::vec4(vertices[i], 1));
}

// A channel the quad was not built with is ignored. Otherwise the whole list is copied, so write
// all vertices first and call this once.
void SpriteFX::Quad::UpdateUV(int channel) {
    if (!mesh || channel < 0 || channel >= static_cast<int>(uvs.size())) return;
    mesh->uv[channel] = uvs[channel];
}

void SpriteFX::Quad::UpdateColors() {
    if (mesh) mesh->colors = colors;
}

void SpriteFX::Quad::UpdateAll() {
    for (int c = 0; c < static_cast<int>(uvs.size()); ++c) UpdateUV(c);
    UpdateColors();
}

// Alpha 0 gives the light colour no weight in the shader until the first recompute. A negative
// length counts as 0.
std::vector<engine::Color> SpriteFX::Quad::InitColors(int length) const {
    return std::vector<engine::Color>(static_cast<size_t>(std::max(length, 0)), engine::Color(0, 0, 0, 0));
}

std::vector<engine::Vector3> SpriteFX::Quad::ConvertToVertices3D(const std::vector<engine::Vector2>& points) {
    std::vector<engine::Vector3> out;
    out.reserve(points.size());
    for (const engine::Vector2& p : points) out.emplace_back(p, 0);
    return out;
}

std::vector<int> SpriteFX::Quad::ConvertTrianglesToInt(const std::vector<uint16_t>& indices) {
    return std::vector<int>(indices.begin(), indices.end());
}

}  // namespace morvex
