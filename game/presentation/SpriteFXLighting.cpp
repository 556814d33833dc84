// The inside of the sprite-lighting effect: what SpriteFX writes into its
// quad's mesh. Two recomputes, scheduled apart: the colour recompute (vertex
// colours, channels 1 and 3) and the additive-light recompute (channel 2).
// Colour products are per component over all four; lerps clamp their fraction.

#include <cmath>

#include "engine/core/Object.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/SpriteFXQuad.h"

namespace morvex {

namespace {

using engine::Color;
using engine::Vector4;

float Grey(Color c) { return c.Grayscale(); }
Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// The rectangle's centre is local, so it goes through the transform as a point at depth 0. The
// result then drops z, as lights are looked up in the x, y plane.
engine::Vector2 SpriteFX::SpriteCenter() const {
    const engine::Vector2 c = GetSpriteRect().Center();
    return engine::Vector2(GetTransform().TransformPoint({c.x, c.y, 0}));
}

// A newly built quad has zeros in channel 0, so its texture coordinates reach the mesh only once
// this has run. The loop stops at the shorter list when a source has fewer coordinates than
// vertices.
void SpriteFX::UpdateUvs() {
    if (!currentQuad) return;
    Quad& q = *currentQuad;
    if (q.uvs.empty()) return;
    for (int i = 0; i < q.verticesCount && i < static_cast<int>(q.uv.size()); ++i) q.uvs[0][i] = Vector4(q.uv[i].x, q.uv[i].y, 1, 1);
    q.UpdateUV(0);
}

// Each colour is weighed by its own alpha before the comparison, while the alphas are compared as
// they are. White at alpha 0.5 against 0.5 grey at alpha 0 gives (0.5, 0.5, 0.5, 0.5).
Color SpriteFX::GetMaxColor(Color a, Color b) {
    return {std::max(a.r * a.a, b.r * b.a), std::max(a.g * a.a, b.g * b.a), std::max(a.b * a.a, b.b * b.a), std::max(a.a, b.a)};
}

// Returns a vector whose angle is the hue and whose length is the saturation plus one. Saturation
// -1 gives (0, 0), which removes all chroma, 0 keeps it unchanged, and hue 90 with saturation 0
// gives about (0, 1).
engine::Vector2 SpriteFX::CalculateHueSat(float hueDegrees, float sat) {
    const float radians = hueDegrees * 3.1415927f / 180.0f;
    return {(sat + 1) * std::cos(radians), (sat + 1) * std::sin(radians)};
}

// Gathers what is the same for the whole quad (base tint, self light, zone) so that the per-vertex
// pass has only position-dependent work left.
void SpriteFX::UpdateEffectsAndLighting() {
    if (!currentQuad || !currentQuad->texture) return;
    const bool receive = ReceiveLights();
    const Color T = Tint(), Ls = SelfLight(), Li = SelfIllumin(), Ts = SelfTint();

    const engine::SpriteRenderer* sprite = spriteRenderer.Get();
    const Color base = (sprite ? sprite->color * Ts : Ts) * T;

    // These values stand when no zone is found. They are passed on even if lights are not
    // received, but the point calculation then ignores them.
    Color zoneColour = FXManager::black;
    float zoneFill = 1;
    if (receive)
        if (const AmbiantFX* zone = AmbiantFX::GetAmbiant(*this)) {
            zoneColour = zone->color;
            zoneFill = zone->fill;
        }

    const Color m = GetMaxColor(Li, Ls);
    // k says how far the self light stands on its own against the self illumination. Grey 0.5 at
    // alpha 0.5 gives 0.5 * 0.5 * 4 = 1, so the self light is used unchanged. At alpha 0.25 the
    // product is 0.5 and its cube 0.125, so the mix is 87.5% the maximum of both.
    const float k = std::pow(engine::Clamp(Ls.a * Grey(Ls) * 4, 0, 1), 3.0f);
    const Color mixed = engine::Lerp(Ls, m, 1 - k);
    const Color self = engine::Lerp(receive ? FXManager::black : FXManager::clearedGrey, mixed, mixed.a);
    UpdateMainLightsAndImageEffects(base, self, zoneColour, zoneFill);
}

// Writes the lists in place and hands them to the mesh at the end; without those three calls the
// mesh would keep its old values. Channel 3 is written, so a quad with fewer than four channels is
// left alone.
void SpriteFX::UpdateMainLightsAndImageEffects(Color baseTint, Color selfLight, Color ambiantColor, float ambiantFill) {
    if (!currentQuad) return;
    Quad& q = *currentQuad;
    if (q.uvs.size() < 4) return;
    const bool receive = ReceiveLights();
    const float s = LightSensibility();
    const int n = std::min<int>(q.verticesCount, static_cast<int>(q.worldVertices.size()));
    // Simple lighting takes one sample at the sprite's centre and gives it to every vertex, so
    // light cannot vary across the sprite.
    if (SimpleLighting()) {
        const engine::Vector2 c = SpriteCenter();
        const PointResult r = CalculateMainLightsAndImageEffects(receive, c.x, c.y, s, baseTint, selfLight, ambiantColor, ambiantFill);
        for (int i = 0; i < n; ++i) {
            q.colors[i] = ToColor(r.light);
            q.uvs[1][i] = r.effects;
            q.uvs[3][i] = r.tinted;
        }
    } else {
        // Samples at the stored world positions, which are not refreshed here. After a move,
        // Quad::UpdateVertices must run first or the light is taken from the old place.
        for (int i = 0; i < n; ++i) {
            const engine::Vector3& p = q.worldVertices[i];
            const PointResult r = CalculateMainLightsAndImageEffects(receive, p.x, p.y, s, baseTint, selfLight, ambiantColor, ambiantFill);
            q.colors[i] = ToColor(r.light);
            q.uvs[1][i] = r.effects;
            q.uvs[3][i] = r.tinted;
        }
    }
    q.UpdateUV(1);
    q.UpdateUV(3);
    q.UpdateColors();
}

// Works out one point: first the light colour, then g and the tint from it, and last the blend
// with the zone. That blend overwrites lightColour, so g and tinted have to be computed before it.
// The image effects come from the root, while the sensibility s is the caller's.
SpriteFX::PointResult SpriteFX::CalculateMainLightsAndImageEffects(bool receive, float x, float y, float s, Color base, Color self,
                                                                   Color zoneColour, float zoneFill) const {
    const SpriteFX* root = Root();
    const float F = root->_fill, L = root->_luminosity, S = root->_saturation, H = root->_hue;

    Color lightColour = self;
    if (s > 0 && receive) {
        Color lights = CalculateMainLightsAt(x, y);
        // A bright, opaque self light pushes the surrounding lights out: white at alpha 1 replaces
        // them, black leaves them untouched.
        lights = engine::Lerp(lights, self, Grey(self) * self.a);
        lightColour = engine::Lerp(self, lights, s);
    }
    // g is 1 for a fully lit point and falls towards 0 in the dark. With alpha 1 and luminosity 0,
    // grey 0.25 gives 0.5 and grey 0.5 or more gives 1. With alpha 0 it is 1 whatever the colour.
    const float g = engine::Lerp(1, 2 * engine::Clamp(L + Grey(lightColour), 0, 0.5f), lightColour.a);
    // Light colours the tint only above 0.5 grey. The weight grows from 0 there to (1 - 0.5) * 1.5
    // = 0.75 for white at alpha 1.
    const Color tinted =
        engine::Lerp(base, base * lightColour, lightColour.a * (engine::Clamp(Grey(lightColour), 0.5f, 1) - 0.5f) * 1.5f);
    float alpha = tinted.a;
    float fillOut = F;
    if (receive) {
        lightColour = engine::Lerp(zoneColour, lightColour, g);
        alpha = engine::Lerp(zoneColour.a, tinted.a, g);
        fillOut = engine::Lerp(zoneFill, F, g);
    }
    // Darkness also drains colour: at g = 0 the saturation is -0.5, which halves the chroma, and
    // at g = 1 it is the root's own.
    const float s2 = engine::Lerp(-0.5f, S, g);
    const engine::Vector2 hueSat = CalculateHueSat(H, s2);
    return {ToVector(lightColour), Vector4(L, fillOut, hueSat.x, hueSat.y), Vector4(tinted.r, tinted.g, tinted.b, alpha)};
}

Color SpriteFX::CalculateMainLightsAt(float x, float y) const { return LightFX::GetLightColorAt(LightFX::Type::MainLight, {x, y}); }

void SpriteFX::UpdateAddLights() {
    if (!currentQuad || !currentQuad->texture || !ReceiveLights()) return;
    Quad& q = *currentQuad;
    if (q.uvs.size() < 3) return;
    const float a = AddLightSensibility();
    const int n = std::min<int>(q.verticesCount, static_cast<int>(q.worldVertices.size()));
    if (SimpleLighting()) {
        const engine::Vector2 c = SpriteCenter();
        const Vector4 value = CalculateAddLights(c.x, c.y, a);
        for (int i = 0; i < n; ++i) q.uvs[2][i] = value;
    } else {
        for (int i = 0; i < n; ++i) q.uvs[2][i] = CalculateAddLights(q.worldVertices[i].x, q.worldVertices[i].y, a);
    }
    q.UpdateUV(2);
}

// With additive lights off in the manager this returns zero, so the next recompute clears older
// values from channel 2. The blend starts at zero, so a sensibility of 0.5 halves colour and alpha
// alike, and one above 1 acts as 1.
Vector4 SpriteFX::CalculateAddLights(float x, float y, float addLightSensibility) const {
    if (!FXManager::UseAddLights()) return Vector4(0);
    return ToVector(engine::Lerp(Color(0, 0, 0, 0), CalculateAddLightsAt(x, y), addLightSensibility));
}

Color SpriteFX::CalculateAddLightsAt(float x, float y) const { return LightFX::GetLightColorAt(LightFX::Type::AddLight, {x, y}); }

}  // namespace morvex
