#pragma once
// DisableSleepTimeout: keeps the screen awake while a game controller is used.
// On its first frame it remembers the device's sleep time-out and keeps the
// screen awake whenever a controller connects or disconnects. While player 0's
// first joystick has a button held, sleep stays off; restoreSleepDelay
// seconds (real time) after that, the remembered time-out comes back.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace engine::input {
struct ControllerStatusChangedEventArgs;
}

namespace morvex {

class DisableSleepTimeout : public engine::Component {
public:
    static constexpr double kNone = std::numeric_limits<float>::max();

    void DisableSleep();

    // fields --------------------------------------------------------------
    float restoreSleepDelay = 5;
    int defaultSleepTimeout = 0;
    double timeToReenableSleep = kNone;  // real time; kNone when nothing is due

    static void Describe(engine::TypeBuilder<DisableSleepTimeout>& t);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnControllerChanged(const engine::input::ControllerStatusChangedEventArgs& args);
    bool AnyButtonHeld() const;
    bool listening = false;
};

}  // namespace morvex
