/*
 * Sets three five-pointed stars 120 degrees apart and stretches their circle into an ellipse, so
 * raising `degrees` from frame to frame makes them orbit.
 */
#include "tools/gen_sprites/Sprites.h"

#include <cmath>

namespace spritegen {

void DrawDazedStars(Canvas& canvas, Vec2 centre, Vec2 orbit, float degrees, Rgba line) {
    for (int i = 0; i < 3; ++i) {
        const Vec2 on = Polar(degrees + i * 120.0f, 1);
        const Vec2 s = centre + Vec2{orbit.x * on.x, orbit.y * on.y};
        const Sdf star = [s](Vec2 p) { return Star(p, s, 4.5f, 5, 0.25f); };
        canvas.Outline(star, 1, line);
        canvas.Fill(star, Hex(0xffe25a));
    }
}

}  // namespace spritegen
