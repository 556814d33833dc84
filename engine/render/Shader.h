#pragma once
// Shader: a named GPU program (GLSL 3.30 core sources) and its blending.
// Materials name one; the GL device compiles it on first use, the null
// device only records its name. Built-in shaders:
//   "Sprites/Default"   texture x vertex colour x _Color, alpha blended, fog
//   "Sprites/Additive"  the same, added to what is behind
//   "Sprites/Overlay"   texture x _Color x _EnvironmentColor, plus the vertex
//                       colour's rgb as an overlay; alpha texture x vertex alpha
//   "Unlit/Opaque"      the same, no blending
//   "Hidden/Blit"       copies _MainTex (Blit's default)
// Every program sees these inputs and uniforms:
//   in  aPosition (vec3, world), aColor (vec4), aUV0..aUV3 (vec4)
//   uniform mat4 _ViewProj, _View; vec4 _AmbientColor, _FogColor, _FogParams
//   (mode 0 off / 1 linear / 2 exp / 3 exp2, density, start, end); the
//   device also compiles each program once per fog mode with MORVEX_FOG
//   defined to that mode, so a shader can test it at compile time, and
//   with MORVEX_TINT 0 for draws whose vertex colours and _Color are all
//   white (the built-ins then skip both products), else 1;
//   for each texture T of the material: sampler2D T and vec4 T_ST (scale xy,
//   offset zw). Material floats, colours and vectors go to uniforms of the
//   same names; uniforms a material does not set keep the value the source
//   gives them.
// A shader that samples _MainTex only at the first UV channel as given
// (after _MainTex_ST), with no texel-size or neighbour sampling and no other
// texture read at those UVs, says so (SamplesMainTexAsGiven): the GL device
// may then draw it from an atlas page holding that texture, remapping the
// quads' UVs, so sprites of many textures share a draw call. True for the
// four sprite built-ins above; false for Hidden/Blit and for every shader
// made with Create, which the device draws from the texture's own copy.
// Find() of an unknown name logs and gives null. Shaders created here are
// kept by name until the statics are reset.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class BlendMode { Alpha, Additive, Opaque };

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource, BlendMode blend,
           bool samplesMainTexAsGiven = false);

    const std::string& Name() const { return name_; }
    const std::string& VertexSource() const { return vertex_; }
    const std::string& FragmentSource() const { return fragment_; }
    BlendMode Blend() const { return blend_; }
    uint64_t Id() const { return id_; }
    bool SamplesMainTexAsGiven() const { return samplesMainTexAsGiven_; }

    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers (or replaces) a shader under its name.
    static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource, std::string fragmentSource,
                                          BlendMode blend = BlendMode::Alpha);
    static const std::shared_ptr<Shader>& DefaultSprite();

    // The shared vertex stage of the built-ins (and a fine start for others).
    static const char* StandardVertexSource();
    // A fragment stage like the sprite built-ins' (their inputs, _MainTex,
    // _Color, the scene's fog and the output) around the given source, which
    // defines `vec4 SpriteColour()` and may declare its own uniforms.
    static std::string SpriteFragmentSource(std::string_view spriteColour);

private:
    std::string name_, vertex_, fragment_;
    BlendMode blend_;
    bool samplesMainTexAsGiven_;
    uint64_t id_;
};

}  // namespace engine
