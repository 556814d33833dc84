/*
 * Holds a source's settings as the lasting copy and mirrors them onto a device voice. Setters
 * store first, then forward only if Device() confirms that the voice still exists on the current
 * device. Play() is what creates a voice, through EnsureVoice(), which replays the stored
 * settings. AudioSystem::Step() walks the list of enabled sources to send their positions.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
std::vector<AudioSource*> enabledSources;
StaticReset resetSources{"AudioSource", [] { enabledSources.clear(); }};
}  // namespace

const std::vector<AudioSource*>& AudioSource::Enabled() { return enabledSources; }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("volume", &AudioSource::volume_);
    t.Field("pitch", &AudioSource::pitch_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("spatialBlend", &AudioSource::spatialBlend_);
}

AudioDevice* AudioSource::Device() const {
    AudioDevice* device = AudioDevice::Current();
    // Handles from two devices may be equal numbers, so InstanceId() is compared before IsVoice()
    // is asked; otherwise a handle from an old device could steer another source's voice.
    return device && device->InstanceId() == device_ && device->IsVoice(voice_) ? device : nullptr;
}

VoiceId AudioSource::EnsureVoice() {
    if (Device()) return voice_;
    AudioDevice* device = AudioDevice::Current();
    if (!device) return kNoVoice;
    voice_ = device->CreateVoice();
    device_ = device->InstanceId();
    // With a full table voice_ is kNoVoice, so Device() gives null and the next Play() tries
    // again.
    if (voice_ == kNoVoice) return kNoVoice;
    device->SetClip(voice_, clip_.value);
    device->SetVolume(voice_, volume_);
    device->SetPitch(voice_, pitch_);
    device->SetLoop(voice_, loop_);
    device->SetSpatialBlend(voice_, spatialBlend_);
    const BusId bus = output_ ? output_->Bus() : kMasterBus;
    // A group that has no bus, say because the bus table is full, falls back to the master so the
    // voice still has a route.
    device->SetBus(voice_, bus == kNoBus ? kMasterBus : bus);
    if (GetObject()) device->SetVoicePosition(voice_, GetTransform().Position());
    return voice_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Only a different clip drops the path; setting the same clip again keeps it.
    if (clip != clip_.value) clip_.path.clear();
    clip_.value = std::move(clip);
    if (AudioDevice* d = Device()) d->SetClip(voice_, clip_.value);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (AudioDevice* d = Device()) d->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(0.0f, pitch);
    if (AudioDevice* d = Device()) d->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* d = Device()) d->SetLoop(voice_, loop_);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamp01(blend);
    if (AudioDevice* d = Device()) d->SetSpatialBlend(voice_, spatialBlend_);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    output_ = std::move(group);
    if (AudioDevice* d = Device()) {
        const BusId bus = output_ ? output_->Bus() : kMasterBus;
        d->SetBus(voice_, bus == kNoBus ? kMasterBus : bus);
    }
}

void AudioSource::Play() {
    if (!clip_.value) return;
    const VoiceId voice = EnsureVoice();
    AudioDevice* d = Device();
    // Null here means no device or no free voice; the request is dropped, not queued.
    if (!d) return;
    // Sent whatever the blend, because SyncPosition() skips sources whose blend is 0.
    if (GetObject()) d->SetVoicePosition(voice, GetTransform().Position());
    d->Play(voice, 0);
}

void AudioSource::Stop() {
    if (AudioDevice* d = Device()) d->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* d = Device();
    return d && d->IsPlaying(voice_);
}

double AudioSource::Time() const {
    AudioDevice* d = Device();
    return d ? d->Position(voice_) : 0.0;
}

void AudioSource::SetTime(double seconds) {
    if (AudioDevice* d = Device()) d->Seek(voice_, seconds);
}

void AudioSource::SyncPosition() {
    if (spatialBlend_ <= 0 || !GetObject()) return;
    if (AudioDevice* d = Device()) d->SetVoicePosition(voice_, GetTransform().Position());
}

void AudioSource::OnEnable() { enabledSources.push_back(this); }

void AudioSource::OnDisable() {
    std::erase(enabledSources, this);
    // Stops the sound but keeps the voice, so a later Play() can reuse it without sending every
    // setting again.
    Stop();
}

void AudioSource::OnDestroy() {
    std::erase(enabledSources, this);
    if (AudioDevice* d = Device()) d->DestroyVoice(voice_);
    voice_ = kNoVoice;
}

}  // namespace engine
