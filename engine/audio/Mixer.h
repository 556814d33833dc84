#pragma once
// Mixer: our software mixer, the DSP behind the SDL audio device (and the
// benchmark). Single-threaded by itself: the SDL device owns one and calls
// it from the audio callback only, feeding it the main thread's commands
// first (SdlAudioDevice.h). Nothing here allocates, locks or logs once
// constructed, so Mix() is safe inside an audio callback.
//
// - Voices live in fixed slots [0, maxVoices). Each has a clip, a volume
//   (linear), a pitch (resampling: a pitch of 2 plays an octave up and twice
//   as fast), looping, a play position in clip frames that can be read and
//   set, a spatial blend and a world position.
// - Buses form a tree rooted at bus 0, the master: a voice outputs to one bus
//   and its gain is the product of the gains up the chain. Gains are set in
//   dB; at or below -80 dB a bus is silent. A parent is always created before
//   its children, so one pass in index order resolves the chain.
// - The master output runs through a biquad low-pass (Biquad.h).
// - Spatial blend b mixes a voice's plain stereo (b = 0) with its placement
//   against the listener (b = 1): gain min(1, minDistance / distance), zero
//   beyond maxDistance, and a pan from the horizontal offset over panWidth.
// - At most maxAudibleVoices voices are mixed; when more play, the quietest
//   are virtualised: their positions advance (a one-shot still ends on time)
//   and they are heard again as soon as they rank among the loudest. Silent
//   voices are always virtual.
// - Volume changes are ramped over one Mix() call so that they never click.
// - Mix() works through the output kMixBlockFrames at a time, every voice
//   into the same stretch. A voice that reads its clip at the output rate
//   (pitch 1, clip at the device rate) takes a straight loop the compiler
//   vectorises; it gives the same samples as the resampling path.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Biquad.h"
#include "engine/core/Math.h"

namespace engine {

// Mix() works through its output this many frames at a time.
inline constexpr int kMixBlockFrames = 256;

// At or below this a gain is silence.
inline constexpr float kSilentDecibels = -80.0f;
float DecibelsToLinear(float dB);
float LinearToDecibels(float linear);  // 0 gives kSilentDecibels

struct MixerSettings {
    int sampleRate = 48000;
    int maxVoices = 512;
    int maxBuses = 64;
    int maxAudibleVoices = 64;
    float minDistance = 10.0f;   // world units: full level within
    float maxDistance = 200.0f;  // world units: silent beyond
    float panWidth = 20.0f;      // world units of horizontal offset for a hard pan
};

class Mixer {
public:
    explicit Mixer(MixerSettings settings = {});

    const MixerSettings& Settings() const { return settings_; }
    int SampleRate() const { return settings_.sampleRate; }

    // voices (slot indexes; out-of-range slots are ignored) -----------------
    // Back to defaults: no clip, stopped, volume 1, pitch 1, master bus.
    void ResetVoice(int slot);
    // The clip must outlive its use here (the SDL device keeps it alive).
    void SetClip(int slot, const AudioClip* clip);
    // Starts at `frame` (clip frames, clamped to the clip).
    void Play(int slot, double frame);
    void Stop(int slot);
    void SetVolume(int slot, float volume);
    void SetPitch(int slot, float pitch);  // negative taken as 0
    void SetLoop(int slot, bool loop);
    void SetBus(int slot, int bus);
    void SetSpatialBlend(int slot, float blend);
    void SetVoicePosition(int slot, Vector3 position);
    void Seek(int slot, double frame);

    bool IsPlaying(int slot) const;
    bool IsVirtual(int slot) const;
    double Frame(int slot) const;  // clip frames
    double Seconds(int slot) const;

    // buses ---------------------------------------------------------------
    // Bus `bus` (1 .. maxBuses-1) becomes a child of `parent` (< bus).
    void SetBusParent(int bus, int parent);
    void SetBusGain(int bus, float dB);
    // Cut-off of the master's low-pass in Hz (0: open).
    void SetLowPass(float hz);
    void SetListener(Vector3 position) { listener_ = position; }

    // output --------------------------------------------------------------
    // Mixes `frames` frames of interleaved stereo float into `out` (overwritten).
    void Mix(float* out, int frames);
    int AudibleCount() const { return audibleCount_; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        bool playing = false;
        bool loop = false;
        bool isVirtual = false;
        bool wasAudible = false;
        float volume = 1;
        float pitch = 1;
        float spatialBlend = 0;
        int bus = 0;
        Vector3 position{0, 0, 0};
        double frame = 0;
        float gainL = 0, gainR = 0;          // this block's target
        float lastGainL = 0, lastGainR = 0;  // where the ramp starts
    };
    struct Bus {
        int parent = 0;
        float gain = 1;       // own, linear
        float totalGain = 1;  // up the chain, this block
    };

    bool Valid(int slot) const { return slot >= 0 && slot < static_cast<int>(voices_.size()); }
    void ResolveBusGains();
    void ComputeGains(Voice& v) const;
    // Output frames [first, first + count) of a call mixing `frames`.
    void MixVoice(Voice& v, float* out, int first, int count, int frames);
    void Advance(Voice& v, int frames);

    MixerSettings settings_;
    std::vector<Voice> voices_;
    std::vector<Bus> buses_;
    std::vector<int> playing_;  // scratch, sized once
    Biquad lowPass_;
    Vector3 listener_{0, 0, 0};
    int audibleCount_ = 0;
};

}  // namespace engine
