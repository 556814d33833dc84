/*
 * Builds the game's mixers and groups on the first call to Default and returns the same set until
 * a reset.
 */
#include "game/presentation/AudioMixers.h"

#include <memory>

#include "engine/core/Statics.h"

namespace morvex {

namespace {
std::unique_ptr<AudioMixers> defaults;
// The next Default call builds a new set. A reference from before the reset must not be used after
// it.
engine::StaticReset resetDefaults{"AudioMixers", [] { defaults.reset(); }};
}  // namespace

const AudioMixers& AudioMixers::Default() {
    if (defaults) return *defaults;
    using Parameter = engine::AudioMixer::Parameter;
    defaults = std::make_unique<AudioMixers>();
    AudioMixers& m = *defaults;
    m.master = engine::AudioMixer::Create("Master");
    m.master->Expose("MainVolume", Parameter::Volume);
    m.master->Expose("LowPass", Parameter::LowPass);
    // The master must exist first, since its group is the parent of both submixers.
    m.sfx = engine::AudioMixer::Create("Sfx", m.master->MasterGroup());
    m.sfx->Expose("MainVolume", Parameter::Volume);
    m.music = engine::AudioMixer::Create("Music", m.master->MasterGroup());
    m.music->Expose("MainVolume", Parameter::Volume);
    m.soundsGroup = m.sfx->Group("Sounds");
    m.entitiesGroup = m.sfx->Group("Entities");
    // The order is the channel number: AudioManager's channel 0 picks "Channel0" and channel 1
    // "Channel1".
    m.musicGroups = {m.music->Group("Channel0"), m.music->Group("Channel1")};
    return m;
}

}  // namespace morvex
