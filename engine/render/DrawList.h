#pragma once
// DrawList: what renderers hand the pipeline for one camera: world-space
// vertices and indices, sprite quads, and one item per renderer with what it
// sorts by and what it is drawn with. The pipeline sorts the items, then
// merges runs of items with the same material and texture into draw calls
// (RenderDevice.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Renderer;
class Texture;

struct Vertex {
    Vector3 position{0, 0, 0};  // world units
    Color color = Color::White();
    Vector4 uv[4] = {Vector4(0), Vector4(0), Vector4(0), Vector4(0)};
};

// A sprite's quad as one record instead of four vertices and six indices.
// Its corners are origin, origin + right, origin + right + up and origin +
// up, drawn as the triangles (0, 1, 2) and (0, 2, 3) of those corners, as a
// four-vertex quad would be; their UVs are (uv.x, uv.y) at the origin to
// (uv.z, uv.w) at the opposite corner. One colour for the whole quad, packed
// RGBA8 (red in the low byte), so only colours within 0..1 fit.
struct Quad {
    Vector3 origin{0, 0, 0};  // world units
    Vector3 right{0, 0, 0}, up{0, 0, 0};
    Vector4 uv{0, 0, 1, 1};
    uint32_t color = 0xFFFFFFFF;

    // Packs a colour whose components lie in 0..1 (to the nearest 1/255);
    // false for any other, which a quad cannot carry.
    static bool PackColor(const Color& c, uint32_t& packed) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        packed = 0;
        for (int i = 0; i < 4; ++i) {
            if (!(v[i] >= 0 && v[i] <= 1)) return false;  // NaN too
            packed |= static_cast<uint32_t>(v[i] * 255 + 0.5f) << (8 * i);
        }
        return true;
    }
};

struct DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    // Sampled as "_MainTex" instead of the material's own (a sprite's texture,
    // a font's atlas); null keeps the material's.
    const Texture* mainTexture = nullptr;
    int sortingLayer = 0;   // the layer's id, which is its drawing place
    int sortingOrder = 0;
    float depth = 0;        // distance along the camera's view; farther first on ties
    uint64_t sequence = 0;  // frame order of the renderer: the last tie-break
    uint32_t firstIndex = 0, indexCount = 0;  // into DrawList::indices
    uint32_t firstQuad = 0, quadCount = 0;    // into DrawList::quads (an item has indices or quads)
    // What its renderer knows of its pixels, so a device may draw it more
    // cheaply with the same result: every pixel comes out with alpha 1 (a
    // blend would give the source), and every vertex colour is white.
    bool opaque = false;
    bool tinted = true;
};

struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Quad> quads;
    std::vector<DrawItem> items;
    // Set by renderers that fill UV channels 1-3; without them a device may
    // send a smaller vertex.
    bool usesExtraUVs = false;

    void Clear() {
        vertices.clear();
        indices.clear();
        quads.clear();
        items.clear();
        usesExtraUVs = false;
    }
    // Appends vertices; returns the index of the first, for the renderer's indices.
    uint32_t BaseVertex() const { return static_cast<uint32_t>(vertices.size()); }
};

}  // namespace engine
