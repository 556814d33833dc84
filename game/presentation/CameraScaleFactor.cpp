/*
 * Turns the screen's aspect ratio into one scale and writes it to the listed cameras. Each frame
 * UpdateScale passes the ratio to ComputeScale, which stores currentScale, and ApplyToCameras then
 * multiplies the default size or field of view by it. ApplyToCameras reads only that stored value,
 * so ComputeScale has to run first.
 */
#include "game/presentation/CameraScaleFactor.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace morvex {

void CameraScaleFactor::RatioParameters::RecomputeRatio() {
    // The casts matter: as integers 1920 / 1080 would be 1. ComputeScale reads only ratio, so a
    // changed width or height has no effect until this runs.
    if (height != 0) ratio = static_cast<float>(width) / static_cast<float>(height);
}

void CameraScaleFactor::RatioParameters::Describe(engine::RecordBuilder<RatioParameters>& r) {
    r.Name("CameraScaleFactor.RatioParameters");
    r.Field("width", &RatioParameters::width);
    r.Field("height", &RatioParameters::height);
    r.Field("ratio", &RatioParameters::ratio);
    r.Field("scaleFactor", &RatioParameters::scaleFactor);
    r.Field("logoScale", &RatioParameters::logoScale);
}

void CameraScaleFactor::Describe(engine::TypeBuilder<CameraScaleFactor>& t) {
    t.Field("defaultRatio", &CameraScaleFactor::defaultRatio);
    t.Field("minRatio", &CameraScaleFactor::minRatio);
    t.Field("maxRatio", &CameraScaleFactor::maxRatio);
    t.Field("defaultOrthographicSize", &CameraScaleFactor::defaultOrthographicSize);
    t.Field("defaultFieldOfView", &CameraScaleFactor::defaultFieldOfView);
    t.Field("globalFactor", &CameraScaleFactor::globalFactor);
    t.Field("cameras", &CameraScaleFactor::cameras);
}

void CameraScaleFactor::UpdateScale() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w <= 0 || h <= 0) return;
    ComputeScale(static_cast<float>(w) / static_cast<float>(h));
    if (defaultRatio.ratio > 0) ApplyToCameras();
}

namespace {
// Fraction of r between a and b, clamped; a zero span gives 0 at or below a
// and 1 beyond it, so equal reference ratios never divide by zero.
float Blend(float r, float a, float b) {
    const float span = b - a;
    if (span == 0) return r > a ? 1.0f : 0.0f;
    return engine::Clamp01((r - a) / span);
}
}  // namespace

void CameraScaleFactor::ComputeScale(float r) {
    currentRatio = r;
    if (defaultRatio.ratio <= 0) return;
    if (r < defaultRatio.ratio) {
        // b is 0 at the min ratio and 1 at the default. With min 1.0 at factor 1.2 and default 1.5
        // at factor 1.0, a ratio of 1.25 gives b = 0.5 and a scale of 1.1.
        const float b = Blend(r, minRatio.ratio, defaultRatio.ratio);
        currentScale = engine::Lerp(minRatio.scaleFactor, defaultRatio.scaleFactor, b);
        logoScale = engine::Lerp(minRatio.logoScale, defaultRatio.logoScale, b);
    } else {
        // A ratio equal to the default lands here with b = 0, which gives exactly the default's
        // factor.
        const float b = Blend(r, defaultRatio.ratio, maxRatio.ratio);
        currentScale = engine::Lerp(defaultRatio.scaleFactor, maxRatio.scaleFactor, b);
        logoScale = engine::Lerp(defaultRatio.logoScale, maxRatio.logoScale, b);
    }
}

// Starts from the default values, not the camera's present ones, so repeating it every frame does
// not compound the scale. globalFactor is not applied here.
void CameraScaleFactor::ApplyToCameras() {
    for (auto& ref : cameras) {
        engine::Camera* cam = ref.Get();
        if (!cam) continue;
        if (cam->orthographic)
            cam->orthographicSize = defaultOrthographicSize * currentScale;
        else
            cam->fieldOfView = defaultFieldOfView * currentScale;
    }
}

}  // namespace morvex
