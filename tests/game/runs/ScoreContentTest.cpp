// The shipped score content: the Game scene's score manager flies a kill's
// score to its display on the interface camera, and the scoring tables read
// into a run and pass its checks.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/render/TextMesh.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/ui/PlayerIndicator.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

// Runs the real Game scene rather than a built-up world, so it covers the references set in the
// shipped content. The ASSERTs on the manager, its display and the text mesh come first because
// the later lines dereference them.
TEST(ScoreContent, TheShippedScoreManagerFliesAKillsScoreToItsDisplay) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    ScoreManager* scores = ScoreManager::HasInstance() ? ScoreManager::Instance() : nullptr;
    ASSERT_NE(scores, nullptr) << "the Game scene holds it";
    PlayerIndicator* display = scores->playerScore.Get();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->pointsTextMesh.Get(), nullptr);
    EXPECT_TRUE(scores->useOrbs);
    for (auto* prefab : {scores->orbUIPrefab.Get(), scores->orbWorldPrefab.Get(), scores->fastOrbPrefab.Get()}) EXPECT_NE(prefab, nullptr);
    EXPECT_NE(scores->eventScorePrefab.Get(), nullptr);

    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    Entity* victim = main->entity.Get();
    ASSERT_NE(victim, nullptr);
    // Score orbs are sent in Play or Cutscene, so the state is set before the score is sent.
    GameManager::Instance()->SetState(GameState::Play);
    EXPECT_EQ(display->player.Get(), main) << "the display shows the player the score goes to";
    const float before = main->score();
    // The 5 points wait in pointsToApply while the orb flies; the player's score changes when it
    // arrives, and the entry is then gone.
    scores->SendScoreOrbsToDudoz(main, 5, nullptr, 0.75f, victim);
    EXPECT_EQ(scores->pointsToApply.size(), 1u);
    game.Step(90);
    EXPECT_FLOAT_EQ(main->score(), before + 5);
    EXPECT_TRUE(scores->pointsToApply.empty());
    // The text shows whole points: a score of 0 before gives "5".
    EXPECT_EQ(display->pointsTextMesh->text, std::to_string(static_cast<int>(before) + 5));
}

// Each table goes through the generic field reader into a fresh GameRun, then through the run's
// own checks, so both a wrong field and a wrong value show up.
TEST(ScoreContent, TheScoringTablesReadIntoARunAndPassItsChecks) {
    for (const char* file : {"tables/scoring/Default.json", "tables/scoring/Flying.json"}) {
        SCOPED_TRACE(file);
        std::ifstream in(engine::Content::Root() / file);
        ASSERT_TRUE(in) << "present";
        const nlohmann::json json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        GameRun run;
        engine::ContentReport report;
        ASSERT_TRUE(engine::ReadFieldValue(engine::FieldTypeOf<GameRun>(), &run, json, report, "run", {}))
            << (report.errors.empty() ? "" : report.errors[0]);
        std::vector<std::string> errors;
        // The check reports its complaints through the callback, so collecting them lets an empty
        // list stand for a pass.
        run.CheckScoreContent([&](const std::string& why) { errors.push_back(why); });
        EXPECT_TRUE(errors.empty());
        std::vector<int> streaks;
        // Streak and value are packed into one number, which compares the levels and their order
        // at once: a streak of 5 with value 2 gives 5 * 10 + 2 = 52. It stays readable while
        // values are below 10.
        for (const auto& level : run.multiplicator.parameters) streaks.push_back(level.minKillStreak * 10 + level.value);
        EXPECT_EQ(streaks, (std::vector<int>{52, 103, 204})) << "5 -> x2, 10 -> x3, 20 -> x4";
        bool life = false;
        // One matching entry anywhere in the list is enough; the variant and the life reward must
        // be on the same entry.
        for (const auto& c : run.scoring.parameters) life |= c.entityVariantId == 2330133 && c.reward == Scoring::RewardType::Life;
        EXPECT_TRUE(life) << "the life shard gives life";
    }
}

}  // namespace
}  // namespace morvex
