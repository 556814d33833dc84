#pragma once
// Sound: plays one clip through the audio service while the component is
// enabled, and fades it out when it is disabled. A second Sound of a clip that
// already plays as a sound does not start another voice. BackgroundMusic is
// its variant for a scene's music.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/presentation/Audio.h"

namespace morvex {

class Sound : public engine::Component {
public:
    engine::Asset<engine::AudioClip> clip;
    engine::Ref<Audio> audioSource;  // the voice while it plays (stamped)
    float volume = 1;                // fade-in volume of the voice
    bool loop = false;
    float fadeInDuration = 0;
    float fadeOutDuration = 0.5f;
    bool autoStart = true;
    engine::Event<Sound*> onStop;

    virtual void Play();
    virtual void FadeIn();
    void FadeOut();
    void FadeOutAndStop();
    void CopyFrom(const Sound& sound);

    static void Describe(engine::TypeBuilder<Sound>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The held voice stopped: forget it.
    virtual void OnAudioStop(Audio* voice);

private:
    void PlayWhenServiceExists();
    bool waitingForService_ = false;
};

}  // namespace morvex
