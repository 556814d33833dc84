#pragma once
// Sprite: a region of a texture drawn as a quad, or as a polygon inside that
// region. `rect` is in texture pixels from the bottom left; `pivot` is the
// point of the rect (0..1 each way) that sits at the object's position;
// `pixelsPerUnit` turns pixels into world units. A polygon's vertices are in
// local units (relative to the pivot) and its UVs follow from where each
// vertex falls in the rect. Shared between renderers through shared_ptr.
// Sprites named in content are JSON files (RenderAssets.h gives the shape);
// a loaded sprite is shared by everything that names it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    std::string name = "Sprite";
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The whole texture (or a region) with a centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    // A sprite file under the content root ("render/sprites/Creeper/Idle",
    // without ".json"), loaded once and shared. Null when it does not load:
    // `why` says why, or without `why` an error line does.
    static std::shared_ptr<Sprite> Load(std::string_view contentPath, std::string* why = nullptr);

    // The content path it was loaded from; "" when made in code. A copy keeps it.
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }

    // Replaces the quad by a polygon; triangles index the vertices. Refused
    // (false, log line) when an index is past the vertices.
    bool SetPolygon(std::vector<Vector2> vertices, std::vector<uint16_t> triangles);
    bool HasPolygon() const { return !polygonVertices_.empty(); }

    // Local geometry: positions in units, UVs 0..1 in the texture. Views of
    // a cache, rebuilt when the rect, pivot, pixels per unit, texture size or
    // polygon changed; valid until the next change of this sprite.
    const std::vector<Vector2>& Vertices() const { return Geometry().vertices; }
    const std::vector<Vector2>& UVs() const { return Geometry().uvs; }
    const std::vector<uint16_t>& Triangles() const { return HasPolygon() ? polygonTriangles_ : QuadTriangles(); }
    Vector2 SizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    const Bounds& LocalBounds() const { return Geometry().bounds; }
    // Changes each time the local geometry is rebuilt, and differs between
    // sprites, so a renderer keeping what it derived from it can tell when
    // to derive again.
    uint64_t GeometryVersion() const { return Geometry().version; }
    // True when every texel it can sample (its rect and the texel around it,
    // which bilinear filtering reaches; the whole texture if it repeats) has
    // alpha 1. Cached until the rect, the texture or its pixels change.
    bool IsOpaque() const;

private:
    // What the geometry is built from. No padding, so it compares as bytes
    // (a NaN matches itself and needs no rebuild every frame).
    struct GeometryKey {
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Rect rect;
        Vector2 pivot{0, 0};
        float pixelsPerUnit = 0;
        uint32_t polygonVersion = 0;
    };
    struct Cache {
        GeometryKey key;
        uint64_t version = 0;  // 0: never built
        std::vector<Vector2> vertices, uvs;
        Bounds bounds;
    };
    struct OpaqueCache {
        const Texture* texture = nullptr;
        uint32_t textureVersion = 0;
        Rect rect;
        bool opaque = false;
    };
    const Cache& Geometry() const;
    static const std::vector<uint16_t>& QuadTriangles();

    std::string contentPath_;
    std::vector<Vector2> polygonVertices_;
    std::vector<uint16_t> polygonTriangles_;
    uint32_t polygonVersion_ = 0;
    mutable Cache cache_;
    mutable OpaqueCache opaque_;
};

}  // namespace engine
