#pragma once
// LightBeamModel: the parameter set of a light beam (rays, widths, reach,
// borders, colours, sounds, damages). The beam template holds the models its
// LightBeamMesh works on; skills and upgrades hand the mesh other models, and
// blends are written into the template's own instances, never into a model
// asset. Every change made through CopyFrom or ApplyLerp raises onUpdate.
//
// - BaseWidth = baseWidth x beamSizeFactor^1.2 x beamWidthFactor; Angle is
//   the opening angle scaled the same way.
// - The array fields have fixed sizes (3 layer colours, 5 speeds, 5 tilings,
//   2 per light); CopyFrom puts the defaults back into a wrong-sized array.
// - The impact is the beam object's Impact when this is the mesh's current
//   model: copying a model copies its impact's damages into it.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Impact;
class LightBeamMesh;
class Recyclable;

class LightBeamModel : public engine::Component {
public:
    static constexpr int kLayers = 3;     // layer colours
    static constexpr int kScrollers = 5;  // layer 1-3, noise, control
    static constexpr int kLights = 2;

    // authored ----------------------------------------------------------------
    engine::Ref<Recyclable> specialFX;  // shown while this model applies; none: no effect
    engine::Ref<LightBeamMesh> lightBeamMesh;
    engine::Ref<Impact> impact;
    std::vector<std::string> obstructionMask;  // names of the layers that stop the rays
    bool twoHanded = false;
    float beamSizeFactor = 1;
    float beamWidthFactor = 1;
    float powerFactor = 1;
    int rays = 1;
    float baseWidth = 1;
    float emitterScale = 1;
    float absoluteWidth = 1;
    float angle = 0;  // degrees, opening of the fan
    float maxDistance = 2;
    float outerBorders = 0.05f;
    float innerBorders = 0.05f;
    float borderTop = 0.05f;
    float borderBottom = 0.05f;
    float rumbleIntensity = 0;
    engine::Asset<engine::AudioClip> startSound, continuousSound, impactSound;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 1;
    float emitterOffset = 0;
    engine::Color emitterMainColor = engine::Color::White();
    engine::Color emitterGlowColor{1, 0.92f, 0.016f, 1};
    std::vector<float> lightsRadius = {0.1f, 0.1f};
    std::vector<float> lightsIntensity = {1, 1};
    std::vector<engine::Color> lightsColor = {engine::Color::White(), engine::Color::White()};
    std::vector<engine::Color> layersColor = {engine::Color::White(), engine::Color::White(), engine::Color::White()};
    std::vector<engine::Vector2> layersSpeed = DefaultSpeeds();
    std::vector<engine::Vector2> layersTiling = DefaultTilings();
    float angleLerpFactor = 1;
    float distanceReductionRate = 0;
    engine::Color particlesColor = engine::Color::White();
    float baseDuration = 1;

    // events ------------------------------------------------------------------
    engine::Event<LightBeamModel*> onUpdate;

    // derived -----------------------------------------------------------------
    float BaseWidth() const;
    float Angle() const;
    // The layer mask of obstructionMask (unknown names add nothing).
    uint32_t ObstructionLayers() const;

    // operations --------------------------------------------------------------
    void CopyFrom(const LightBeamModel& model);
    // This model set between a and b at t; see the .cpp for each value's rule.
    void ApplyLerp(const LightBeamModel& a, const LightBeamModel& b, float t, bool ignoreSourceColors, bool ignoreTargetImpacts);
    void SendEvent() { onUpdate.Invoke(this); }

    static std::vector<engine::Vector2> DefaultSpeeds() { return std::vector<engine::Vector2>(kScrollers, engine::Vector2(0)); }
    static std::vector<engine::Vector2> DefaultTilings() {
        return {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}};
    }

    static void Describe(engine::TypeBuilder<LightBeamModel>& t);

private:
    void CheckContent(const engine::ContentErrorSink& error) const;
    void FixArraySizes();
};

}  // namespace morvex
