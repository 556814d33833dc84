#pragma once
// What the scenery of the worlds is drawn with: boxes, bands of colour,
// courses of stone, light falling on a surface, and the one-frame sets a
// backdrop or a prop makes.

#include "tools/gen_sprites/Sprites.h"

namespace spritegen {

// A fixed scatter in 0..1, the same on every run.
float Hash(int i);
float Clamp01(float v);
// A rectangle from (left, bottom) to (right, top) with corners rounded by `radius`.
float Box(Vec2 p, float left, float bottom, float right, float top, float radius);
// Horizontal bands from `bottom` to `top` colour, `band` pixels each.
void Gradient(Canvas& c, float from, float to, Rgba bottom, Rgba top, int band = 8);
// Courses of blocks between `from` and `to`: each block a rounded stone over
// the mortar, shaded from `low` at the bottom to `high` at the top, its top
// edge caught by the light.
void Masonry(Canvas& c, float from, float to, float course, float minWidth, float maxWidth, Rgba low, Rgba high, Rgba rim, int seed);
// Darkens towards the top of the canvas over its upper `depth` pixels.
void TopShade(Canvas& c, float depth, float strength);
// Rounds a backdrop's corners off, so even scenery is a shape with room around it (its corners lie off screen).
void RoundCorners(Canvas& c);
// A glow that falls on `surface` only.
void GlowOn(Canvas& c, const Sdf& surface, const Sdf& shape, float radius, Rgba colour);
SpriteSet OneFrame(const char* name, const char* state, Canvas image, float pivotX, float pivotY, int pixelsPerUnit);

}  // namespace spritegen
