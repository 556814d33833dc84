// The roster: the lobby's joins, confirmations and drops; the players'
// spawn on the world's player points, with their variants; the lookups and
// the camera's player hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/ControllerInput.h"
#include "engine/input/InputPlayer.h"
#include "game/input/ControllerManager.h"
#include "game/presentation/CameraSources.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

// The roster indexes of `list`, in its order.
std::vector<int> Indexes(const PlayerWorld& w, const std::vector<engine::Ref<Player>>& list) {
    // Matches by reference equality, so an entry the roster does not hold adds no index and the
    // result comes out shorter than `list`. The comparisons below therefore catch a wrong player
    // as well as a wrong order.
    std::vector<int> out;
    for (const auto& p : list)
        for (size_t i = 0; i < w.roster->players.size(); ++i)
            if (w.roster->players[i] == p) out.push_back(static_cast<int>(i));
    return out;
}

TEST(PlayerRoster, TheLobbyJoinsConfirmsAndDropsByControllerActions) {
    struct Step {
        int inputPlayer;
        const char* action;
        std::vector<int> connected, ready;
    };
    // The rows run in order on one roster, so each starts from the state the previous one left.
    // Row 4 drops player 1 and empties the lobby; 2, 0 and 3 then fill its three places, which is
    // why player 1 is refused in row 10. Inserting or moving a row changes what the later ones
    // must expect.
    const Step steps[] = {
        {1, "Validate", {1}, {}},              // a first press joins
        {1, "Validate", {1}, {1}},             // then confirms
        {1, "Back", {1}, {}},                  // unconfirms
        {1, "Back", {}, {}},                   // then drops
        {2, "AimHorizontal", {}, {}},          // a stick never joins
        {2, "Up", {}, {}},                     // nor a direction
        {2, "Primary", {2}, {}},               // any other action does
        {0, "Secondary", {2, 0}, {}},          // in order of joining
        {3, "Special", {2, 0, 3}, {}},         // up to the capacity
        {1, "Primary", {2, 0, 3}, {}},         // none once full
        {3, "Validate", {2, 0, 3}, {3}},
    };
    PlayerWorld w;
    // The capacity is 3, and false leaves the seats to be filled by the joins: after the first
    // press player 1 is connected alone. With true, as in the two-player test below, the active
    // players are there at once.
    w.roster->EnterMultiplayerMode(3, false);
    w.roster->ListenToConnectingPlayers();
    std::vector<std::string> heard;
    w.roster->onPlayerInput.Add(nullptr, "t", [&](Player*, const std::string& action) { heard.push_back(action); });
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.inputPlayer) + " " + s.action);
        // Taken before the action so that the check after Invoke proves the event alone moves
        // nobody. The join, confirmation or drop becomes visible after the Step that follows.
        const std::vector<int> before = Indexes(w, w.roster->connectedPlayers);
        ControllerManager::onPlayerInput.Invoke(w.input->Controllers().GetPlayer(s.inputPlayer), std::string(s.action));
        EXPECT_EQ(Indexes(w, w.roster->connectedPlayers), before) << "applied at the end of the frame";
        w.sw.w.Step();
        EXPECT_EQ(Indexes(w, w.roster->connectedPlayers), s.connected);
        EXPECT_EQ(Indexes(w, w.roster->activePlayers), s.connected);
        EXPECT_EQ(Indexes(w, w.roster->readyPlayers), s.ready);
    }
    // Eleven rows give eleven events, among them the stick, the direction and the join refused by
    // a full lobby. The listener counts actions heard, not changes made.
    EXPECT_EQ(heard.size(), std::size(steps)) << "every action while open is raised, changed or not";
}

TEST(PlayerRoster, ActionsAfterTheLobbyClosedInTheSameFrameChangeNothing) {
    PlayerWorld w;
    w.roster->EnterMultiplayerMode(4, false);
    w.roster->ListenToConnectingPlayers();
    int heard = 0;
    w.roster->onPlayerInput.Add(nullptr, "t", [&](Player*, const std::string&) { ++heard; });
    // The press arrives while the lobby is open, but its effect waits for the end of the frame.
    // Closing before Step must discard it: nobody joins, and onPlayerInput stays silent too, so
    // that event belongs to the deferred part and is not raised inside Invoke.
    ControllerManager::onPlayerInput.Invoke(w.input->Controllers().GetPlayer(1), std::string("Validate"));
    w.roster->StopListeningToConnectingPlayers();
    w.sw.w.Step();
    EXPECT_TRUE(w.roster->connectedPlayers.empty());
    EXPECT_EQ(heard, 0);
    w.roster->LeaveMultiplayerMode();
    EXPECT_EQ(Indexes(w, w.roster->connectedPlayers), std::vector<int>{0}) << "back to the main player alone";
    EXPECT_EQ(w.roster->maxPlayers, 1);
}

