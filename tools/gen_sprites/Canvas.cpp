/*
 * Shapes are plain distance functions, and drawing calls each of them once or more per pixel to
 * turn distance into coverage. The shape helpers at the top return a value below zero inside and
 * above zero outside, so they combine by minimum and maximum. Canvas methods walk the pixel
 * buffer, and most blend through Over, which turns a straight colour into the premultiplied form
 * the buffer holds. Each call paints over what is already there, so call order is layer order.
 * Bytes finally undoes the premultiplication and flips the rows for the PNG writer.
 */
#include "tools/gen_sprites/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Smooth(float t) { return t * t * (3 - 2 * t); }

// A whole-number hash, the same on every machine.
uint32_t Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates hash without overflow
    // trouble.
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16, h *= 0x7FEB352Du, h ^= h >> 15, h *= 0x846CA68Bu, h ^= h >> 16;
    return h;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor, not a plain cast, keeps cells even across zero: -0.3 falls in cell -1 with fraction
    // 0.7.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - ix), fy = Smooth(y - iy);
    auto at = [&](int dx, int dy) { return (Hash(ix + dx, iy + dy, seed) & 0xFFFFu) / 65535.0f; };
    const float bottom = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const float top = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return bottom + (top - bottom) * fy;
}

}  // namespace

Vec2 Polar(float degrees, float length) {
    const float r = degrees * kPi / 180;
    return {std::cos(r) * length, std::sin(r) * length};
}

Vec2 Rotate(Vec2 p, float degrees) {
    const float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ===========================================================================
// shapes

float Circle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii, float degrees) {
    // The bound of Inigo Quilez's ellipse: exact on the edge, which is where anti-aliasing looks.
    const Vec2 q = Rotate(p - centre, -degrees);
    const float k0 = Length({q.x / radii.x, q.y / radii.y});
    const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // At the exact centre both lengths are zero and the division below would be 0/0; the nearest
    // edge there is the smaller radius away.
    if (k1 <= 0) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1) / k1;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
    const Vec2 d = b - a;
    const float h = Dot(d, d);
    // When one end circle holds the other, or the ends coincide, there are no slanted sides, and
    // the square root below would have nothing positive to work on. Radii 7 and 5 need a segment
    // longer than 2.
    if (h < 1e-6f || (ra - rb) * (ra - rb) >= h) return std::min(Circle(p, a, ra), Circle(p, b, rb));
    // In the segment's frame: q.y along it (0 at a, 1 at b), q.x across.
    const Vec2 rel = p - a;
    Vec2 q{std::abs(Dot(rel, {d.y, -d.x})) / h, Dot(rel, d) / h};
    const float bb = ra - rb;
    const Vec2 c{std::sqrt(h - bb * bb), bb};
    const float k = c.x * q.y - c.y * q.x;
    const float m = Dot(c, q), n = Dot(q, q);
    // The sign of k and its size against c.x pick the nearest part: the cap at a, the cap at b, or
    // the slanted side. On the axis the side formula gives -ra at a, and at b (ra - rb) - ra =
    // -rb, so the parts meet without a jump.
    if (k < 0) return std::sqrt(h * n) - ra;
    if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
    return m - ra;
}

// Needs a radius for every point. With fewer than two points the distance stays huge and nothing
// is drawn.
float Limb(Vec2 p, const std::vector<Vec2>& points, const std::vector<float>& radii) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i) d = Union(d, Capsule(p, points[i], points[i + 1], radii[i], radii[i + 1]));
    return d;
}

float Star(Vec2 p, Vec2 centre, float radius, int points, float inner, float degrees) {
    // Inigo Quilez's star: fold into one sector, then the distance to one edge.
    const Vec2 q0 = Rotate(p - centre, -degrees);
    const float an = kPi / points;
    // Sets how steep the edges are: 8 points with inner 0.5 give 2 + 0.5 * 6 = 5, so 180 / 5 = 36
    // degrees.
    const float en = kPi / std::clamp(2 + inner * (points - 2), 2.0f, static_cast<float>(points));
    const Vec2 acs{std::cos(an), std::sin(an)}, ecs{std::cos(en), std::sin(en)};
    // The swapped arguments measure the angle from straight up. fmod keeps the sign of its input,
    // hence the correction on the next line.
    float bn = std::fmod(std::atan2(q0.x, q0.y), 2 * an);
    if (bn < 0) bn += 2 * an;
    bn -= an;
    const float len = Length(q0);
    Vec2 q{len * std::cos(bn), std::abs(len * std::sin(bn))};
    q = q - acs * radius;
    q = q + ecs * std::clamp(-Dot(q, ecs), 0.0f, radius * acs.y / ecs.y);
    return Length(q) * (q.x < 0 ? -1.0f : 1.0f);
}

// Acts as a plain minimum once the distances differ by k or more, and dips deepest where they are
// equal, by k / 4: a = b = 2 with k = 4 gives 1. k must not be zero.
float SmoothUnion(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}

Sdf UnionOf(std::vector<Sdf> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        float d = 1e9f;
        for (const Sdf& s : shapes) d = Union(d, s(p));
        return d;
    };
}

Sdf Placement::Apply(Sdf shape) const {
    // Undoes Map's steps in reverse to bring the canvas point into the shape's frame. Copying the
    // placement lets the result outlive it. The distance is scaled back by the smaller stretch, so
    // it is never overstated; scale and squash must not be zero.
    return [shape = std::move(shape), *this](Vec2 p) {
        Vec2 q = p - offset - pivot;
        q = Rotate(q, -degrees);
        q = {q.x / scale, q.y / (scale * squash)};
        return shape(q + pivot) * scale * std::min(1.0f, squash);
    };
}

