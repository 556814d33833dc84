// The shipped worlds as places the runs can go to: every world template's
// level scene has a player spawn point on a waypoint (a travel puts the
// player there), and the Temple and the sky load with their level managers,
// generators, waypoint graphs, spawn points and environments; the phases
// that go there act their modifiers in waves they play.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInfo.h"
#include "game/runs/GameRun.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex::test {
namespace {

// The level scene named by each world template that has one.
std::vector<std::string> WorldLevelScenes() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "templates/worlds")) {
        const auto text = engine::Content::ReadText("templates/worlds/" + entry.path().filename().string());
        const nlohmann::json world = nlohmann::json::parse(text ? *text : "", nullptr, false);
        if (!world.is_object()) {
            ADD_FAILURE() << entry.path() << " is no JSON";
            continue;
        }
        for (const auto& component : world.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameWorld") {
                const std::string level = component.value("fields", nlohmann::json::object()).value("levelName", "");
                if (!level.empty()) levels.push_back(level);
            }
    }
    return levels;
}

TEST(WorldsContent, EveryShippedWorldHasAPlayerSpawnPointOnAWaypoint) {
    const std::vector<std::string> levels = WorldLevelScenes();
    EXPECT_GE(levels.size(), 4u) << "the hub, the Plains, the Temple and the sky at least";
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        engine::test::TestWorld w;
        ASSERT_NE(engine::SceneLoading::LoadFileNow(level, "scenes/" + level + ".json"), nullptr);
        SceneInfo* info = w.world.FindObjectOfType<SceneInfo>();
        ASSERT_NE(info, nullptr);
        LevelManager* manager = info->levelManager.Get();
        ASSERT_NE(manager, nullptr) << "the scene names its level manager";
        SpawnPoint* player = manager->GetPlayerSpawnPoint();
        ASSERT_NE(player, nullptr) << "a point tagged PlayerSpawnPoint";
        EXPECT_NE(player->waypoint.Get(), nullptr) << "standing on a waypoint";
        EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, ""));
    }
}

struct Shape {
    int worldId;
    const char* level;
    const char* environment;
    GameWorld::Type type;
    std::vector<std::string> waypoints;
};

TEST(WorldsContent, TheTempleAndTheSkyLoadWithTheirLevelManagersGeneratorsAndSpawnPoints) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->state(), GameState::Menu);
    // The runs that go there, read by the registries.
    for (int id : {700103, 700104, 700105, 700401}) EXPECT_NE(RulesList::GetRuleWithId(id), nullptr) << id;
    const struct {
        int run;
        std::vector<int> worlds;
    } runs[] = {{6352885, {10002, 10002, 10003, 10004, 10003}}, {510002, {10004}}};
    for (const auto& r : runs) {
        const GameRun* run = RunsList::GetRunWithId(r.run);
        ASSERT_NE(run, nullptr) << r.run;
        std::vector<int> worlds;
        for (const auto& phase : run->phases.parameters) worlds.push_back(phase.worldId);
        EXPECT_EQ(worlds, r.worlds) << r.run;
    }
    const Shape shapes[] = {
        {10003, "Temple", "TempleEnv", GameWorld::Type::Temple,
         {"FarLeft", "MiddleLeft", "NearLeft", "Center", "NearRight", "MiddleRight", "FarRight", "LedgeLeft", "LedgeRight"}},
        {10004, "Sky", "SkyEnv", GameWorld::Type::Air,
         {"FarLeft", "MiddleLeft", "NearLeft", "Center", "NearRight", "MiddleRight", "FarRight", "RotatingPoint"}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.level);
        GameWorld* world = WorldsList::GetWorldWithId(s.worldId);
        ASSERT_NE(world, nullptr) << "in the worlds registry";
        EXPECT_EQ(world->type, s.type);
        EXPECT_EQ(world->levelName(), s.level);
        EXPECT_EQ(world->environmentName, s.environment);
        EXPECT_NE(world->music.Get(), nullptr);
        EXPECT_TRUE(engine::Content::Resolve(world->portalPreview).has_value()) << world->portalPreview;
        EXPECT_FALSE(world->title.ToString().empty());

        manager->LoadLevel(world);
        for (int frame = 0; frame < 600 && !world->IsLoaded(); ++frame) game.Step();
        ASSERT_TRUE(world->IsLoaded()) << "both scenes come";
        ASSERT_NE(world->envScene.Get(), nullptr);
        LevelManager* level = world->manager.Get();
        ASSERT_NE(level, nullptr);
        SpawnGenerator* generator = level->generator.Get();
        ASSERT_NE(generator, nullptr);
        ASSERT_NE(level->map.Get(), nullptr) << "the waypoint graph under the root";
        std::set<std::string> named;
        for (const auto& p : level->map->waypoints)
            if (p) named.insert(p->GetObject()->name);
        for (const std::string& name : s.waypoints) EXPECT_TRUE(named.count(name)) << name;

        // Each enemy point of the generator on a waypoint, both sides of each distance there.
        std::set<std::pair<SpawnPoint::Type, SpawnPoint::Side>> kinds;
        for (const auto& p : generator->spawnPoints) {
            ASSERT_NE(p.Get(), nullptr);
            EXPECT_EQ(p->GetObject()->tag, "EnemySpawnPoint");
            EXPECT_NE(p->waypoint.Get(), nullptr) << p->GetObject()->name;
            kinds.insert({p->type, p->side});
        }
        for (auto type : {SpawnPoint::Type::Far, SpawnPoint::Type::Middle, SpawnPoint::Type::Near})
            for (auto side : {SpawnPoint::Side::Left, SpawnPoint::Side::Right}) EXPECT_TRUE(kinds.count({type, side}));
        SpawnPoint* player = level->GetPlayerSpawnPoint();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->waypoint->GetObject()->name, "Center");
        manager->UnloadLevel(world, true);
        game.Step(10);
    }
}

