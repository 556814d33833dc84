/*
 * Keeps the one power settings backend, made on first use, and the frame rate and sleep time-out
 * it stores.
 */
#include "engine/platform/PowerSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine::platform {

namespace {
std::unique_ptr<PowerSettings>& Backend() {
    static std::unique_ptr<PowerSettings> backend;
    return backend;
}
StaticReset resetBackend{"PowerSettings", [] { Backend().reset(); }};
}  // namespace

// A negative rate is stored as 0, the value for no fixed target.
void PowerSettings::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond < 0 ? 0 : framesPerSecond; }

void PowerSettings::SetSleepTimeout(int timeout) {
    // Repeats are not logged; asking for SystemSetting first is silent too, as that is the initial
    // value.
    if (timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    Log::Info(timeout == NeverSleep ? std::string("Screen sleep time-out: never sleep")
                                    : "Screen sleep time-out: " + std::to_string(timeout));
}

PowerSettings& PowerSettings::Current() {
    auto& b = Backend();
    // After a reset the next call builds a new object, so both values are back at their defaults.
    if (!b) b = std::make_unique<PowerSettings>();
    return *b;
}

void PowerSettings::Install(std::unique_ptr<PowerSettings> backend) { Backend() = std::move(backend); }

}  // namespace engine::platform
