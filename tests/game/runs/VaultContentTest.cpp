// The shipped arena: the HiddenPlace world and its "DarkVault" scene (the
// level manager with its waypoint graph, generator and the points the
// monster runs use, the danger-zone pair that hurts by content), the three
// patterns in their four exact colours, the round-end popups and the
// Versus and Madness run tables.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/render/Texture.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/ai/NavMap.h"
#include "game/core/SceneInfo.h"
#include "game/runs/DangerZone.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnPoint.h"
#include "game/ui/RoundEndPopup.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// Goes through what the world's log has gathered so far, so it belongs after the loads it should
// judge. A failure prints the error's own text and lets the test run on.
void ExpectNoErrors(const engine::test::TestWorld& w) {
    for (const auto& line : w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(VaultContent, TheArenaSceneHoldsItsLevelGraphAndTheZonePairThatHurts) {
    engine::test::TestWorld w;
    engine::Scene* scene = engine::SceneLoading::LoadFileNow("DarkVault", "scenes/DarkVault.json");
    // Read before the null check, so a failed load reports its logged errors before the assertion
    // ends the test.
    ExpectNoErrors(w);
    ASSERT_NE(scene, nullptr);
    auto infos = w.world.FindObjectsOfType<SceneInfo>();
    // Guards front() below, which is undefined on an empty vector; a second SceneInfo would also
    // leave it unclear which one names the level manager.
    ASSERT_EQ(infos.size(), 1u);
    LevelManager* level = infos.front()->levelManager.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->map.Get(), nullptr);
    EXPECT_EQ(level->map->waypoints.size(), 5u);
    ASSERT_NE(level->generator.Get(), nullptr);
    EXPECT_EQ(level->generator->spawnPoints.size(), 4u) << "the monster runs' points";
    ASSERT_NE(level->GetPlayerSpawnPoint(), nullptr);

    auto zones = w.world.FindObjectsOfType<DangerZone>();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_NE(zones[0]->isEven, zones[1]->isEven) << "the two take turns, so the pair closes every timed round";
    // Two zones with two objects each insert four names, and the set folds repeats.
    std::set<std::string> names;
    for (DangerZone* zone : zones)
        for (engine::Object* o : {zone->firstZone.Get(), zone->secondZone.Get()}) {
            ASSERT_NE(o, nullptr);
            names.insert(o->name);
            EXPECT_FALSE(o->ActiveSelf()) << "hidden until it closes in";
            Impact* impact = o->GetComponent<Impact>();
            ASSERT_NE(impact, nullptr);
            ASSERT_NE(impact->sender.Get(), nullptr);
            EXPECT_NE(impact->sender->GetObject()->name.find("Zone"), std::string::npos);
            ASSERT_EQ(impact->damages.size(), 1u);
            EXPECT_EQ(impact->damages[0].type, "Hurt");
            // The sign alone is checked, so the strength can be retuned without touching this
            // test.
            EXPECT_LT(impact->damages[0].amount, 0);
            // Compares the whole list: a further tag beside "Player" fails as much as a missing
            // one.
            EXPECT_EQ(impact->enemiesTags, std::vector<std::string>{"Player"});
        }
    // Equality means no third name and neither one missing. It does not tell which zone holds
    // which name.
    EXPECT_EQ(names, (std::set<std::string>{"DangerZoneLeft", "DangerZoneRight"}));
}

TEST(VaultContent, HiddenPlaceIsAGroundWorldOverTheVault) {
    engine::test::TestWorld w;
    engine::Object* t = engine::Resources::LoadTemplate("worlds/HiddenPlace");
    ASSERT_NE(t, nullptr);
    auto* world = t->GetComponent<GameWorld>();
    ASSERT_NE(world, nullptr);
    // The versus play tests select this world by the same id, and Madness's second phase below
    // points to it, so a new id has to change in all of them.
    EXPECT_EQ(world->id, 10005);
    EXPECT_EQ(world->type, GameWorld::Type::Ground);
    EXPECT_EQ(world->levelName(), "DarkVault");
    EXPECT_EQ(world->environmentName, "VaultEnv");
    // The template just names its environment, so the scene is loaded here by hand; the log check
    // after it then covers both loads.
    ASSERT_NE(engine::SceneLoading::LoadFileNow("VaultEnv", "scenes/VaultEnv.json"), nullptr);
    ExpectNoErrors(w);
}

TEST(VaultContent, TheVersusTableLoadsItsPatternsPopupsAndMusics) {
    engine::test::TestWorld w;
    auto record = RunsList::LoadRunTable("tables/runs/Versus");
    ExpectNoErrors(w);
    // A null record and a run of another type both give null here, so one assertion covers both.
    // The pointer looks into the record, which must outlive it.
    auto* versus = dynamic_cast<const MultiplayerRun*>(record.get());
    ASSERT_NE(versus, nullptr);
    EXPECT_EQ(versus->id, 510003);
    EXPECT_EQ(versus->minRoundsToWin, 3);
    EXPECT_EQ(versus->minPlayertoStart, 2);
    EXPECT_TRUE(versus->surroundAreaWithBlock);
    EXPECT_EQ(versus->playerVariant, EntityVariant::Variant::Variant2);
    EXPECT_EQ(versus->totalWaves, 99);
    EXPECT_EQ(versus->musics.size(), 2u);
    ASSERT_EQ(versus->roundEndPopups.size(), 3u);
    for (const auto& popup : versus->roundEndPopups) EXPECT_NE(popup.Get(), nullptr);
    ASSERT_NE(versus->lightBlock.Get(), nullptr);
    ASSERT_NE(versus->lightBlockUnbreaking.Get(), nullptr);
    ASSERT_EQ(versus->lightBlockPattern.size(), 3u);
    // Channels are compared exactly, with no tolerance: a green of 0.99 is not in the set, so a
    // pattern that was smoothed, rescaled or saved with loss fails at the pixels it changed.
    const std::set<std::tuple<float, float, float, float>> allowed = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}};
    for (const auto& pattern : versus->lightBlockPattern) {
        const engine::Image& image = pattern->GetImage();
        // Starts again for each pattern, so one with many points cannot make up for another with
        // too few.
        int players = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const engine::Color c = image.GetPixel(x, y);
                EXPECT_TRUE(allowed.count({c.r, c.g, c.b, c.a})) << x << ", " << y;
                // Pure green marks a player's point; yellow (1, 1, 0) differs in red and is not
                // counted.
                if (c == engine::Color(0, 1, 0, 1)) ++players;
            }
        EXPECT_GE(players, versus->maxPlayers) << "a point for each player";
    }
}

