/*
 * Exercises the audio manager with real voices on a test device: which musics give way to which,
 * how intros hand over, how sounds stop and fade, and how Sound and BackgroundMusic components
 * drive it. Each test or case builds its own SoundWorld, starts voices through the manager,
 * advances frames of 1/64 s and then reads volumes, positions and the manager's lists. An AudioRef
 * tests false once its voice is gone, which is how the tests see that a stop has finished and not
 * merely begun.
 */
#include "game/presentation/AudioManager.h"

#include <gtest/gtest.h>

#include "game/presentation/BackgroundMusic.h"
#include "game/presentation/Sound.h"
#include "tests/game/presentation/SoundWorld.h"

namespace morvex {
namespace {

using test::Clip;
using test::SoundWorld;

// Builds a Music component on an object of its own. With the default arguments a fade-in lasts 16
// frames and a fade-out 32, and the frame counts in the cases below are chosen around these.
Music* MakeMusic(SoundWorld& s, engine::AudioClipPtr clip, float fadeIn = 0.25f, float fadeOut = 0.5f) {
    auto* m = s.w.world.CreateObject("music")->AddComponent<Music>();
    m->clip.value = std::move(clip);
    m->fadeInDuration = fadeIn;
    m->fadeOutDuration = fadeOut;
    return m;
}

// Runs the cases one after another, each in a fresh SoundWorld, so voices left over from one
// cannot count in the next. A failed ASSERT leaves only its own case, since each is a separate
// function; the rest still run.
TEST(AudioManager, MusicRules) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table may capture nothing and get all
        // their state through s.
        void (*run)(SoundWorld& s);
    };
    const Case cases[] = {
        {"solo fades the others out and stops them",
         [](SoundWorld& s) {
             auto a = Clip(10), b = Clip(10);
             AudioRef first = s.manager->PlayMusic(a, 0, 0.25f, 0.5f);
             s.Frames(32);
             AudioRef second = s.manager->PlaySoloMusic(b, 0, 0.25f, 0.5f);
             // The flag drops at the call, while the voice itself lives on until its fade is over.
             // The 34 frames that follow outlast the 32 of the fade-out, and only then is the
             // reference empty.
             EXPECT_FALSE(first->isPlaying);
             s.Frames(34);
             EXPECT_FALSE(first);
             ASSERT_TRUE(second);
             EXPECT_FLOAT_EQ(SoundWorld::Volume(second.Get()), 1);
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
         }},
        {"overlay lowers the others and gives them back when it stops",
         [](SoundWorld& s) {
             Music* base = MakeMusic(s, Clip(10));
             Music* boss = MakeMusic(s, Clip(10));
             boss->overlayMusic = true;
             boss->overlayedVolume = 0.1f;
             AudioRef under = s.manager->PlayMusic(base);
             s.Frames(32);
             AudioRef over = s.manager->PlayMusic(boss);
             // Long enough for the fades to settle. The music underneath is lowered to the
             // overlay's overlayedVolume but keeps playing, unlike under a solo music.
             s.Frames(40);
             EXPECT_NEAR(SoundWorld::Volume(under.Get()), 0.1f, 1e-5f);
             EXPECT_TRUE(under->isPlaying);
             s.manager->StopMusic(boss);
             s.Frames(16);  // half of the overlay's 0.5 s fade-out
             // The volume climbs from 0.1 back to 1 in 32 steps. With the step made at the call,
             // 16 frames make 17 steps, which gives about 0.578.
             EXPECT_NEAR(SoundWorld::Volume(under.Get()), 0.1f + 0.9f * 17 / 32, 1e-5f);  // the first step runs at the call
             s.Frames(20);
             EXPECT_NEAR(SoundWorld::Volume(under.Get()), 1.0f, 1e-5f);
             EXPECT_FALSE(over);
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
         }},
        {"synchronized music starts at the other's position",
         [](SoundWorld& s) {
             Music* a = MakeMusic(s, Clip(10));
             Music* b = MakeMusic(s, Clip(10));
             a->synchronizedMusic = b->synchronizedMusic = true;
             AudioRef first = s.manager->PlayMusic(a);
             s.Frames(64);
             const double at = first->source->Time();
             EXPECT_NEAR(at, 1.0, 1e-6);
             // The second music takes over the position reached, 1 s after 64 frames, instead of
             // starting at zero, and the first one is faded out as the new one becomes the
             // synchronized music.
             AudioRef second = s.manager->PlayMusic(b);
             EXPECT_NEAR(second->source->Time(), at, 1e-6);
             EXPECT_EQ(s.manager->currentSyncedMusic, second);
             EXPECT_FALSE(first->isPlaying);
             s.Frames(34);
             EXPECT_FALSE(first);
         }},
        {"an intro plays first, then the music at once",
         [](SoundWorld& s) {
             Music* m = MakeMusic(s, Clip(10));
             m->intro.value = Clip(0.5);
             // No reference comes back because the music has no voice yet; the only one in the
             // list is the intro's.
             EXPECT_FALSE(s.manager->PlayMusic(m));
             EXPECT_TRUE(s.manager->IsIntroPending());
             ASSERT_EQ(s.manager->currentMusics.size(), 1u);
             Audio* intro = s.manager->currentMusics.front().Get();
             EXPECT_EQ(intro->Clip(), m->Intro());
             s.Frames(24);  // 0.375 s: before intro length - 0.1
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
             // The hand-over is due 0.1 s before the intro's end, at 0.4 s. After 24 frames (0.375
             // s) it has not come; after 28 (0.4375 s) it has.
             s.Frames(4);
             EXPECT_FALSE(s.manager->IsIntroPending());
             // The music is taken from the back of the list because the intro's voice may still
             // stand before it.
             Audio* music = s.manager->currentMusics.back().Get();
             EXPECT_EQ(music->Clip(), m->Clip());
             s.Frames(2);
             // Two frames would be too few for the 16-frame fade-in that MakeMusic sets, so full
             // volume here shows that an intro makes the music skip it.
             EXPECT_FLOAT_EQ(SoundWorld::Volume(music), 1);  // no fade-in
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);  // the intro voice stopped
         }},
        {"an intro with a zero offset hands over when it ends",
         [](SoundWorld& s) {
             Music* m = MakeMusic(s, Clip(10));
             m->intro.value = Clip(0.5);
             m->introOffsetTime = 0;
             s.manager->PlayMusic(m);
             s.Frames(31);  // 0.484 s: the intro still plays
             ASSERT_EQ(s.manager->currentMusics.size(), 1u);
             EXPECT_EQ(s.manager->currentMusics.front()->Clip(), m->Intro());
             EXPECT_TRUE(s.manager->IsIntroPending());
             // The intro's 0.5 s are 32 frames, so 31 fall just short of its end and 35 are past
             // it.
             s.Frames(4);
             EXPECT_FALSE(s.manager->IsIntroPending());
             ASSERT_FALSE(s.manager->currentMusics.empty());
             EXPECT_EQ(s.manager->currentMusics.back()->Clip(), m->Clip());
             s.Frames(2);
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
         }},
        {"an intro with a positive offset hands over when it ends",
         [](SoundWorld& s) {
             Music* m = MakeMusic(s, Clip(10));
             m->intro.value = Clip(0.5);
             m->introOffsetTime = 0.25f;  // past the intro's end: the end of the intro decides
             s.manager->PlayMusic(m);
             // Waiting for the offset would put the hand-over at 0.75 s, or frame 48. At frame 40
             // (0.625 s) the music must already be playing alone.
             s.Frames(40);
             EXPECT_FALSE(s.manager->IsIntroPending());
             ASSERT_EQ(s.manager->currentMusics.size(), 1u);
             Audio* music = s.manager->currentMusics.front().Get();
             EXPECT_EQ(music->Clip(), m->Clip());
             EXPECT_TRUE(music->source->IsPlaying());
         }},
        {"the same clip gives the same voice back",
         [](SoundWorld& s) {
             auto clip = Clip(10);
             AudioRef first = s.manager->PlayMusic(clip);
             s.Frames(40);
             // Lowering the volume at once lets the later check tell a voice that was faded back
             // up from one left as it was.
             first->SetVolume(0.3f, 0);
             AudioRef again = s.manager->PlayMusic(clip);
             EXPECT_EQ(again, first);
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
             s.Frames(40);
             EXPECT_FLOAT_EQ(SoundWorld::Volume(again.Get()), 1);  // faded back in
             // The voice has run for 80 frames, 1.25 s. One restarted by the second request would
             // stand at 0.625 s at most.
             EXPECT_GT(again->source->Time(), 1.0);               // not restarted
         }},
        {"a newer request calls off a waiting intro",
         [](SoundWorld& s) {
             Music* withIntro = MakeMusic(s, Clip(10));
             withIntro->intro.value = Clip(0.5);
             Music* other = MakeMusic(s, Clip(10));
             s.manager->PlayMusic(withIntro);
             AudioRef now = s.manager->PlayMusic(other);
             EXPECT_FALSE(s.manager->IsIntroPending());
             // 120 frames go well past the moment the intro would have handed over, so a hand-over
             // that had not been called off would show up as another music.
             s.Frames(120);
             ASSERT_EQ(s.manager->currentMusics.size(), 1u);
             EXPECT_EQ(s.manager->currentMusics.front(), now);
             EXPECT_EQ(now->Clip(), other->Clip());
         }},
        {"a music fading out comes back instead of going silent",
         [](SoundWorld& s) {
             auto a = Clip(10);
             AudioRef first = s.manager->PlayMusic(a, 0, 0.25f, 0.5f);
             s.Frames(32);
             s.manager->PlaySoloMusic(Clip(10), 0, 0.25f, 0.5f);
             // Only 8 of the fade-out's 32 frames have passed, so the voice still exists and the
             // next request can take it back. The stop waiting at the end of that fade must be
             // dropped too, or the music would end during the 64 frames below.
             s.Frames(8);
             AudioRef back = s.manager->PlaySoloMusic(a, 0, 0.25f, 0.5f);
             EXPECT_EQ(back, first);
             s.Frames(64);
             ASSERT_TRUE(back);
             EXPECT_TRUE(back->isPlaying);
             EXPECT_FLOAT_EQ(SoundWorld::Volume(back.Get()), 1);
             EXPECT_EQ(s.manager->currentMusics.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld s;
        c.run(s);
    }
}

TEST(AudioManager, SoundsStopByClipAndFadeTogether) {
    SoundWorld s;
    auto shared = Clip(10), other = Clip(10);
    AudioRef a = s.manager->PlaySound(shared, true);
    AudioRef b = s.manager->PlaySound(shared, true);
    AudioRef c = s.manager->PlaySound(other, true);
    EXPECT_TRUE(s.manager->IsPlaying(shared));
    // Both voices of the clip must go in one call. They are neighbours in the list, the
    // arrangement in which a loop that removes entries as it walks would skip the second.
    s.manager->StopSound(shared);  // two in a row in the list
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(s.manager->IsPlaying(shared));
    s.Frames(2);
    // With a fade volume of 0.2 the timed fade-out comes to rest there and leaves the voice alive.
    // A fade-out of zero length, further down, stops it at the call, with no frame in between.
    c->SetFadeVolume(0.2f, 1);
    s.manager->FadeOutAllSounds(0.25f);
    s.Frames(40);
    EXPECT_TRUE(c);
    EXPECT_NEAR(SoundWorld::Volume(c.Get()), 0.2f, 1e-5f);
    s.manager->FadeOutAllSounds(0);
    EXPECT_FALSE(c);
    EXPECT_TRUE(s.manager->currentSounds.empty());
}

TEST(AudioManager, MissingTemplatesGiveNoVoice) {
    SoundWorld s;
    s.manager->sfxPrefab = nullptr;
    s.manager->musicPrefab = nullptr;
    EXPECT_FALSE(s.manager->PlaySound(Clip(1)));
    EXPECT_FALSE(s.manager->PlayMusic(Clip(1)));
    // Each of the two calls logs the message once and returns an empty reference.
    EXPECT_EQ(s.w.log.Count("Missing audio prefab"), 2);
}

TEST(AudioManager, AMusicWithoutAClipHoldsNoVoice) {
    SoundWorld s;
    // The typed empty pointer picks the overload that takes a clip and not the one that takes a
    // Music.
    EXPECT_FALSE(s.manager->PlayMusic(engine::AudioClipPtr()));
    EXPECT_TRUE(s.manager->currentMusics.empty());
    EXPECT_FALSE(s.manager->PlaySound(nullptr));  // a one-shot without a clip stops at once
    EXPECT_TRUE(s.manager->currentSounds.empty());
}

TEST(AudioManager, VoicesPlayOnTheirGroups) {
    SoundWorld s;
    AudioRef sound = s.manager->PlaySound(Clip(1));
    AudioRef music = s.manager->PlayMusic(Clip(1));
    const auto& device = s.device;
    EXPECT_EQ(device.BusName(device.Bus(sound->source->Voice())), "Sfx/Sounds");
    EXPECT_EQ(device.BusName(device.Bus(music->source->Voice())), "Music/Channel0");
    // A channel past the end falls back to the last group, and with no groups at all the answer is
    // null.
    EXPECT_EQ(s.manager->SelectChannel(7), s.manager->musicMixerGroups.back());
    s.manager->musicMixerGroups.clear();
    EXPECT_EQ(s.manager->SelectChannel(0), nullptr);
}

TEST(Sound, TwoSoundsOfOneClipPlayOneVoice) {
    SoundWorld s;
    auto clip = Clip(10);
    auto* first = s.w.world.CreateObject("a")->AddComponent<Sound>();
    // Switched off while its fields are set, so that enabling it is what starts the clip. The
    // second sound is prepared the same way, but its clip is already playing, so it gets no voice
    // of its own.
    first->SetEnabled(false);
    first->clip.value = clip;
    first->loop = true;
    first->SetEnabled(true);
    auto* second = s.w.world.CreateObject("b")->AddComponent<Sound>();
    second->SetEnabled(false);
    second->clip.value = clip;
    second->SetEnabled(true);
    EXPECT_TRUE(first->audioSource);
    EXPECT_FALSE(second->audioSource);
    EXPECT_EQ(s.manager->currentSounds.size(), 1u);
    int stops = 0;
    first->onStop.Add(nullptr, "count", [&stops](Sound*) { ++stops; });
    first->SetEnabled(false);  // fades out over 0.5 s and stops
    // 40 frames outlast the 32-frame fade. The callback must have come exactly once, and the
    // component must have let go of its voice.
    s.Frames(40);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(first->audioSource);
}

TEST(BackgroundMusic, PlaysOnItsChannelAndCrossFades) {
    SoundWorld s;
    AudioRef old = s.manager->PlayMusic(Clip(10), 0, 0.25f, 0.5f);
    s.Frames(20);
    auto* bg = s.w.world.CreateObject("bg")->AddComponent<BackgroundMusic>();
    // Channel, volume and fade are set before enabling, since that is when the music starts.
    bg->SetEnabled(false);
    bg->clip.value = Clip(10);
    bg->channel = 1;
    bg->volume = 0.6f;
    bg->fadeInDuration = 0.25f;
    bg->SetEnabled(true);
    ASSERT_TRUE(bg->audioSource);
    Audio* voice = bg->audioSource.Get();
    EXPECT_EQ(s.device.BusName(s.device.Bus(voice->source->Voice())), "Music/Channel1");
    // The test asks for no looping; a background music loops without being told.
    EXPECT_TRUE(voice->source->Loop());
    s.Frames(40);
    EXPECT_FALSE(old);  // cross-faded out
    EXPECT_NEAR(SoundWorld::Volume(voice), 0.6f, 1e-5f);
    // Disabling the component also ends its music: after the fade neither the component nor the
    // manager's list holds a voice.
    bg->SetEnabled(false);
    s.Frames(40);
    EXPECT_FALSE(bg->audioSource);
    EXPECT_TRUE(s.manager->currentMusics.empty());
}

}  // namespace
}  // namespace morvex
