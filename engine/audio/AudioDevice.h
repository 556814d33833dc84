#pragma once
// AudioDevice: the game's one audio output, seen from the main thread.
// Two backends: SdlAudioDevice (SDL2 audio running our Mixer, Mixer.h) and
// NullAudioDevice (no sound; play positions advance with the unscaled clock
// and every parameter write is recorded for tests).
//
// - Voices are handles (VoiceId; 0 is none) into a fixed table. A stale
//   handle (its voice destroyed, the slot reused) is refused: every call on
//   it does nothing and every read gives the default.
// - Buses (BusId; -1 is none) form a tree under the master bus 0. Gains are
//   in dB; -80 dB or less is silence. The master carries a low-pass (Hz).
// - Writes take effect on the audio side at the backend's next flush (the
//   SDL device flushes in Update(), once per frame); reads give what the main
//   thread last asked for until the audio side has caught up, then the real
//   play state and position.
// - Update(unscaledDelta) is the device's per-frame work, run by
//   AudioSystem (AudioSystem.h) in the late phase of the frame.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

using VoiceId = uint64_t;
using BusId = int;
inline constexpr VoiceId kNoVoice = 0;
inline constexpr BusId kNoBus = -1;
inline constexpr BusId kMasterBus = 0;

// One command from the main thread to the audio side.
struct AudioCommand {
    enum class Kind : uint8_t {
        ResetVoice, Clip, Play, Stop, Volume, Pitch, Loop, Bus, SpatialBlend, VoicePosition, Seek,  // voices
        BusParent, BusGain, LowPass, Listener,                                                     // device
    };
    Kind kind = Kind::ResetVoice;
    int slot = -1;  // voice slot or bus id
    uint64_t serial = 0;
    const AudioClip* clip = nullptr;
    double value = 0;  // frames for Play and Seek, dB, Hz, volume, pitch, 0/1
    Vector3 vector{0, 0, 0};
};

class AudioDevice {
public:
    AudioDevice(int maxVoices, int maxBuses);
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device game code plays through (null when none is attached).
    static AudioDevice* Current();
    static void SetCurrent(AudioDevice* device);
    // Unique per device made in this process; lets users notice a new device.
    uint64_t InstanceId() const { return instanceId_; }

    virtual int SampleRate() const = 0;
    // Per-frame work (AudioSystem calls it once per frame).
    virtual void Update(float unscaledDelta) = 0;

    // voices --------------------------------------------------------------
    // kNoVoice when the table is full (logged once per burst).
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    bool IsVoice(VoiceId voice) const;
    int VoiceCount() const { return usedVoices_; }

    // A new clip stops the voice and puts it at 0.
    void SetClip(VoiceId voice, AudioClipPtr clip);
    AudioClipPtr Clip(VoiceId voice) const;
    // From `startSeconds` (clamped to the clip); nothing without a clip.
    void Play(VoiceId voice, double startSeconds = 0);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);  // linear, 0 or more
    float Volume(VoiceId voice) const;
    void SetPitch(VoiceId voice, float pitch);
    float Pitch(VoiceId voice) const;
    void SetLoop(VoiceId voice, bool loop);
    bool Loop(VoiceId voice) const;
    void SetBus(VoiceId voice, BusId bus);
    BusId Bus(VoiceId voice) const;
    void SetSpatialBlend(VoiceId voice, float blend);
    float SpatialBlend(VoiceId voice) const;
    void SetVoicePosition(VoiceId voice, Vector3 position);
    // Play position in seconds, clamped to the clip.
    void Seek(VoiceId voice, double seconds);
    virtual double Position(VoiceId voice) const = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Playing but not heard, because quieter voices beyond the device's limit are virtualised.
    virtual bool IsVirtual(VoiceId voice) const { (void)voice; return false; }

    // buses ---------------------------------------------------------------
    // A new bus under `parent` (the master when it is not a bus); kNoBus when full.
    BusId CreateBus(std::string name, BusId parent = kMasterBus);
    BusId FindBus(std::string_view name) const;
    const std::string& BusName(BusId bus) const;
    BusId BusParent(BusId bus) const;
    void SetBusGain(BusId bus, float dB);
    float BusGain(BusId bus) const;  // dB
    void SetLowPass(float hz);
    float LowPass() const { return lowPass_; }
    void SetListenerPosition(Vector3 position);
    Vector3 ListenerPosition() const { return listener_; }

protected:
    // What the main thread last asked for, per voice slot.
    struct VoiceState {
        bool used = false;
        uint32_t generation = 0;
        AudioClipPtr clip;
        float volume = 1, pitch = 1, spatialBlend = 0;
        bool loop = false;
        BusId bus = kMasterBus;
        Vector3 position{0, 0, 0};
        bool playing = false;       // as requested
        double seconds = 0;         // as requested (Play, Seek)
        uint64_t stateSerial = 0;   // last command that set play state or position
    };
    struct BusState {
        std::string name;
        BusId parent = kMasterBus;
        float gain = 0;  // dB
    };

    // Each backend applies (or forwards) every command.
    virtual void Apply(const AudioCommand& command) = 0;
    // A clip the audio side may still read: keep it until the command with
    // `serial` has been applied there. The null device drops it at once.
    virtual void Retire(AudioClipPtr clip, uint64_t serial) { (void)clip; (void)serial; }

    int SlotOf(VoiceId voice) const;  // -1 when stale or none
    VoiceState& StateOf(int slot) { return voices_[static_cast<size_t>(slot)]; }
    const VoiceState& StateOf(int slot) const { return voices_[static_cast<size_t>(slot)]; }
    int MaxVoices() const { return static_cast<int>(voices_.size()); }
    uint64_t Send(AudioCommand command);  // stamps a serial, applies, returns the serial
    void SetVoiceValue(VoiceId voice, AudioCommand::Kind kind, double value);

private:
    std::vector<VoiceState> voices_;
    std::vector<int> freeSlots_;
    std::vector<BusState> buses_;
    int usedVoices_ = 0;
    uint64_t serial_ = 0;
    uint64_t instanceId_;
    float lowPass_ = 0;
    Vector3 listener_{0, 0, 0};
    bool warnedFull_ = false;
};

}  // namespace engine
