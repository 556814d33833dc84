#pragma once
// AudioMixers: the game's mixer assets, made once in code (there is no mixer
// editor): the master mixer (exposed "MainVolume" in dB and "LowPass" in Hz),
// and under it the sound-effect and music mixers (each with "MainVolume").
// Sounds play on the sound mixer's "Sounds" group (entities on "Entities"),
// music on the music mixer's channel groups "Channel0" and "Channel1".
//   voice -> group -> Sfx or Music mixer -> Master mixer -> device master
// SoundMixer drives the parameters; AudioManager routes voices to the groups.

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace morvex {

struct AudioMixers {
    engine::AudioMixerPtr master;
    engine::AudioMixerPtr sfx;
    engine::AudioMixerPtr music;
    engine::AudioMixerGroupPtr soundsGroup;
    engine::AudioMixerGroupPtr entitiesGroup;
    std::vector<engine::AudioMixerGroupPtr> musicGroups;

    // Made on first use; a test reset makes them again.
    static const AudioMixers& Default();
};

}  // namespace morvex
