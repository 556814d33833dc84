#pragma once
// AudioClip: decoded sound data in memory, 32-bit float samples interleaved
// by channel (mono or stereo) at the clip's own sample rate. Clips are
// immutable once made and shared (AudioClipPtr); the mixer resamples them to
// the device rate while it plays them, so a clip is never converted twice.
//
// Loading: WAV through SDL (any PCM or float format SDL reads), Ogg Vorbis
// through stb_vorbis. A file that cannot be read, or holds more than two
// channels, logs a warning naming the file and gives null; nothing throws.
// Main thread (or a loader thread); the audio thread only reads samples.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // `samples` holds frames * channels values. Channels other than 1 or 2
    // and rates of 0 or less give an empty clip (0 frames).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // loading -------------------------------------------------------------
    static AudioClipPtr LoadWav(const std::string& path);
    static AudioClipPtr LoadOgg(const std::string& path);
    // By extension (".wav" or ".ogg", any case); other extensions log and give null.
    static AudioClipPtr Load(const std::string& path);
    // From bytes already in memory (a WAV or an Ogg stream); `name` is for log lines.
    static AudioClipPtr LoadWavMemory(const void* data, size_t size, std::string name);
    static AudioClipPtr LoadOggMemory(const void* data, size_t size, std::string name);

    // data ----------------------------------------------------------------
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    // Seconds: frames / sample rate.
    double Length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    const float* Data() const { return samples_.data(); }
    // One sample of a frame; channel 1 of a mono clip reads channel 0.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channel < channels_ ? channel : 0))];
    }

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
