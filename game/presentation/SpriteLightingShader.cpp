/*
 * Builds the sprite lighting shader on first request, from the fragment program below and the
 * engine's standard vertex stage. One shared slot keeps it for later calls, and a statics reset
 * empties that slot so the next request creates it again.
 */
#include "game/presentation/SpriteLightingShader.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {

// The order in main matters. Fill comes after the light, so at 1 it replaces the lit texture with
// the light colour, whatever that colour's alpha. Additive light comes later still and shows even
// then. Negative results, such as from a negative luminosity, are cut to 0 before fog. Linear fog
// from 10 to 30 at depth 20 gives f = 10 / 20 = 0.5, half fog colour; the 1e-5 prevents a division
// by zero when both ends are equal.
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in vec4 vUV1;
in vec4 vUV2;
in vec4 vUV3;
in float vDepth;
uniform sampler2D _MainTex;
uniform sampler2D _LightTex;
uniform float _Active = 0.0;
uniform vec4 _FogColor = vec4(0.5, 0.5, 0.5, 1.0);
uniform vec4 _FogParams = vec4(0.0);
out vec4 fragColor;

const vec3 kGrey = vec3(0.299, 0.587, 0.114);

// Hue and saturation as one complex factor on the chroma (YIQ space).
vec3 HueSaturation(vec3 c, vec2 hs) {
    float y = dot(c, kGrey);
    float i = dot(c, vec3(0.596, -0.274, -0.322));
    float q = dot(c, vec3(0.211, -0.523, 0.312));
    vec2 iq = vec2(i * hs.x - q * hs.y, i * hs.y + q * hs.x);
    return vec3(y + 0.956 * iq.x + 0.621 * iq.y, y - 0.272 * iq.x - 0.647 * iq.y, y - 1.106 * iq.x + 1.703 * iq.y);
}

void main() {
    vec4 tex = texture(_MainTex, vUV);
    vec4 c;
    if (_Active < 0.5) {
        c = tex * vUV3;
    } else {
        vec3 rgb = tex.rgb * vUV3.rgb;
        rgb = HueSaturation(rgb, vUV1.zw);
        rgb += vUV1.x;
        rgb = mix(rgb, rgb * vColor.rgb * 2.0, clamp(vColor.a, 0.0, 1.0));
        rgb = mix(rgb, vColor.rgb, clamp(vUV1.y, 0.0, 1.0));
        rgb += vUV2.rgb * texture(_LightTex, vUV).rgb;
        c = vec4(max(rgb, vec3(0.0)), tex.a * vUV3.a);
    }
    float f = 1.0;
    if (_FogParams.x == 1.0) f = clamp((_FogParams.w - vDepth) / max(_FogParams.w - _FogParams.z, 1e-5), 0.0, 1.0);
    else if (_FogParams.x == 2.0) f = exp(-_FogParams.y * vDepth);
    else if (_FogParams.x == 3.0) f = exp(-(_FogParams.y * vDepth) * (_FogParams.y * vDepth));
    c.rgb = mix(_FogColor.rgb, c.rgb, f);
    fragColor = c;
}
)";

// The static is created on first use, so it exists whichever caller comes first. It is returned by
// reference so that Get() can fill it and the reset can empty it.
std::shared_ptr<engine::Shader>& Registered() {
    static std::shared_ptr<engine::Shader> shader;
    return shader;
}

// The engine's shader registry forgets added shaders on a reset; forget ours with it.
engine::StaticReset resetShader{"SpriteLightingShader", [] { Registered().reset(); }};

}  // namespace

std::shared_ptr<engine::Shader> SpriteLightingShader::Get() {
    std::shared_ptr<engine::Shader>& shader = Registered();
    if (!shader) shader = engine::Shader::Create(kName, engine::Shader::StandardVertexSource(), kFragment, engine::BlendMode::Alpha);
    return shader;
}

std::shared_ptr<engine::Material> SpriteLightingShader::CreateMaterial() {
    auto material = std::make_shared<engine::Material>(Get());
    material->name = "SpriteLighting";
    return material;
}

}  // namespace morvex
