#pragma once
// BackgroundMusic: a Sound for a scene's music. It plays its clip as a music
// voice on its own music channel, looped, and when it fades in (with
// autoCrossFade) every other music fades out and stops.

#include "game/presentation/Sound.h"

namespace morvex {

class BackgroundMusic : public Sound {
public:
    bool stopAfterFadeOut = true;  // handed to the music start, which stores it
    bool autoCrossFade = true;
    int channel = 0;

    void Play() override;
    void FadeIn() override;

    static void Describe(engine::TypeBuilder<BackgroundMusic>& t);

protected:
    void OnAudioStop(Audio* voice) override;
};

}  // namespace morvex
