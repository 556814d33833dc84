#pragma once
// AudioSource: the component that plays one clip on one device voice, at its
// object's place. It keeps its own settings (clip, volume, pitch, loop,
// spatial blend, output group) and pushes each change to the device at once;
// the voice is made on the current device the first time one is needed, and
// made again with every setting when the current device changes. Without a
// device every call only stores, IsPlaying() is false and Time() is 0.
//
// - Play() starts the clip from its start; SetTime() seeks (clamped).
// - Disabling the component (or deactivating its object) stops it; destroying
//   it releases its voice.
// - Its world position reaches the device once per frame (AudioSystem.h), and
//   at Play(); only spatial sources (blend above 0) send it.
// Main thread only.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"

namespace engine {

class AudioSource : public Component {
public:
    // settings --------------------------------------------------------------
    const AudioClipPtr& Clip() const { return clip_.value; }
    void SetClip(AudioClipPtr clip);  // stops a playing clip; another clip than the one content named drops its path
    const std::string& ClipPath() const { return clip_.path; }  // "" for a clip set from code
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0 .. 1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 = plain stereo, 1 = placed against the listener
    const AudioMixerGroupPtr& OutputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);  // null: the master

    // playback --------------------------------------------------------------
    void Play();
    void Stop();
    bool IsPlaying() const;
    double Time() const;  // seconds
    void SetTime(double seconds);

    // The device voice (kNoVoice until one is needed); for tests and tools.
    VoiceId Voice() const { return voice_; }
    // Sends the object's world position to the device (AudioSystem, every frame).
    void SyncPosition();

    // Enabled sources, in enable order (AudioSystem walks them).
    static const std::vector<AudioSource*>& Enabled();

    // Fields: "clip" (a sound file by content path), "volume", "pitch",
    // "loop", "spatialBlend" (templates of voices).
    static void Describe(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioDevice* Device() const;  // the current device when our voice lives on it
    VoiceId EnsureVoice();

    Asset<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    AudioMixerGroupPtr output_;
    VoiceId voice_ = kNoVoice;
    uint64_t device_ = 0;
};

}  // namespace engine
