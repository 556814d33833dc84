/*
 * Keeps the shared list of enabled lights, tells listeners when one changes, and answers colour
 * and direction queries at a point. Enabling, disabling or changing a light leads to UpdateLights,
 * which hands the announcement to the effects manager or, without one, raises the event directly.
 * The queries walk the list on each call and cache nothing, so they reflect the lights' current
 * fields even before an announcement.
 */
#include "game/presentation/LightFX.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/presentation/FXManager.h"

template <>
struct engine::EnumNames<morvex::LightFX::Type> {
    static constexpr engine::EnumName<morvex::LightFX::Type> values[] = {{"MainLight", morvex::LightFX::Type::MainLight},
                                                                        {"AddLight", morvex::LightFX::Type::AddLight}};
};

namespace morvex {

namespace {

// Clears the list and both events together, so neither old lights nor old listeners survive the
// reset.
engine::StaticReset resetLights{"LightFX", [] {
                                    LightFX::lights.clear();
                                    LightFX::onMainLightsUpdate.Clear();
                                    LightFX::onAddLightsUpdate.Clear();
                                }};

bool Listed(const LightFX* light) {
    return std::any_of(LightFX::lights.begin(), LightFX::lights.end(), [light](const engine::Ref<LightFX>& l) { return l.Get() == light; });
}

}  // namespace

void LightFX::OnEnable() { LightOn(); }
void LightFX::OnDisable() { LightOff(); }

void LightFX::LightOn() {
    // LightOn is public and may run on a light that is already enabled; a duplicate entry would
    // add its colour twice to every sum.
    if (!Listed(this)) lights.emplace_back(this);
    UpdateLights(type);
}

void LightFX::LightOff() {
    // The light leaves the list before the announcement, so listeners that sample in response no
    // longer see it. Dead references are swept out in the same pass.
    std::erase_if(lights, [this](const engine::Ref<LightFX>& l) { return l.Get() == this || !l; });
    UpdateLights(type);
}

void LightFX::OnFrame() {
    const engine::Vector3 position = GetTransform().Position();
    // The remembered values are compared exactly, so even a tiny movement announces. A still light
    // costs only this check.
    if (position == previousPosition && color == _color && intensity == _intensity && radius == _radius) return;
    previousPosition = position;
    _color = color;
    _intensity = intensity;
    _radius = radius;
    UpdateLights(type);
}

void LightFX::UpdateLights(Type type) {
    if (FXManager::HasInstance()) {
        if (FXManager* manager = FXManager::Instance()) {
            if (type == Type::MainLight)
                manager->UpdateMainLights();
            else
                manager->UpdateAddLights();
            return;
        }
    }
    if (type == Type::MainLight)
        SendMainLightsUpdateEvent();
    else
        SendAddLightsUpdateEvent();
}

void LightFX::SendMainLightsUpdateEvent() {
    if (onMainLightsUpdate.HasListeners()) onMainLightsUpdate.Invoke();
}

void LightFX::SendAddLightsUpdateEvent() {
    if (onAddLightsUpdate.HasListeners()) onAddLightsUpdate.Invoke();
}

engine::Color LightFX::GetLightColorAt(Type type, engine::Vector2 point) {
    engine::Color sum = FXManager::black;
    for (const engine::Ref<LightFX>& ref : lights) {
        const LightFX* light = ref.Get();
        if (!light || light->type != type) continue;
        sum = sum + light->GetColorAt(point, 1);
    }
    // Alpha is set once at the end, so it does not depend on how many lights were added.
    sum.a = 1;
    return sum;
}

engine::Color LightFX::GetColorAt(engine::Vector2 point, float radiusFactor) const {
    const engine::Vector3 position = GetTransform().Position();
    const float d = glm::length(point - engine::Vector2(position));
    // The scale enters as a vector length, so a uniform scale of 1 already multiplies the reach by
    // about 1.73. Radius 2 then reaches about 3.46 units, and a point 1.73 away evaluates the
    // decay curve at 0.5.
    const float r = radius * radiusFactor * glm::length(GetTransform().LossyScale());
    // A reach of zero (or less) lights nothing, and keeps the division below safe.
    if (!(d < r)) return FXManager::black;
    return engine::Lerp(FXManager::black, GetMaxColor(), decay.Evaluate((r - d) / r));
}

engine::Color LightFX::GetMaxColor() const { return engine::Lerp(FXManager::black, color * intensity, color.a); }

engine::Vector2 LightFX::GetNormalsAt(engine::Vector2 point) {
    const LightFX* kept = nullptr;
    float keptGrey = 0;
    for (const engine::Ref<LightFX>& ref : lights) {
        const LightFX* light = ref.Get();
        if (!light || !light->emitSpecular) continue;
        // The reach is tripled here, so a light can give a direction at points its colour does not
        // reach.
        const float grey = light->GetColorAt(point, 3).Grayscale();
        if (!kept || grey > keptGrey) {
            kept = light;
            keptGrey = grey;
        }
    }
    if (!kept) return {0, 0};
    const engine::Vector2 toLight = engine::Vector2(kept->GetTransform().Position()) - point;
    const float length = glm::length(toLight);
    // On the light itself there is no direction to give.
    if (length <= 0) return {0, 0};
    // Greys up to 0.25 give no strength, and the result never exceeds 3. A grey of 0.75 gives 0.5
    // x 3 = 1.5.
    return toLight / length * engine::Clamp(keptGrey - 0.25f, 0, 1) * 3.0f;
}

void LightFX::CopyFrom(const LightFX& light) {
    type = light.type;
    color = light.color;
    intensity = light.intensity;
    radius = light.radius;
    decay = light.decay;
}

void LightFX::Describe(engine::TypeBuilder<LightFX>& t) {
    t.Field("type", &LightFX::type);
    t.Field("color", &LightFX::color);
    t.Field("intensity", &LightFX::intensity);
    t.Field("radius", &LightFX::radius);
    t.Field("decay", &LightFX::decay);
    t.Field("emitSpecular", &LightFX::emitSpecular);
}

}  // namespace morvex
