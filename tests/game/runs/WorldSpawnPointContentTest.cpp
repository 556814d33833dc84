// Every shipped world with a level can be travelled to: its level scene
// names a level manager with a spawn point tagged "PlayerSpawnPoint" on a
// waypoint, where a travel puts the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/SceneInfo.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

TEST(WorldSpawnPointContent, EveryShippedWorldsLevelHasAPlayerSpawnPointOnAWaypoint) {
    int worlds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "templates/worlds")) {
        std::ifstream in(entry.path());
        const nlohmann::json world = nlohmann::json::parse(in, nullptr, false);
        std::string level;
        for (const auto& component : world.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameWorld") level = component["fields"].value("levelName", "");
        if (level.empty()) continue;  // a world shown only in portals
        SCOPED_TRACE(entry.path().filename().string() + " / " + level);
        ++worlds;
        engine::test::TestWorld w;
        const auto layers = engine::Content::Resolve("physics/layers.json");
        ASSERT_TRUE(layers && engine::PhysicsLayers::LoadFile(*layers));
        ASSERT_NE(engine::SceneLoading::LoadFileNow(level, "scenes/" + level + ".json"), nullptr);
        auto infos = w.world.FindObjectsOfType<SceneInfo>();
        ASSERT_EQ(infos.size(), 1u);
        LevelManager* manager = infos.front()->levelManager.Get();
        ASSERT_NE(manager, nullptr);
        SpawnPoint* point = manager->GetPlayerSpawnPoint();
        ASSERT_NE(point, nullptr) << "no PlayerSpawnPoint";
        EXPECT_NE(point->waypoint.Get(), nullptr) << "the player's spawn point stands on a waypoint";
    }
    EXPECT_GE(worlds, 2) << "the hub and the Plains at least";
}

}  // namespace
}  // namespace morvex::test
