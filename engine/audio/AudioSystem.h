#pragma once
// AudioSystem: the audio device's per-frame work, run as a World system in
// the late phase, after the late-frame hooks (Frame.h, phase 7), so voices
// that follow their owners and the camera that carries the listener have
// moved: the listener's and the spatial sources' positions go to the device,
// then the device's Update() runs with the unscaled frame time (the null
// device advances its play positions; the SDL device hands over the frame's
// commands).
//
//   NullAudioDevice device;
//   int id = AudioSystem::Attach(world, device);   // also makes it current
//   ...
//   AudioSystem::Detach(world, id);                // before the device dies

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

class AudioSystem {
public:
    static int Attach(World& world, AudioDevice& device);
    // Removes the system; the current device is cleared when it was `device`.
    static void Detach(World& world, int id, AudioDevice* device = nullptr);
    // One frame of work on the current device.
    static void Step(float unscaledDelta);
};

}  // namespace engine