TEST(VaultContent, MadnessGoesFromThePlainsToTheVaultAndIsLocked) {
    engine::test::TestWorld w;
    auto madness = RunsList::LoadRunTable("tables/runs/Madness");
    ExpectNoErrors(w);
    ASSERT_NE(madness, nullptr);
    // The type is checked by name, without a cast, as the fields read below are reached through
    // the loaded pointer itself.
    EXPECT_EQ(madness->TypeName(), "StoryRun");
    EXPECT_EQ(madness->id, 965517);
    EXPECT_TRUE(madness->unlockable);
    EXPECT_FALSE(madness->canBeBought);
    // Must stop the test on a mismatch, since entries 0 and 1 are indexed next. Their order
    // counts: the Vault's world comes second.
    ASSERT_EQ(madness->phases.parameters.size(), 2u);
    EXPECT_EQ(madness->phases.parameters[0].worldId, 10002);
    EXPECT_EQ(madness->phases.parameters[1].worldId, 10005);
    EXPECT_EQ(madness->phases.parameters[1].type, RunPhases::Type::Special);
    EXPECT_EQ(madness->retryPoint, GameRun::RetryPoint::FromPhaseStart);
    EXPECT_EQ(madness->maxLives, 3);
}

}  // namespace
}  // namespace morvex::test
