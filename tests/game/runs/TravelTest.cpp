// The director's travel between a run's worlds on the manual clock: the kind
// chosen from the two worlds, the fade, the seamless passage and the flight,
// the end of every kind, and the flight's blend.

#include <gtest/gtest.h>

#include <ranges>

#include "game/actors/Body.h"
#include "game/base/Recyclable.h"
#include "game/player/Dudoz.h"
#include "game/presentation/LevelCamera.h"
#include "tests/game/runs/StartWorld.h"

namespace morvex::test {
namespace {

// The run plays its first phase on the Plains (Ground, current, its camera
// rig at (0, 0, -10)); its second phase is on the next world, of the kind
// asked, whose level lists a player spawn point at (8, 3, 0) and whose rig
// stands at (0, 5, -10).
struct TravelWorld : StartWorld {
    // These initialisers run after the StartWorld base is built, since they create their objects
    // in its world; the constructor body then wires them together.
    LevelManager* nextLevel = world.CreateObject("NextLevel")->AddComponent<LevelManager>();
    GameWorld* next = world.CreateObject("Next")->AddComponent<GameWorld>();
    engine::Object* staticPortal = world.CreateObject("StaticPortal");
    SpawnPoint* nextPoint = nullptr;

    // With `sameBase` the next world takes the level name "PlainsGahlro" instead of one of its
    // own. No "NextLevel" is registered then, and `nextLevel`, with its spawn point and rig, is
    // registered under "NextEnv" instead. The body ends in GameState::Play, so a test can call
    // Travel() at once, or first change the worlds, the director or the hero.
    explicit TravelWorld(GameWorld::Type kind, bool sameBase = false) {
        next->id = 10003;
        next->type = kind;
        next->_levelName = sameBase ? "PlainsGahlro" : "NextLevel";
        next->environmentName = "NextEnv";
        next->environmentColor = {0.2f, 0.4f, 1, 1};
        destination->environmentColor = {1, 0.8f, 0.6f, 1};
        WorldsList::worlds.emplace_back(next);
        if (!sameBase) Buildable("NextLevel", nextLevel);
        Buildable("NextEnv", sameBase ? nextLevel : nullptr);
        nextPoint = Point("NextPoint", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {8, 3, 0});
        nextPoint->GetObject()->tag = "PlayerSpawnPoint";
        nextLevel->spawnPoints.emplace_back(nextPoint);
        camera->SetGameCamera(Rig(destinationLevel, {0, 0, -10}));
        Rig(nextLevel, {0, 5, -10});
        // Must equal `next->id` above: the second phase finds its world by this number.
        run->phases.parameters[1].worldId = 10003;
        staticPortal->SetActive(false);
        director->staticPortal = staticPortal;

        // Playing the first phase on the Plains.
        game->LoadLevel(destination);
        // A step of 1/64 s is exact in binary, so adding up frames brings no rounding drift into
        // the times the tests count.
        sw.w.Step(1.0 / 64, 4);
        game->SetCurrentWorld(destination, true);
        run->currentWave = 4;
        game->SetState(GameState::Play);
        sw.w.Step(1.0 / 64);
    }
    // Makes a rig at `at` and stores it as the level's camera, so a caller may ignore the result,
    // as the constructor does for the next level. The view itself is the child "CameraTransform",
    // whose position the orb test reads during the flight.
    LevelCamera* Rig(LevelManager* level, engine::Vector3 at) {
        engine::Object* o = world.CreateObject(level->GetObject()->name + "Rig");
        o->GetTransform().SetPosition(at);
        auto* rig = o->AddComponent<LevelCamera>();
        rig->cameraTransform = world.CreateChild(*o, "CameraTransform");
        level->camera = rig;
        return rig;
    }
    Entity* Hero() { return Main()->entity.Get(); }
    // Only begins the travel; a test must step the clock to see it progress.
    void Travel() { director->TravelToPhaseWorld(nullptr); }
    // The log keeps its lines, so this stays true once the line has come. It says something about
    // timing only where a test also saw it false earlier.
    bool WorldStarted() { return sw.w.log.Contains("World Start"); }
};

// The table holds the nine ordered pairs of Ground, Temple and Air. Equal types are Seamless, even
// Air to Air; a change between Ground and Temple is a Fade; a change to or from Air is a Flight.
TEST(Travel, TheKindComesFromTheTwoWorlds) {
    using T = GameWorld::Type;
    using K = GameDirector::TravelKind;
    struct Case {
        T from, to;
        K kind;
    };
    const Case cases[] = {
        {T::Ground, T::Temple, K::Fade}, {T::Temple, T::Ground, K::Fade},   {T::Ground, T::Ground, K::Seamless},
        {T::Temple, T::Temple, K::Seamless}, {T::Air, T::Air, K::Seamless}, {T::Ground, T::Air, K::Flight},
        {T::Air, T::Temple, K::Flight},  {T::Air, T::Ground, K::Flight},    {T::Temple, T::Air, K::Flight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDirector::GetTravelKind(static_cast<int>(c.from), static_cast<int>(c.to)), c.kind)
            << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
}

// With h = (orbHeight - start) / (target - start), the expected values with an orb fit h + (c - h)
// * c. At c = 0.5, an orb at the start (h = 0) gives 0.25 and one at the target (h = 1) gives
// 0.75. In the fall, 3 between 4 and 2 is h = 0.5, which gives 0.5. Without an orb the result is
// c.
TEST(Travel, TheFlightBlendEasesTheOrbsHeightIntoTheCurve) {
    struct Case {
        const char* name;
        float c;
        bool orb;
        float orbHeight, start, target;
        float t;
    };
    const Case cases[] = {
        {"no orb: the curve", 0.3f, false, 9, 0, 2, 0.3f},
        {"orb at the start", 0.5f, true, 0, 0, 2, 0.25f},
        {"orb at the target", 0.5f, true, 2, 0, 2, 0.75f},
        {"orb halfway, the curve's end", 1, true, 1, 0, 2, 1},
        {"a fall: orb halfway down", 0.5f, true, 3, 4, 2, 0.5f},
        {"equal heights: the curve", 0.4f, true, 1, 2, 2, 0.4f},
        {"equal heights at the start", 0, true, 5, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float t = GameDirector::FlightBlend(c.c, c.orb, c.orbHeight, c.start, c.target);
        // Equal start and target heights would divide by zero in h, and the infinity would turn
        // into NaN in the blend; those rows expect the plain curve value.
        EXPECT_FALSE(std::isnan(t));
        EXPECT_NEAR(t, c.t, 1e-6);
    }
}

TEST(Travel, GroundToGroundIsSeamlessThePlayersMoveAtFifteenPercent) {
    TravelWorld w(GameWorld::Type::Ground);
    w.Travel();
    EXPECT_EQ(w.game->state(), GameState::Cutscene);
    // Times count from Travel(): 0.25 s of lead, then a passage of 3.5 s. Its 15 % mark falls at
    // 0.25 + 0.525 = 0.775 s, so this looks at 0.725 s and the next check at 0.825 s.
    w.sw.w.StepSeconds(0.25 + 0.15 * 3.5 - 0.05);
    EXPECT_EQ(w.game->currentWorld.Get(), w.destination) << "before 15 % of the passage";
    EXPECT_TRUE(w.staticPortal->ActiveSelf()) << "the static portal shows during the passage";
    w.sw.w.StepSeconds(0.1);
    EXPECT_EQ(w.game->currentWorld.Get(), w.next) << "the players are in the new world from 15 %";
    ASSERT_NE(w.Hero(), nullptr);
    EXPECT_NEAR(w.Hero()->GetTransform().Position().x, 8, 1e-3) << "on the new world's spawn point";
    // Brings the clock to 3.8 s, between the passage's end at 3.75 s and the resume at 3.85 s; the
    // step after it reaches 3.95 s.
    w.sw.w.StepSeconds(3.5 - 0.15 * 3.5);
    EXPECT_FALSE(w.WorldStarted());
    w.sw.w.StepSeconds(0.15);
    EXPECT_TRUE(w.WorldStarted()) << "the wave flow resumes 0.1 s after the end";
    EXPECT_FALSE(w.staticPortal->ActiveSelf());
    EXPECT_EQ(w.destination->scene.Get(), nullptr) << "the old world is unloaded";
    EXPECT_EQ(w.director->previousWorld.Get(), w.destination);
}

TEST(Travel, ASharedBaseLevelIsNeverHiddenOnlyTheEnvironmentUnloads) {
    TravelWorld w(GameWorld::Type::Ground, true);
    engine::Object* root = w.world.CreateObject("PlainsRoot");
    w.destinationLevel->root = root;
    w.Travel();
    // Looks after every frame for 5 s, past the end of the passage, because a level hidden for a
    // single frame would go unseen by a check at the end.
    for (int i = 0; i < 64 * 5; ++i) {
        w.sw.w.Step(1.0 / 64);
        ASSERT_TRUE(root->ActiveSelf()) << "the shared level at " << w.Now();
    }
    EXPECT_TRUE(w.WorldStarted());
    EXPECT_NE(w.destination->scene.Get(), nullptr) << "the shared level stays loaded";
    EXPECT_EQ(w.destination->envScene.Get(), nullptr) << "the old environment is unloaded";
}

TEST(Travel, GroundToTempleFadesTheCameraRisesAndTheNewWorldComesDownFromAbove) {
    struct Case {
        const char* name;
        GameWorld::Type from, to;
        float leaving, arriving;
    };
    const Case cases[] = {
        {"Ground to Temple", GameWorld::Type::Ground, GameWorld::Type::Temple, 2, -0.5f},
        {"Temple to Ground", GameWorld::Type::Temple, GameWorld::Type::Ground, -0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TravelWorld w(c.to);
        // The fixture's first world starts as Ground; its type is set before Travel(), which picks
        // the kind from both worlds.
        w.destination->type = c.from;
        const float base = w.camera->basePosition.y;
        w.Travel();
        // The worlds change at 2 s: this looks at 1.9 s, and the step below at 2.1 s.
        w.sw.w.StepSeconds(1.9);
        EXPECT_GT(w.GuiAlpha(), 0.8f) << "the screen goes black over 2 s";
        const float y = w.camera->GetLocalPosition().y;
        // The product is positive when the camera has moved to the same side of its base as the
        // leaving point, so one check serves both the rise to 2 and the drop to -0.5.
        EXPECT_GT((y - base) * (c.leaving - base), 0) << "the camera moves towards " << c.leaving;
        w.sw.w.StepSeconds(0.2);
        EXPECT_EQ(w.game->currentWorld.Get(), w.next);
        // The tolerance is wide because the camera has already been returning to its base for
        // about 0.1 s.
        EXPECT_NEAR(w.camera->GetLocalPosition().y, c.arriving, 0.2f) << "the new world starts from the other point";
        // Reaches 5.3 s, past the 2 s fade and the 3 s return.
        w.sw.w.StepSeconds(3.2);
        EXPECT_NEAR(w.camera->GetLocalPosition().y, base, 1e-3) << "back at its base after 3 s";
        EXPECT_LT(w.GuiAlpha(), 0.05f);
        w.sw.w.StepSeconds(2);
        EXPECT_TRUE(w.WorldStarted());
    }
}

TEST(Travel, GroundToAirTakesOffThenFliesAndMovesFreelyOnArrival) {
    TravelWorld w(GameWorld::Type::Air);
    w.director->flyingDuration = 2;
    // A copy taken before the travel, since the hero's own position changes during it.
    const engine::Vector3 start = w.Hero()->GetTransform().Position();
    w.Travel();
    // The preparation (1 s) and the take-off's two waits (2 s), then 2 s of rising.
    w.sw.w.StepSeconds(3 + 2 - 0.05);
    EXPECT_NEAR(w.Hero()->GetTransform().Position().y, start.y + 0.2f, 0.02f) << "the player rose 0.2";
    EXPECT_EQ(w.game->currentWorld.Get(), w.destination);
    // The flight runs from 5 s to 7 s, so this is its middle, at 6 s; the next step lands at 7.1
    // s, just after the arrival at the spawn point (8, 3, 0).
    w.sw.w.StepSeconds(1.05);
    const float y = w.Hero()->GetTransform().Position().y;
    EXPECT_GT(y, start.y + 0.2f);
    EXPECT_LT(y, 3) << "halfway through the flight";
    w.sw.w.StepSeconds(1.1);
    EXPECT_EQ(w.game->currentWorld.Get(), w.next);
    EXPECT_NEAR(w.Hero()->GetTransform().Position().x, 8, 1e-3);
    EXPECT_NEAR(w.Hero()->GetTransform().Position().y, 3, 1e-3);
    ASSERT_NE(w.Hero()->mover.Get(), nullptr);
    EXPECT_TRUE(w.Hero()->mover->IsEnabled());
    EXPECT_TRUE(w.Hero()->mover->FreeMovement()) << "free movement in the air";
    EXPECT_FALSE(w.camera->preventFutureTranslation);
    EXPECT_TRUE(w.camera->automaticMovement);
    w.sw.w.StepSeconds(0.5);
    EXPECT_TRUE(w.WorldStarted());
}

TEST(Travel, AirToTempleCarriesTheHiddenPlayerInAnOrbWhileTheCameraGlides) {
    TravelWorld w(GameWorld::Type::Temple);
    w.destination->type = GameWorld::Type::Air;
    LevelCamera* oldRig = w.destinationLevel->camera.Get();
    w.Travel();
    // Leaving from Air has no take-off: the 3.5 s flight follows the 1 s preparation directly, and
    // this is its middle, at 2.75 s.
    w.sw.w.StepSeconds(1 + 3.5 / 2);
    EXPECT_FALSE(w.Hero()->GetObject()->ActiveSelf()) << "the player is hidden in its orb";
    const engine::Vector3 camera = oldRig->cameraTransform->GetTransform().Position();
    // The two rigs stand at heights 0 and 5; the bounds ask only that the view has left the first
    // and not yet reached the second, whatever the curve.
    EXPECT_GT(camera.y, 0.1f) << "the camera glides towards the new one";
    EXPECT_LT(camera.y, 4.9f);
    EXPECT_TRUE(oldRig->disableBoundaries) << "the old rig ignores its bounds in the flight";
    w.sw.w.StepSeconds(3.5 / 2 + 0.5);
    EXPECT_EQ(w.game->currentWorld.Get(), w.next);
    EXPECT_TRUE(w.Hero()->GetObject()->ActiveSelf()) << "spawned in the new world";
    EXPECT_FALSE(w.Hero()->mover->FreeMovement());
    EXPECT_TRUE(w.WorldStarted());
}

TEST(Travel, AWorldWithoutAPlayerSpawnPointKeepsThePlayerWhereItIs) {
    TravelWorld w(GameWorld::Type::Air);
    w.director->flyingDuration = 1;
    // Removes the next level's one spawn point, so the flight has no target to take a height from;
    // the NaN check below guards the position that results.
    w.nextLevel->spawnPoints.clear();
    w.Travel();
    // Longer than the whole way: 1 s of preparation, 2 s of waits, 2 s of rising and 1 s of flight
    // make 6 s.
    w.sw.w.StepSeconds(8);
    EXPECT_TRUE(w.sw.w.log.Contains("has no PlayerSpawnPoint; the player stays where it is"));
    ASSERT_NE(w.Hero(), nullptr);
    EXPECT_FALSE(std::isnan(w.Hero()->GetTransform().Position().y));
    EXPECT_TRUE(w.WorldStarted());
}

TEST(Travel, APlayerAwayFromTheSpawnPointWalksThereFirst) {
    TravelWorld w(GameWorld::Type::Ground);
    Entity* hero = w.Hero();
    hero->mover->SetFreeMovement(true);
    const engine::Vector3 spawn = w.destinationLevel->GetPlayerSpawnPoint()->waypoint->Position(0);
    hero->GetTransform().SetPosition(spawn + engine::Vector3{3, 0, 0});
    // At speed 1 the 3 units to the spawn point take about 3 s: the hero is still walking at 1 s,
    // has arrived by 3.5 s, and the portal shows by 4 s.
    w.Main()->playerMovementSpeed = 1;
    w.Travel();
    w.sw.w.StepSeconds(1);
    EXPECT_FALSE(w.staticPortal->ActiveSelf()) << "walking, not travelling yet";
    w.sw.w.StepSeconds(2.5);
    EXPECT_NEAR(hero->GetTransform().Position().x, spawn.x, 0.05f);
    w.sw.w.StepSeconds(0.5);
    EXPECT_TRUE(w.staticPortal->ActiveSelf()) << "then the travel starts";
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

// The take-off's look belongs to the character's body: with it, the effect
// spawns and the body stops taking the environment colour while it flies;
// a character without it takes off plainly.
TEST(Travel, TheTakeOffsLookNeedsTheCharactersBody) {
    for (bool dressed : {true, false}) {
        SCOPED_TRACE(dressed ? "with the character's body" : "without it");
        TravelWorld w(GameWorld::Type::Air);
        engine::Object* fx = w.world.CreateObject("TakeOffFX");
        // The template stays inactive and is itself a Recyclable, so the count below leaves it
        // out, along with inactive instances.
        fx->SetActive(false);
        fx->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 1;
        w.director->startFlyingFX = fx;
        Entity* hero = w.Hero();
        // Stays null in the undressed round, which skips the colour checks.
        Body* body = nullptr;
        if (dressed) {
            hero->GetObject()->AddComponent<Dudoz>();
            body = w.world.CreateChild(*hero->GetObject(), "Body")->AddComponent<Body>();
        }
        w.Travel();
        w.sw.w.StepSeconds(1 + 0.1);
        int spawned = 0;
        // `rfind(..., 0) == 0` tests for a name that starts with "TakeOffFX", so an instance with
        // a suffix after the template's name still counts.
        for (engine::Object* o : w.world.FindObjectsOfType<Recyclable>() | std::views::transform([](Recyclable* r) { return r->GetObject(); }))
            if (o != fx && o->name.rfind("TakeOffFX", 0) == 0 && o->ActiveSelf()) ++spawned;
        EXPECT_EQ(spawned, dressed ? 1 : 0) << "the take-off effect";
        // At 3.3 s the preparation and the two waits are over and the hero is rising.
        w.sw.w.StepSeconds(2.2);
        if (body) EXPECT_FALSE(body->applyEnvironmentColor) << "in the flight the colour is the travel's";
        // Reaches 9.3 s, after the 2 s of rising and a 3.5 s flight, which end at 8.5 s.
        w.sw.w.StepSeconds(6);
        EXPECT_TRUE(w.WorldStarted());
        if (body) EXPECT_TRUE(body->applyEnvironmentColor) << "the new world's colour again";
    }
}

}  // namespace
}  // namespace morvex::test