Vec2 Placement::Map(Vec2 local) const {
    Vec2 q = local - pivot;
    q = {q.x * scale, q.y * scale * squash};
    return Rotate(q, degrees) + pivot + offset;
}

// ===========================================================================
// canvas

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::ForEach(const std::function<void(Vec2, Pixel&)>& visit) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) visit({x + 0.5f, y + 0.5f}, pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Canvas::Over(Pixel& dst, Rgba c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    dst.r = c.r * a + dst.r * (1 - a);
    dst.g = c.g * a + dst.g * (1 - a);
    dst.b = c.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}

void Canvas::Fill(const Sdf& shape, Rgba colour) {
    // Coverage is half where the edge crosses a pixel's centre, and reaches full or none half a
    // pixel to either side.
    ForEach([&](Vec2 p, Pixel& px) { Over(px, colour, Clamp01(0.5f - shape(p))); });
}

void Canvas::Outline(const Sdf& shape, float width, Rgba colour) {
    ForEach([&](Vec2 p, Pixel& px) { Over(px, colour, Clamp01(0.5f - (shape(p) - width))); });
}

void Canvas::Rim(const Sdf& shape, Vec2 toLight, Rgba colour) {
    ForEach([&](Vec2 p, Pixel& px) {
        const float inside = Clamp01(0.5f - shape(p));
        const float shifted = Clamp01(0.5f - shape(p + toLight));
        // Paints where the pixel is inside but the point shifted towards the light is not. With
        // {0, 3} under a flat top, a pixel 2 below the edge is lit fully, one 5 below not at all.
        Over(px, colour, inside * (1 - shifted));
    });
}

void Canvas::Glow(const Sdf& shape, float radius, Rgba colour) {
    ForEach([&](Vec2 p, Pixel& px) {
        const float d = shape(p);
        const float t = d <= 0 ? 1 : Clamp01(1 - d / radius);
        // Squaring makes the falloff quick at first: halfway out, only a quarter of the strength
        // is left.
        Over(px, colour, t * t);
    });
}

void Canvas::Draw(const Canvas& layer, int x, int y, float opacity, int zoom) {
    for (int ly = 0; ly < layer.height_ * zoom; ++ly) {
        for (int lx = 0; lx < layer.width_ * zoom; ++lx) {
            const int tx = x + lx, ty = y + ly;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const Pixel& s = layer.pixels_[static_cast<size_t>(ly / zoom) * layer.width_ + lx / zoom];
            Pixel& d = pixels_[static_cast<size_t>(ty) * width_ + tx];
            // The layer is already premultiplied, so opacity scales its colour and alpha alike.
            const float k = 1 - s.a * opacity;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = s.a * opacity + d.a * k;
        }
    }
}

void Canvas::Tint(Rgba colour, float amount) {
    for (Pixel& p : pixels_) {
        // The target is multiplied by the pixel's own alpha to stay premultiplied, so clear pixels
        // remain clear.
        p.r += (colour.r * p.a - p.r) * amount;
        p.g += (colour.g * p.a - p.g) * amount;
        p.b += (colour.b * p.a - p.b) * amount;
    }
}

void Canvas::Dissolve(float amount, uint32_t seed, Rgba edge, float rise, float edgeWidth) {
    ForEach([&](Vec2 p, Pixel& px) {
        if (px.a <= 0) return;
        float n = 0.75f * ValueNoise(p.x / 9, p.y / 9, seed) + 0.25f * ValueNoise(p.x / 4, p.y / 4, seed + 1);
        // Blends height into the noise. With rise 0.3, noise 0.5 becomes about 0.35 at the top and
        // 0.65 at the bottom, so an amount of 0.5 eats only the top.
        n = n * (1 - std::abs(rise)) + (rise > 0 ? 1 - p.y / height_ : p.y / height_) * std::abs(rise);
        // Below the threshold the pixel is gone; just above it, it burns.
        const float keep = Clamp01((n - amount) / 0.02f);
        const float burn = amount > 0 ? 1 - Clamp01((n - amount) / edgeWidth) : 0;
        px.r *= keep, px.g *= keep, px.b *= keep, px.a *= keep;
        // Read after the fade, so the burning colour never exceeds the alpha that is left.
        const float a = px.a;
        px.r += (edge.r * a - px.r) * burn * edge.a;
        px.g += (edge.g * a - px.g) * burn * edge.a;
        px.b += (edge.b * a - px.b) * burn * edge.a;
    });
}

void Canvas::Mask(const Sdf& shape) {
    ForEach([&](Vec2 p, Pixel& px) {
        const float k = Clamp01(0.5f - shape(p));
        px.r *= k, px.g *= k, px.b *= k, px.a *= k;
    });
}

std::vector<uint8_t> Canvas::Bytes() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    // Channels rounded to 32 levels and alpha to 64 pack much smaller and look
    // the same at play size; fully clear pixels stay black.
    auto level = [](float v, int step) {
        const int byte = static_cast<int>(Clamp01(v) * 255 + 0.5f);
        // Rounds to the nearest multiple of step; 255 would round up to 256, which the minimum
        // caps before the cast wraps it to 0.
        return static_cast<uint8_t>(std::min(255, (byte + step / 2) / step * step));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
            uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            o[3] = level(p.a, 4);
            // Also guards the divisions below, since a nonzero level means p.a is above zero.
            if (o[3] == 0) continue;
            o[0] = level(p.r / p.a, 8), o[1] = level(p.g / p.a, 8), o[2] = level(p.b / p.a, 8);
        }
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace spritegen
