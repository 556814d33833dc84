/*
 * Builds curves from sorted keys and samples them. The constructor and the factories insert
 * through AddKey, which keeps times finite, ascending and unique; Evaluate relies on that for its
 * binary search and its division by the key distance. Integrate and Curve3 work only through
 * Evaluate.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Through AddKey so the keys end up sorted and one per time.
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the end value becomes the only key.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    // From (0, 0) to (2, 6) the slope is 3; with both inner tangents equal to it, the cubic is the
    // straight line.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v, 0, 0}});
    return AnimationCurve({Keyframe{t0, v, 0, 0}, Keyframe{t1, v, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        Log::Warning("AnimationCurve: key time is not a finite number, key ignored");
        return -1;
    }
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // The first key at a time wins; a later duplicate changes nothing.
    if (at != keys_.end() && at->time == key.time) return -1;
    auto index = at - keys_.begin();  // before the insert, which may move the keys
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both range checks below, and the search would then return the end iterator.
    if (std::isnan(t)) return keys_.front().value;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;

    // Here t lies strictly between the first and last key, so next and its predecessor both exist.
    // With keys at 0, 1 and 2, t = 1 picks the segment from 1 to 2.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    // An infinite tangent is a step: hold the left value up to the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Halfway, at s = 0.5, the weights are 0.5, 0.125, 0.5 and -0.125. The tangents are slopes per
    // time, so dt scales them to the segment.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::Integrate(float a, float b, int steps) const {
    if (steps < 1) {
        Log::Warning("AnimationCurve::Integrate: needs at least one step, got " + std::to_string(steps));
        return 0.0f;
    }
    // Negative when b is below a, which flips the sign of the result.
    float h = (b - a) / static_cast<float>(steps);
    float sum = 0.5f * (Evaluate(a) + Evaluate(b));
    for (int i = 1; i < steps; ++i) sum += Evaluate(a + h * static_cast<float>(i));
    return sum * h;
}

Vector3 Curve3::Lerp(Vector3 from, Vector3 target, float time) const {
    Vector3 w{Clamp01(x.Evaluate(time)), Clamp01(y.Evaluate(time)), Clamp01(z.Evaluate(time))};
    return from + (target - from) * w;
}

}  // namespace engine
