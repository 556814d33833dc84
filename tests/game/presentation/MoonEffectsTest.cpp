// The moon: orbs to spawn points with one callback each, orbs forgotten at a
// game start, and the explosion's flash and slow motion around a pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/MoonEffects.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// The fixture builds a small scene: a moon with an orb template, three spawn points, and the two
// managers the moon works with. Orbs wait one second after a launch and then fly for half a
// second, and the tests choose their waiting times around these two marks.
class MoonEffectsTest : public ::testing::Test {
protected:
    MoonEffectsTest() {
        game = fx.w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        cutscenes = fx.w.world.CreateObject("CutsceneManager")->AddComponent<CutsceneManager>();
        engine::Object* holder = fx.w.world.CreateObject("(templates)");
        // An inactive holder keeps the template from acting as an orb of its own; it is there to
        // be copied.
        holder->SetActive(false);
        engine::Object* orbTemplate = fx.w.world.CreateChild(*holder, "SpawnOrb");
        orbTemplate->AddComponent<Orb>()->duration = 0.5f;
        orbTemplate->AddComponent<OrbSimpleTrajectory>();  // no curves: it waits out its flight time in place
        auto* pooled = orbTemplate->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 3;

        engine::Object* moonObject = fx.w.world.CreateObject("Moon");
        // The moon stays off until its start position and orb prefab are set, so it never wakes
        // without them.
        moonObject->SetActive(false);
        engine::Object* centre = fx.w.world.CreateChild(*moonObject, "OrbsStart");
        centre->GetTransform().SetLocalPosition({0, 5, 0});
        moon = moonObject->AddComponent<MoonEffects>();
        moon->moonSpawnPosition = centre;
        moon->orbPrefab = pooled;
        moonObject->SetActive(true);
        cutscenes->moonEffects = moon;

        for (int i = 0; i < 3; ++i) {
            engine::Object* p = fx.w.world.CreateObject("Point" + std::to_string(i));
            // The points stand at x = -4, 0 and 4.
            p->GetTransform().SetLocalPosition({-4.0f + 4 * i, 0, 0});
            points.push_back(p->AddComponent<SpawnPoint>());
        }
    }

    std::vector<Orb*> OrbsInFlight() {
        std::vector<Orb*> out;
        // Orbs waiting in the pool exist as objects too, so having a target is what marks an orb
        // as launched.
        for (Orb* o : fx.w.world.FindObjectsOfType<Orb>())
            if (o->hasTarget) out.push_back(o);
        return out;
    }

    FXTestWorld fx;
    GameManager* game;
    CutsceneManager* cutscenes;
    MoonEffects* moon;
    std::vector<SpawnPoint*> points;
};

TEST_F(MoonEffectsTest, OneOrbPerSpawnPointAndOneCallbackEach) {
    std::vector<SpawnPoint*> reached;
    cutscenes->LaunchSpawnOrbsFromMoon(points, [&](SpawnPoint* p) { reached.push_back(p); }, 0.5f);
    fx.w.StepSeconds(0.95);
    EXPECT_TRUE(OrbsInFlight().empty());
    // At 0.95 s no orb may have left. Stepping frame by frame from here finds the moment of launch
    // to within one frame, and the limit of 10 ends the loop if no orb ever leaves.
    int frames = 0;
    while (OrbsInFlight().empty() && frames++ < 10) fx.Frames();
    EXPECT_NEAR(engine::Time::GameTime(), 1.0, 1.0 / 64);
    const std::vector<Orb*> orbs = OrbsInFlight();
    ASSERT_EQ(orbs.size(), 3u);
    for (Orb* o : orbs) {
        EXPECT_EQ(o->scaleFactor, 0.5f);
        EXPECT_EQ(o->GetTransform().Position(), engine::Vector3(0, 5, 0));  // all from the centre
    }
    EXPECT_EQ(moon->orbsTargets.size(), 3u);
    // One second covers the flight of 0.5 s, so all three orbs have arrived.
    fx.w.StepSeconds(1);
    ASSERT_EQ(reached.size(), 3u);
    for (SpawnPoint* p : points) EXPECT_EQ(std::count(reached.begin(), reached.end(), p), 1);
    // Both records must be empty after the arrivals: orbs are reused, and a leftover entry could
    // call back for an older launch.
    EXPECT_TRUE(moon->orbsTargets.empty());
    EXPECT_TRUE(moon->orbsCallbacks.empty());
}

TEST_F(MoonEffectsTest, AGameStartForgetsTheOrbsInFlight) {
    int calls = 0;
    moon->LaunchSpawnPointsOrbs(points, [&](SpawnPoint*) { ++calls; }, 1);
    // At 1.1 s the orbs have left at 1 s but don't land before 1.5 s, so the game start falls
    // within their flight.
    fx.w.StepSeconds(1.1);
    ASSERT_EQ(OrbsInFlight().size(), 3u);
    game->SendGameStartEvent();
    EXPECT_TRUE(moon->orbsTargets.empty());
    // This passes the time of landing, where a callback that had not been forgotten would be
    // counted.
    fx.w.StepSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(MoonEffectsTest, ALaunchStoppedBeforeTheOrbsLeaveSendsNone) {
    int calls = 0;
    moon->LaunchSpawnPointsOrbs(points, [&](SpawnPoint*) { ++calls; }, 1);
    // Half of the one-second wait: the launch is under way, but no orb has left.
    fx.w.StepSeconds(0.5);
    moon->GetObject()->SetActive(false);
    fx.w.StepSeconds(2);
    EXPECT_TRUE(OrbsInFlight().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(MoonEffectsTest, TheExplosionWaitsOutAPauseThenRampsBack) {
    auto& gui = cutscenes->Layer(CutsceneManager::Screen::GUI);
    fx.Frames();
    game->PauseGame();
    moon->OnMoonExplosion();
    EXPECT_EQ(gui.color, engine::Color::White());
    EXPECT_FALSE(gui.hollowed);
    // The flash turns from white to black although the game is paused, so it can't depend on game
    // time.
    fx.Frames(2);
    EXPECT_EQ(gui.color, engine::Color::Black());
    EXPECT_TRUE(gui.hollowed);
    fx.w.StepSeconds(3);  // paused: no slow motion yet
    // The pause holds the time scale at 0. Slow motion written now would set the paused game
    // moving again.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    game->ResumeGame();
    fx.w.StepSeconds(0.1);  // the black frame's 1/24 s, then slow motion
    // Slow motion starts at 0.25 and climbs back towards 1, so shortly after its start the scale
    // lies just above the lower end.
    EXPECT_GT(engine::Time::TimeScale(), 0.25f);
    EXPECT_LT(engine::Time::TimeScale(), 0.5f);
    // One second of game time at the climbing scale: a little over two seconds of clock.
    fx.w.StepSeconds(2.5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    fx.w.StepSeconds(2);
    EXPECT_EQ(gui.color, engine::Color::Clear());
}

TEST_F(MoonEffectsTest, SlowMotionCutShortPutsTheTimeScaleBack) {
    moon->OnMoonExplosion();
    fx.w.StepSeconds(0.3);
    ASSERT_LT(engine::Time::TimeScale(), 1.0f);
    ASSERT_GE(engine::Time::TimeScale(), 0.25f);
    moon->GetObject()->SetActive(false);
    // The time scale is global and would stay slow for the whole game. Switching the moon off must
    // restore it at once, without another frame.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace morvex::test
