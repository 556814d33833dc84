/*
 * Turns a sprite and its object's transform into draw list entries, keeping the world-space result
 * between frames. Place refreshes that cache when the sprite's geometry, the transform or a flip
 * changes, and both WorldBounds and Emit read it. Emit then pushes either one quad record or
 * separate vertices, and marks the new item as tinted or opaque.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

const SpriteRenderer::Placed& SpriteRenderer::Place() const {
    Placed& p = placed_;
    const Transform& t = GetTransform();
    const uint64_t geometry = sprite->GeometryVersion();
    // Comparing versions avoids touching the matrix while nothing has changed. The sprite must not
    // be null here; both callers check first.
    if (p.geometry == geometry && p.transform == t.Version() && p.flipX == flipX && p.flipY == flipY) return p;
    const glm::mat4& m = t.LocalToWorld();
    p.geometry = geometry;
    p.transform = t.Version();  // read after the rebuild, which settles it
    p.flipX = flipX;
    p.flipY = flipY;
    p.position = t.Position();
    Bounds local = sprite->LocalBounds();  // a copy: the flips change it
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    p.bounds = local.Transformed(m);
    if (!sprite->HasPolygon()) {
        // The local points lie in z = 0, so two columns and the translation serve.
        const std::vector<Vector2>& positions = sprite->Vertices();
        const std::vector<Vector2>& uvs = sprite->UVs();
        const Vector2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
        const Vector3 x(m[0]), y(m[1]);
        // Corner 0 is the origin, corner 1 ends the right edge and corner 3 the up edge. With
        // flipX, a quad from x = -1 to 3 gets its origin at 1 and a right edge of -4, so the
        // picture is mirrored while the UVs stay as they are.
        const Vector2 o = positions[0] * flip, r = (positions[1] - positions[0]) * flip, u = (positions[3] - positions[0]) * flip;
        p.origin = Vector3(m[3]) + x * o.x + y * o.y;
        p.right = x * r.x + y * r.y;
        p.up = x * u.x + y * u.y;
        p.uv = Vector4(uvs[0], uvs[2]);
    }
    return p;
}

bool SpriteRenderer::OpaqueTexels() const {
    Placed& p = placed_;
    const uint32_t version = sprite->texture ? sprite->texture->Version() : 0;
    // Reads the geometry version that Place stored, so Place has to run first. A texture's Apply()
    // raises its version and makes the texels be checked again.
    if (p.opaqueGeometry != p.geometry || p.opaqueTextureVersion != version) {
        p.opaqueGeometry = p.geometry;
        p.opaqueTextureVersion = version;
        p.opaqueTexels = sprite->IsOpaque();
    }
    return p.opaqueTexels;
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return Bounds(GetTransform().Position(), Vector3(0));
    return Place().bounds;
}

void SpriteRenderer::Emit(DrawList& list, const Camera& camera) {
    if (!sprite) return;
    const Texture* texture = sprite->texture ? sprite->texture.get() : Texture::White().get();
    const Placed& p = Place();
    const size_t items = list.items.size();
    // The cache starts out as white with its packed value, so an untinted sprite never packs a
    // colour. p refers to placed_ and sees the update below.
    if (color != p.color) {
        placed_.color = color;
        placed_.colorPacks = Quad::PackColor(color, placed_.packedColor);
    }
    // A plain quad goes as one record when its colour packs.
    if (!sprite->HasPolygon() && p.colorPacks) {
        Quad quad;
        quad.origin = p.origin;
        quad.right = p.right;
        quad.up = p.up;
        quad.uv = p.uv;
        quad.color = p.packedColor;
        PushQuad(list, camera, quad, texture, p.position);
    } else {
        const glm::mat4& m = GetTransform().LocalToWorld();
        const Vector2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
        const std::vector<Vector2>& positions = sprite->Vertices();
        const std::vector<Vector2>& uvs = sprite->UVs();
        // Taken before any vertex is added: the sprite's indices count from 0 and are shifted by
        // it.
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
    // If the push added no item, the last one in the list belongs to another draw and must not be
    // changed.
    if (list.items.size() == items) return;
    DrawItem& item = list.items.back();
    item.tinted = color != Color::White();
    // The alpha test comes first, so a translucent sprite skips the texel check.
    item.opaque = color.a == 1 && OpaqueTexels();
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);  // a sprite file by path (RenderAssets.h)
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
