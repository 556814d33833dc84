#pragma once
// SdlAudioDevice: real output through SDL2 audio, mixed by our Mixer on SDL's
// audio thread (float stereo at the requested rate; SDL converts for the
// hardware when it must).
//
// Threads: every AudioDevice call stays on the main thread and only stages a
// command. Update() (once per frame) hands the frame's commands over under a
// short lock; the audio callback takes them with try_lock, so it never waits
// for the main thread: when the lock is busy it mixes on and takes them next
// time. Play state and positions come back through atomics after each block.
// Clips replaced or released on the main thread are kept alive until the
// audio side has applied the command that let go of them.
//
// SDL's "disk" driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=path) writes
// the mixed output to a file, which is how the tests listen.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    struct Options {
        int sampleRate = 48000;
        int bufferFrames = 1024;
        int maxVoices = 512;
        int maxBuses = 64;
        int maxAudibleVoices = 64;
        bool startPaused = false;  // tests queue their commands before the first block
    };

    // Opens the default output; null (and a logged warning) when SDL has no audio.
    static std::unique_ptr<SdlAudioDevice> Open(const Options& options);
    static std::unique_ptr<SdlAudioDevice> Open() { return Open(Options{}); }
    ~SdlAudioDevice() override;

    int SampleRate() const override { return sampleRate_; }
    int BufferFrames() const { return bufferFrames_; }
    // Hands the staged commands to the audio thread and frees retired clips.
    void Update(float unscaledDelta) override;
    void Flush();
    void Pause(bool paused);

    double Position(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsVirtual(VoiceId voice) const override;

    // Frames mixed since the device opened.
    int64_t MixedFrames() const { return mixedFrames_.load(std::memory_order_acquire); }
    // Waits (at most `timeoutSeconds` of wall time) until at least `frames` frames were mixed.
    bool WaitForMixedFrames(int64_t frames, double timeoutSeconds);

protected:
    void Apply(const AudioCommand& command) override;
    void Retire(AudioClipPtr clip, uint64_t serial) override;

private:
    SdlAudioDevice(const Options& options, uint32_t deviceId, int sampleRate, int bufferFrames);
    static void Callback(void* self, uint8_t* stream, int length);
    void Render(float* out, int frames);
    void ApplyToMixer(const AudioCommand& c);
    bool Caught(int slot) const;  // the audio side has applied the slot's last state command

    struct Published {
        std::atomic<uint64_t> serial{0};
        std::atomic<bool> playing{false};
        std::atomic<bool> isVirtual{false};
        std::atomic<double> seconds{0};
    };

    uint32_t deviceId_ = 0;
    int sampleRate_;
    int bufferFrames_;
    Mixer mixer_;  // audio thread only, once open

    std::vector<AudioCommand> staged_;   // main thread
    std::mutex handoffMutex_;
    std::vector<AudioCommand> handoff_;  // under handoffMutex_
    std::vector<AudioCommand> applying_; // audio thread
    std::vector<uint64_t> slotSerial_;   // audio thread: last state command per slot
    std::unique_ptr<Published[]> published_;
    std::atomic<uint64_t> appliedSerial_{0};
    std::atomic<int64_t> mixedFrames_{0};
    std::vector<std::pair<uint64_t, AudioClipPtr>> retired_;  // main thread

    std::mutex waitMutex_;
    std::condition_variable mixed_;
};

}  // namespace engine
