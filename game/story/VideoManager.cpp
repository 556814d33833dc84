/*
 * Runs one video at a time by counting unscaled time in a routine. PrepareVideo resets the state,
 * Play shows the screen and starts PlayRoutine, and the routine advances the frame until the
 * clip's length is reached. A natural end and a skip both finish in SendReachedEndEvent, where
 * endReported_ lets the end out once. Stop alone reports nothing.
 */
#include "game/story/VideoManager.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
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
    skipped = true;
    if (!isPlaying) return;
    onVideoSkipped.Invoke();
    // Stop leaves video and endCallback_ in place, which SendReachedEndEvent still needs.
    Stop();
    if (MenuSimpleButton* skip = skipButton.Get()) skip->Hide();
    SendReachedEndEvent();
}

void VideoManager::PrepareVideo(const Video& next, bool loop, EndCallback endCallback, bool release) {
    // A video still playing is stopped without its end being reported, and its callback is
    // replaced below.
    Stop();
    video = next;
    loop_ = loop;
    release_ = release;
    endCallback_ = std::move(endCallback);
    frame = 0;
    isReady = true;
    // Clearing endReported_ is what lets the new video report its end; Play does not clear it.
    skipped = reachedEnd = skipDisabled = endReported_ = false;
}

void VideoManager::PlayVideo(const Video& next, bool loop, EndCallback endCallback, bool release) {
    PrepareVideo(next, loop, std::move(endCallback), release);
    Play();
}

void VideoManager::Play() {
    if (!video || !isReady) return;
    isPlaying = true;
    ShowScreen(true);
    onVideoStart.Invoke(&*video);
    playing_ = StartRoutine(PlayRoutine());
}

engine::Routine VideoManager::PlayRoutine() {
    double time = 0;
    for (;;) {
        co_await engine::NextFrame{};
        if (!video) co_return;
        time += engine::Time::UnscaledDeltaTime();
        // At 24 frames per second, 0.5 s gives frame 12, and a clip of 48 frames ends once time
        // reaches 2 s.
        frame = static_cast<int>(std::floor(time * video->frameRate));
        if (frame < video->frameCount) continue;
        if (loop_) {
            time = 0;
            frame = 0;
            continue;
        }
        // With the handle still set, a PrepareVideo from the callback would stop the routine that
        // is running here.
        playing_ = {};  // the end callback may start the next video
        SendReachedEndEvent();
        co_return;
    }
}

void VideoManager::SendReachedEndEvent() {
    if (!video || endReported_) return;
    endReported_ = true;
    reachedEnd = true;
    isPlaying = false;
    // Callers may play the next video from the callback: keep this one alive.
    const Video ended = *video;
    // Taken out and cleared before any handler runs, so a handler that prepares the next video can
    // store its own callback without losing it.
    EndCallback callback = std::move(endCallback_);
    endCallback_ = nullptr;
    // Play refuses a released video until the next PrepareVideo.
    if (release_) isReady = false;
    onVideoEnd.Invoke(&ended);
    if (callback) callback(&ended);
}

void VideoManager::Hide(bool stop) {
    ShowScreen(false);
    if (stop) Stop();
}

void VideoManager::Stop() {
    playing_.Stop();
    isPlaying = false;
    ShowScreen(false);
}

void VideoManager::ShowScreen(bool shown) {
    if (engine::Component* screen = videoScreen.Get()) screen->SetEnabled(shown);
}

}  // namespace morvex
