/*
 * Builds one shared GLSL shader the first time it is asked for and keeps it in a function-local
 * static. Get() creates it whenever the static is empty, and Register() hooks into the engine's
 * statics reset so that the same path creates it anew afterwards.
 */
#include "game/runs/PortalShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

// The rim's strength is scaled by _BorderColor.a, so the default border colour, with alpha 0,
// draws no rim. At the middle of a quad edge r is 1 and at a corner about 1.41, so disc is 0 at
// both.
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D _MainTex;
uniform sampler2D _PreviewTex;
uniform float _PreviewBlend = 0.0;
uniform float _MaskFade = 0.0;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _BorderColor = vec4(0.0);
uniform vec4 _Tint = vec4(1.0);
out vec4 fragColor;

void main() {
    vec4 still = texture(_PreviewTex, vUV);
    vec4 live = texture(_MainTex, vUV);
    vec4 inside = mix(still, live, clamp(_PreviewBlend, 0.0, 1.0));
    // Distance from the centre, 1 on the inscribed circle.
    float r = length(vUV - vec2(0.5)) * 2.0;
    float disc = 1.0 - smoothstep(0.94, 1.0, r);
    float rim = smoothstep(0.62, 0.95, r) * _BorderColor.a;
    vec3 rgb = mix(inside.rgb, _BorderColor.rgb, rim);
    float alpha = inside.a * disc * (1.0 - clamp(_MaskFade, 0.0, 1.0));
    fragColor = vec4(rgb, alpha) * _Color * _Tint * vColor;
}
)";

std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

}  // namespace

std::shared_ptr<engine::Shader> PortalShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), kFragment, engine::BlendMode::Alpha);
    return shader;
}

void PortalShader::Register() {
    static bool registered = false;
    Get();
    if (registered) return;
    registered = true;
    // Registered after the engine's own reset (which forgets every added
    // shader), so it runs after it and puts the portal's shader back.
    engine::Statics::Register("PortalShader", [] {
        // Get() creates a shader just when the pointer is empty, so without this reset it would
        // return the old one and add nothing to the engine.
        Registered().reset();
        Get();
    });
}

}  // namespace morvex
