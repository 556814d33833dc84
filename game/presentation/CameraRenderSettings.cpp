/*
 * Swaps the engine's global fog and ambient light for this component's values around one camera's
 * draw. The camera hooks carry the sequence: OnPreCull lights the linked lights, OnPreRender saves
 * the globals, applies its own and may resize the camera, and OnPostRender puts the globals back.
 * The dirty flag ties the last two together, so a restore follows only an apply. The depth rule
 * works from a base size copied at wake, and GetZPositionWithOrthoSize is its inverse.
 */
#include "game/presentation/CameraRenderSettings.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/CameraScaleFactor.h"

namespace morvex {

namespace {
using Mode = CameraRenderSettings::FogMode;

// Modes are matched by name, so the two enums need not share numbering; a value outside the
// enumerators falls back to Exponential.
Mode FromEngine(engine::FogMode m) {
    switch (m) {
        case engine::FogMode::Linear: return Mode::Linear;
        case engine::FogMode::Exponential: return Mode::Exponential;
        case engine::FogMode::ExponentialSquared: return Mode::ExponentialSquared;
    }
    return Mode::Exponential;
}

engine::FogMode ToEngine(Mode m) {
    switch (m) {
        case Mode::Exponential: return engine::FogMode::Exponential;
        case Mode::ExponentialSquared: return engine::FogMode::ExponentialSquared;
        case Mode::Linear: return engine::FogMode::Linear;
    }
    return engine::FogMode::Exponential;
}

// Half the virtual field of view, as a slope.
float HalfFovTangent(float fovDegrees) { return std::tan(fovDegrees * 0.5f * 0.017453292f); }
}  // namespace

void CameraRenderSettings::Describe(engine::TypeBuilder<CameraRenderSettings>& t) {
    t.Field("fog", &CameraRenderSettings::fog);
    t.Field("fogMode", &CameraRenderSettings::fogMode);
    t.Field("fogColor", &CameraRenderSettings::fogColor);
    t.Field("fogDensity", &CameraRenderSettings::fogDensity);
    t.Field("fogStartDistance", &CameraRenderSettings::fogStartDistance);
    t.Field("fogEndDistance", &CameraRenderSettings::fogEndDistance);
    t.Field("ambientLight", &CameraRenderSettings::ambientLight);
    t.Field("haloStrength", &CameraRenderSettings::haloStrength);
    t.Field("flareStrength", &CameraRenderSettings::flareStrength);
    t.Field("scaleWithDepth", &CameraRenderSettings::scaleWithDepth);
    t.Field("orthographicSize", &CameraRenderSettings::orthographicSize);
    t.Field("zStartPoint", &CameraRenderSettings::zStartPoint);
    t.Field("fov", &CameraRenderSettings::fov);
    t.Field("depthBuffer", &CameraRenderSettings::depthBuffer);
    t.Field("linkedLights", &CameraRenderSettings::linkedLights);
    t.Field("baseOrthographicSize", &CameraRenderSettings::baseOrthographicSize);
    t.Field("cameraScaler", &CameraRenderSettings::cameraScaler);
}

// Solves the rule in ScaleWithDepth for z, before the scaler and the lower limit. With fov 90
// (slope 1), base 5 and zStartPoint 0, a size of 8 gives 5 + 0 - 8 = -3. The slope is a divisor,
// so fov must not be 0.
float CameraRenderSettings::GetZPositionWithOrthoSize(float orthoSize) const {
    const float t = HalfFovTangent(fov);
    return _baseOrthographicSize / t + zStartPoint - orthoSize / t;
}

void CameraRenderSettings::Reset() {
    fog = engine::RenderSettings::fog;
    fogColor = engine::RenderSettings::fogColor;
    fogDensity = engine::RenderSettings::fogDensity;
    fogStartDistance = engine::RenderSettings::fogStartDistance;
    fogEndDistance = engine::RenderSettings::fogEndDistance;
    ambientLight = engine::RenderSettings::ambientLight;
    fogMode = FromEngine(engine::RenderSettings::fogMode);
}

void CameraRenderSettings::OnWake() {
    // The size rule reads this copy, so changing baseOrthographicSize after waking does not alter
    // it.
    _baseOrthographicSize = baseOrthographicSize;
    SetLinkedLights(false);
    SaveGlobalSettings();
}

void CameraRenderSettings::OnEnable() {
    active = true;
    camera = GetComponent<engine::Camera>();
    // depthBuffer: the engine's cameras have no separate depth texture to ask for.
}

void CameraRenderSettings::OnDisable() { active = false; }

void CameraRenderSettings::OnPreCull(engine::Camera&) { SetLinkedLights(true); }

void CameraRenderSettings::OnPreRender(engine::Camera& cam) {
    if (!active || !IsActiveAndEnabled()) return;
    // The save must come before the apply; otherwise the copies would hold this camera's values
    // and the restore would leave them in force. Saving at each draw also keeps changes made to
    // the globals since the last one.
    SaveGlobalSettings();
    ApplyOwnSettings();
    dirty = true;
    if (scaleWithDepth) ScaleWithDepth(cam);
}

void CameraRenderSettings::OnPostRender(engine::Camera&) {
    // Without the dirty test, a call with no apply before it would overwrite the globals with an
    // older copy.
    if (!dirty || !active) return;
    RestoreGlobalSettings();
    dirty = false;
    SetLinkedLights(false);
}

void CameraRenderSettings::SaveGlobalSettings() {
    _global_fog = engine::RenderSettings::fog;
    _global_fogColor = engine::RenderSettings::fogColor;
    _global_fogDensity = engine::RenderSettings::fogDensity;
    _global_fogStartDistance = engine::RenderSettings::fogStartDistance;
    _global_fogEndDistance = engine::RenderSettings::fogEndDistance;
    _global_ambientLight = engine::RenderSettings::ambientLight;
    _global_fogMode = FromEngine(engine::RenderSettings::fogMode);
}

void CameraRenderSettings::ApplyOwnSettings() {
    engine::RenderSettings::fog = fog;
    engine::RenderSettings::fogColor = fogColor;
    engine::RenderSettings::fogDensity = fogDensity;
    engine::RenderSettings::fogStartDistance = fogStartDistance;
    engine::RenderSettings::fogEndDistance = fogEndDistance;
    engine::RenderSettings::ambientLight = ambientLight;
    engine::RenderSettings::fogMode = ToEngine(fogMode);
}

void CameraRenderSettings::RestoreGlobalSettings() {
    engine::RenderSettings::fog = _global_fog;
    engine::RenderSettings::fogColor = _global_fogColor;
    engine::RenderSettings::fogDensity = _global_fogDensity;
    engine::RenderSettings::fogStartDistance = _global_fogStartDistance;
    engine::RenderSettings::fogEndDistance = _global_fogEndDistance;
    engine::RenderSettings::ambientLight = _global_ambientLight;
    engine::RenderSettings::fogMode = ToEngine(_global_fogMode);
}

// The size equals the base at zStartPoint and grows as z falls below it: with slope 1, base 5 and
// zStartPoint 0, z -3 gives 8 and z 2 gives 3. OnPostRender does not undo this, so the camera
// keeps the size after the draw.
void CameraRenderSettings::ScaleWithDepth(engine::Camera& cam) {
    const float t = HalfFovTangent(fov);
    const float z = cam.GetTransform().Position().z;
    // From z = zStartPoint + base / t onward the formula gives zero or less; the limit keeps the
    // size positive.
    const float size = std::fmax(1e-6f, t * (_baseOrthographicSize / t + zStartPoint - z));
    const float scale = cameraScaler ? cameraScaler->currentScale : 1.0f;
    cam.orthographicSize = size * scale;
    // Mirrors the scaled result, so the field's configured value is replaced at the first scaled
    // draw.
    orthographicSize = cam.orthographicSize;
}

void CameraRenderSettings::SetLinkedLights(bool on) {
    for (auto& light : linkedLights)
        if (engine::Light* l = light.Get()) l->SetEnabled(on);
}

}  // namespace morvex
