/*
 * Runs the per-frame audio step: the listener's position first, then those of the enabled sources,
 * then Update(), so the device works with this frame's positions and not the last one's.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

int AudioSystem::Attach(World& world, AudioDevice& device) {
    AudioDevice::SetCurrent(&device);
    // The lambda captures nothing: Step() looks up the current device each frame, so a change of
    // device needs no new system.
    return world.AddSystem(SystemPhase::Late, [] { Step(Time::UnscaledDeltaTime()); });
}

void AudioSystem::Detach(World& world, int id, AudioDevice* device) {
    world.RemoveSystem(id);
    // Another device made current since Attach() is left in place.
    if (device && AudioDevice::Current() == device) AudioDevice::SetCurrent(nullptr);
}

void AudioSystem::Step(float unscaledDelta) {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    const auto& listeners = AudioListener::Enabled();
    if (!listeners.empty() && listeners.front()->GetObject())
        device->SetListenerPosition(listeners.front()->GetTransform().Position());
    for (AudioSource* source : AudioSource::Enabled()) source->SyncPosition();
    device->Update(unscaledDelta);
}

}  // namespace engine
