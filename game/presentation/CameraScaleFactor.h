#pragma once
// CameraScaleFactor: scales the orthographic size or field of view of a set
// of cameras with the screen's aspect ratio, between three reference ratios
// (min, default, max). At the default ratio the scale is the default's
// factor; below it the scale blends toward the min's, above it toward the
// max's, and beyond min or max it holds their factors. Runs every frame.
//
// The screen ratio is the render device's width / height (engine/render
// Screen.h); with no screen (0 x 0) the last values are kept. A default
// ratio of 0 or less means there is none, and nothing is scaled. Reference
// ratios equal to the default give the default's factor there instead of a
// division by zero.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Camera;
template <class R>
class RecordBuilder;
}  // namespace engine

namespace morvex {

class CameraScaleFactor : public engine::Component {
public:
    struct RatioParameters {
        int width = 1920;
        int height = 1080;
        float ratio = 1920.0f / 1080.0f;  // width / height
        float scaleFactor = 1;
        float logoScale = 1;
        // width / height, kept as is when height is 0.
        void RecomputeRatio();
        static void Describe(engine::RecordBuilder<RatioParameters>& r);
    };

    // globalFactor x currentScale.
    float ScaleFactor() const { return globalFactor * currentScale; }
    float GetOrthographicSize() const { return defaultOrthographicSize * currentScale; }
    float GetFieldOfView() const { return defaultFieldOfView * currentScale; }

    // Reads the screen ratio, then scales (what every frame does).
    void UpdateScale();
    // The scale for a ratio, without touching the cameras.
    void ComputeScale(float ratio);

    // fields -----------------------------------------------------------------
    RatioParameters defaultRatio;
    RatioParameters minRatio;
    RatioParameters maxRatio;
    float defaultOrthographicSize = 1;
    float defaultFieldOfView = 30;
    float currentScale = 1;
    float currentRatio = 0;
    float globalFactor = 1;
    float logoScale = 1;
    std::vector<engine::Ref<engine::Camera>> cameras;

    static void Describe(engine::TypeBuilder<CameraScaleFactor>& t);

protected:
    void OnFrame() override { UpdateScale(); }

private:
    void ApplyToCameras();
};

}  // namespace morvex
