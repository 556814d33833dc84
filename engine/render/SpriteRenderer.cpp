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
    const Texture* texture = sprite->texture ? sprite->texture.get() : Texture::White().get();
    const glm::mat4& m = GetTransform().LocalToWorld();
    const Vector2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    const std::vector<Vector2>& positions = sprite->Vertices();
    const std::vector<Vector2>& uvs = sprite->UVs();
    const size_t items = list.items.size();
    // A plain quad goes as one record when its colour packs.
    Quad quad;
    if (!sprite->HasPolygon() && Quad::PackColor(color, quad.color)) {
        // The local points lie in z = 0, so two columns and the translation serve.
        const Vector3 x(m[0]), y(m[1]);
        const Vector2 o = positions[0] * flip, r = (positions[1] - positions[0]) * flip, u = (positions[3] - positions[0]) * flip;
        quad.origin = Vector3(m[3]) + x * o.x + y * o.y;
        quad.right = x * r.x + y * r.y;
        quad.up = x * u.x + y * u.y;
        quad.uv = Vector4(uvs[0], uvs[2]);
        PushQuad(list, camera, quad, texture);
    } else {
        const uint32_t base = list.BaseVertex();
        for (size_t i = 0; i < positions.size(); ++i) {
            Vertex v;
            v.position = Vector3(m * glm::vec4(positions[i] * flip, 0, 1));
            v.color = color;
            v.uv[0] = Vector4(uvs[i], 0, 0);
            list.vertices.push_back(v);
        }
        const uint32_t first = static_cast<uint32_t>(list.indices.size());
        // Mirroring on one axis turns the winding; nothing is culled, so it draws the same.
        for (uint16_t t : sprite->Triangles()) list.indices.push_back(base + t);
        PushItem(list, camera, first, texture);
    }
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
