#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture && rect.width <= 0 && rect.height <= 0)
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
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
    for (uint16_t t : triangles)
        if (t >= vertices.size()) {
            Log::Warning("Sprite " + name + ": polygon index past its vertices, kept the quad");
            return false;
        }
    polygonVertices_ = std::move(vertices);
    polygonTriangles_ = std::move(triangles);
    return true;
}

std::vector<Vector2> Sprite::Vertices() const {
    if (HasPolygon()) return polygonVertices_;
    const Vector2 size = SizeInUnits();
    const Vector2 lo = -pivot * size, hi = lo + size;
    return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

std::vector<Vector2> Sprite::UVs() const {
    const float tw = texture ? static_cast<float>(texture->Width()) : 1.0f;
    const float th = texture ? static_cast<float>(texture->Height()) : 1.0f;
    std::vector<Vector2> out;
    const Vector2 size = SizeInUnits();
    for (const Vector2& v : Vertices()) {
        // Where the local point falls in the rect, 0..1 each way.
        const Vector2 f = size.x > 0 && size.y > 0 ? v / size + pivot : pivot;
        out.emplace_back((rect.x + f.x * rect.width) / tw, (rect.y + f.y * rect.height) / th);
    }
    return out;
}

std::vector<uint16_t> Sprite::Triangles() const {
    if (HasPolygon()) return polygonTriangles_;
    return {0, 1, 2, 0, 2, 3};
}

Bounds Sprite::LocalBounds() const {
    auto vs = Vertices();
    if (vs.empty()) return {};
    Vector3 mn(vs[0], 0), mx(vs[0], 0);
    for (auto& v : vs) {
        mn = glm::min(mn, Vector3(v, 0));
        mx = glm::max(mx, Vector3(v, 0));
    }
    return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
