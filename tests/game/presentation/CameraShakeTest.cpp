/*
 * Checks single camera shakes on their own and then the camera manager that runs them. A shake
 * turns its time into a noise offset whose strength follows ease-in and ease-out curves. Each
 * frame the manager advances its registered shakes, except those that keep their own time, and
 * sums their offsets into the shown camera position. Removals are applied at the end of a frame,
 * so many tests step once more before counting the list. Rumble, driven by the summed offset, is
 * covered as well.
 */
#include "game/presentation/CameraShake.h"

#include "engine/core/Noise.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace morvex::test {
namespace {

using engine::AnimationCurve;
using engine::Vector2;

class CameraShakeTest : public CameraTestWorld {
protected:
    // A duration of 0 makes the shake endless; it then runs until it is stopped or another shake
    // takes over from it.
    CameraShake* MakeShake(const char* name, float duration = 0, Vector2 amplitude = {100, 60}) {
        auto* s = w.world.CreateObject(name)->AddComponent<CameraShake>();
        s->amplitude = amplitude;
        s->damper = {3, 2};
        s->duration = duration;
        return s;
    }
    // Counts the list rather than the lookup by id, since two shakes may share an id and would
    // then count as one there.
    size_t Listed() const { return cameras->cameraShakeList.size(); }
};

// ---------------------------------------------------------------------------
// one shake

TEST_F(CameraShakeTest, OffsetIsCentredPerlinNoiseScaledByAmplitude) {
    CameraShake* s = MakeShake("shake");
    s->factor = 2;
    s->StartShake();
    s->SetTime(0.37f);
    // The damper sets how fast time moves through the noise: 3 x 0.37 x 5 = 5.55 along one axis
    // for x, and 2 x 0.37 x 5 = 3.7 along the other for y. Taking off 0.5 lets the offset go both
    // ways; a sample of 0.75 would give 2 x 0.25 x 100 x 0.01 = 0.5.
    const float nx = engine::Noise::Perlin(3 * 0.37f * 5, 0), ny = engine::Noise::Perlin(0, 2 * 0.37f * 5);
    EXPECT_FLOAT_EQ(s->GetVector().x, 2 * (nx - 0.5f) * 100 * 0.01f);
    EXPECT_FLOAT_EQ(s->GetVector().y, 2 * (ny - 0.5f) * 60 * 0.01f);
    EXPECT_NE(s->GetVector(), Vector2(0, 0));
    // A factor of zero silences the shake without ending it, so isPlaying stays true.
    s->factor = 0;
    s->SetTime(0.5f);
    EXPECT_EQ(s->GetVector(), Vector2(0, 0));
    EXPECT_TRUE(s->isPlaying);
}

TEST_F(CameraShakeTest, PhasesBlendTheAmplitude) {
    struct Case {
        const char* name;
        float duration;
        AnimationCurve easeIn, easeOut;
        float t;
        float amplitudeX;  // of an amplitude of 100, starting from 0
        bool stops;
    };
    const AnimationCurve none;
    // The ease-out begins its own length before the duration: with 2 seconds and a 1 second curve,
    // t = 1.5 is half way down, giving 50. In the overlapping case the ease-out at 0.25 gives 75,
    // where the ease-in would give only 12.5. The stop needs t to be greater than the duration, so
    // t = 2 has no amplitude but still plays, while 2.01 stops.
    const Case cases[] = {
        {"endless, full", 0, none, none, 3, 100, false},
        {"half way into the ease-in", 0, AnimationCurve::Linear(0, 0, 1, 1), none, 0.5f, 50, false},
        {"past the ease-in", 0, AnimationCurve::Linear(0, 0, 1, 1), none, 1.5f, 100, false},
        {"half way through the ease-out", 2, none, AnimationCurve::Linear(0, 1, 1, 0), 1.5f, 50, false},
        {"ease-out wins over an unfinished ease-in", 1, AnimationCurve::Linear(0, 0, 2, 1), AnimationCurve::Linear(0, 1, 1, 0), 0.25f,
         75, false},
        {"empty ease-out at the duration", 2, none, none, 2, 0, false},
        {"past the duration", 2, none, AnimationCurve::Linear(0, 1, 0.5f, 0), 2.01f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraShake* s = MakeShake(c.name, c.duration, {100, 100});
        s->easeInCurve = c.easeIn;
        s->easeOutCurve = c.easeOut;
        s->StartShake();
        s->SetTime(c.t);
        EXPECT_NEAR(s->currentAmplitude.x, c.amplitudeX, 1e-3f);
        EXPECT_EQ(!s->isPlaying, c.stops);
    }
}

TEST_F(CameraShakeTest, ChainedStartTakesOverTheOtherShakesStrength) {
    CameraShake* first = MakeShake("first");
    first->StartShake();
    first->SetTime(1);
    int stops = 0;
    first->onFullstop.Add(nullptr, "count", [&](CameraShake*) { ++stops; });
    CameraShake* second = MakeShake("second", 0, {10, 10});
    second->easeInCurve = AnimationCurve::Linear(0, 0, 1, 1);
    second->StartShake(first);
    EXPECT_EQ(second->startAmplitude, first->currentAmplitude);
    EXPECT_FALSE(first->isPlaying);
    EXPECT_EQ(stops, 1);
    // At time 0 the ease-in weighs the shake's own (10, 10) with zero, so the amplitude is exactly
    // what was taken over from the first shake. This is what keeps the change from one to the
    // other free of a jump in strength.
    second->SetTime(0);
    EXPECT_EQ(second->currentAmplitude, Vector2(100, 60));
}

// ---------------------------------------------------------------------------
// the camera's registry

TEST_F(CameraShakeTest, ActiveShakesAreSummedIntoTheCamera) {
    CameraShake* a = MakeShake("a");
    CameraShake* b = MakeShake("b", 0, {40, 80});
    cameras->Shake(a);
    cameras->Shake(b);
    Step(5);
    const Vector2 sum = a->GetVector() + b->GetVector();
    EXPECT_EQ(cameras->shakeVector, sum);
    EXPECT_FLOAT_EQ(a->time, 5 * kFrame);
    EXPECT_FLOAT_EQ(Shown().x, sum.x);
    EXPECT_FLOAT_EQ(Shown().y, sum.y);
    // The unshaken position is what the frame-rate governor reads.
    EXPECT_EQ(CameraManager::cameraPosition, engine::Vector3(0, 0, 0));
}

TEST_F(CameraShakeTest, ShakingTheSameShakeAgainRestartsItOnce) {
    CameraShake* a = MakeShake("a");
    cameras->Shake(a);
    Step(10);
    cameras->Shake(a);
    EXPECT_EQ(Listed(), 1u);
    EXPECT_EQ(a->time, 0);
    // A restart does not chain the shake to itself: it eases in from zero, not from the strength
    // it had ten frames in.
    EXPECT_EQ(a->startAmplitude, Vector2(0, 0));
    Step();
    // One frame of time also shows that the shake is advanced once per step; a second entry in the
    // list would have advanced it twice.
    EXPECT_FLOAT_EQ(a->time, kFrame);
}

TEST_F(CameraShakeTest, TimedShakeEndsAndIsRemovedAtTheEndOfThatFrame) {
    CameraShake* s = MakeShake("timed", 0.25f);
    int stops = 0;
    s->onFullstop.Add(nullptr, "count", [&](CameraShake*) { ++stops; });
    cameras->Shake(s);
    Step(16);  // t = 0.25: at the duration, amplitude already zero
    EXPECT_TRUE(s->isPlaying);
    EXPECT_EQ(s->GetVector(), Vector2(0, 0));
    EXPECT_EQ(Listed(), 1u);
    Step();  // t > duration: stops, adds nothing, gone by the end of the frame
    EXPECT_FALSE(s->isPlaying);
    EXPECT_EQ(cameras->shakeVector, Vector2(0, 0));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Listed(), 0u);
    EXPECT_EQ(cameras->GetShake(s->id), nullptr);
    // Further frames show that the stop callback is not raised again once the shake has gone.
    Step(4);
    EXPECT_EQ(stops, 1);
}

TEST_F(CameraShakeTest, ManualShakesKeepTheirOwnTime) {
    CameraShake* s = MakeShake("manual");
    s->manualTimeUpdate = true;
    cameras->Shake(s);
    // The manager leaves this time alone for three frames but still adds the shake's offset to the
    // sum.
    s->SetTime(0.6f);
    Step(3);
    EXPECT_FLOAT_EQ(s->time, 0.6f);
    EXPECT_EQ(cameras->shakeVector, s->GetVector());
}

TEST_F(CameraShakeTest, RemoveShakeTakesEffectAtTheEndOfTheFrame) {
    CameraShake* s = MakeShake("endless");
    cameras->Shake(s);
    Step();
    cameras->RemoveShake(s);
    EXPECT_EQ(Listed(), 1u);
    Step();
    EXPECT_EQ(Listed(), 0u);
    // The shake itself keeps playing; it just no longer reaches the camera.
    EXPECT_TRUE(s->isPlaying);
    // Time stands still from here because the manager is what advances it, and this shake is no
    // longer in its list.
    const float time = s->time;
    Step();
    EXPECT_EQ(s->time, time);
    EXPECT_EQ(cameras->shakeVector, Vector2(0, 0));
    // Removing a shake that is not registered changes nothing.
    cameras->RemoveShake(MakeShake("stranger"));
    Step();
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(CameraShakeTest, ShakesSharingAnIdAreKeptAndRemovedByIdentity) {
    CameraShake* first = MakeShake("copy 1");
    CameraShake* second = MakeShake("copy 2");
    // The lookup by id can return just one of the two, and that is the shake added last. The list
    // holds both, so both still reach the camera.
    second->id = first->id;  // two copies of one template
    cameras->Shake(first);
    cameras->Shake(second);
    EXPECT_EQ(Listed(), 2u);
    EXPECT_EQ(cameras->GetShake(first->id), second);
    Step(3);
    EXPECT_EQ(cameras->shakeVector, first->GetVector() + second->GetVector());

    // Removing the one the id names leaves the other registered and findable.
    cameras->RemoveShake(second);
    Step();
    EXPECT_EQ(Listed(), 1u);
    EXPECT_EQ(cameras->GetShake(first->id), first);
    Step();
    EXPECT_EQ(cameras->shakeVector, first->GetVector());
}

TEST_F(CameraShakeTest, ClearShakesLeavesNoEndlessShakeBehind) {
    CameraShake* a = MakeShake("a");
    CameraShake* b = MakeShake("b");
    CameraShake* c = MakeShake("c", 5);
    // With a shared id, the lookup names b but not a. Clearing by id alone would leave a, which is
    // endless, shaking the camera for good.
    b->id = a->id;
    for (CameraShake* s : {a, b, c}) cameras->Shake(s);
    Step();
    cameras->ClearShakes();
    Step();
    EXPECT_EQ(Listed(), 0u);
    EXPECT_TRUE(cameras->cameraShakes.empty());
    // 64 frames are one second, long enough for a leftover shake to show up in the sum.
    Step(64);
    EXPECT_EQ(cameras->shakeVector, Vector2(0, 0));
    EXPECT_EQ(Shown(), engine::Vector3(0, 0, 0));
}

TEST_F(CameraShakeTest, NullShakesAreIgnored) {
    cameras->Shake(nullptr);
    EXPECT_EQ(cameras->AddShake(nullptr), nullptr);
    cameras->RemoveShake(nullptr);
    // List changes take effect at the end of a frame, so a null that had been queued would only
    // come to light after this step.
    Step();
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(CameraShakeTest, StrongShakesRumbleOnlyWithOnePlayer) {
    int calls = 0;
    float left = 0, fade = 0;
    int haptic = -1;
    CameraSources::setRumble = [&](float l, float, float, float f, int h) {
        ++calls;
        left = l;
        fade = f;
        haptic = h;
    };
    CameraShake* s = MakeShake("strong", 0, {400, 400});
    cameras->Shake(s);
    struct Case {
        const char* name;
        int players;
        bool rumbles;
    };
    // The case without a roster has to come first: the loop installs players but does not take
    // them away again.
    const Case cases[] = {{"no roster", 0, false}, {"one player", 1, true}, {"two players", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.players > 0) InstallPlayers(c.players);
        calls = 0;
        Step(8);
        EXPECT_EQ(calls > 0, c.rumbles);
        if (c.rumbles) {
            // The strength passed on follows the summed offset of the latest frame, not the
            // amplitude set on the shake.
            EXPECT_FLOAT_EQ(left, glm::length(cameras->shakeVector) * cameras->rumbleShakeIntensity);
            EXPECT_FLOAT_EQ(fade, 1);
            EXPECT_EQ(haptic, 7);
        }
    }
}

TEST_F(CameraShakeTest, StopEndsAnEndlessShakeAndEasesOutATimedOne) {
    CameraShake* endless = MakeShake("endless");
    cameras->Shake(endless);
    Step();
    endless->Stop();
    EXPECT_FALSE(endless->isPlaying);
    // An endless shake ends at once on Stop, yet it leaves the list only when the next frame
    // finishes.
    Step();
    EXPECT_EQ(Listed(), 0u);

    CameraShake* timed = MakeShake("timed", 10);
    timed->easeOutCurve = AnimationCurve::Linear(0, 1, 1, 0);
    cameras->Shake(timed);
    Step(8);
    // Stop moves a timed shake into its ease-out instead of waiting for the 10 seconds to pass.
    // After 32 frames the curve is near one half, so about 50 of 100 remains; the tolerance of 2
    // covers one frame's change of about 1.6. The 40 frames that follow make 72, past the 64 that
    // the ease-out lasts.
    timed->Stop();
    Step(32);  // half a second into the one-second ease-out
    EXPECT_NEAR(timed->currentAmplitude.x, 50, 2);
    Step(40);
    EXPECT_FALSE(timed->isPlaying);
}

}  // namespace
}  // namespace morvex::test
