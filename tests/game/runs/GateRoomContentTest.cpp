// The shipped hub scene, "GateRoom", as a place: its level manager with the
// camera rig, the player's spawn point on the player's waypoint, the lights
// and ambiance it dims, the candles with their smoke, and the walls and
// pillars on the "Obstacle" layer that stop the light beam's rays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/SceneInfo.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/LightFX.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// Loads the hub scene into a test world, then checks how its objects are linked and how physics
// queries answer on them. SetUp reads the layers, loads the scene and leaves the scene info and
// its level manager in the fixture. The fixture's tests start from those two pointers and from
// Waypoint, which turns a waypoint's name into a position. A failed assertion in SetUp keeps the
// test body from running, so the bodies use both pointers without a null check. The last test
// stands apart: it loads a world template into a world of its own.
class GateRoomContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The game reads its layer names at start; the "Obstacle" mask needs them.
        const auto layers = engine::Content::Resolve("physics/layers.json");
        ASSERT_TRUE(layers && engine::PhysicsLayers::LoadFile(*layers));
        ASSERT_NE(engine::SceneLoading::LoadFileNow("GateRoom", "scenes/GateRoom.json"), nullptr);
        auto infos = w.world.FindObjectsOfType<SceneInfo>();
        ASSERT_EQ(infos.size(), 1u);
        info = infos.front();
        manager = info->levelManager.Get();
        ASSERT_NE(manager, nullptr) << "the scene names its level manager";
    }
    // Searches the manager's map by object name, skips null entries and returns the first match
    // without its z. An unknown name is recorded as a failure but the test goes on from the
    // origin, because GoogleTest's fatal assertions can't be used in a function that returns a
    // value.
    engine::Vector2 Waypoint(const char* name) const {
        for (const auto& p : manager->map->waypoints)
            if (p && p->GetObject()->name == name) {
                const engine::Vector3 at = p->GetTransform().Position();
                return {at.x, at.y};
            }
        ADD_FAILURE() << "no waypoint " << name;
        return {0, 0};
    }

    // GoogleTest builds a new fixture for each test, so dimming the lights in one test can't reach
    // another. The two pointers below don't own what they point to; the objects belong to the
    // loaded scene.
    engine::test::TestWorld w;
    SceneInfo* info = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(GateRoomContent, TheManagerHoldsTheRigTheMapAndThePlayersSpawnPoint) {
    EXPECT_EQ(manager->root.Get(), info->root.Get());
    LevelCamera* rig = manager->camera.Get();
    ASSERT_NE(rig, nullptr) << "a camera rig";
    // The link is checked from both ends: the manager names the rig, and the rig names the same
    // manager.
    EXPECT_EQ(rig->manager.Get(), manager);
    ASSERT_NE(manager->map.Get(), nullptr) << "the hub's waypoint graph, found under the root";
    EXPECT_EQ(manager->map->GetObject()->name, "Waypoints");

    SpawnPoint* player = manager->GetPlayerSpawnPoint();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetObject()->tag, "PlayerSpawnPoint");
    ASSERT_NE(player->waypoint.Get(), nullptr);
    EXPECT_EQ(player->waypoint->GetObject()->name, "Player");
    EXPECT_EQ(player->manager.Get(), manager);
    SpawnPoint* portal = manager->GetSpawnPointWithTag("Portal");
    ASSERT_NE(portal, nullptr) << "the gate portal's place";
    EXPECT_EQ(portal->waypoint->GetObject()->name, "Portal");
}

TEST_F(GateRoomContent, LightsAndTheAmbianceAreTheManagersToDim) {
    auto sceneLights = w.world.FindObjectsOfType<LightFX>();
    ASSERT_GE(sceneLights.size(), 3u);
    // Equal counts here and the membership check in the loop work together: if the two lists have
    // the same length and each light found is in the manager's, the manager's list has no room for
    // a null, a duplicate or a stray.
    ASSERT_EQ(manager->lights.size(), sceneLights.size()) << "every light of the hall is dimmable";
    for (LightFX* light : sceneLights) {
        SCOPED_TRACE(light->GetObject()->name);
        EXPECT_TRUE(std::any_of(manager->lights.begin(), manager->lights.end(), [&](const auto& l) { return l.Get() == light; }));
        EXPECT_GT(light->intensity, 0);
        EXPECT_GT(light->radius, 0);
    }
    // The base intensities run parallel to the lights, index by index; the comparison at the end
    // of this test relies on that.
    EXPECT_EQ(manager->lightsBaseIntensity.size(), manager->lights.size());

    AmbiantFX* zone = manager->ambiant.Get();
    ASSERT_NE(zone, nullptr);
    EXPECT_GT(zone->color.a, 0);
    const engine::Rect area = zone->GetWorldArea();
    for (const char* name : {"Player", "Portal", "Oracle", "HubCharacter"}) {
        const engine::Vector2 at = Waypoint(name);
        // The point tested is half a unit above the waypoint, nearer the body of whoever stands
        // there than the floor.
        EXPECT_TRUE(area.Contains({at.x, at.y + 0.5f})) << name << " stands in the ambiance";
    }

    // Factor 0 turns the lights off and the ambiance's fill up to 1. The order matters: going back
    // to factor 1 from full darkness shows that intensities come from the stored base values,
    // since scaling the current ones would leave them at 0.
    manager->SetLightsIntensityFactor(0);
    for (const auto& l : manager->lights) EXPECT_EQ(l->intensity, 0);
    EXPECT_EQ(zone->fill, 1);
    manager->SetLightsIntensityFactor(1);
    for (size_t i = 0; i < manager->lights.size(); ++i) EXPECT_EQ(manager->lights[i]->intensity, manager->lightsBaseIntensity[i]);
}

