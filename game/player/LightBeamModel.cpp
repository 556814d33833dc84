/*
 * Derives a beam's width, angle and layer mask from its authored values, and overwrites a model
 * either with a copy of another or with a blend of two. Both writers first bring the arrays to
 * their fixed sizes, then set the fields, pass the damages on to this model's own impact, and
 * raise onUpdate last, so listeners read a finished model. The reference to the impact, the link
 * to the mesh and beamWidthFactor belong to the receiving model and are left alone. The remaining
 * code registers the fields and checks the ray count.
 */
#include "game/player/LightBeamModel.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLayers.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/player/LightBeamMesh.h"

namespace morvex {

namespace {

using engine::Color;
using engine::LerpUnclamped;
using engine::Vector2;

// Nothing here limits t or the result: a channel going from 0.5 to 1 at t = 1.2 comes out at 1.1,
// so a blend can overshoot its target colour.
Color LerpColorUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

// Entry i of a fixed-size array, or the fallback when the array is short.
template <class V>
V At(const std::vector<V>& values, size_t i, V fallback) {
    return i < values.size() ? values[i] : fallback;
}

// Only the length is compared. An array of the right length keeps its authored entries, while one
// of any other length is replaced whole, including the entries it did have.
template <class V>
void FixSize(std::vector<V>& values, const std::vector<V>& defaults) {
    if (values.size() != defaults.size()) values = defaults;
}

// Grows slightly faster than the factor itself: 1 stays 1, 2 gives about 2.3. The factor must not
// be negative, since pow returns NaN for a negative base with a fractional exponent.
float SizeFactor(float beamSizeFactor) { return std::pow(beamSizeFactor, 1.2f); }

}  // namespace

// For example, baseWidth 1, beamSizeFactor 2 and beamWidthFactor 0.5 give about 1.15.
float LightBeamModel::BaseWidth() const { return baseWidth * SizeFactor(beamSizeFactor) * beamWidthFactor; }

float LightBeamModel::Angle() const { return angle * SizeFactor(beamSizeFactor) * beamWidthFactor; }

// Sets one bit per named layer, so layers 3 and 5 give 8 + 32 = 40. A repeated name changes
// nothing, and an empty list gives 0, a mask that selects no layer. The range test keeps the shift
// within the 32 bits of the mask. The names are looked up again on every call.
uint32_t LightBeamModel::ObstructionLayers() const {
    uint32_t mask = 0;
    for (const std::string& name : obstructionMask)
        if (int layer = engine::PhysicsLayers::NameToLayer(name); layer >= 0 && layer < 32) mask |= 1u << layer;
    return mask;
}

// The lengths here must agree with kLayers, kScrollers and kLights, because CopyFrom and ApplyLerp
// write by index up to those constants without a further check.
void LightBeamModel::FixArraySizes() {
    const Color white = Color::White();
    FixSize(layersColor, {white, white, white});
    FixSize(layersSpeed, DefaultSpeeds());
    FixSize(layersTiling, DefaultTilings());
    FixSize(lightsColor, {white, white});
    FixSize(lightsIntensity, {1.0f, 1.0f});
    FixSize(lightsRadius, {0.1f, 0.1f});
}

// A field added to the class is carried over only if it is named here, and blended only if
// ApplyLerp names it too. Copying a model onto itself just repairs the array sizes and raises
// onUpdate.
void LightBeamModel::CopyFrom(const LightBeamModel& model) {
    FixArraySizes();
    if (&model == this) return SendEvent();
    rays = model.rays;
    emitterScale = model.emitterScale;
    maxDistance = model.maxDistance;
    distanceReductionRate = model.distanceReductionRate;
    angle = model.angle;
    outerBorders = model.outerBorders;
    innerBorders = model.innerBorders;
    borderTop = model.borderTop;
    borderBottom = model.borderBottom;
    rumbleIntensity = model.rumbleIntensity;
    absoluteWidth = model.absoluteWidth;
    angleLerpFactor = model.angleLerpFactor;
    obstructionMask = model.obstructionMask;
    startSound = model.startSound;
    continuousSound = model.continuousSound;
    impactSound = model.impactSound;
    fadeInDuration = model.fadeInDuration;
    fadeOutDuration = model.fadeOutDuration;
    emitterMainColor = model.emitterMainColor;
    emitterGlowColor = model.emitterGlowColor;
    particlesColor = model.particlesColor;
    baseDuration = model.baseDuration;
    emitterOffset = model.emitterOffset;
    twoHanded = model.twoHanded;
    specialFX = model.specialFX;
    beamSizeFactor = model.beamSizeFactor;
    powerFactor = model.powerFactor;
    // The source's whole width, its factors included (beamWidthFactor stays ours).
    baseWidth = model.BaseWidth();
    // A wrong-sized source array reads as the defaults.
    const Color white = Color::White();
    // Colours and light values fall back entry by entry: a source with two layer colours supplies
    // those two and white for the third.
    for (size_t i = 0; i < kLayers; ++i) layersColor[i] = At(model.layersColor, i, white);
    const auto speeds = DefaultSpeeds(), tilings = DefaultTilings();
    // Speeds and tilings fall back as a whole instead: a source with four speeds has all four
    // ignored and the five defaults taken.
    for (size_t i = 0; i < kScrollers; ++i) {
        layersSpeed[i] = model.layersSpeed.size() == kScrollers ? model.layersSpeed[i] : speeds[i];
        layersTiling[i] = model.layersTiling.size() == kScrollers ? model.layersTiling[i] : tilings[i];
    }
    for (size_t i = 0; i < kLights; ++i) {
        lightsColor[i] = At(model.lightsColor, i, white);
        lightsIntensity[i] = At(model.lightsIntensity, i, 1.0f);
        lightsRadius[i] = At(model.lightsRadius, i, 0.1f);
    }
    // A model without an impact skips this. When both models share one Impact the copy is left
    // out, but the power factor just taken over is still applied to it.
    if (Impact* own = impact.Get()) {
        if (const Impact* source = model.impact.Get(); source && source != own) own->CopyFrom(*source);
        own->SetGlobalFactor(powerFactor);
    }
    SendEvent();
}

// Values follow one of three rules: LerpUnclamped lets a t outside 0 to 1 overshoot (maxDistance
// from 2 to 4 at t = 1.2 gives 4.4), Lerp stays between a and b, and values that cannot be mixed
// are taken from one side. The lower bounds catch an overshoot downwards: maxDistance from 2 to 0
// at t = 1.2 would be -0.4 and becomes 0.
void LightBeamModel::ApplyLerp(const LightBeamModel& a, const LightBeamModel& b, float t, bool ignoreSourceColors,
                               bool ignoreTargetImpacts) {
    FixArraySizes();
    using engine::Lerp;
    // Rounded up, so 3 to 6 rays at t = 0.1 is 3.3 and casts 4. Two models with at least one ray
    // therefore never blend to zero rays.
    rays = static_cast<int>(std::ceil(Lerp(static_cast<float>(a.rays), static_cast<float>(b.rays), t)));
    baseWidth = std::max(LerpUnclamped(a.BaseWidth(), b.BaseWidth(), t), 0.01f);
    emitterScale = std::max(LerpUnclamped(a.emitterScale, b.emitterScale, t), 0.5f);
    maxDistance = std::max(LerpUnclamped(a.maxDistance, b.maxDistance, t), 0.0f);
    angle = std::max(LerpUnclamped(a.angle, b.angle, t), 0.0f);
    borderTop = std::max(LerpUnclamped(a.borderTop, b.borderTop, t), 0.0f);
    borderBottom = std::max(LerpUnclamped(a.borderBottom, b.borderBottom, t), 0.0f);
    rumbleIntensity = std::max(LerpUnclamped(a.rumbleIntensity, b.rumbleIntensity, t), 0.0f);
    outerBorders = std::max(Lerp(a.outerBorders, b.outerBorders, t), 0.0f);
    innerBorders = std::max(Lerp(a.innerBorders, b.innerBorders, t), 0.0f);
    absoluteWidth = std::max(Lerp(a.absoluteWidth, b.absoluteWidth, t), 0.0f);
    distanceReductionRate = Lerp(a.distanceReductionRate, b.distanceReductionRate, t);
    angleLerpFactor = Lerp(a.angleLerpFactor, b.angleLerpFactor, t);
    emitterOffset = Lerp(a.emitterOffset, b.emitterOffset, t);
    beamSizeFactor = Lerp(a.beamSizeFactor, b.beamSizeFactor, t);
    powerFactor = Lerp(a.powerFactor, b.powerFactor, t);
    // From here to baseDuration b's values apply at once, even at t = 0.
    obstructionMask = b.obstructionMask;
    startSound = b.startSound;
    continuousSound = b.continuousSound;
    impactSound = b.impactSound;
    fadeInDuration = b.fadeInDuration;
    fadeOutDuration = b.fadeOutDuration;
    baseDuration = b.baseDuration;
    // The two-handed pose wins for most of the blend: going from false to true it starts at t =
    // 0.1, going from true to false it lasts until about t = 0.9.
    twoHanded = Lerp(a.twoHanded ? 1.0f : 0.0f, b.twoHanded ? 1.0f : 0.0f, t) >= 0.1f;

    // With f at 1 the colours are b's from the first step, while radii, intensities and sizes
    // still follow t.
    const float f = ignoreSourceColors ? 1 : t;
    const Color white = Color::White();
    for (size_t i = 0; i < kLayers; ++i)
        layersColor[i] = LerpColorUnclamped(At(a.layersColor, i, white), At(b.layersColor, i, white), f);
    for (size_t i = 0; i < kLights; ++i) {
        lightsColor[i] = LerpColorUnclamped(At(a.lightsColor, i, white), At(b.lightsColor, i, white), f);
        lightsRadius[i] = LerpUnclamped(At(a.lightsRadius, i, 0.1f), At(b.lightsRadius, i, 0.1f), t);
        lightsIntensity[i] = LerpUnclamped(At(a.lightsIntensity, i, 1.0f), At(b.lightsIntensity, i, 1.0f), t);
    }
    particlesColor = LerpColorUnclamped(a.particlesColor, b.particlesColor, f);
    emitterMainColor = LerpColorUnclamped(a.emitterMainColor, b.emitterMainColor, f);
    emitterGlowColor = LerpColorUnclamped(a.emitterGlowColor, b.emitterGlowColor, f);

    if (Impact* own = impact.Get()) {
        // The own impact is first loaded with a's damages because the blend below uses it both as
        // its start and as its result. If a has no impact, the blend starts from whatever the own
        // impact already holds.
        if (const Impact* source = a.impact.Get(); source && source != own) own->CopyFrom(*source);
        own->SetGlobalFactor(powerFactor);
        if (const Impact* target = b.impact.Get(); target && t != 0 && !ignoreTargetImpacts) own->ApplyLerp(*own, *target, t);
    }
    const auto speeds = DefaultSpeeds(), tilings = DefaultTilings();
    for (size_t i = 0; i < kScrollers; ++i) {
        layersSpeed[i] = Lerp(At(a.layersSpeed, i, speeds[i]), At(b.layersSpeed, i, speeds[i]), t);
        // The tiling switches to b's at once; only the speeds are blended.
        layersTiling[i] = At(b.layersTiling, i, tilings[i]);
    }
    // The effect changes hands a quarter of the way through: a's at t = 0.2, b's from 0.25 on.
    specialFX = t < 0.25f ? a.specialFX : b.specialFX;
    SendEvent();
}

void LightBeamModel::CheckContent(const engine::ContentErrorSink& error) const {
    // The mesh divides the width by the rays and indexes the first and last.
    if (rays < 1) error("rays", "a light beam model casts at least one ray");
}

// The strings are the names under which the fields are registered, separate from the C++ members,
// so renaming a member does not rename its entry. The last line hooks in the ray count check.
void LightBeamModel::Describe(engine::TypeBuilder<LightBeamModel>& t) {
    t.Field("specialFX", &LightBeamModel::specialFX);
    t.Field("lightBeamMesh", &LightBeamModel::lightBeamMesh);
    t.Field("impact", &LightBeamModel::impact);
    t.Field("obstructionMask", &LightBeamModel::obstructionMask);
    t.Field("twoHanded", &LightBeamModel::twoHanded);
    t.Field("beamSizeFactor", &LightBeamModel::beamSizeFactor);
    t.Field("beamWidthFactor", &LightBeamModel::beamWidthFactor);
    t.Field("powerFactor", &LightBeamModel::powerFactor);
    t.Field("rays", &LightBeamModel::rays);
    t.Field("baseWidth", &LightBeamModel::baseWidth);
    t.Field("emitterScale", &LightBeamModel::emitterScale);
    t.Field("absoluteWidth", &LightBeamModel::absoluteWidth);
    t.Field("angle", &LightBeamModel::angle);
    t.Field("maxDistance", &LightBeamModel::maxDistance);
    t.Field("outerBorders", &LightBeamModel::outerBorders);
    t.Field("innerBorders", &LightBeamModel::innerBorders);
    t.Field("borderTop", &LightBeamModel::borderTop);
    t.Field("borderBottom", &LightBeamModel::borderBottom);
    t.Field("rumbleIntensity", &LightBeamModel::rumbleIntensity);
    t.Field("startSound", &LightBeamModel::startSound);
    t.Field("continuousSound", &LightBeamModel::continuousSound);
    t.Field("impactSound", &LightBeamModel::impactSound);
    t.Field("fadeInDuration", &LightBeamModel::fadeInDuration);
    t.Field("fadeOutDuration", &LightBeamModel::fadeOutDuration);
    t.Field("emitterOffset", &LightBeamModel::emitterOffset);
    t.Field("emitterMainColor", &LightBeamModel::emitterMainColor);
    t.Field("emitterGlowColor", &LightBeamModel::emitterGlowColor);
    t.Field("lightsRadius", &LightBeamModel::lightsRadius);
    t.Field("lightsIntensity", &LightBeamModel::lightsIntensity);
    t.Field("lightsColor", &LightBeamModel::lightsColor);
    t.Field("layersColor", &LightBeamModel::layersColor);
    t.Field("layersSpeed", &LightBeamModel::layersSpeed);
    t.Field("layersTiling", &LightBeamModel::layersTiling);
    t.Field("angleLerpFactor", &LightBeamModel::angleLerpFactor);
    t.Field("distanceReductionRate", &LightBeamModel::distanceReductionRate);
    t.Field("particlesColor", &LightBeamModel::particlesColor);
    t.Field("baseDuration", &LightBeamModel::baseDuration);
    t.ContentCheck(&LightBeamModel::CheckContent);
}

}  // namespace morvex
