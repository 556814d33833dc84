/*
 * Builds sprites and derives their local geometry and an opacity answer, both held in mutable
 * caches. The public fields can be written directly, so nothing marks a cache stale; each query
 * compares the current inputs with those last used. Vertices, UVs, bounds and version all come
 * through Geometry(), so asking for one may rebuild them together.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint64_t nextGeometryVersion = 0;  // main thread only, like sprites
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // A rect with neither width nor height stands for the whole texture; one with a single zero
    // side is kept as given.
    if (texture && rect.width <= 0 && rect.height <= 0)
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Must come before the texture pointer is moved from.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

bool Sprite::SetPolygon(std::vector<Vector2> vertices, std::vector<uint16_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Warning("Sprite " + name + ": polygon index count is not a multiple of 3, kept the quad");
        return false;
    }
    // Both checks run before anything is stored, so a refusal leaves the present shape. With 4
    // vertices, indices 0 to 3 pass. Two empty lists also pass and bring the quad back.
    for (uint16_t t : triangles)
        if (t >= vertices.size()) {
            Log::Warning("Sprite " + name + ": polygon index past its vertices, kept the quad");
            return false;
        }
    polygonVertices_ = std::move(vertices);
    polygonTriangles_ = std::move(triangles);
    // The geometry key holds this counter, not the vertices, so without the increment the cached
    // shape would stay in use.
    ++polygonVersion_;
    return true;
}

const std::vector<uint16_t>& Sprite::QuadTriangles() {
    // Relies on the corner order Geometry() writes: lower left, lower right, upper right, upper
    // left.
    static const std::vector<uint16_t> quad = {0, 1, 2, 0, 2, 3};
    return quad;
}

const Sprite::Cache& Sprite::Geometry() const {
    static_assert(sizeof(GeometryKey) == 48, "GeometryKey compares as bytes: keep it free of padding");
    Cache& c = cache_;
    GeometryKey key;
    key.texture = texture.get();
    // A size of 1 without a texture keeps the UV division away from zero.
    key.textureWidth = texture ? texture->Width() : 1;
    key.textureHeight = texture ? texture->Height() : 1;
    key.rect = rect;
    key.pivot = pivot;
    key.pixelsPerUnit = pixelsPerUnit;
    key.polygonVersion = polygonVersion_;
    if (c.version && std::memcmp(&c.key, &key, sizeof key) == 0) return c;
    c.key = key;
    // One counter serves all sprites, so no two rebuilds share a number, and the first is 1
    // because 0 marks a cache never built.
    c.version = ++nextGeometryVersion;
    const int tw = key.textureWidth, th = key.textureHeight;

    const Vector2 size = SizeInUnits();
    if (HasPolygon()) {
        c.vertices = polygonVertices_;
    } else {
        // A 200 x 100 rect at 100 pixels per unit with a centred pivot gives size (2, 1), lo (-1,
        // -0.5) and hi (1, 0.5).
        const Vector2 lo = -pivot * size, hi = lo + size;
        c.vertices.assign({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
    }
    c.uvs.clear();
    for (const Vector2& v : c.vertices) {
        // Where the local point falls in the rect, 0..1 each way.
        const Vector2 f = size.x > 0 && size.y > 0 ? v / size + pivot : pivot;
        // For a rect at x 64, 32 wide, in a 256-wide texture, the left edge gives 64 / 256 = 0.25
        // and the right 96 / 256 = 0.375.
        c.uvs.emplace_back((rect.x + f.x * rect.width) / static_cast<float>(tw), (rect.y + f.y * rect.height) / static_cast<float>(th));
    }
    c.bounds = {};
    if (!c.vertices.empty()) {
        // Seeded from the first vertex, not zero, because a polygon need not surround its pivot.
        Vector3 mn(c.vertices[0], 0), mx(c.vertices[0], 0);
        for (const Vector2& v : c.vertices) {
            mn = glm::min(mn, Vector3(v, 0));
            mx = glm::max(mx, Vector3(v, 0));
        }
        c.bounds = Bounds::FromMinMax(mn, mx);
    }
    return c;
}

bool Sprite::IsOpaque() const {
    OpaqueCache& c = opaque_;
    const Texture* t = texture.get();
    if (t && c.texture == t && c.textureVersion == t->Version() && c.rect == rect) return c.opaque;
    c.texture = t;
    c.textureVersion = t ? t->Version() : 0;
    c.rect = rect;
    // Stored before the checks, so every early return below leaves a cached false.
    c.opaque = false;
    if (!t || t->IsRenderTarget()) return false;
    const Image& image = t->GetImage();
    // Alpha can only be read from an image that matches the texture's size; otherwise the sprite
    // counts as not opaque.
    if (image.Empty() || image.Width() != t->Width() || image.Height() != t->Height()) return false;
    int x0 = 0, y0 = 0, x1 = image.Width(), y1 = image.Height();
    if (t->wrapMode != WrapMode::Repeat) {
        // One texel of margin on each side, clamped to the image: x 10 and width 20 scan columns 9
        // to 30, as x1 is exclusive.
        x0 = std::max(0, static_cast<int>(std::floor(rect.x)) - 1);
        y0 = std::max(0, static_cast<int>(std::floor(rect.y)) - 1);
        x1 = std::min(image.Width(), static_cast<int>(std::ceil(rect.x + rect.width)) + 1);
        y1 = std::min(image.Height(), static_cast<int>(std::ceil(rect.y + rect.height)) + 1);
    }
    const uint8_t* pixels = image.Pixels().data();
    // Alpha is the fourth byte of each pixel: in an 8-wide image, pixel (2, 1) has it at (8 + 2) *
    // 4 + 3 = 43. The first value below 255 ends the scan.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[(static_cast<size_t>(y) * image.Width() + x) * 4 + 3] != 255) return false;
    c.opaque = true;
    return true;
}

}  // namespace engine
