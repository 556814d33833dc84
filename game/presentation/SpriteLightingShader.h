#pragma once
// SpriteLightingShader: the GLSL program the sprite effects' quads draw with
// (SpriteFX.h), registered with the engine's shaders as "Morvex/SpriteLighting"
// (engine/render/Shader.h; like the built-ins, its sources live in code).
//
// What it reads, per vertex (written by SpriteFX, SpriteFXLighting.cpp):
//   colour  the light colour; its alpha weighs it (0: no light effect). A
//           light of 0.5 grey leaves the texture as it is, white doubles it,
//           black darkens it to nothing.
//   uv0.xy  texture coordinates
//   uv1     (luminosity, fill, hue-saturation x, y): the chroma is rotated by
//           the hue and scaled by the saturation factor (the vector's length);
//           luminosity is added; fill blends towards the light colour.
//   uv2.rgb the additive light, weighed by the light map "_LightTex" (white
//           when none is set)
//   uv3     (tinted r, g, b, alpha): multiplies the texture
// Material: "_MainTex", "_LightTex", "_Active" (below 0.5 the effect is off:
// texture x tinted colour only). Alpha blended, with the scene's fog.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace morvex {

class SpriteLightingShader {
public:
    static constexpr const char* kName = "Morvex/SpriteLighting";

    // The registered shader (registered again after a statics reset).
    static std::shared_ptr<engine::Shader> Get();
    // A fresh source material for sprite effects.
    static std::shared_ptr<engine::Material> CreateMaterial();
};

}  // namespace morvex
