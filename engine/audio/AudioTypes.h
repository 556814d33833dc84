#pragma once
// Registers the audio components (AudioSource, AudioListener) with the type
// registry, so content and the pool can make and copy them. Safe to call
// more than once.

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
