/*
 * Keeps play positions by the clock alone and logs commands instead of producing sound. Update()
 * moves the voice states held by the base class, and Position() and IsPlaying() read those same
 * states. Apply() only appends to the write log, which WritesOf() filters, so logging a command
 * does not itself change a voice.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

namespace engine {

void NullAudioDevice::Update(float unscaledDelta) {
    if (unscaledDelta <= 0) return;
    // Slots are handed out lowest first, so the used ones sit at the front:
    // stop once all of them were seen.
    int left = VoiceCount();
    for (int slot = 0; slot < MaxVoices() && left > 0; ++slot) {
        VoiceState& s = StateOf(slot);
        if (!s.used) continue;
        // Counted before the playing test, since a stopped voice still occupies one of the used
        // slots.
        --left;
        if (!s.playing || !s.clip) continue;
        const double length = s.clip->Length();
        // Half a second at pitch 2 moves the voice one second through its clip.
        s.seconds += static_cast<double>(unscaledDelta) * s.pitch;
        if (s.seconds < length) continue;
        // A looped clip of zero length is stopped like a one-shot, because fmod by 0 would give
        // NaN.
        if (s.loop && length > 0) {
            s.seconds = std::fmod(s.seconds, length);
        } else {
            s.playing = false;
            s.seconds = 0;
        }
    }
}

double NullAudioDevice::Position(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot < 0 ? 0.0 : StateOf(slot).seconds;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot >= 0 && StateOf(slot).playing;
}

// Names must match exactly; the result is empty when nothing was written.
std::vector<float> NullAudioDevice::WritesOf(std::string_view target, std::string_view parameter) const {
    std::vector<float> out;
    for (const Write& w : writes_)
        if (w.target == target && w.parameter == parameter) out.push_back(w.value);
    return out;
}

// Each command becomes one float. A clip is logged as 1 when set and 0 when null, and positions
// keep only their x. For bus commands c.slot is a bus index, so the target is the bus name.
void NullAudioDevice::Apply(const AudioCommand& c) {
    using K = AudioCommand::Kind;
    const std::string voice = "voice " + std::to_string(c.slot);
    const auto value = static_cast<float>(c.value);
    switch (c.kind) {
        case K::ResetVoice: writes_.push_back({voice, "reset", 0}); break;
        case K::Clip: writes_.push_back({voice, "clip", c.clip ? 1.0f : 0.0f}); break;
        case K::Play: writes_.push_back({voice, "play", value}); break;
        case K::Stop: writes_.push_back({voice, "stop", 0}); break;
        case K::Volume: writes_.push_back({voice, "volume", value}); break;
        case K::Pitch: writes_.push_back({voice, "pitch", value}); break;
        case K::Loop: writes_.push_back({voice, "loop", value}); break;
        case K::Bus: writes_.push_back({voice, "bus", value}); break;
        case K::SpatialBlend: writes_.push_back({voice, "spatialBlend", value}); break;
        case K::VoicePosition: writes_.push_back({voice, "position", c.vector.x}); break;
        case K::Seek: writes_.push_back({voice, "seek", value}); break;
        case K::BusParent: writes_.push_back({BusName(c.slot), "parent", value}); break;
        case K::BusGain: writes_.push_back({BusName(c.slot), "gain", value}); break;
        case K::LowPass: writes_.push_back({"Master", "lowPass", value}); break;
        case K::Listener: writes_.push_back({"Master", "listener", c.vector.x}); break;
    }
}

}  // namespace engine
