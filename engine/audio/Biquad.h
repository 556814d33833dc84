#pragma once
// Biquad: a second-order low-pass filter (the audio cookbook's form, Q 0.7071,
// 12 dB per octave above the cut-off) run over interleaved stereo frames. The
// mixer keeps one on its master output. Real-time safe: no allocation, no locks.

#include <cmath>

namespace engine {

class Biquad {
public:
    // A cut-off at or above 0.49 of the sample rate (or at or below 0) is
    // "open": the filter passes the signal untouched.
    void SetLowPass(float cutoffHz, int sampleRate) {
        const double nyquistGuard = 0.49 * sampleRate;
        if (cutoffHz <= 0 || cutoffHz >= nyquistGuard || sampleRate <= 0) {
            open_ = true;
            return;
        }
        if (open_) Clear();  // no stale history from before the filter closed
        open_ = false;
        const double w0 = 2.0 * 3.14159265358979323846 * cutoffHz / sampleRate;
        const double cosw = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * 0.70710678118654752);
        const double a0 = 1.0 + alpha;
        b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
        b1_ = static_cast<float>((1.0 - cosw) / a0);
        b2_ = b0_;
        a1_ = static_cast<float>(-2.0 * cosw / a0);
        a2_ = static_cast<float>((1.0 - alpha) / a0);
    }
    bool IsOpen() const { return open_; }
    void Clear() { z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0; }

    // Filters `frames` interleaved stereo frames in place (transposed direct form II).
    void Process(float* stereo, int frames) {
        if (open_) return;
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < 2; ++c) {
                float x = stereo[2 * i + c];
                float y = b0_ * x + z1_[c];
                z1_[c] = b1_ * x - a1_ * y + z2_[c];
                z2_[c] = b2_ * x - a2_ * y;
                stereo[2 * i + c] = y;
            }
        }
        // Denormals after long silences cost more than the whole mix.
        for (int c = 0; c < 2; ++c) {
            if (std::fabs(z1_[c]) < 1e-20f) z1_[c] = 0;
            if (std::fabs(z2_[c]) < 1e-20f) z2_[c] = 0;
        }
    }

private:
    bool open_ = true;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_[2] = {0, 0};
    float z2_[2] = {0, 0};
};

}  // namespace engine
