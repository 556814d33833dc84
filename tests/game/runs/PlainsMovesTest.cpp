// Moves in the shipped "Level1" (the Plains), opened alone with Survival's
// play-test keys: the character's ground blink (E) takes him off the centre
// onto the ground points; an OverJumper planned for the rotating point
// circles round it; and no blink, his or a Jumper's, lands on that circling
// waypoint above the centre, where the mover takes no path and a monster
// would hang out of reach.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/ScriptedInputSource.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/BlinkSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariantsList.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"
#include "game/player/DudozBlinkSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/game/runs/UnharmedCharacter.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

constexpr int kJumper = 1100300;
// The Plains' circle: its parent turns about (0, 1.2).
const engine::Vector2 kCircleCentre{0, 1.2f};

// Survival's first wave in "Level1", the character unharmed, up to his first frame of play.
struct PlainsSurvival {
    PlainsSurvival() : game("Level1") {
        SettingsStore::SetInt("Playtest", 1);
        SettingsStore::SetInt("PlaytestRunId", 510001);
        SettingsStore::SetInt("PlaytestWorldId", 10002);
        SettingsStore::SetInt("PlaytestStartWave", 1);
        for (int frame = 0; frame < 60 * 20 && !(Hero() && GameManager::StateIs(GameState::Play)); ++frame) Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.Step();
            test::KeepMainCharacterUnharmed();
        }
    }
    Entity* Hero() const {
        Player* main = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
        return main ? main->entity.Get() : nullptr;
    }
    SpawnGenerator* Generator() const { return SpawnManager::Instance()->currentGenerator.Get(); }
    // A Jumper template's variant out of the generator on a point of that kind, at once.
    Entity* Spawn(EntityVariant::Variant variant, SpawnPoint::Type type, const std::string& pointName = "") {
        const EntityVariant::VariantModel* model = EntityVariantsList::GetVariantModel(kJumper);
        if (!model || !model->entity) return nullptr;
        Entity* spawned = nullptr;
        Generator()->onEntitySpawn.Add(nullptr, "moves", [&](SpawnGenerator*, Entity* e) { spawned = e; });
        EntitySpawn record(model->entity.Get(), variant, 0, -1, -1);
        Generator()->SpawnEntity(&record, type, SpawnPoint::Side::Any, 0, -100, {0, 0, 0}, pointName);
        Step();
        Generator()->onEntitySpawn.Remove(nullptr, "moves");
        return spawned;
    }
    void Tap(const char* key) {
        const int64_t at = game.input->Script()->PollCount();
        game.input->Script()->LoadScript(R"({"frames":[{"frame":)" + std::to_string(at) + R"(,"events":[{"type":"KeyDown","key":")" +
                                         key + R"("}]},{"frame":)" + std::to_string(at + 2) +
                                         R"(,"events":[{"type":"KeyUp","key":")" + key + R"("}]}]})");
    }

    engine::test::HeadlessGame game;
};

std::string WaypointName(Entity* e) {
    const NavPoint* w = e && e->mover ? e->mover->CurrentWaypoint() : nullptr;
    return w ? w->GetObject()->name : "";
}

TEST(PlainsMoves, TheGroundBlinkTakesTheHeroOffTheCentreOntoTheGroundPoints) {
    PlainsSurvival plains;
    Entity* hero = plains.Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(GameManager::StateIs(GameState::Play));
    EXPECT_EQ(WaypointName(hero), "Center");
    PlayerControls* controls = GameManager::Instance()->mechanics.Get();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->actionSkill.Get(), hero->GetObject()->GetComponent<DudozBlinkSkill>()) << "on the ground, E is the ground blink";

    std::set<std::string> landed;
    for (int blink = 0; blink < 8; ++blink) {
        SCOPED_TRACE(blink);
        plains.Tap("E");
        plains.Step(75);  // past the blink's cool-down of 1 s
        landed.insert(WaypointName(hero));
        EXPECT_NE(WaypointName(hero), "RotatingPoint");
        EXPECT_NEAR(hero->GetTransform().Position().y, 0, 1e-3f) << "on the ground";
    }
    landed.erase("Center");
    EXPECT_GE(landed.size(), 2u) << "he blinked from point to point";
}

TEST(PlainsMoves, AnOverJumperOnTheRotatingPointCirclesAndNoBlinkLandsThere) {
    PlainsSurvival plains;
    Entity* hero = plains.Hero();
    ASSERT_NE(hero, nullptr);
    // A Jumper beside the hero, aiming its blinks at him: the circle passes
    // nearer him than the Jumper stands, yet no blink takes it.
    Entity* jumper = plains.Spawn(EntityVariant::Variant::Normal, SpawnPoint::Type::Any, "Near right");
    ASSERT_NE(jumper, nullptr);
    jumper->SetTarget(hero);
    auto* blink = jumper->GetObject()->GetComponent<BlinkSkill>();
    ASSERT_NE(blink, nullptr);
    int ground = 0;
    for (int ask = 0; ask < 40; ++ask) {
        SpawnPoint* to = blink->GetTargetSpawnPoint();
        if (!to) continue;
        EXPECT_NE(to->type, SpawnPoint::Type::Rotating);
        ++ground;
    }
    EXPECT_GT(ground, 0) << "the ground points stay in reach";
    jumper->DespawnNoDelay();

    Entity* over = plains.Spawn(EntityVariant::Variant::Variant1, SpawnPoint::Type::Rotating);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->codeName, "OverJumper");
    EXPECT_EQ(WaypointName(over), "RotatingPoint");
    // On the circle (its template draws a radius of 1.3 to 1.7), going round.
    std::vector<engine::Vector2> path;
    for (int frame = 0; frame < 120; ++frame) {
        plains.Step();
        const engine::Vector3 p = over->GetTransform().Position();
        path.emplace_back(p.x, p.y);
        if (over->IsDead() || WaypointName(over) != "RotatingPoint") break;
        const float radius = glm::length(path.back() - kCircleCentre);
        ASSERT_GE(radius, 1.25f) << "frame " << frame;
        ASSERT_LE(radius, 1.75f) << "frame " << frame;
    }
    ASSERT_GE(path.size(), 30u);
    EXPECT_GT(glm::length(path.back() - path.front()), 0.2f) << "it circles";
}

}  // namespace
}  // namespace morvex