TEST(PlayerRoster, WithTwoPlayersAndOnePointOnlyTheFirstIsSpawnedPlainly) {
    PlayerWorld w;
    w.roster->EnterMultiplayerMode(2, true);
    ASSERT_EQ(w.roster->activePlayers.size(), 2u);
    int spawnAnnounced = 0, playerSpawned = 0;
    // Two counters keep the two announcements apart: onSpawn tells of the entity, onPlayerSpawned
    // of the player. With two active players each is raised once for the one that found a point;
    // the three-player test shows onSpawn raised twice per player.
    w.spawns->onSpawn.Add(nullptr, "t", [&](Entity*) { ++spawnAnnounced; });
    w.roster->onPlayerSpawned.Add(nullptr, "t", [&](Player*) { ++playerSpawned; });
    w.roster->SpawnAllPlayersInWorld(w.hub);
    Player* first = w.At(0);
    ASSERT_NE(first->entity.Get(), nullptr);
    EXPECT_EQ(w.At(1)->entity.Get(), nullptr) << "no point left for the second";
    EXPECT_EQ(first->currentVariant, EntityVariant::Variant::Normal);
    EXPECT_EQ(spawnAnnounced, 1) << "announced by the registry only";
    EXPECT_EQ(std::count(w.spawns->spawnedEntities.begin(), w.spawns->spawnedEntities.end(), first->entity), 0)
        << "a player's character is not listed: no despawn of the world's entities takes it";
    EXPECT_EQ(playerSpawned, 1);
    EXPECT_EQ(Indexes(w, w.roster->alivePlayers), std::vector<int>{0});
    // The first player still holds its entity, so a second call over the same world must not raise
    // onPlayerSpawned again. The count is cumulative, hence still 1 and not 2.
    w.roster->SpawnAllPlayersInWorld(w.hub);
    EXPECT_EQ(playerSpawned, 1) << "a player that had an entity is not spawned anew";
    w.roster->DespawnAllPlayer();
    EXPECT_EQ(first->entity.Get(), nullptr);
}

TEST(PlayerRoster, ThreePlayersTakeTheVariantsOfTheirIndexesAndAreAnnounced) {
    PlayerWorld w;
    w.PlayerPoint("Second", {3, 0, 0});
    w.PlayerPoint("Third", {5, 0, 0});
    // Connects three players by hand, without the lobby; UpdateActivePlayers must follow, since it
    // derives the active list that the spawn works from. The two added points and the world's own
    // one make three, enough for everybody.
    w.roster->connectedPlayers = {w.roster->players[0], w.roster->players[1], w.roster->players[2]};
    w.roster->UpdateActivePlayers();
    int announced = 0;
    w.spawns->onSpawn.Add(nullptr, "t", [&](Entity*) { ++announced; });
    w.roster->SpawnAllPlayersInWorld(w.hub);
    // With three active players the variant follows the roster index: 0 takes Variant1, 1 takes
    // Variant2, 2 takes Variant3. With two, the test above expects Normal for the first.
    const EntityVariant::Variant expected[] = {EntityVariant::Variant::Variant1, EntityVariant::Variant::Variant2,
                                               EntityVariant::Variant::Variant3};
    std::vector<const SpawnPoint*> points;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Player* p = w.At(i);
        ASSERT_NE(p->entity.Get(), nullptr);
        EXPECT_EQ(p->currentVariant, expected[i]);
        EXPECT_EQ(std::count(w.spawns->spawnedEntities.begin(), w.spawns->spawnedEntities.end(), p->entity), 1);
        points.push_back(p->previousSpawnPoint.Get());
    }
    // std::unique drops neighbouring equals only, so the pointers are sorted first. If two players
    // shared a point, it would return an iterator before the end and the comparison would fail.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(std::unique(points.begin(), points.end()), points.end()) << "one point each";
    // Three players times two announcements. Unlike the characters of the two-player game, these
    // are also listed in spawnedEntities, as the count of 1 in the loop checks.
    EXPECT_EQ(announced, 6) << "by the registry, then again by the roster";
    EXPECT_EQ(w.At(3)->entity.Get(), nullptr);
}

TEST(PlayerRoster, LookupsAndTheCameraHooksReadTheCurrentEntity) {
    PlayerWorld w;
    Entity* monster = w.Spawned("Monster");
    // The two lookups differ on an entity that belongs to no player: the roster's member falls
    // back to the first player, while the static one returns null. Callers that must tell a player
    // from a monster need the second.
    EXPECT_EQ(w.roster->GetPlayerWithEntity(monster), w.At(0)) << "the first player for a monster";
    EXPECT_EQ(PlayerManager::FindPlayerWithEntity(monster), nullptr);
    ASSERT_TRUE(CameraSources::PlayerRosterExists());
    // Fetched before the spawn on purpose. The object has to look up the player's entity at every
    // question, because it is kept across the spawn and the despawn below and must answer no, yes
    // and no again.
    auto main = CameraSources::MainPlayer();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->HasEntity());
    w.roster->SpawnAllPlayersInWorld(w.hub);
    Entity* e = w.Main()->entity.Get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(w.roster->GetPlayerWithEntity(e), w.Main());
    EXPECT_TRUE(main->HasEntity()) << "the same answer object reads the new entity";
    EXPECT_EQ(main->CenterPoint(), e->CenterPoint()->GetTransform().Position());
    EXPECT_EQ(CameraSources::FirstActivePlayer(), main);
    EXPECT_EQ(CameraSources::ActivePlayersCount(), 1);
    EXPECT_EQ(CameraSources::AlivePlayerPositions().size(), 1u);
    w.Main()->Despawn();
    EXPECT_FALSE(main->HasEntity());
}

}  // namespace
}  // namespace morvex::test
