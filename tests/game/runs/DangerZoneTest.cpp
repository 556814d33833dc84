// The arena's closing walls on the manual clock: the turns two zones take
// over timed waves, the closing and its effects, the breathing, the silence of
// a lone player, and the authored values a zone refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/DangerZone.h"
#include "tests/game/actors/TemplateCheck.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {
namespace {

// Timed waves of 20 s, a camera manager, the players' roster and two zones
// sharing one arena: the even one closes on even turns, the other on odd ones.
struct ZoneWorld : WaveWorld {
    CameraManager* cameras = world.CreateObject("CameraManager")->AddComponent<CameraManager>();
    PlayerManager* roster = world.CreateObject("Players")->AddComponent<PlayerManager>();
    DangerZone* even = Zone("Even", true);
    DangerZone* odd = Zone("Odd", false);

    explicit ZoneWorld(int players = 2) {
        rules->timer = 20;
        rules->resetTimerAtWaveStart = true;
        roster->activePlayers = {roster->mainPlayer};
        for (int i = 1; i < players; ++i) roster->activePlayers.emplace_back(world.CreateChild(*roster->GetObject(), "P")->AddComponent<Player>());
    }

    DangerZone* Zone(const char* name, bool isEven) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        auto* z = o->AddComponent<DangerZone>();
        z->firstZone = world.CreateChild(*o, "Left");
        z->secondZone = world.CreateChild(*o, "Right");
        z->distance = 3;
        z->minDistance = 1;
        z->movingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        z->isEven = isEven;
        z->startSound.value = Clip(1);
        z->continuousSound.value = Clip(4);
        z->movingSound.value = Clip(4);
        z->movingShake = world.CreateChild(*o, "Shake")->AddComponent<CameraShake>();
        o->SetActive(true);
        return z;
    }
    // Starts a timed wave on a full timer (as the run resets it), then lets
    // `seconds` of it run.
    void Wave(int wave, double seconds) {
        generator->ResetTimer();
        PlayWave(wave);
        StepSeconds(seconds);
    }
    static bool Shown(const DangerZone* z) { return z->firstZone->ActiveSelf() && z->secondZone->ActiveSelf(); }
    static float Gap(const DangerZone* z) { return z->firstZone->GetTransform().LocalPosition().x; }
};

TEST(DangerZone, TwoZonesCloseInAlternateTimedWavesAndAnEarlyEndKeepsTheTurn) {
    ZoneWorld w;
    struct Turn {
        double played;  // seconds of the 20 s wave before it ends
        bool evenCloses, oddCloses;
        int countAfter;
    };
    const Turn turns[] = {
        {12, true, false, 1},   // 8 s left: the even zone closed
        {12, false, true, 2},   // the odd one's turn
        {5, false, false, 2},   // ended with 15 s left: nobody closed, the turn stays
        {12, true, false, 3},   // still the even one's turn
    };
    int wave = 1;
    for (const Turn& t : turns) {
        SCOPED_TRACE(wave);
        w.Wave(wave++, t.played);
        EXPECT_EQ(ZoneWorld::Shown(w.even), t.evenCloses);
        EXPECT_EQ(ZoneWorld::Shown(w.odd), t.oddCloses);
        EXPECT_EQ(ZoneWorld::Gap(w.even) < 3, t.evenCloses) << "a closing zone has left its open place";
        w.generator->EndWave();
        w.Step();
        EXPECT_EQ(DangerZone::wavesCount, t.countAfter);
    }
}

TEST(DangerZone, ClosingFollowsTheCurveOverTheLastSecondsAndAWaveStartReopens) {
    ZoneWorld w;
    w.Wave(1, 10.5);  // 9.5 s left
    ASSERT_TRUE(ZoneWorld::Shown(w.even));
    EXPECT_NEAR(ZoneWorld::Gap(w.even), 3 - 2 * 0.05f, 0.02f);
    EXPECT_NEAR(w.even->secondZone->GetTransform().LocalPosition().x, -(3 - 2 * 0.05f), 0.02f) << "each along its own direction";
    w.StepSeconds(9.4);
    EXPECT_NEAR(ZoneWorld::Gap(w.even), 1, 0.03f) << "fully closed at the timer's end";
    w.generator->EndWave();
    w.Wave(2, 0.1);
    EXPECT_FALSE(ZoneWorld::Shown(w.even));
    EXPECT_FLOAT_EQ(ZoneWorld::Gap(w.even), 3);
}

TEST(DangerZone, AWaveWithoutTimerLeavesTheZonesHiddenUnlessTheyBreathe) {
    ZoneWorld w;
    w.rules->timer = 0;
    w.even->alwaysActive = false;
    w.odd->alwaysActive = true;
    w.odd->periodDuration = 1;
    w.Wave(1, 0);
    const double quarter = std::numbers::pi;  // x = t / 2 = pi / 2: cos x = 0, half closed
    w.StepSeconds(quarter);
    EXPECT_FALSE(ZoneWorld::Shown(w.even));
    EXPECT_FALSE(w.even->isActive);
    EXPECT_TRUE(ZoneWorld::Shown(w.odd)) << "a breathing zone starts at once";
    EXPECT_NEAR(ZoneWorld::Gap(w.odd), 2, 0.05f);
    w.StepSeconds(quarter);  // x = pi: cos x = -1, open
    EXPECT_NEAR(ZoneWorld::Gap(w.odd), 3, 0.05f);
    w.game->SetState(GameState::Menu);
    w.Step();
    EXPECT_FALSE(ZoneWorld::Shown(w.odd)) << "the menu hides and reopens it";
}

