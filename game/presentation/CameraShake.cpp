/*
 * Computes a camera shake's offset from its time. StartShake sets the start values and the playing
 * flag, SetTime picks the phase for a given time and stores the resulting amplitude, frequency and
 * offset, and GetVector hands out that offset while the shake plays. The stored current values
 * also serve as the start values of a shake chained after this one.
 */
#include "game/presentation/CameraShake.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Fields.h"
#include "engine/core/Noise.h"
#include "engine/core/Random.h"

namespace morvex {

using engine::Vector2;

namespace {
// The hash of a GUID: its four 32-bit words folded together.
int GuidHash() {
    const auto bytes = engine::Random::Global().NewGuid();
    uint32_t words[4];
    std::memcpy(words, bytes.data(), sizeof(words));
    return static_cast<int>(words[0] ^ words[1] ^ words[2] ^ words[3]);
}
}  // namespace

CameraShake::CameraShake() : id(GuidHash()) {}

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& t) {
    t.Field("id", &CameraShake::id);
    t.Field("easeInCurve", &CameraShake::easeInCurve);
    t.Field("easeOutCurve", &CameraShake::easeOutCurve);
    t.Field("amplitude", &CameraShake::amplitude);
    t.Field("damper", &CameraShake::damper);
    t.Field("duration", &CameraShake::duration);
    t.Field("easeDuration", &CameraShake::easeDuration);
    t.Field("offset", &CameraShake::offset);
    t.Field("startAmplitude", &CameraShake::startAmplitude);
    t.Field("startDamper", &CameraShake::startDamper);
    t.Field("destAmplitude", &CameraShake::destAmplitude);
    t.Field("destDamper", &CameraShake::destDamper);
    t.Field("isPlaying", &CameraShake::isPlaying);
}

void CameraShake::StartShake(CameraShake* chainedCameraShake) {
    time = 0;
    // The chained shake's current values are copied before it is stopped, so its listeners cannot
    // alter them first. Passing the shake itself counts as no chain, which keeps it from stopping
    // itself here.
    if (chainedCameraShake && chainedCameraShake != this) {
        startAmplitude = chainedCameraShake->currentAmplitude;
        startDamper = chainedCameraShake->currentDamper;
        chainedCameraShake->FullStop();
    } else {
        startAmplitude = {0, 0};
        startDamper = damper;
    }
    destAmplitude = amplitude;
    destDamper = damper;
    isPlaying = true;
}

void CameraShake::FullStop() {
    isPlaying = false;
    if (onFullstop.HasListeners()) onFullstop.Invoke(this);
}

void CameraShake::Stop() {
    const float easeOut = GetEaseOutDuration();
    if (duration <= 0 || easeOut <= 0) {
        FullStop();
        return;
    }
    startAmplitude = currentAmplitude;
    startDamper = currentDamper;
    // The ease-out always fades the authored amplitude, so stopping means
    // entering it now rather than waiting for the duration to run down.
    if (time < duration - easeOut) time = duration - easeOut;
}

void CameraShake::SetTime(float t) {
    time = t;
    destAmplitude = amplitude;
    destDamper = damper;
    const float easeOut = GetEaseOutDuration();
    const float easeIn = GetEaseInDuration();
    bool stops = false;
    // Ease-out is tested before ease-in, so it wins when a short duration makes the two overlap.
    if (duration > 0 && duration <= t + easeOut) {
        easeDuration = easeOut;
        // u is the time spent in the ease-out: duration 3, ease-out 1 and t 2.25 give 0.25. The
        // curve's value at u is the fraction of amplitude that remains, hence the 1 - in the blend
        // towards zero.
        const float u = t + easeOut - duration;
        currentAmplitude = engine::Lerp(amplitude, Vector2{0, 0}, 1 - easeOutCurve.Evaluate(u));
        currentDamper = damper;
        stops = u > easeDuration;
    } else if (t < easeIn) {
        easeDuration = easeIn;
        const float b = easeInCurve.Evaluate(t);
        currentAmplitude = engine::Lerp(startAmplitude, amplitude, b);
        currentDamper = engine::Lerp(startDamper, damper, b);
    } else {
        currentAmplitude = amplitude;
        currentDamper = damper;
    }
    // currentDamper multiplies time, so a larger value runs through the noise faster. Each axis
    // moves along a different noise coordinate.
    const float nx = engine::Noise::Perlin(currentDamper.x * t * 5, 0);
    const float ny = engine::Noise::Perlin(0, currentDamper.y * t * 5);
    // Subtracting 0.5 centres the noise on zero. Noise 0.75 with amplitude 2 and factor 1 gives
    // 0.25 x 2 x 0.01 = 0.005.
    offset = {factor * (nx - 0.5f) * currentAmplitude.x * 0.01f, factor * (ny - 0.5f) * currentAmplitude.y * 0.01f};
    // Left until last so that onFullstop listeners see the values of this step.
    if (stops) FullStop();
}

}  // namespace morvex
