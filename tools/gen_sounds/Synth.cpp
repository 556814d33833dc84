/*
 * Mixes sounds by adding into a buffer whose length Silence fixes: Tone and Noise stop at its end
 * and never grow it. Layers may sum past 1, so Normalize belongs after the last one. Noise
 * advances the shared generator state, so the order of Noise calls changes the samples, while Tone
 * leaves it alone.
 */
#include "tools/gen_sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kTau = 6.283185307179586;

// Where attack and release overlap, the lower ramp wins. A zero length skips its ramp and the
// division by it.
float Envelope(float t, float duration, float attack, float release) {
    float e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > duration - release) e = std::min(e, std::max(0.0f, (duration - t) / release));
    return e;
}

float Shape(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return static_cast<float>(0.7 * (2 * p - 1));
    }
    return 0;
}
}  // namespace

std::vector<float> Synth::Silence(float seconds) const { return std::vector<float>(static_cast<size_t>(seconds * rate_), 0.0f); }

void Synth::Tone(std::vector<float>& out, Wave wave, float f0, float f1, float start, float duration, float amplitude, float attack,
                 float release) const {
    const auto first = static_cast<size_t>(start * rate_);
    const auto count = static_cast<size_t>(duration * rate_);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float f = f0 + (f1 - f0) * (t / duration);
        // Summing cycles per sample keeps the wave continuous while the pitch glides; f * t would
        // bend the glide.
        phase += f / rate_;
        out[first + i] += amplitude * Envelope(t, duration, attack, release) * Shape(wave, phase);
    }
}

// Xorshift never reaches 0 from a nonzero state, which the constructor ensures; the result spans
// -1 to 1.
float Synth::NextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void Synth::Noise(std::vector<float>& out, float start, float duration, float amplitude, float brightness, float attack, float release) {
    const auto first = static_cast<size_t>(start * rate_);
    const auto count = static_cast<size_t>(duration * rate_);
    float y = 0;
    // At 0 the filter would never leave silence.
    const float a = std::clamp(brightness, 0.001f, 1.0f);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        y += a * (NextNoise() - y);
        out[first + i] += amplitude * Envelope(t, duration, attack, release) * y;
    }
}

void Synth::Normalize(std::vector<float>& out, float peak) {
    float m = 0;
    for (float s : out) m = std::max(m, std::fabs(s));
    // A silent or empty buffer stays as it is, avoiding a division by zero.
    if (m <= 0) return;
    for (float& s : out) s *= peak / m;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880.
float Synth::Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

}  // namespace soundgen
