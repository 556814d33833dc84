#include "engine/render/SpriteRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return Bounds(GetTransform().Position(), Vector3(0));
    Bounds local = sprite->LocalBounds();  // a copy: the flips change it
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return local.Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Emit(DrawList& list, const Camera& camera) {
    if (!sprite) return;
    const glm::mat4& m = GetTransform().LocalToWorld();
    const Vector2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    const std::vector<Vector2>& positions = sprite->Vertices();
    const std::vector<Vector2>& uvs = sprite->UVs();
    const uint32_t base = list.BaseVertex();
    for (size_t i = 0; i < positions.size(); ++i) {
        Vertex v;
        v.position = Vector3(m * glm::vec4(positions[i] * flip, 0, 1));
        v.color = color;
        v.uv[0] = Vector4(uvs[i], 0, 0);
        list.vertices.push_back(v);
    }
    const uint32_t first = static_cast<uint32_t>(list.indices.size());
    const std::vector<uint16_t>& triangles = sprite->Triangles();
    // Mirroring on one axis turns the winding; keep it the same for culling-free drawing anyway.
    for (uint16_t t : triangles) list.indices.push_back(base + t);
    const size_t items = list.items.size();
    PushItem(list, camera, first, sprite->texture ? sprite->texture.get() : Texture::White().get());
    if (list.items.size() == items) return;
    DrawItem& item = list.items.back();
    item.tinted = color != Color::White();
    item.opaque = color.a == 1 && sprite->IsOpaque();
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);  // a sprite file by path (RenderAssets.h)
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
