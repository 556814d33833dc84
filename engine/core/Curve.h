#pragma once
// AnimationCurve: keys {time, value, inTangent, outTangent} joined by cubic
// Hermite segments. Outside the keys the curve holds its end values; an empty
// curve is 0, one key is its value. Keys stay sorted by time, one key per time.
// Curve3 drives three axes (x, y, z) with one curve each.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per time)
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop: both keys have flat tangents.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // v over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value, float inTangent = 0, float outTangent = 0) {
        return AddKey(Keyframe{time, value, inTangent, outTangent});
    }
    // Area under the curve over [a, b] by the trapezoid rule with `steps`
    // intervals; 0 (and a warning) when steps < 1.
    float Integrate(float a, float b, int steps) const;

    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

class Curve3 {
public:
    Curve3() = default;
    Curve3(AnimationCurve x_, AnimationCurve y_, AnimationCurve z_)
        : x(std::move(x_)), y(std::move(y_)), z(std::move(z_)) {}
    // The same curve on every axis.
    explicit Curve3(const AnimationCurve& all) : x(all), y(all), z(all) {}

    Vector3 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }
    // Per axis: from + (target - from) * curve(time), the weight clamped to 0..1.
    Vector3 Lerp(Vector3 from, Vector3 target, float time) const;

    AnimationCurve x, y, z;
};

}  // namespace engine
