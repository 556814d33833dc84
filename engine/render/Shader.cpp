/*
 * Holds the GLSL of the built-in shaders and a registry from names to shared Shader objects. The
 * registry fills itself with the built-ins on first use; Create adds or replaces entries, Find
 * looks them up, and a statics reset empties it and adds the built-ins afresh. Sprite fragment
 * stages are a common frame followed by a body that defines SpriteColour().
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

// Positions arrive in world space, so there is no model matrix. vDepth is the negated view-space
// z, which the sprite fragments use as fog distance. A _MainTex_ST of (0.5, 0.5, 0.25, 0) sends UV
// (1, 1) to (0.75, 0.5).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aUV0;
layout(location = 3) in vec4 aUV1;
layout(location = 4) in vec4 aUV2;
layout(location = 5) in vec4 aUV3;
uniform mat4 _ViewProj;
uniform mat4 _View;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
out vec4 vColor;
out vec2 vUV;
out vec4 vUV1;
out vec4 vUV2;
out vec4 vUV3;
out float vDepth;
void main() {
    vec4 world = vec4(aPosition, 1.0);
    gl_Position = _ViewProj * world;
    vColor = aColor;
    vUV = aUV0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    vUV1 = aUV1;
    vUV2 = aUV2;
    vUV3 = aUV3;
    vDepth = -(_View * world).z;
}
)";

// The sprite shaders share their inputs, fog and output; each gives its own
// SpriteColour().
constexpr const char* kSpriteCommon = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in float vDepth;
uniform sampler2D _MainTex;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _FogColor = vec4(0.5, 0.5, 0.5, 1.0);
uniform vec4 _FogParams = vec4(0.0);
out vec4 fragColor;
vec4 SpriteColour();
void main() {
    vec4 c = SpriteColour();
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

// Without MORVEX_TINT (a white sprite under a white material) the products
// are skipped: the same pixels, less work per fragment.
constexpr const char* kSpriteColour = R"(
vec4 SpriteColour() {
#if MORVEX_TINT
    return texture(_MainTex, vUV) * vColor * _Color;
#else
    return texture(_MainTex, vUV);
#endif
}
)";

// Tinted by _EnvironmentColor; the vertex colour's rgb is added as an
// overlay, its alpha fades the sprite.
constexpr const char* kSpriteOverlayColour = R"(
uniform vec4 _EnvironmentColor = vec4(1.0);
vec4 SpriteColour() {
    vec4 t = texture(_MainTex, vUV) * _Color;
    return vec4(t.rgb * _EnvironmentColor.rgb + vColor.rgb, t.a * vColor.a);
}
)";

// The body can follow main() because the common part declares SpriteColour() first. In its linear
// fog, start 0 and end 300 at depth 75 give f = 225 / 300 = 0.75, so three quarters of the
// sprite's colour remain.
const std::string& SpriteFragment() {
    static const std::string source = std::string(kSpriteCommon) + kSpriteColour;
    return source;
}

constexpr const char* kBlitFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV); }
)";

// Starts at 1, so no shader has id 0. The statics reset does not rewind it: rebuilt built-ins get
// new ids and cannot be taken for the old ones.
uint64_t nextShaderId = 1;

// The transparent std::less<> lets Find search with a string_view without building a std::string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry();

// Takes the map as a parameter because the first call comes from inside Registry()'s own
// initializer, where calling Registry() would re-enter an unfinished static.
void AddBuiltIns(std::map<std::string, std::shared_ptr<Shader>, std::less<>>& r) {
    auto add = [&r](const char* name, const std::string& fragment, BlendMode blend, bool asGiven) {
        r[name] = std::make_shared<Shader>(name, kVertex, fragment, blend, asGiven);
    };
    // The sprite programs read _MainTex once, at vUV: an atlas page serves them.
    add("Sprites/Default", SpriteFragment(), BlendMode::Alpha, true);
    add("Sprites/Additive", SpriteFragment(), BlendMode::Additive, true);
    add("Sprites/Overlay", std::string(kSpriteCommon) + kSpriteOverlayColour, BlendMode::Alpha, true);
    // The source is that of Sprites/Default and Sprites/Additive; the blend mode alone sets the
    // three apart.
    add("Unlit/Opaque", SpriteFragment(), BlendMode::Opaque, true);
    add("Hidden/Blit", kBlitFragment, BlendMode::Opaque, false);
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> r;
        AddBuiltIns(r);
        return r;
    }();
    return registry;
}

// Drops shaders added by Create as well. Old objects live on while something holds their
// shared_ptr, but Find then returns the new ones.
StaticReset resetShaders{"Shader", [] {
                             auto& r = Registry();
                             r.clear();
                             AddBuiltIns(r);
                         }};

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, BlendMode blend,
               bool samplesMainTexAsGiven)
    : name_(std::move(name)), vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)), blend_(blend),
      samplesMainTexAsGiven_(samplesMainTexAsGiven), id_(nextShaderId++) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) {
        Log::Warning("Shader: no shader named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource, std::string fragmentSource,
                                       BlendMode blend) {
    // The name is copied here because the next line moves it into the map key. A shader replaced
    // under the same name stays alive for whoever still holds it, so existing holders do not
    // switch to the new one. The last constructor argument keeps its default, false.
    auto shader = std::make_shared<Shader>(name, std::move(vertexSource), std::move(fragmentSource), blend);
    Registry()[std::move(name)] = shader;
    return shader;
}

// Kept apart from the registry: neither a reset nor a Create under the same name changes this
// object, and its id differs from that of the registry's "Sprites/Default".
const std::shared_ptr<Shader>& Shader::DefaultSprite() {
    static const std::shared_ptr<Shader> shader = std::make_shared<Shader>("Sprites/Default", kVertex, SpriteFragment(), BlendMode::Alpha, true);
    return shader;
}

const char* Shader::StandardVertexSource() { return kVertex; }

// The common part ends with a newline, so the given source may open with a # directive.
std::string Shader::SpriteFragmentSource(std::string_view spriteColour) { return std::string(kSpriteCommon).append(spriteColour); }

}  // namespace engine
