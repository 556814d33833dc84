#pragma once
// Registers the sound side's components (the voice, the audio service, the
// mixer, music records and lists, sound components) and the engine's audio
// components with the type registry, bases first. Safe to call more than once.

namespace morvex {

void RegisterSoundTypes();

}  // namespace morvex
