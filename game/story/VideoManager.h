#pragma once
// VideoManager: plays videos on the video screen. Only what the start-up uses
// so far: whether a video is on screen (the screen renderer is enabled) and
// the skip button's handler. Video playback itself comes with the story.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class MenuSimpleButton;

class VideoManager : public Singleton<VideoManager> {
public:
    // While a video plays: raises onVideoSkipped, stops the video and hides
    // the skip button. Nothing otherwise.
    void OnSkipButtonPressed(MenuSimpleButton* button);
    // True while the screen renderer is enabled.
    bool IsVideoOnScreen() const;

    // events --------------------------------------------------------------
    engine::Event<> onVideoSkipped;

    // fields --------------------------------------------------------------
    // The renderer of the video screen; enabled while a video is on screen.
    engine::Ref<engine::Component> videoScreen;
    engine::Ref<MenuSimpleButton> skipButton;
    bool isPlaying = false;

    static void Describe(engine::TypeBuilder<VideoManager>& t);

    void Stop();
};

}  // namespace morvex
