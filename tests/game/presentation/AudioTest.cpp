/*
 * Plays clips through the sound manager and steps simulated frames of 1/64 s to check how a voice
 * fades, follows a parent, stops and returns to the pool. Each test builds its own SoundWorld,
 * keeps the AudioRef that PlaySound returns, and reads the volume between frames. Once a voice has
 * stopped, the handle reads null, so the tests use the handle itself as the sign of life. Fades
 * and delayed stops run on real time, while the end of a one-shot waits for game time.
 */
#include "game/presentation/Audio.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/presentation/SoundWorld.h"

namespace morvex {
namespace {

using test::Clip;
using test::SoundWorld;

// Multiples of 1/64 are exact in binary, so 16 frames are exactly 0.25 s, half of the fade. In the
// hitch case the frames count as 0.015625 + 0.1 s, which over 0.5 s gives a volume of 0.23125;
// without the cap the one-second frame would finish the fade.
TEST(Audio, FadesRunInUnscaledTimeWithAStepCap) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<double> deltas;  // frames after the play call
        float volume;
    };
    // A fade-in to 1 over 0.5 s starts at the end of the play call's frame.
    const Case cases[] = {
        {"first frame", 1, {1.0 / 64}, 1.0f / 32},
        {"half way", 1, std::vector<double>(16, 1.0 / 64), 0.5f},
        {"done", 1, std::vector<double>(40, 1.0 / 64), 1.0f},
        {"paused game still fades", 0, std::vector<double>(16, 1.0 / 64), 0.5f},
        {"a one-second hitch counts 0.1 s", 1, {1.0 / 64, 1.0}, (1.0f / 64 + 0.1f) / 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld s;
        engine::Time::SetTimeScale(c.timeScale);
        // Looping, with a 0.5 s fade-in and a 0.25 s fade-out; the ten-second clip cannot run out
        // during any case.
        AudioRef voice = s.manager->PlaySound(Clip(10), true, 0.5f, 0.25f);
        ASSERT_TRUE(voice);
        EXPECT_FLOAT_EQ(SoundWorld::Volume(voice.Get()), 0);  // silent until the end of the frame
        for (double dt : c.deltas) s.w.Step(dt);
        EXPECT_NEAR(SoundWorld::Volume(voice.Get()), c.volume, 1e-5f);
        EXPECT_TRUE(voice->isPlaying);
    }
}

// A pause freezes the end of a one-shot but not its handle: 128 paused frames are four times the
// clip's length, and the voice must still be listed as current.
TEST(Audio, AOneShotDoesNotEndWhileThePauseLasts) {
    SoundWorld s;
    int stops = 0;
    AudioRef voice = s.manager->PlaySound(Clip(0.5));
    voice->onStop.Add(nullptr, "count", [&stops](Audio*) { ++stops; });
    engine::Time::SetTimeScale(0);
    s.Frames(128);  // two seconds, paused
    EXPECT_TRUE(voice);
    EXPECT_EQ(s.manager->currentSounds.size(), 1u);
    engine::Time::SetTimeScale(1);
    // The 0.5 s clip needs 32 frames of running time. The extra one leaves room for the end to be
    // noticed.
    s.Frames(33);
    EXPECT_FALSE(voice);  // back in the pool: the handle reads null
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(s.manager->currentSounds.empty());
}

TEST(Audio, DelayedStopWaitsTheFadeOutInRealTimeOrTheFrameEnd) {
    struct Case {
        const char* name;
        bool audible;
        float timeScale;
        // Both numbers count from the StopAfterDelay call. For a 32-frame fade, 31 and 33 leave
        // one frame of slack on either side.
        int framesAlive, framesGone;  // of 1/64 s after the call
    };
    // fadeOutDuration 0.5 s = 32 frames; the argument (5 s) is not used.
    const Case cases[] = {
        {"silent: the next frame end", false, 1, 0, 1},
        {"audible: the fade-out duration", true, 1, 31, 33},
        {"audible while paused", true, 0, 31, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld s;
        AudioRef voice = s.manager->PlaySound(Clip(10), true, 0, 0.5f);
        s.Frames(1);
        // A duration of 0 silences the voice at once, which leaves nothing to fade and selects the
        // frame-end path.
        if (!c.audible) voice->SetVolume(0, 0);
        engine::Time::SetTimeScale(c.timeScale);
        voice->StopAfterDelay(5);
        // The voice reports that it is stopping right after the call, although its handle stays
        // valid until the wait is over.
        EXPECT_TRUE(voice->IsStopping());
        s.Frames(c.framesAlive);
        EXPECT_TRUE(voice);
        // Steps only the remainder, so the total since the call equals framesGone: 31 + 2 = 33.
        s.Frames(c.framesGone - c.framesAlive);
        EXPECT_FALSE(voice);
    }
}

TEST(Audio, FollowsItsParentAndFadesWhenTheParentHides) {
    struct Case {
        const char* name;
        bool stopWhenParentHidden;
        bool destroyParent;
        bool stopped;
        float volume;  // after a second with the parent gone or hidden
    };
    const Case cases[] = {
        {"hidden parent stops the voice", true, false, true, 0},
        {"hidden parent fades to the fade-out volume", false, false, false, 0.25f},
        {"destroyed parent: stays and plays", true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld s;
        engine::Object* owner = s.w.world.CreateObject("owner");
        owner->GetTransform().SetLocalPosition({10, 0, 0});
        AudioRef voice = s.manager->PlaySound(Clip(10), owner, nullptr, true, 0, 0.5f);
        ASSERT_TRUE(voice);
        voice->stopWhenParentHidden = c.stopWhenParentHidden;
        // The first value is where a fade-out ends, the second where a fade-in ends.
        voice->SetFadeVolume(0.25f, 1);
        EXPECT_FLOAT_EQ(voice->source->SpatialBlend(), 0.5f);
        owner->GetTransform().SetLocalPosition({20, 0, 0});
        s.Frames(1);
        // From 10 toward 20, the first frame covers 3.5 and reaches 13.5; the next covers 35 % of
        // the remaining 6.5 and reaches 15.775.
        EXPECT_NEAR(voice->GetTransform().Position().x, 10 + 0.35f * 10, 1e-4f);  // 35 % per frame
        s.Frames(1);
        EXPECT_NEAR(voice->GetTransform().Position().x, 13.5f + 0.35f * 6.5f, 1e-4f);
        // After 42 frames in all, 0.65^42 of the distance is left, far below the tolerance, so any
        // later movement would come from losing the parent and not from catching up.
        s.Frames(40);
        if (c.destroyParent) {
            s.w.world.Destroy(owner);
        } else {
            owner->SetActive(false);
        }
        const float x = voice->GetTransform().Position().x;
        s.Frames(256);  // a hidden parent restarts the fade every frame: the volume closes in
        // A destroyed parent does not count as a hidden one: the voice plays on even with
        // stopWhenParentHidden set.
        EXPECT_EQ(!voice, c.stopped);
        if (!c.stopped) {
            // One frame of a restarted 0.5 s fade covers 1/32 of what is left. After 256 frames
            // about 0.0002 of the 0.75 drop remains, hence the wider tolerance.
            EXPECT_NEAR(SoundWorld::Volume(voice.Get()), c.volume, 2e-3f);
            EXPECT_NEAR(voice->GetTransform().Position().x, x, 1e-4f);
        }
    }
}

TEST(Audio, EveryStopRaisesOnStopOnce) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*stop)(Audio&);
        int frames;
    };
    const Case cases[] = {
        {"Stop()", [](Audio& a) { a.Stop(); }, 0},
        {"Stop(false)", [](Audio& a) { a.Stop(false); }, 0},
        {"FadeOutAndStop", [](Audio& a) { a.FadeOutAndStop(); }, 40},
        {"FadeOut with a stop", [](Audio& a) { a.FadeOut(0, true); }, 40},
        {"one-shot end", [](Audio&) {}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld s;
        int stops = 0;
        // Not looping, so the last case can end by itself after 64 frames. The fade cases take 42
        // frames in total, so there the clip's own end cannot be what raises onStop.
        AudioRef voice = s.manager->PlaySound(Clip(1), false, 0, 0.5f);
        voice->onStop.Add(nullptr, "count", [&stops](Audio*) { ++stops; });
        s.Frames(1);
        c.stop(*voice);
        // The extra frame gives the immediate stops time to raise onStop a second time, which the
        // count of 1 would then expose.
        s.Frames(c.frames + 1);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(voice);
    }
}

TEST(Audio, SetVolumeAtOnceEndsARunningFade) {
    SoundWorld s;
    AudioRef voice = s.manager->PlaySound(Clip(10), true, 1.0f, 0.5f);
    s.Frames(4);  // fading in
    voice->SetVolume(0.2f, 0);
    EXPECT_FLOAT_EQ(SoundWorld::Volume(voice.Get()), 0.2f);
    // Had the one-second fade gone on, 14 frames would have put the volume at 14/64, about 0.219,
    // instead of 0.2.
    s.Frames(10);
    EXPECT_FLOAT_EQ(SoundWorld::Volume(voice.Get()), 0.2f);  // the fade does not take it back
}

TEST(Audio, FadeOutKeepsPlayingAndFadeInBringsItBack) {
    SoundWorld s;
    AudioRef voice = s.manager->PlaySound(Clip(10), true, 0.25f, 0.25f);
    voice->SetFadeVolume(0.1f, 0.8f);
    // Each 0.25 s fade takes 16 frames, so 20 frames bring it to its end.
    s.Frames(20);
    voice->FadeOut();
    s.Frames(20);
    EXPECT_NEAR(SoundWorld::Volume(voice.Get()), 0.1f, 1e-5f);
    // FadeOut without the stop argument only lowers the volume; the voice stays out of the pool
    // and can be faded in again.
    EXPECT_TRUE(voice->isPlaying);
    voice->FadeIn();
    s.Frames(20);
    EXPECT_NEAR(SoundWorld::Volume(voice.Get()), 0.8f, 1e-5f);
}

TEST(Audio, AHandleToAVoiceBackInThePoolDoesNothing) {
    SoundWorld s;
    AudioRef first = s.manager->PlaySound(Clip(10), true);
    Audio* raw = first.Get();
    first->Stop();
    EXPECT_FALSE(first);
    AudioRef second = s.manager->PlaySound(Clip(10), true);
    // The rest proves something only if both handles point at the same object, so a different one
    // ends the test here.
    ASSERT_EQ(second.Get(), raw);  // the pool hands the same copy out again
    EXPECT_FALSE(first);           // the old handle stays stale
    // The stale handle yields null, so Stop is not reached and the sound that now owns the voice
    // plays on.
    if (Audio* a = first.Get()) a->Stop();
    s.Frames(2);
    EXPECT_TRUE(second);
    EXPECT_TRUE(second->source->IsPlaying());
}

}  // namespace
}  // namespace morvex
