#pragma once
// CharacterBodyShader: the GLSL program the player character's body draws
// with, registered with the engine's shaders as "Morvex/CharacterBody"
// (engine/render/Shader.h; its source lives in code like the built-ins).
// RegisterPlayerTypes() registers it, and it is registered again after every
// statics reset, so materials named in content
// (render/materials/CharacterBody) find it.
//
// The "Sprites/Overlay" look (tinted by "_EnvironmentColor", the vertex
// colour's rgb added, its alpha fading the sprite) with a colour map:
// "_ColorMap" is sampled at the sprite's own UVs; a white texel keeps the
// sprite's colour, any other gives the pixel that colour at the pixel's
// brightness, weighed by the texel's alpha. With no map bound the engine
// binds white, so the sprite shows as drawn.

#include <memory>

#include "engine/render/Shader.h"

namespace morvex {

class CharacterBodyShader {
public:
    static constexpr const char* kName = "Morvex/CharacterBody";

    static std::shared_ptr<engine::Shader> Get();
    static void Register();
};

}  // namespace morvex
