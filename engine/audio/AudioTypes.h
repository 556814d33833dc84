#pragma once
// Registers the audio components (AudioSource, AudioListener) with the type
// registry, so content and the pool can make and copy them, and the loader
// of clips by content path (WAV or Ogg under the content root, with the
// extension: "audio/sfx/entities/Attack_1.wav"). Safe to call more than once.

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