TEST_F(GateRoomContent, CandlesBurnWithALightAndSmoke) {
    std::vector<engine::Object*> candles;
    // The tag sits on the object that carries the flame's sprite, light and smoke, while the wax
    // is the sprite on its parent. That split lets the flame go out on its own.
    for (auto* renderer : w.world.FindObjectsOfType<engine::SpriteRenderer>())
        if (renderer->GetObject()->CompareTag("Candle")) candles.push_back(renderer->GetObject());
    // Without a minimum count, a scene that lost its candle tags would pass, as the loop below
    // would have nothing to check.
    ASSERT_GE(candles.size(), 2u);
    for (engine::Object* candle : candles) {
        SCOPED_TRACE(candle->Parent()->name);
        EXPECT_NE(candle->GetComponent<LightFX>(), nullptr) << "its light goes out with it";
        auto* smoke = candle->GetComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(smoke, nullptr);
        EXPECT_TRUE(smoke->IsPlaying()) << "the manager started it";
        EXPECT_TRUE(std::any_of(manager->particles.begin(), manager->particles.end(), [&](const auto& p) { return p.Get() == smoke; }));
        EXPECT_NE(candle->Parent()->GetComponent<engine::SpriteRenderer>(), nullptr) << "the wax stays when the flame is out";
    }
}

TEST_F(GateRoomContent, WallsAndPillarsOnTheObstacleLayerStopTheBeamButNotItsWayToThePortal) {
    const int obstacle = engine::PhysicsLayers::NameToLayer("Obstacle");
    ASSERT_GE(obstacle, 0);
    int colliders = 0;
    // The comparison yields 0 or 1, so the sum is the number of colliders on the layer.
    for (auto* c : w.world.FindObjectsOfType<engine::Collider2D>()) colliders += c->GetObject()->layer == obstacle;
    EXPECT_GE(colliders, 4) << "two walls and two pillars";

    const uint32_t mask = engine::PhysicsLayers::GetMask({"Obstacle"});
    // Rays start 0.8 above the waypoint, and the portal's end of the later ray is raised by the
    // same amount, so that ray runs parallel to the line between the two waypoints.
    const engine::Vector2 player = Waypoint("Player") + engine::Vector2{0, 0.8f};
    struct Case {
        const char* name;
        engine::Vector2 direction;
    };
    const Case cases[] = {
        {"right, into the pillar", {1, 0}},
        {"left, past the portal and the oracle to the pillar", {-1, 0}},
        {"up, into the vault", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(player, c.direction, 12, mask);
        // Must be fatal, since the next line dereferences the collider of the hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetObject()->layer, obstacle);
        // The ray reaches 12 units but the hit must come before 8: an obstacle at 9 would stop the
        // ray and still fail here.
        EXPECT_LT(hit.distance, 8) << "inside the screen";
    }
    const engine::Vector2 portal = Waypoint("Portal") + engine::Vector2{0, 0.8f};
    const engine::Vector2 toPortal = portal - player;
    // The cast is given the gap between the two points as its length, because the pillar further
    // left would otherwise count as standing in the way.
    EXPECT_FALSE(engine::Physics2D::Raycast(player, toPortal, glm::length(toPortal), mask)) << "nothing stands between the player and the gate";
    const engine::RaycastHit2D left = engine::Physics2D::Raycast(player, {-1, 0}, 12, mask);
    // The ray goes towards negative x, so a smaller x means further from the player, past the
    // oracle.
    EXPECT_LT(left.point.x, Waypoint("Oracle").x) << "the pillar stands beyond the oracle";
}

TEST(GateRoomWorld, TheHubIsATemple) {
    engine::test::TestWorld w;
    engine::Object* zuraz = engine::Resources::LoadTemplate("worlds/Zuraz");
    ASSERT_NE(zuraz, nullptr);
    auto* world = zuraz->GetComponent<GameWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->type, GameWorld::Type::Temple);
    EXPECT_EQ(world->levelName(), "GateRoom");
}

}  // namespace
}  // namespace morvex::test
