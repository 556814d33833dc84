#pragma once
// Synth: the few building blocks the game's placeholder sounds are made of:
// tones (sine, square, triangle, saw) with a pitch glide, filtered noise,
// linear attack and release, and notes by MIDI number. Deterministic: noise
// comes from the synth's own seeded generator.

#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw };

class Synth {
public:
    Synth(int sampleRate, uint32_t seed) : rate_(sampleRate), state_(seed ? seed : 1) {}

    int Rate() const { return rate_; }
    std::vector<float> Silence(float seconds) const;
    // Adds a tone gliding from f0 to f1 Hz, from `start` for `duration` s.
    void Tone(std::vector<float>& out, Wave wave, float f0, float f1, float start, float duration, float amplitude,
              float attack = 0.005f, float release = 0.05f) const;
    // Adds noise through a one-pole low-pass (`brightness` 0..1: 1 is white).
    void Noise(std::vector<float>& out, float start, float duration, float amplitude, float brightness, float attack = 0.002f,
               float release = 0.1f);
    // Scales so that the loudest sample is `peak`.
    static void Normalize(std::vector<float>& out, float peak);
    static float Midi(int note);

private:
    float NextNoise();
    int rate_;
    uint32_t state_;
};

}  // namespace soundgen
