#pragma once
// VideoManager: plays videos on the video screen. The player under it is a
// null one so far: a prepared video is ready at once and its frame follows
// unscaled time (videos run while the game is paused), so the end comes
// Duration() seconds after Play. The screen renderer is enabled while a video
// is on screen; the skip button's handler stops the video. The end (onVideoEnd
// and the end callback) is reported once per prepared video, whether it comes
// from the natural end, a skip or SendReachedEndEvent.

#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"
#include "game/story/Video.h"

namespace morvex {

class MenuSimpleButton;

class VideoManager : public Singleton<VideoManager> {
public:
    using EndCallback = std::function<void(const Video*)>;

    // While a video plays: raises onVideoSkipped, stops the video, hides the
    // skip button and reports the end. In every case `skipped` is set.
    void OnSkipButtonPressed(MenuSimpleButton* button);
    // True while the screen renderer is enabled.
    bool IsVideoOnScreen() const;

    // Prepares the video and plays it; `endCallback` gets it at its end (a
    // looping video has no end). With `release` the video is forgotten after
    // its end.
    void PlayVideo(const Video& video, bool loop, EndCallback endCallback, bool release);
    // Prepares only: ready, at frame 0, nothing on screen.
    void PrepareVideo(const Video& video, bool loop, EndCallback endCallback, bool release);
    // Plays the prepared video; nothing without one.
    void Play();
    // Hides the screen; with `stop` the video stops too.
    void Hide(bool stop = true);
    // Forbids (or allows again) skipping the prepared video.
    void DisableSkip(bool disabled = true) { skipDisabled = disabled; }
    // Raises onVideoEnd and the end callback with the playing video, once.
    void SendReachedEndEvent();
    void Stop();

    // events --------------------------------------------------------------
    engine::Event<> onVideoSkipped;
    engine::Event<const Video*> onVideoStart;
    engine::Event<const Video*> onVideoEnd;

    // fields --------------------------------------------------------------
    // The renderer of the video screen; enabled while a video is on screen.
    engine::Ref<engine::Component> videoScreen;
    engine::Ref<MenuSimpleButton> skipButton;

    // state ---------------------------------------------------------------
    std::optional<Video> video;
    bool isPlaying = false;
    bool isReady = false, skipped = false, reachedEnd = false, skipDisabled = false;
    int frame = 0;  // the playing video's frame index

    static void Describe(engine::TypeBuilder<VideoManager>& t);

private:
    void ShowScreen(bool shown);
    engine::Routine PlayRoutine();

    bool loop_ = false, release_ = false;
    bool endReported_ = false;
    EndCallback endCallback_;
    engine::RoutineHandle playing_;
};

}  // namespace morvex
