#pragma once
// MagicalExplosionShader: the GLSL program explosions draw with, registered
// with the engine's shaders as "Morvex/MagicalExplosion" (sources in code,
// like the built-ins). RegisterPlayerTypes() registers it, again after every
// statics reset, so materials named in content find it.
//
// What it reads (written by MagicalExplosion):
//   "_Mask" with its offset and scale: the disc that bounds the burst; the
//     distance from the mask's centre (0 there, 1 at its rim) is the ring
//     coordinate
//   "_WaveMask" with its offset: a vertical profile read at the ring
//     coordinate plus the offset; its red, green and blue weigh the three
//     layers, so sliding the offset from 1 down sends the rings outwards
//   "_Layer1Color" .. "_Layer3Color": the layers' colours (alpha weighs each)
// Additive blending: an explosion only lightens what is behind it.

#include <memory>

#include "engine/render/Shader.h"

namespace morvex {

class MagicalExplosionShader {
public:
    static constexpr const char* kName = "Morvex/MagicalExplosion";

    static std::shared_ptr<engine::Shader> Get();
    static void Register();
};

}  // namespace morvex
