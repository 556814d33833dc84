#pragma once
// Rect: an axis-aligned rectangle, x and y its lower-left corner (screen and
// texture rectangles count from the bottom left, as the renderer does).

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    // A record field in content: {"x": .., "y": .., "width": .., "height": ..} (Fields.h).
    template <class Builder>
    static void Describe(Builder& r) {
        r.Field("x", &Rect::x);
        r.Field("y", &Rect::y);
        r.Field("width", &Rect::width);
        r.Field("height", &Rect::height);
    }
};

}  // namespace engine
