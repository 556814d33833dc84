#include "game/player/CharacterBodyShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in float vDepth;
uniform sampler2D _MainTex;
uniform sampler2D _ColorMap;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _EnvironmentColor = vec4(1.0);
uniform vec4 _FogColor = vec4(0.5, 0.5, 0.5, 1.0);
uniform vec4 _FogParams = vec4(0.0);
out vec4 fragColor;

void main() {
    vec4 t = texture(_MainTex, vUV) * _Color;
    vec4 m = texture(_ColorMap, vUV);
    float brightness = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    vec3 mapped = mix(t.rgb, clamp(m.rgb * brightness * 1.6, 0.0, 1.0), m.a);
    // white keeps the sprite's own colour
    float keep = step(2.99, m.r + m.g + m.b);
    vec4 c = vec4(mix(mapped, t.rgb, keep) * _EnvironmentColor.rgb + vColor.rgb, t.a * vColor.a);
    // the same fog as the engine's sprite shaders, so the body sits in the world like them
#if MORVEX_FOG == 1
    float f = clamp((_FogParams.w - vDepth) / max(_FogParams.w - _FogParams.z, 1e-5), 0.0, 1.0);
    c.rgb = mix(_FogColor.rgb, c.rgb, f);
#elif MORVEX_FOG == 2
    c.rgb = mix(_FogColor.rgb, c.rgb, exp(-_FogParams.y * vDepth));
#elif MORVEX_FOG == 3
    float d = _FogParams.y * vDepth;
    c.rgb = mix(_FogColor.rgb, c.rgb, exp(-d * d));
#endif
    fragColor = c;
}
)";

std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

}  // namespace

std::shared_ptr<engine::Shader> CharacterBodyShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), kFragment, engine::BlendMode::Alpha);
    return shader;
}

void CharacterBodyShader::Register() {
    static bool registered = false;
    Get();
    if (registered) return;
    registered = true;
    // Registered after the engine's own reset (which forgets every added
    // shader), so it runs after it and puts the body's shader back.
    engine::Statics::Register("CharacterBodyShader", [] {
        Registered().reset();
        Get();
    });
}

}  // namespace morvex
