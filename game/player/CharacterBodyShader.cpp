#include "game/player/CharacterBodyShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

// The body's colour; inputs, fog and output are the sprite built-ins' own, so
// the body sits in the world like every sprite.
constexpr const char* kColour = R"(
uniform sampler2D _ColorMap;
uniform vec4 _EnvironmentColor = vec4(1.0);
vec4 SpriteColour() {
    vec4 t = texture(_MainTex, vUV) * _Color;
    vec4 m = texture(_ColorMap, vUV);
    float brightness = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    vec3 mapped = mix(t.rgb, clamp(m.rgb * brightness * 1.6, 0.0, 1.0), m.a);
    // white keeps the sprite's own colour
    float keep = step(2.99, m.r + m.g + m.b);
    return vec4(mix(mapped, t.rgb, keep) * _EnvironmentColor.rgb + vColor.rgb, t.a * vColor.a);
}
)";

std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

}  // namespace

std::shared_ptr<engine::Shader> CharacterBodyShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), engine::Shader::SpriteFragmentSource(kColour), engine::BlendMode::Alpha);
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
