#pragma once
// LightFX: a point light of the sprite-lighting effect. It draws nothing:
// sprite effects (SpriteFX.h) sample the sum of the enabled lights of one
// type at their vertices or centre. A main light changes the self light of
// the effects around it; an additive light adds colour on top.
//
// - `lights` holds exactly the enabled lights, in order of enabling.
// - Every frame (frame phase) a light whose position, colour, intensity or
//   radius differs from its last announcement takes the new values and asks
//   for an announcement of its type: through the effects manager (one per kind
//   and frame, FXManager.h) when there is one, else at once.
// - Contribution at p: black at or beyond the reach r = radius x the length of
//   the world scale; inside, lerp(black, GetMaxColor(), decay((r - d) / r)).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class LightFX : public engine::Component {
public:
    enum class Type { MainLight = 0, AddLight = 1 };

    // statics -----------------------------------------------------------------
    static inline std::vector<engine::Ref<LightFX>> lights;
    static inline engine::Event<> onMainLightsUpdate;
    static inline engine::Event<> onAddLightsUpdate;

    // authored ----------------------------------------------------------------
    Type type = Type::MainLight;
    engine::Color color = engine::Color::White();  // its alpha weighs the colour against black
    float intensity = 1;
    float radius = 1;  // world units, before the object's scale
    engine::AnimationCurve decay = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool emitSpecular = false;

    // state -------------------------------------------------------------------
    engine::Color _color = engine::Color::White();
    float _intensity = 1;
    float _radius = 1;
    engine::Vector3 previousPosition{0, 0, 0};

    // lights on and off ---------------------------------------------------------
    void LightOn();
    void LightOff();
    static void UpdateLights(Type type);
    static void SendMainLightsUpdateEvent();
    static void SendAddLightsUpdateEvent();

    // sampling ------------------------------------------------------------------
    // The sum of the enabled lights of `type` at a world point; alpha 1.
    static engine::Color GetLightColorAt(Type type, engine::Vector2 point);
    engine::Color GetColorAt(engine::Vector2 point, float radiusFactor) const;
    engine::Color GetMaxColor() const;
    // Direction (towards the light) and strength of the brightest specular
    // light; zero without one, and zero on the light itself (no direction).
    static engine::Vector2 GetNormalsAt(engine::Vector2 point);

    void CopyFrom(const LightFX& light);

    static void Describe(engine::TypeBuilder<LightFX>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace morvex
