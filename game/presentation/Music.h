#pragma once
// Music: the record of one piece of music (a component used as data), handed
// to AudioManager::PlayMusic by the start-up, worlds, cutscenes and runs.
// A record saved with id 0 gets a random id from 100000 up to but not
// including 999999; a record with an id keeps it.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace morvex {

class Music : public engine::Component {
public:
    int id = 0;
    engine::Asset<engine::AudioClip> clip;   // the music, played looped
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 3.0f;            // also how long the others take to come back after an overlay
    engine::Asset<engine::AudioClip> intro;  // played once before the music
    float introOffsetTime = -0.1f;           // the music starts at intro length + this
    float overlayedVolume = 0.1f;            // the other musics' volume under an overlay
    bool synchronizedMusic = false;          // starts at the previous synchronized music's position
    bool overlayMusic = false;               // plays over the others instead of replacing them

    const engine::AudioClipPtr& Clip() const { return clip.value; }
    const engine::AudioClipPtr& Intro() const { return intro.value; }

    void CheckID();
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize() {}

    static void Describe(engine::TypeBuilder<Music>& t);
};

}  // namespace morvex
