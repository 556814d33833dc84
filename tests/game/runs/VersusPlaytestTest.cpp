// The shipped Versus table played in the shipped arena ("DarkVault") opened
// alone with its play-test keys and two pads from a committed script: the
// run enters multiplayer mode, rebuilds the arena before each round without
// piling up objects or waypoints, closes the danger zones in each round's
// last 10 s, and plays rounds until a player has 3 wins; a solo Survival
// quit afterwards leaves the players alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/storage/SettingsStore.h"
#include "game/ai/NavMap.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/DangerZone.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/DialogWindow.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

std::string ReadScript(const std::string& name) {
    std::ifstream in(engine::Content::Root().parent_path() / "tests/game/runs/versus" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The objects of the arena's scene.
size_t ObjectCount(const LevelManager* level) {
    return level ? static_cast<size_t>(level->GetObject()->GetScene()->ObjectCount()) : 0;
}

struct Round {
    int wave = 0;
    size_t objects = 0, waypoints = 0;
    bool zonesShownEarly = false, zonesClosed = false;
};

TEST(VersusPlaytest, TwoPadsPlayRoundsInTheRebuiltArenaUntilAPlayerHasThreeWins) {
    engine::test::HeadlessGame game("DarkVault");
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510003);
    SettingsStore::SetInt("PlaytestWorldId", 10005);
    SettingsStore::SetInt("PlaytestStartWave", 1);
    ASSERT_GT(game.input->Script()->LoadScript(ReadScript("TwoPads.json")), 0);

    std::vector<Round> rounds;
    bool followed = false, ended = false, measure = false;
    for (int frame = 0; frame < 60 * 200 && !ended; ++frame) {
        game.Step();
        // The arena as the round plays it, once the last round's leftovers are destroyed.
        if (measure && !rounds.empty()) {
            measure = false;
            LevelManager* level = GameManager::Instance()->currentWorld->manager.Get();
            rounds.back().objects = ObjectCount(level);
            rounds.back().waypoints = level && level->map ? level->map->waypoints.size() : 0;
        }
        if (!followed && SpawnManager::HasInstance() && GameManager::HasInstance()) {
            followed = true;
            SpawnManager::Instance()->onWaveStart.Add(nullptr, "t", [&](SpawnGenerator*, int wave) {
                Round r;
                r.wave = wave;
                rounds.push_back(r);
                measure = true;
            });
            GameManager::Instance()->onGameEnds.Add(nullptr, "t", [&](GameWorld*, bool) { ended = true; });
        }
        // The zones, while a round runs: hidden until its last 10 s, then closing in.
        if (!rounds.empty() && GameManager::StateIs(GameState::Play))
            if (SpawnGenerator* g = SpawnManager::Instance()->currentGenerator.Get(); g && g->timerRemainingTime > 0)
                for (DangerZone* zone : game.w.world.FindObjectsOfType<DangerZone>())
                    if (engine::Object* o = zone->firstZone.Get(); o && o->ActiveSelf()) {
                        if (g->timerRemainingTime > 10.05f) rounds.back().zonesShownEarly = true;
                        if (zone->previousSmoothScale > 0.5f) rounds.back().zonesClosed = true;
                    }
        // The players confirm each round's popup.
        if (DialogWindow* popup = DialogWindow::currentDialog.Get(); popup && popup->IsDisplayed() && frame % 120 == 0)
            popup->CloseWithResult(true);
    }
    auto* run = dynamic_cast<MultiplayerRun*>(RunManager::CurrentRun());
    ASSERT_NE(run, nullptr);
    PlayerManager* roster = PlayerManager::Instance();
    EXPECT_TRUE(ended) << "the game ended";
    ASSERT_EQ(run->playersStats.size(), 2u) << "the two pads' players";
    EXPECT_TRUE(run->WeHaveAWinner());
    EXPECT_EQ(run->RemainingRoundsToWin(), 0);
    ASSERT_GE(rounds.size(), 3u);
    for (size_t i = 0; i < rounds.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_FALSE(rounds[i].zonesShownEarly);
        if (i + 1 < rounds.size() || !ended) EXPECT_TRUE(rounds[i].zonesClosed);
        if (i > 0) {
            EXPECT_LE(rounds[i].objects, rounds[i - 1].objects);
            EXPECT_LE(rounds[i].waypoints, rounds[i - 1].waypoints);
        }
    }

    // A later solo run's quit leaves the players and the roster alone.
    roster->LeaveMultiplayerMode();
    auto survival = RunsList::GetLiveRun(510001);
    ASSERT_NE(survival, nullptr);
    RunManager::Instance()->run = survival;
    Player* main = roster->mainPlayer.Get();
    main->Spawn(roster->GetPlayerSpawnpoints().empty() ? nullptr : roster->GetPlayerSpawnpoints().front().Get());
    const bool hadEntity = static_cast<bool>(main->entity);
    const size_t active = roster->activePlayers.size();
    RunManager::Instance()->Quit(true);
    EXPECT_EQ(static_cast<bool>(main->entity), hadEntity);
    EXPECT_EQ(roster->activePlayers.size(), active);
}

}  // namespace
}  // namespace morvex
