// The shipped game, headless: after the start-up the main player's
// character stands on the hub's "PlayerSpawnPoint" waypoint and the camera's
// player hooks answer with it.

#include <gtest/gtest.h>

#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraSources.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/SpawnPoint.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(PlayerBoot, TheMainPlayerStandsOnTheHubsSpawnPointAfterTheStartUp) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    // Start-up runs over many frames, so the test steps 600 of them before it looks; the assertion
    // below ends the test if the menu has not been reached by then.
    game.Step(600);
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->state(), GameState::Menu);
    GameWorld* hub = manager->currentWorld.Get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub, manager->menuLevel.Get());
    LevelManager* level = hub->manager.Get();
    ASSERT_NE(level, nullptr);
    SpawnPoint* point = level->GetPlayerSpawnPoint();
    ASSERT_NE(point, nullptr);
    // Checked first because the mover's waypoint is compared with this one below: a null on both
    // sides would pass as a match.
    ASSERT_NE(point->waypoint.Get(), nullptr);

    PlayerManager* roster = PlayerManager::Instance();
    ASSERT_EQ(roster->players.size(), 4u);
    Player* main = roster->mainPlayer.Get();
    ASSERT_EQ(main, roster->players.front().Get());
    ASSERT_NE(roster->character.Get(), nullptr);
    EXPECT_EQ(main->character.Get(), roster->character.Get()) << "the roster gives the main player its character";
    Entity* e = main->entity.Get();
    ASSERT_NE(e, nullptr) << "the character is in the hub";
    EXPECT_TRUE(e->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(e->mover->CurrentWaypoint(), point->waypoint.Get());
    EXPECT_EQ(e->currentWorld.Get(), hub);
    EXPECT_TRUE(main->IsAtPlayerSpawnPoint());
    // Counting starts at 1 because slot 0 is the main player, as asserted above; the other three
    // slots must hold no entity.
    for (size_t i = 1; i < roster->players.size(); ++i) EXPECT_EQ(roster->players[i]->entity.Get(), nullptr) << i;

    auto hooked = CameraSources::MainPlayer();
    ASSERT_NE(hooked, nullptr);
    EXPECT_TRUE(hooked->HasEntity());
    // Compared exactly, with no step in between, so the hook has to read the same transform the
    // entity answers with in this frame.
    EXPECT_EQ(hooked->CenterPoint(), e->CenterPoint()->GetTransform().Position());
    EXPECT_EQ(CameraSources::FirstActivePlayer(), hooked);
    // Slot 0 is the one slot with an entity, so the four players on the roster must count as one
    // here, not four.
    EXPECT_EQ(CameraSources::ActivePlayersCount(), 1);
    EXPECT_EQ(CameraSources::AlivePlayerPositions().size(), 1u);
}

}  // namespace
}  // namespace morvex