// A phase's rules see the run's local waves (a normal phase counts on from
// the normal phases before it), so a modifier keyed to a wave the phase never
// plays would never act.
TEST(WorldsContent, EveryModifierOfARunsPhaseActsInAWaveThePhasePlays) {
    engine::test::HeadlessGame game;
    game.Step(600);
    ASSERT_FALSE(RunsList::Runs().empty());
    for (const GameRun* run : RunsList::Runs())
        for (const auto& phase : run->phases.parameters) {
            SCOPED_TRACE("phase " + std::to_string(phase.id));
            const GeneratorRules* rules = phase.rules();
            ASSERT_NE(rules, nullptr);
            for (const auto& modifier : rules->modifiers.parameters) {
                bool acts = false;
                for (int wave = phase.localFirstWave; wave <= phase.localLastWave; ++wave) acts |= modifier.IsUsedInWave(wave);
                EXPECT_TRUE(acts) << modifier.name << " in local waves " << phase.localFirstWave << "-" << phase.localLastWave;
            }
        }
}

// A Normal phase's rules ramp the time scale and the filling over the
// phase's own waves, so its first wave never plays at the top; its mob
// groups' curves are keyed over the local waves it plays, so they do not
// stay flat at an end key.
TEST(WorldsContent, EveryNormalPhaseStartsBelowTheTopOfItsRampWithCurvesOverItsWaves) {
    engine::test::HeadlessGame game;
    game.Step(600);
    RunManager* runs = RunManager::Instance();
    ASSERT_NE(runs, nullptr);
    for (const GameRun* authored : RunsList::Runs()) {
        std::shared_ptr<GameRun> run = authored->Clone();
        runs->run = run;
        for (const auto& phase : run->phases.parameters) {
            SCOPED_TRACE("run " + std::to_string(run->id) + " phase " + std::to_string(phase.id));
            GeneratorRules* rules = phase.rules();
            ASSERT_NE(rules, nullptr);
            run->currentWave = phase.firstWave;
            ASSERT_EQ(run->GetCurrentRules(), rules);
            if (phase.type == RunPhases::Type::Normal) EXPECT_LT(rules->RampFraction(phase.localFirstWave), 1.f);
            for (const auto& group : rules->mobs.parameters) {
                const auto& keys = group.difficulty.Keys();
                if (keys.size() < 2) continue;
                EXPECT_LE(keys.front().time, static_cast<float>(phase.localFirstWave)) << group.name;
                EXPECT_GE(keys.back().time, static_cast<float>(phase.localLastWave)) << group.name;
            }
        }
    }
    runs->run = nullptr;
}

// Story's second phase (local waves 4 and 5 after the prologue's three):
// its first wave half way up the time scale, its groups' targets rising from
// wave 4 to wave 5 instead of holding at the last key.
TEST(WorldsContent, StorysSecondPhaseRampsOverItsOwnTwoWaves) {
    engine::test::HeadlessGame game;
    game.Step(600);
    const GameRun* story = RunsList::GetRunWithId(6352885);
    ASSERT_NE(story, nullptr);
    std::shared_ptr<GameRun> run = story->Clone();
    RunManager::Instance()->run = run;
    run->currentWave = 4;
    GeneratorRules* rules = run->GetCurrentRules();
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->id, 700102);
    EXPECT_FLOAT_EQ(rules->RampFraction(4), 0.5f);
    EXPECT_FLOAT_EQ(rules->RampFraction(5), 1.f);
    EXPECT_LT(engine::Lerp(rules->minTimescale, rules->maxTimescale, rules->RampFraction(4)), rules->maxTimescale);
    ASSERT_FALSE(rules->mobs.parameters.empty());
    ASSERT_FALSE(rules->waves.parameters.empty());
    const auto& hunters = rules->mobs.parameters.front();
    const float at4 = rules->prediction.GetTargetDifficultyAtTime(4, 0, hunters, rules->waves.parameters.front());
    const float at5 = rules->prediction.GetTargetDifficultyAtTime(5, 0, hunters, rules->waves.parameters.front());
    EXPECT_LT(at4, at5) << "the curve rises over the phase's waves";
    EXPECT_GT(at4, static_cast<float>(hunters.MinDifficulty()));
    RunManager::Instance()->run = nullptr;
}

}  // namespace
}  // namespace morvex::test
