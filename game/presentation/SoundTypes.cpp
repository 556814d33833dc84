/*
 * Registers the engine's audio types, the pool types and the game's sound components, then
 * installs the loader that turns a clip name from content into an AudioClip. The engine and pool
 * types go first so that they are known before the components.
 */
#include "game/presentation/SoundTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "game/core/Recycler.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioCameraSwaper.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundMusic.h"
#include "game/presentation/MusicsList.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundMixer.h"

namespace morvex {

void RegisterSoundTypes() {
    engine::RegisterAudioTypes();
    RegisterPoolTypes();
    engine::RegisterType<Audio>("Audio");
    engine::RegisterType<AudioManager>("AudioManager");
    engine::RegisterType<SoundMixer>("SoundMixer");
    engine::RegisterType<Music>("Music");
    engine::RegisterType<MusicsList>("MusicsList");
    engine::RegisterType<Sound>("Sound");
    // Follows Sound, its base, as the bases-first order requires.
    engine::RegisterType<BackgroundMusic>("BackgroundMusic");
    engine::RegisterType<AudioCameraSwaper>("AudioCameraSwaper");
    // Clips named in content ("audio/sfx/hit.wav") are files under the content root.
    engine::Resources::RegisterLoader<engine::AudioClip>([](const std::string& path, std::string* why) {
        // The name is joined to the content root, so content holds relative paths.
        engine::AudioClipPtr clip = engine::AudioClip::Load((engine::Content::Root() / path).string());
        // `why` may be null when the caller wants no reason; failure is then shown by the null
        // clip alone.
        if (!clip && why) *why = "no readable sound file at " + path;
        return clip;
    });
}

}  // namespace morvex
