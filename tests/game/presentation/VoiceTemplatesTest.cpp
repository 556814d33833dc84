/*
 * Loads the sound-effect and music voice templates, checks that each has an audio source with the
 * right loop flag, then plays a clip through an AudioManager set up with both. The audio system is
 * attached to the world with a null device before any of this and detached at the end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "game/presentation/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// The default game's voice templates load and play through the service.
TEST(VoiceTemplates, TheGamesVoicesLoadAndPlay) {
    engine::test::TestWorld w;
    engine::NullAudioDevice device;
    int system = engine::AudioSystem::Attach(w.world, device);
    struct Case {
        const char* path;
        bool loops;
    };
    for (const Case& c : {Case{"audio/SfxVoice", false}, Case{"audio/MusicVoice", true}}) {
        SCOPED_TRACE(c.path);
        engine::Object* root = engine::Resources::LoadTemplate(c.path);
        ASSERT_NE(root, nullptr);
        Audio* voice = root->GetComponent<Audio>();
        ASSERT_NE(voice, nullptr);
        ASSERT_TRUE(voice->source);
        EXPECT_EQ(voice->source->Loop(), c.loops);
    }
    auto* manager = w.world.CreateObject("AudioManager")->AddComponent<AudioManager>();
    // The manager is built in code, so its two voice prefabs are assigned by hand before the first
    // PlaySound.
    manager->sfxPrefab = engine::Resources::LoadTemplate("audio/SfxVoice")->GetComponent<Audio>();
    manager->musicPrefab = engine::Resources::LoadTemplate("audio/MusicVoice")->GetComponent<Audio>();
    auto clip = engine::Resources::Load<engine::AudioClip>("audio/sfx/ui/click.wav");
    ASSERT_TRUE(clip) << "clips load by path from the content";
    AudioRef played = manager->PlaySound(clip);
    ASSERT_TRUE(played);
    // One step of 1/64 second lets the world and its audio system run; the voice must still be
    // playing afterwards.
    w.Step(1.0 / 64);
    EXPECT_TRUE(played->isPlaying);
    // The device is declared after the world and so destroyed before it; detaching here happens
    // while both still exist.
    engine::AudioSystem::Detach(w.world, system, &device);
}

}  // namespace
}  // namespace morvex
