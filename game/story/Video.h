#pragma once
// Video: a video record as the story and the wave rules pass it around: the
// clip's content path and its length in frames at its frame rate.

#include <string>

#include "engine/core/Fields.h"

namespace morvex {

struct Video {
    std::string clip;
    int frameCount = 0;
    float frameRate = 24;

    bool IsEmpty() const { return clip.empty(); }
    // Seconds from the first frame to the end.
    float Duration() const { return frameRate > 0 ? static_cast<float>(frameCount) / frameRate : 0; }

    static void Describe(engine::RecordBuilder<Video>& r) {
        r.Field("clip", &Video::clip);
        r.Field("frameCount", &Video::frameCount);
        r.Field("frameRate", &Video::frameRate);
    }
};

}  // namespace morvex
