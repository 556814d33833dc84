/*
 * Registers the two audio components and a clip loader that resolves content paths against
 * Content::Root().
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    // Clips named in content ("audio/sfx/hit.wav") are files under the content root.
    Resources::RegisterLoader<AudioClip>([](const std::string& path, std::string* why) {
        AudioClipPtr clip = AudioClip::Load((Content::Root() / path).string());
        // The reason is written only when the caller gave somewhere to put it, and it names the
        // content path, not the full one.
        if (!clip && why) *why = "no readable sound file at " + path;
        return clip;
    });
}

}  // namespace engine
