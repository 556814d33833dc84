#pragma once
// NullAudioDevice: the silent backend of tests and headless runs. Play
// positions advance in Update() by the unscaled frame time times the pitch;
// a one-shot stops at its clip's end, a loop wraps. Every write (bus gains,
// the low-pass, each voice parameter and play command) is recorded in
// Writes(), in order, for tests to read. See AudioDevice.h for the rest.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    struct Write {
        std::string target;     // a bus name, "Master" for the low-pass and the listener, or "voice N"
        std::string parameter;  // "gain" (dB), "lowPass" (Hz), "volume", "pitch", "loop", "bus", "spatialBlend", "play", "stop", "seek", "clip", ...
        float value = 0;
    };

    explicit NullAudioDevice(int maxVoices = 512, int maxBuses = 64) : AudioDevice(maxVoices, maxBuses) {}

    int SampleRate() const override { return 48000; }
    void Update(float unscaledDelta) override;

    double Position(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;

    // recorded writes -----------------------------------------------------
    const std::vector<Write>& Writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }
    // The values written to one target's parameter, oldest first.
    std::vector<float> WritesOf(std::string_view target, std::string_view parameter) const;

protected:
    void Apply(const AudioCommand& command) override;

private:
    std::vector<Write> writes_;
};

}  // namespace engine
