#include "game/story/VideoManager.h"

#include "engine/core/Fields.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void VideoManager::Describe(engine::TypeBuilder<VideoManager>& t) {
    t.Field("videoScreen", &VideoManager::videoScreen);
    t.Field("skipButton", &VideoManager::skipButton);
}

bool VideoManager::IsVideoOnScreen() const {
    engine::Component* screen = videoScreen.Get();
    return screen && screen->IsEnabled();
}

void VideoManager::OnSkipButtonPressed(MenuSimpleButton* /*button*/) {
    if (!isPlaying) return;
    onVideoSkipped.Invoke();
    Stop();
    if (MenuSimpleButton* skip = skipButton.Get()) skip->Hide();
}

void VideoManager::Stop() {
    isPlaying = false;
    if (engine::Component* screen = videoScreen.Get()) screen->SetEnabled(false);
}

}  // namespace morvex
