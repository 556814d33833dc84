/*
 * Switches the device's sleep time-out between never and the value read in OnStart. Controller
 * events and held buttons both go through DisableSleep, which also sets a deadline, and OnFrame
 * puts the stored value back when that deadline has passed. OnStart has to read the time-out
 * before the first DisableSleep, or "never" would be stored as the value to restore.
 */
#include "game/core/DisableSleepTimeout.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/ControllerInput.h"
#include "engine/platform/PowerSettings.h"

namespace morvex {

namespace {
engine::input::InputPlayer* PlayerZero() {
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    return service ? service->GetPlayer(0) : nullptr;
}
}  // namespace

void DisableSleepTimeout::Describe(engine::TypeBuilder<DisableSleepTimeout>& t) {
    t.Field("restoreSleepDelay", &DisableSleepTimeout::restoreSleepDelay);
}

void DisableSleepTimeout::OnStart() {
    defaultSleepTimeout = engine::platform::PowerSettings::Current().SleepTimeout();
    if (engine::input::ControllerInput* service = engine::input::ControllerInput::Current()) {
        service->onControllerConnected.Add(this, &DisableSleepTimeout::OnControllerChanged);
        service->onControllerDisconnected.Add(this, &DisableSleepTimeout::OnControllerChanged);
        listening = true;
    }
}

void DisableSleepTimeout::OnDestroy() {
    // The service is looked up again because it may be gone by now; listening tells whether
    // OnStart subscribed at all.
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    if (!listening || !service) return;
    service->onControllerConnected.Remove(this, &DisableSleepTimeout::OnControllerChanged);
    service->onControllerDisconnected.Remove(this, &DisableSleepTimeout::OnControllerChanged);
}

void DisableSleepTimeout::OnControllerChanged(const engine::input::ControllerStatusChangedEventArgs&) { DisableSleep(); }

void DisableSleepTimeout::DisableSleep() {
    engine::platform::PowerSettings::Current().SetSleepTimeout(engine::platform::PowerSettings::NeverSleep);
    // Each call moves the deadline on: with a delay of 5, a button last seen held at 103 s gives
    // 108 s.
    timeToReenableSleep = engine::Time::RealtimeSinceStartup() + restoreSleepDelay;
}

bool DisableSleepTimeout::AnyButtonHeld() const {
    engine::input::InputPlayer* player = PlayerZero();
    // The count is tested first because front() on an empty list is undefined.
    if (!player || player->JoystickCount() == 0) return false;
    engine::input::InputController* pad = player->Joysticks().front();
    if (!pad) return false;
    for (int b = 0; b < pad->ButtonCount(); ++b)
        if (pad->GetButton(b)) return true;
    return false;
}

void DisableSleepTimeout::OnFrame() {
    if (AnyButtonHeld()) {
        DisableSleep();
    } else if (engine::Time::RealtimeSinceStartup() >= timeToReenableSleep) {
        engine::platform::PowerSettings::Current().SetSleepTimeout(defaultSleepTimeout);
        // kNone lies beyond any real clock reading, so the time-out is written once and not on
        // every idle frame.
        timeToReenableSleep = kNone;
    }
}

}  // namespace morvex
