#pragma once
// Letters: a tiny built-in 5 x 7 bitmap font for the labels drawn on glyphs
// (key caps, pad buttons). Each lit cell is a rounded square a little wider
// than the cell, so neighbouring cells join into strokes and the label reads
// as drawn letters, anti-aliased like every other shape.

#include <string_view>

#include "tools/gen_sprites/Canvas.h"

namespace spritegen {

// The label as one shape, centred on `centre`, each font cell `cell` pixels
// wide; one empty column between letters. Upper-case letters, digits and
// "+-" are known; any other character is left as a gap.
Sdf Label(std::string_view text, Vec2 centre, float cell);

// The width in pixels of that label.
float LabelWidth(std::string_view text, float cell);

}  // namespace spritegen
