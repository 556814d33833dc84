#pragma once
// The smallest world the sound side needs: a null audio device attached to a
// test world, voice templates for sounds and musics, and the audio service.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/presentation/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

inline engine::AudioClipPtr Clip(double seconds) {
    return std::make_shared<engine::AudioClip>("clip", 48000, 1, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.1f));
}

struct SoundWorld {
    engine::test::TestWorld w;
    engine::NullAudioDevice device;
    int system = engine::AudioSystem::Attach(w.world, device);
    Audio* sfxTemplate = MakeTemplate("SfxVoice");
    Audio* musicTemplate = MakeTemplate("MusicVoice");
    AudioManager* manager = MakeManager();

    // A test that let the world go early (to free GL resources first) took the system with it.
    ~SoundWorld() {
        if (w.worldPtr) engine::AudioSystem::Detach(w.world, system, &device);
    }

    Audio* MakeTemplate(const char* name) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetActive(false);
        o->AddComponent<engine::AudioSource>();
        Audio* a = o->AddComponent<Audio>();
        a->source = o->GetComponent<engine::AudioSource>();
        return a;
    }
    AudioManager* MakeManager() {
        auto* m = w.world.CreateObject("AudioManager")->AddComponent<AudioManager>();
        m->sfxPrefab = sfxTemplate;
        m->musicPrefab = musicTemplate;
        return m;
    }
    void Frames(int n, double dt = 1.0 / 64) { w.Step(dt, n); }
    static float Volume(const Audio* a) { return a->source->Volume(); }
};

}  // namespace morvex::test
