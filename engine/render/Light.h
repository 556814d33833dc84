#pragma once
// Light: a light as data. The renderer itself draws unlit; effects that
// light sprites (the game's own) find the enabled lights and read these
// values. Nothing here changes what the built-in shaders draw.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Point, Directional, Spot };

// Enabled lights of a world, in frame order: world.Live<Light>().
class Light : public Component {
public:
    Light() { JoinList<Light>(); }

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    static void Describe(TypeBuilder<Light>& t);
};

}  // namespace engine
