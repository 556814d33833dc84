#pragma once
// PowerSettings: what the game asks of the device to spare its battery: the
// frame rate to aim for and how long the screen may stay on without input.
// The app's loop reads TargetFrameRate(); a phone backend passes the sleep
// time-out to the system. The desktop backend keeps both values and logs
// sleep time-out changes (a desktop screen's sleep is the system's business).
//
// - TargetFrameRate(): frames per second, or 0 for "as fast as the display allows".
// - SleepTimeout(): seconds, NeverSleep (-1) or SystemSetting (-2, the default).
// Main thread only; the values reset with the statics.

#include <memory>

namespace engine::platform {

class PowerSettings {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    virtual ~PowerSettings() = default;
    virtual int TargetFrameRate() const { return targetFrameRate_; }
    virtual void SetTargetFrameRate(int framesPerSecond);
    virtual int SleepTimeout() const { return sleepTimeout_; }
    virtual void SetSleepTimeout(int timeout);

    static PowerSettings& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<PowerSettings> backend);

protected:
    int targetFrameRate_ = 0;
    int sleepTimeout_ = SystemSetting;
};

}  // namespace engine::platform
