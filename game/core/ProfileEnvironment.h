#pragma once
// ProfileEnvironment: the values the save side reads from, or hands to, parts
// of the game that are not built yet. Each stands for a named value of its
// owner; when the owner exists it writes (or reads) the value here, and the
// save side keeps reading this one place.
//
//   from SystemVersion    buildNumber, minBuildNumber
//   from the device       systemLanguage (a BCP 47 tag such as "pt-BR" or
//                         "zh-Hant"; empty when the device names none),
//                         screenWidth, screenHeight, the local date and time
//                         (LocalNow: yyyyMMddHHmmss; tests fix it through
//                         localNowOverride)
//   to the engine         qualityLevel, vSyncCount, resolutionFactor (render
//                         scale of the native resolution), maxFPS (the
//                         frame-rate cap of the frame-rate governor)
//   to the sound mixer    soundsMuted, musicMuted
//   to the localisation   currentLanguage (AvailableLanguage, English = 1)
//
// The global switches are read and written on GameParameters itself.
// Tests set these directly; the statics reset puts the defaults back.

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/core/Statics.h"

namespace morvex {

struct ProfileEnvironment {
    static inline int buildNumber = 0;
    static inline int minBuildNumber = 0;

    static inline std::string systemLanguage;
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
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
    static inline bool soundsMuted = false;
    static inline bool musicMuted = false;
    static inline int currentLanguage = 1;

    static void Reset() {
        buildNumber = 0;
        minBuildNumber = 0;
        systemLanguage.clear();
        screenWidth = 0;
        screenHeight = 0;
        localNowOverride = 0;
        qualityLevel = 2;
        vSyncCount = 0;
        resolutionFactor = 1;
        maxFPS = 60;
        soundsMuted = false;
        musicMuted = false;
        currentLanguage = 1;
    }

private:
    static inline engine::StaticReset reset_{"ProfileEnvironment", [] { Reset(); }};
};

}  // namespace morvex
