/*
 * Keeps the caller's view of voices and buses and reports each change to the mixing side as a
 * numbered AudioCommand. Setters resolve the voice id to a slot, update the stored state and then
 * call Send, while the plain getters answer from that stored state. Slots are recycled, with a
 * generation number telling an old id from the slot's new owner. A replaced clip is handed to
 * Retire with the serial of the command that dropped it, because commands carry only raw clip
 * pointers.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
AudioDevice* current = nullptr;
uint64_t nextInstanceId = 1;
StaticReset resetCurrent{"AudioDevice", [] { current = nullptr; }};
// BusName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

AudioDevice* AudioDevice::Current() { return current; }
void AudioDevice::SetCurrent(AudioDevice* device) { current = device; }

AudioDevice::AudioDevice(int maxVoices, int maxBuses) : instanceId_(nextInstanceId++) {
    voices_.resize(static_cast<size_t>(std::max(1, maxVoices)));
    freeSlots_.reserve(voices_.size());
    // Pushed from high to low because slots are taken from the back: with 3 voices the list is 2,
    // 1, 0 and slot 0 goes first.
    for (int i = static_cast<int>(voices_.size()) - 1; i >= 0; --i) freeSlots_.push_back(i);
    // This capacity is the bus limit, Master included. CreateBus never grows past it, so the
    // vector does not reallocate and references from BusName stay valid.
    buses_.reserve(static_cast<size_t>(std::max(1, maxBuses)));
    buses_.push_back(BusState{"Master", kMasterBus, 0});
}

AudioDevice::~AudioDevice() {
    // Another device may have become current since; that one must stay.
    if (current == this) current = nullptr;
}

uint64_t AudioDevice::Send(AudioCommand command) {
    // Serials rise by one per command. The return value lets a caller tie stored state or a
    // retired clip to this exact command.
    command.serial = ++serial_;
    Apply(command);
    return command.serial;
}

// ---------------------------------------------------------------------------
// voices

int AudioDevice::SlotOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    // An id holds the generation in its high 32 bits and slot + 1 in its low 32. Slot 2 in
    // generation 5 has low half 3, which gives back slot 2 here.
    const int slot = static_cast<int>((voice & 0xffffffffu)) - 1;
    const auto generation = static_cast<uint32_t>(voice >> 32);
    if (slot < 0 || slot >= MaxVoices()) return -1;
    const VoiceState& s = voices_[static_cast<size_t>(slot)];
    // Both tests matter: used rejects an id whose voice was destroyed, and the generation rejects
    // it once the slot belongs to a new voice.
    return s.used && s.generation == generation ? slot : -1;
}

bool AudioDevice::IsVoice(VoiceId voice) const { return SlotOf(voice) >= 0; }

VoiceId AudioDevice::CreateVoice() {
    if (freeSlots_.empty()) {
        // Warns once per spell of being full; the next successful creation arms the warning again.
        if (!warnedFull_) Log::Warning("AudioDevice: all " + std::to_string(MaxVoices()) + " voices are in use; a sound is not played");
        warnedFull_ = true;
        return kNoVoice;
    }
    warnedFull_ = false;
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    // Read before the state is reset, since the count must survive it. Raising it here is what
    // makes earlier ids for this slot invalid.
    const uint32_t generation = s.generation + 1;
    s = VoiceState{};
    s.used = true;
    s.generation = generation;
    ++usedVoices_;
    s.stateSerial = Send({AudioCommand::Kind::ResetVoice, slot});
    return (static_cast<VoiceId>(generation) << 32) | static_cast<VoiceId>(slot + 1);
}

void AudioDevice::DestroyVoice(VoiceId voice) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    // The reset goes out before the clip is retired, so the serial passed to Retire is that of the
    // command that makes the voice let go of it.
    const uint64_t serial = Send({AudioCommand::Kind::ResetVoice, slot});
    if (s.clip) Retire(std::move(s.clip), serial);
    // Kept through the reset so that the next CreateVoice continues the count and does not repeat
    // an id.
    const uint32_t generation = s.generation;
    s = VoiceState{};
    s.generation = generation;
    // The slot goes to the back of the list, so it is the next one handed out.
    freeSlots_.push_back(slot);
    --usedVoices_;
}

void AudioDevice::SetClip(VoiceId voice, AudioClipPtr clip) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    AudioCommand c{AudioCommand::Kind::Clip, slot};
    c.clip = clip.get();
    const uint64_t serial = Send(c);
    // Setting the same clip again must not retire it, as the voice still uses it. The voice is
    // stopped and rewound in either case.
    if (s.clip && s.clip != clip) Retire(std::move(s.clip), serial);
    s.clip = std::move(clip);
    s.playing = false;
    s.seconds = 0;
    s.stateSerial = serial;
}

AudioClipPtr AudioDevice::Clip(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? nullptr : voices_[static_cast<size_t>(slot)].clip;
}

void AudioDevice::Play(VoiceId voice, double startSeconds) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    // Without a clip, or with an empty one, the call changes nothing and sends nothing.
    if (!s.clip || s.clip->Frames() == 0) return;
    s.seconds = std::clamp(startSeconds, 0.0, s.clip->Length());
    // A looping voice started at or past the end begins at 0; one that does not loop stays at the
    // end.
    if (s.loop && s.seconds >= s.clip->Length()) s.seconds = 0;
    s.playing = true;
    AudioCommand c{AudioCommand::Kind::Play, slot};
    // Commands carry positions in frames of the clip's own rate: 1.5 s at 44100 Hz is sent as
    // 66150.
    c.value = s.seconds * s.clip->SampleRate();
    s.stateSerial = Send(c);
}

void AudioDevice::Stop(VoiceId voice) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    s.playing = false;
    s.seconds = 0;
    s.stateSerial = Send({AudioCommand::Kind::Stop, slot});
}

void AudioDevice::Seek(VoiceId voice, double seconds) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    // With no clip the length is 0, so any seek lands on 0.
    const double length = s.clip ? s.clip->Length() : 0.0;
    s.seconds = std::clamp(seconds, 0.0, length);
    if (s.loop && length > 0 && s.seconds >= length) s.seconds = 0;
    // Reads must not fall back to a stale play state while the seek is pending.
    s.playing = IsPlaying(voice);
    AudioCommand c{AudioCommand::Kind::Seek, slot};
    c.value = s.seconds * (s.clip ? s.clip->SampleRate() : 0);
    s.stateSerial = Send(c);
}

// Clamped values are written back to value, so the command carries what was stored: a volume of
// -0.5 becomes 0 in both places. Kinds not listed return before anything is sent. stateSerial is
// left alone, as these settings neither start, stop nor move playback.
void AudioDevice::SetVoiceValue(VoiceId voice, AudioCommand::Kind kind, double value) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    switch (kind) {
        case AudioCommand::Kind::Volume: s.volume = std::max(0.0f, static_cast<float>(value)); value = s.volume; break;
        case AudioCommand::Kind::Pitch: s.pitch = std::max(0.0f, static_cast<float>(value)); value = s.pitch; break;
        case AudioCommand::Kind::Loop: s.loop = value != 0; break;
        case AudioCommand::Kind::SpatialBlend: s.spatialBlend = Clamp01(static_cast<float>(value)); value = s.spatialBlend; break;
        default: return;
    }
    AudioCommand c{kind, slot};
    c.value = value;
    Send(c);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) { SetVoiceValue(voice, AudioCommand::Kind::Volume, volume); }
void AudioDevice::SetPitch(VoiceId voice, float pitch) { SetVoiceValue(voice, AudioCommand::Kind::Pitch, pitch); }
void AudioDevice::SetLoop(VoiceId voice, bool loop) { SetVoiceValue(voice, AudioCommand::Kind::Loop, loop ? 1 : 0); }
void AudioDevice::SetSpatialBlend(VoiceId voice, float blend) { SetVoiceValue(voice, AudioCommand::Kind::SpatialBlend, blend); }

void AudioDevice::SetBus(VoiceId voice, BusId bus) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    // An unknown bus falls back to Master, and that fallback is both stored and sent.
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) bus = kMasterBus;
    voices_[static_cast<size_t>(slot)].bus = bus;
    AudioCommand c{AudioCommand::Kind::Bus, slot};
    c.value = bus;
    Send(c);
}

void AudioDevice::SetVoicePosition(VoiceId voice, Vector3 position) {
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    VoiceState& s = voices_[static_cast<size_t>(slot)];
    if (s.position == position) return;  // sent every frame for every source: skip the unchanged
    s.position = position;
    AudioCommand c{AudioCommand::Kind::VoicePosition, slot};
    c.vector = position;
    Send(c);
}

// For an id that is no longer valid, this and the getters below return neutral values: volume and
// pitch 1, no loop, the Master bus, blend 0.
float AudioDevice::Volume(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? 1.0f : voices_[static_cast<size_t>(slot)].volume;
}
float AudioDevice::Pitch(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? 1.0f : voices_[static_cast<size_t>(slot)].pitch;
}
bool AudioDevice::Loop(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot >= 0 && voices_[static_cast<size_t>(slot)].loop;
}
BusId AudioDevice::Bus(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? kMasterBus : voices_[static_cast<size_t>(slot)].bus;
}
float AudioDevice::SpatialBlend(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? 0.0f : voices_[static_cast<size_t>(slot)].spatialBlend;
}

// ---------------------------------------------------------------------------
// buses

BusId AudioDevice::CreateBus(std::string name, BusId parent) {
    if (buses_.size() >= buses_.capacity()) {
        Log::Warning("AudioDevice: no room for the bus '" + name + "'");
        return kNoBus;
    }
    // A parent must already exist, so its index is lower than the new bus's. Bus 3 can only hang
    // under 0, 1 or 2, which rules out cycles.
    if (parent < 0 || parent >= static_cast<int>(buses_.size())) parent = kMasterBus;
    const BusId bus = static_cast<BusId>(buses_.size());
    buses_.push_back(BusState{std::move(name), parent, 0});
    AudioCommand c{AudioCommand::Kind::BusParent, bus};
    c.value = parent;
    Send(c);
    return bus;
}

BusId AudioDevice::FindBus(std::string_view name) const {
    // CreateBus does not reject duplicate names; the oldest bus with the name is found.
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<BusId>(i);
    return kNoBus;
}

const std::string& AudioDevice::BusName(BusId bus) const {
    return bus >= 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)].name : kNoName;
}

BusId AudioDevice::BusParent(BusId bus) const {
    // Master is stored as its own parent, so index 0 is excluded here; a walk up the parents then
    // ends at kNoBus.
    return bus > 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)].parent : kNoBus;
}

void AudioDevice::SetBusGain(BusId bus, float dB) {
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) return;
    // Stored and sent in decibels without clamping, so 0 leaves the level unchanged and negative
    // values are valid.
    buses_[static_cast<size_t>(bus)].gain = dB;
    AudioCommand c{AudioCommand::Kind::BusGain, bus};
    c.value = dB;
    Send(c);
}

float AudioDevice::BusGain(BusId bus) const {
    return bus >= 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)].gain : 0.0f;
}

void AudioDevice::SetLowPass(float hz) {
    lowPass_ = std::max(0.0f, hz);
    AudioCommand c{AudioCommand::Kind::LowPass, kMasterBus};
    c.value = lowPass_;
    Send(c);
}

void AudioDevice::SetListenerPosition(Vector3 position) {
    // Only an exact match is skipped, so even a tiny move sends a command.
    if (position == listener_) return;
    listener_ = position;
    AudioCommand c{AudioCommand::Kind::Listener, kMasterBus};
    c.vector = position;
    Send(c);
}

}  // namespace engine
