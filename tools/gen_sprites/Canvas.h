#pragma once
// Canvas: the few drawing tools the game's generated sprites are made of.
// Shapes are signed distance functions in pixels (negative inside), so every
// edge is anti-aliased and a part can be outlined, rim-lit or given a glow by
// measuring the same function again. Pixels are float RGBA, premultiplied,
// (0, 0) the bottom-left corner and y up; PNG rows are written top first.
// Deterministic: no clock and no random source but the seeded hash below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
// The point at `degrees` around the origin, `length` away (0 degrees: +x).
Vec2 Polar(float degrees, float length);
Vec2 Rotate(Vec2 p, float degrees);

// Straight (not premultiplied) colour.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgba Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
Rgba Mix(Rgba a, Rgba b, float t);
inline Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// ---------------------------------------------------------------------------
// shapes

using Sdf = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii, float degrees = 0);
// A segment from a to b, radius ra at a narrowing (or widening) to rb at b.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float ra, float rb);
// A chain of tapered capsules through `points`, one radius per point.
float Limb(Vec2 p, const std::vector<Vec2>& points, const std::vector<float>& radii);
// An n-pointed star pointing up at 0 degrees; `inner` 0 gives the sharpest
// points, 1 a plain polygon.
float Star(Vec2 p, Vec2 centre, float radius, int points, float inner, float degrees = 0);
float SmoothUnion(float a, float b, float k);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
// The union of whole shapes.
Sdf UnionOf(std::vector<Sdf> shapes);

// Places a shape drawn in its own frame: turned `degrees` about `pivot`,
// scaled (y by `squash` more), then moved by `offset`.
struct Placement {
    Vec2 pivot;
    float degrees = 0;
    float scale = 1;
    float squash = 1;
    Vec2 offset;

    Sdf Apply(Sdf shape) const;
    Vec2 Map(Vec2 local) const;  // a point of the shape's frame on the canvas
};

// ---------------------------------------------------------------------------
// canvas

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // A shape filled, edge anti-aliased over one pixel.
    void Fill(const Sdf& shape, Rgba colour);
    // A shape grown by `width`: drawn before the fills, it rings the whole silhouette.
    void Outline(const Sdf& shape, float width, Rgba colour);
    // The edge of `shape` that faces `toLight` (light from above: {0, 3}), as
    // deep as that shift is long.
    void Rim(const Sdf& shape, Vec2 toLight, Rgba colour);
    // Full colour inside, fading to nothing `radius` pixels outside.
    void Glow(const Sdf& shape, float radius, Rgba colour);
    // Another canvas over this one, its lower-left corner at (x, y), each of
    // its pixels `zoom` pixels wide.
    void Draw(const Canvas& layer, int x = 0, int y = 0, float opacity = 1, int zoom = 1);
    // Tints every drawn pixel towards `colour` by `amount`, alpha kept.
    void Tint(Rgba colour, float amount);
    // Eats the image away where seeded noise falls under `amount` (0 keeps
    // all, 1 nothing), the pixels within `edgeWidth` of the threshold lit in
    // `edge`. `rise` makes the top go first (above 0) or the bottom (below 0).
    void Dissolve(float amount, uint32_t seed, Rgba edge, float rise = 0, float edgeWidth = 0.12f);
    // Keeps only what lies inside `shape` (edge anti-aliased).
    void Mask(const Sdf& shape);

    // Straight RGBA8, top row first.
    std::vector<uint8_t> Bytes() const;
    bool SavePng(const std::string& path) const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    void Over(Pixel& dst, Rgba c, float coverage);
    void ForEach(const std::function<void(Vec2, Pixel&)>& visit);

    int width_, height_;
    std::vector<Pixel> pixels_;
};

}  // namespace spritegen
