/*
 * Builds the explosion's additive GLSL program on first use and keeps it in one slot that later
 * calls share. Register also hooks the engine's statics reset, so the slot is emptied and filled
 * anew after it.
 */
#include "game/player/MagicalExplosionShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

// With the wave texture at scale 1 and offset 0.25, a pixel halfway to the rim (ring 0.5) reads
// the profile at 0.75; pixels beyond ring 0.75 pass 1 and get no wave.
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D _WaveMask;
uniform sampler2D _Mask;
uniform vec4 _WaveMask_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Mask_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Layer1Color = vec4(1.0);
uniform vec4 _Layer2Color = vec4(1.0);
uniform vec4 _Layer3Color = vec4(1.0);
out vec4 fragColor;

void main() {
    vec2 maskUV = vUV * _Mask_ST.xy + _Mask_ST.zw;
    float inside = step(0.0, maskUV.x) * step(maskUV.x, 1.0) * step(0.0, maskUV.y) * step(maskUV.y, 1.0);
    float mask = texture(_Mask, clamp(maskUV, 0.0, 1.0)).a * inside;
    float ring = length(maskUV - vec2(0.5)) * 2.0;
    vec2 waveUV = vec2(0.5, ring) * _WaveMask_ST.xy + _WaveMask_ST.zw;
    // Outside the profile there is no wave (content textures clamp).
    float onWave = step(0.0, waveUV.y) * step(waveUV.y, 1.0);
    vec4 w = texture(_WaveMask, clamp(waveUV, 0.0, 1.0)) * onWave;
    vec3 rgb = _Layer1Color.rgb * _Layer1Color.a * w.r + _Layer2Color.rgb * _Layer2Color.a * w.g +
               _Layer3Color.rgb * _Layer3Color.a * w.b;
    float strength = mask * vColor.a;
    fragColor = vec4(rgb * vColor.rgb * strength, strength * max(w.r, max(w.g, w.b)));
}
)";

// Returned by reference, so Get and the reset hook work on the same pointer.
std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

}  // namespace

std::shared_ptr<engine::Shader> MagicalExplosionShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), kFragment, engine::BlendMode::Additive);
    return shader;
}

void MagicalExplosionShader::Register() {
    static bool registered = false;
    Get();
    // A repeated call still makes sure the shader exists, but adds no second hook.
    if (registered) return;
    registered = true;
    // Registered after the engine's own reset (which forgets every added
    // shader), so it runs after it and puts the explosion's shader back.
    engine::Statics::Register("MagicalExplosionShader", [] {
        // Without this, Get would find the old pointer and skip Create.
        Registered().reset();
        Get();
    });
}

}  // namespace morvex
