/*
 * Builds clips whose samples are known by formula and measures what comes back from the audio
 * code. Clips come as shared pointers, with their samples interleaved by channel. The measurements
 * work on a single channel, so stereo output goes through Channel first.
 */
#pragma once
// Small signal helpers for the audio tests: test clips and measurements.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::test {

// The same sine goes to every channel. For a clip that will loop, choose hz * seconds as a whole
// number, or the wave jumps at the seam.
inline std::shared_ptr<AudioClip> SineClip(float hz, double seconds, float amplitude, int rate = 48000, int channels = 1) {
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / rate));
    return std::make_shared<AudioClip>("sine", rate, channels, std::move(s));
}

inline std::shared_ptr<AudioClip> ConstantClip(float value, int frames, int rate = 48000, int channels = 1) {
    return std::make_shared<AudioClip>("constant", rate, channels, std::vector<float>(static_cast<size_t>(frames * channels), value));
}

// Frame i holds the value i (mono): shows where a voice reads.
inline std::shared_ptr<AudioClip> RampClip(int frames, int rate = 48000) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i);
    return std::make_shared<AudioClip>("ramp", rate, 1, std::move(s));
}

// One channel of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out(stereo.size() / 2);
    // Sample i of a channel sits at 2 * i + channel, so `channel` must be 0 for left or 1 for
    // right.
    for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<size_t>(channel)];
    return out;
}

// Sums in double to keep precision over long recordings; an empty signal gives 0 rather than
// dividing by zero.
inline double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// Frequency from rising zero crossings, interpolated between samples.
inline double MeasureFrequency(const std::vector<float>& x, int rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        // Strict on one side only, so a sample of exactly 0 counts as one crossing, not two.
        if (x[i - 1] < 0 && x[i] >= 0) {
            // Finds where the line between the two samples meets zero. For -0.25 and 0.75 the
            // fraction is -0.25 / -1 = 0.25, a quarter of a sample after i - 1.
            const double t = (static_cast<double>(i) - 1 + x[i - 1] / (x[i - 1] - x[i])) / rate;
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods. With fewer than two there is no period to measure, and
    // the result is 0.
    return crossings > 1 ? (crossings - 1) / (last - first) : 0.0;
}

// Power of one frequency (Goertzel), normalised so that a sine of amplitude A gives A.
inline double ToneLevel(const std::vector<float>& x, double hz, int rate) {
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    double s1 = 0, s2 = 0;
    for (float v : x) {
        const double s0 = v + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    // Rounding can push a power near zero slightly negative, and the square root would then be
    // NaN.
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(x.size());
}

// Expects a ratio of amplitudes, not powers: 0.5 gives about -6.02, and 0 gives minus infinity.
inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace engine::test
