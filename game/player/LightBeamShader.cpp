/*
 * Supplies the additive shader for drawing light beams and keeps a single shared instance of it.
 * The instance is created on first request, and Register also has it rebuilt whenever the engine
 * resets its statics.
 */
#include "game/player/LightBeamShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

// Adds three scrolling layers, each weighted by its own alpha, then lets the noise vary brightness
// from 0.75 to 1.25 and opacity from 0.6 to 1 of the control mask. With control 0.5 and noise 0.5,
// brightness is unchanged and alpha is 0.4. A tiling component of 0 counts as 1. The #version line
// has to stay first in the string.
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in vec4 vUV1;
in vec4 vUV2;
in vec4 vUV3;
in float vDepth;
uniform sampler2D _Layer1Tex;
uniform sampler2D _Layer2Tex;
uniform sampler2D _Layer3Tex;
uniform sampler2D _NoiseTex;
uniform sampler2D _ControlTex;
uniform vec4 _Layer1Color = vec4(1.0);
uniform vec4 _Layer2Color = vec4(1.0);
uniform vec4 _Layer3Color = vec4(1.0);
uniform vec4 _Layer1Offset = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _Layer2Offset = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _Layer3Offset = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _NoiseOffset = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _ControlOffset = vec4(0.0);
uniform float _Time = 0.0;
out vec4 fragColor;

// Tiled and scrolled; wrapped here, since content textures clamp.
vec2 Scroll(vec2 uv, vec4 offset) {
    vec2 tiling = mix(offset.zw, vec2(1.0), vec2(equal(offset.zw, vec2(0.0))));
    return fract(uv * tiling + offset.xy * _Time);
}

void main() {
    vec4 l1 = texture(_Layer1Tex, Scroll(vUV1.xy, _Layer1Offset)) * _Layer1Color;
    vec4 l2 = texture(_Layer2Tex, Scroll(vUV1.xy, _Layer2Offset)) * _Layer2Color;
    vec4 l3 = texture(_Layer3Tex, Scroll(vUV1.xy, _Layer3Offset)) * _Layer3Color;
    float noise = texture(_NoiseTex, Scroll(vUV3.xy, _NoiseOffset)).r;
    // The mask is not scrolled along the beam: it holds the base, body and tip.
    vec2 controlUV = clamp(vUV2.xy + vec2(_ControlOffset.x * _Time, 0.0), 0.0, 1.0);
    float control = texture(_ControlTex, controlUV).a;
    vec3 rgb = l1.rgb * l1.a + l2.rgb * l2.a + l3.rgb * l3.a;
    float alpha = clamp(control * mix(0.6, 1.0, noise), 0.0, 1.0);
    fragColor = vec4(rgb * mix(0.75, 1.25, noise), alpha);
}
)";

// The static is returned by reference so that Get can fill it and the reset callback can empty it.
std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

}  // namespace

std::shared_ptr<engine::Shader> LightBeamShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), kFragment, engine::BlendMode::Additive);
    return shader;
}

void LightBeamShader::Register() {
    static bool registered = false;
    // Runs on repeated calls too; the flag below only prevents a second callback.
    Get();
    if (registered) return;
    registered = true;
    // Registered after the engine's own reset (which forgets every added
    // shader), so it runs after it and puts the beam's shader back.
    engine::Statics::Register("LightBeamShader", [] {
        // Must come before Get, which would otherwise find the old shader and return it without
        // creating a new one.
        Registered().reset();
        Get();
    });
}

}  // namespace morvex
