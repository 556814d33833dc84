/*
 * Fades a scene's ambient light and a set of managed lights in and out, with one manager active at
 * a time. Waking records each light's colour as its fade target and blacks the light out; enabling
 * makes the manager active, which fades the previous one out and this one in. Both can run at once
 * because only the active manager writes the shared ambient values, while each manager fades its
 * own lights.
 */
#include "game/presentation/LightingManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/FXManager.h"

namespace morvex {

namespace {

engine::StaticReset resetLighting{"LightingManager", [] {
                                      LightingManager::activeManager.Reset();
                                      LightingManager::sceneAmbientIntensity = 1;
                                  }};

}  // namespace

// ---------------------------------------------------------------------------
// light fades

void LightingManager::LightFade::InitFadeIn() {
    // Starts from the light's present colour, so a fade interrupted halfway continues from there
    // without a jump.
    if (engine::Light* l = light.Get()) SetStartEndColors(l->color, color);
}

void LightingManager::LightFade::InitFadeOut() {
    if (engine::Light* l = light.Get()) SetStartEndColors(l->color, FXManager::black);
}

void LightingManager::LightFade::SetStartEndColors(engine::Color start, engine::Color end) {
    startColor = start;
    endColor = end;
}

void LightingManager::LightFade::UpdateColor(float t) {
    engine::Light* l = light.Get();
    if (!l) return;
    l->color = engine::Lerp(startColor, endColor, t);
    // A light that has faded to black is switched off, and comes back on with the first step that
    // gives it any colour.
    l->SetEnabled(l->color != FXManager::black);
}

// ---------------------------------------------------------------------------
// managers

void LightingManager::OnWake() {
    lightsIntensity.assign(managedLights.size(), 0.0f);
    if (!FXManager::IsPlaying()) return;
    lights.clear();
    for (const engine::Ref<engine::Light>& ref : managedLights) {
        engine::Light* l = ref.Get();
        if (!l) continue;
        LightFade fade;
        fade.light = l;
        // The colour must be taken before the light is blacked out below, as it is the only record
        // of what to fade in to. Null entries are skipped, so indices in lights need not match
        // those in managedLights.
        fade.color = l->color;
        fade.startColor = fade.endColor = l->color;
        lights.push_back(fade);
        l->color = FXManager::black;
    }
}

void LightingManager::OnEnable() {
    if (!FXManager::IsPlaying()) return;
    // Ambient starts from black, so the fade-in begins in the dark whatever the previous manager
    // had set.
    engine::RenderSettings::ambientLight = FXManager::black;
    SetActiveManager(this);
}

void LightingManager::SetActiveManager(LightingManager* manager) {
    if (LightingManager* previous = activeManager.Get()) {
        // Cleared before the fade-out, so the outgoing manager stops writing the ambient values
        // and leaves them to its successor.
        previous->isActiveManager = false;
        previous->FadeOut();
    }
    if (!manager) return;
    activeManager = manager;
    manager->isActiveManager = true;
    manager->FadeIn();
}

void LightingManager::FadeIn() {
    // The end colours must be set before the restart, which may apply them at once.
    for (LightFade& fade : lights) fade.InitFadeIn();
    RestartLighting();
}

void LightingManager::FadeOut() {
    for (LightFade& fade : lights) fade.InitFadeOut();
    RestartLighting();
}

void LightingManager::SetAmbientColor(engine::Color value) {
    ambientColor = value;
    if (!FXManager::IsPlaying()) {
        engine::RenderSettings::ambientLight = value;
        return;
    }
    // An inactive manager only stores the value; its next fade-in uses it.
    if (engine::RenderSettings::ambientLight != value && isActiveManager) RestartLighting();
}

void LightingManager::SetAmbientIntensity(float value) {
    ambientIntensity = value;
    if (!FXManager::IsPlaying()) {
        sceneAmbientIntensity = value;
        return;
    }
    if (sceneAmbientIntensity != value && isActiveManager) RestartLighting();
}

void LightingManager::RestartLighting() {
    // Stops a fade already under way, so that two routines never write the same colours.
    StopAllRoutines();
    // A fade that cannot run (a zero delay, or a manager whose object is off)
    // lands on its end values at once rather than not at all.
    if (lightingChangeDelay <= 0 || !IsActiveAndEnabled()) {
        // At t = 1 the start values carry no weight, so passing the current ones is enough.
        ApplyLighting(engine::RenderSettings::ambientLight, sceneAmbientIntensity, 1);
        return;
    }
    StartRoutine(LightingRoutine());
}

void LightingManager::ApplyLighting(engine::Color fromColour, float fromIntensity, float t) {
    if (isActiveManager) {
        engine::RenderSettings::ambientLight = engine::Lerp(fromColour, ambientColor, t);
        sceneAmbientIntensity = engine::Lerp(fromIntensity, ambientIntensity, t);
    }
    for (LightFade& fade : lights) fade.UpdateColor(t);
}

engine::Routine LightingManager::LightingRoutine() {
    // The start values are captured once, since the loop overwrites the shared ones and blending
    // from those would bend the fade.
    const engine::Color fromColour = engine::RenderSettings::ambientLight;
    const float fromIntensity = sceneAmbientIntensity;
    float elapsed = 0;
    while (elapsed < lightingChangeDelay) {
        // Time is added before applying, so the last step is always at t = 1 or beyond. With a
        // delay of 1 and frames of 0.25 s, t runs 0.25, 0.5, 0.75, 1.
        elapsed += engine::Time::DeltaTime();
        ApplyLighting(fromColour, fromIntensity, elapsed / lightingChangeDelay);
        co_await engine::EndOfFrame{};
    }
}

void LightingManager::Describe(engine::TypeBuilder<LightingManager>& t) {
    t.Field("ambientColor", &LightingManager::ambientColor);
    t.Field("ambientIntensity", &LightingManager::ambientIntensity);
    t.Field("managedLights", &LightingManager::managedLights);
    t.Field("lightingChangeDelay", &LightingManager::lightingChangeDelay);
}

}  // namespace morvex
