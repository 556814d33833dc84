#pragma once
// ProfileEnvironment: the values the save side reads from, or hands to, parts
// of the game that are not built yet. Each stands for a named value of its
// owner; when the owner exists it writes (or reads) the value here, and the
// save side keeps reading this one place.
//
//   from SystemVersion    buildNumber, minBuildNumber
//   from the device       the local date and time
//                         (LocalNow: yyyyMMddHHmmss; tests fix it through
//                         localNowOverride)
//   to the engine         qualityLevel, vSyncCount, resolutionFactor (render
//                         scale of the native resolution), maxFPS (the
//                         frame-rate cap of the frame-rate governor)
//
// The global switches (GameParameters), the sound mixer (SoundMixer), the
// language (LocalizationData) and the screen size (engine::Screen) are read
// and written where they live.
// Tests set these directly; the statics reset puts the defaults back.

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/core/Statics.h"

namespace morvex {

struct ProfileEnvironment {
    static inline int buildNumber = 0;
    static inline int minBuildNumber = 0;

    static inline int64_t localNowOverride = 0;  // 0: the system's local time

    // Local now as the decimal number yyyyMMddHHmmss.
    static int64_t LocalNow() {
        if (localNowOverride != 0) return localNowOverride;
        std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        return (((((int64_t(t.tm_year) + 1900) * 100 + t.tm_mon + 1) * 100 + t.tm_mday) * 100 + t.tm_hour) * 100 + t.tm_min) *
                   100 +
               t.tm_sec;
    }

    static inline int qualityLevel = 2;
    static inline int vSyncCount = 0;
    static inline float resolutionFactor = 1;
    static inline int maxFPS = 60;

    static void Reset() {
        buildNumber = 0;
        minBuildNumber = 0;
        localNowOverride = 0;
        qualityLevel = 2;
        vSyncCount = 0;
        resolutionFactor = 1;
        maxFPS = 60;
    }

private:
    static inline engine::StaticReset reset_{"ProfileEnvironment", [] { Reset(); }};
};

}  // namespace morvex