TEST(DangerZone, ALonePlayersZonesCloseSilently) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(players);
        ZoneWorld w(players);
        w.Wave(1, 10.5);
        ASSERT_TRUE(w.even->isStarted);
        const size_t sounds = w.sw.manager->currentSounds.size();
        EXPECT_EQ(sounds, players == 1 ? 0u : 3u) << "start, moving and continuous voices";
        EXPECT_EQ(w.even->movingAudio.Get() != nullptr, players > 1);
        if (players > 1) {
            EXPECT_FLOAT_EQ(SoundWorld::Volume(w.even->continuousAudio.Get()), 0) << "the continuous voice waits at 0";
            w.generator->EndWave();
            w.StepSeconds(1.5);
            EXPECT_EQ(w.even->movingAudio.Get(), nullptr) << "the wave end stops the loops";
            EXPECT_EQ(w.sw.manager->currentSounds.size(), 0u);
        }
    }
}

TEST(DangerZone, AFastStepShakesAndDimsTheMusicUntilTheMovementSlows) {
    ZoneWorld w;
    // Fully closed halfway through the last 10 s: 0.2 of closing a second,
    // beyond half of maxVelocity 0.07; then it stands still.
    w.even->movingCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    w.even->maxVelocity = 0.07f;
    Audio* music = w.sw.manager->PlayMusic(Clip(60), 0, 0).Get();
    ASSERT_NE(music, nullptr);
    w.Wave(1, 12);  // 8 s left: progress 0.2
    EXPECT_TRUE(w.even->isShaking);
    EXPECT_EQ(w.cameras->cameraShakeList.size(), 1u);
    w.StepSeconds(2.5);  // 5.5 s left: still closing, the music's 3 s fade done
    EXPECT_TRUE(w.even->isShaking);
    EXPECT_NEAR(SoundWorld::Volume(music), 0.8f, 0.01f) << "dimmed, still playing";
    EXPECT_NEAR(SoundWorld::Volume(w.even->movingAudio.Get()), 1, 0.01f);
    w.StepSeconds(3.5);  // 2 s left: closed and still
    EXPECT_FALSE(w.even->isShaking);
    EXPECT_TRUE(w.cameras->cameraShakeList.empty());
    EXPECT_NEAR(music->source->Pitch(), 1.2f, 1e-4f) << "the closed zone's pitch";
    EXPECT_NEAR(SoundWorld::Volume(w.even->movingAudio.Get()), 0, 0.01f) << "faded out, still looping";
    EXPECT_NEAR(SoundWorld::Volume(music), 1, 0.01f);
    w.generator->EndWave();
    w.Step();
    EXPECT_FLOAT_EQ(music->source->Pitch(), 1) << "the wave end gives the music its pitch back";
}

TEST(DangerZone, AZoneEnabledBeforeTheSpawnManagerFollowsItOnceItIsThere) {
    EntityWorld w;  // a game manager, no spawn manager yet: the arena opened first
    engine::Object* o = w.world.CreateObject("Zones");
    auto* zone = o->AddComponent<DangerZone>();
    zone->firstZone = w.world.CreateChild(*o, "Left");
    zone->secondZone = w.world.CreateChild(*o, "Right");
    auto* spawns = w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    auto* generator = w.world.CreateObject("Generator")->AddComponent<SpawnGenerator>();
    auto* rules = w.world.CreateObject("Rules")->AddComponent<GeneratorRules>();
    rules->timer = 20;
    spawns->SetCurrentGenerator(generator);
    generator->SetRules(rules);
    w.game->SetState(GameState::Play);
    w.Step();
    spawns->InitNextWave(1);
    spawns->PrepareWave(false);
    spawns->StartWave(false);
    EXPECT_TRUE(zone->isActive) << "the timed wave's start reached the zone";
}

TEST(DangerZone, AZoneRefusesValuesItDividesBy) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"the defaults", nlohmann::json::object(), ""},
        {"no closing time", {{"remainingTimeStart", 0}}, "DangerZone.remainingTimeStart"},
        {"a negative speed", {{"maxVelocity", -1}}, "DangerZone.maxVelocity"},
        {"no breathing period", {{"periodDuration", 0}}, "DangerZone.periodDuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneWorld w;
        nlohmann::json j = {{"id", 1}, {"name", "Zones"}, {"components", {{{"id", 2}, {"type", "DangerZone"}, {"fields", c.fields}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/arena/Zones.json", c.error);
    }
}

}  // namespace
}  // namespace morvex::test
