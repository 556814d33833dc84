// The shipped Versus table played in the shipped arena ("DarkVault") opened
// alone with its play-test keys and two pads from a committed script: the
// run enters multiplayer mode, rebuilds the arena before each round without
// piling up objects or waypoints, closes the danger zones in each round's
// last 10 s, drops its bonuses (the spell-upgrade drop and the life shard) on
// the yellow points, which a touch takes and which never hold a round, and
// plays rounds until a player has 3 wins; the way back leaves multiplayer
// mode, and a solo Survival run started and quit afterwards leaves the
// players alone.
//
// The script (versus/TwoPads.json, written by hand) is segmented
// (tests/game/runs/SegmentedRoad.h): the pads connect at the first mark, the
// second pad's moves are counted from the first round's start. Its checks
// and lengths are taken again by the same test:
//   MORVEX_VERSUS_SCRIPT_DIR=$PWD/tests/game/runs/versus build/tests/test_game_runs --gtest_filter='VersusPlaytest.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Drop.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/ai/NavMap.h"
#include "game/core/GameManager.h"
#include "game/core/Sensor.h"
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
#include "tests/game/runs/SegmentedRoad.h"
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
    int bonusesAtStart = 0, bonusesAtEnd = 0;  // on the field
};

// One bonus as it came out on the field.
struct Bonus {
    engine::Ref<Entity> entity;
    std::string name;
    int spawnFrame = 0;
    bool onYellowPoint = false, countsAsAlive = true;
    bool touched = false, selected = false;
};

bool IsBonus(Entity* e) { return e && e->HasTag("Bonus"); }

// The bonuses on the field now.
int BonusesOnTheField() {
    int n = 0;
    for (const auto& r : SpawnManager::Instance()->spawnedEntities)
        if (Entity* e = r.Get(); IsBonus(e) && e->GetObject()->ActiveInHierarchy()) ++n;
    return n;
}

// Whether `at` is one of the yellow points the arena made for the round.
bool OnAYellowPoint(const MultiplayerRun& run, engine::Vector3 at) {
    for (const auto& o : run.MadeSpawnPointObjects())
        if (engine::Object* point = o.Get(); point && point->tag == "EnemySpawnPoint") {
            const engine::Vector3 p = point->GetTransform().Position();
            if (std::abs(p.x - at.x) < 0.05f && std::abs(p.y - at.y) < 0.3f) return true;
        }
    return false;
}

// The whole versus from the script; `startDelay` frames of an empty world first.
void PlayTheVersus(int startDelay) {
    engine::test::HeadlessGame::DelayedStart later(startDelay);
    engine::test::HeadlessGame game("DarkVault");
    auto run = [] { return dynamic_cast<MultiplayerRun*>(RunManager::CurrentRun()); };
    SettingsStore::SetInt("Playtest", 1);
    SettingsStore::SetInt("PlaytestRunId", 510003);
    SettingsStore::SetInt("PlaytestWorldId", 10005);
    SettingsStore::SetInt("PlaytestStartWave", 1);
    ASSERT_GT(game.input->Script()->LoadScript(ReadScript("TwoPads.json")), 0);
    const char* recordInto = startDelay == 0 ? std::getenv("MORVEX_VERSUS_SCRIPT_DIR") : nullptr;
    if (recordInto) game.input->Script()->RefreshSegments();
    int popupShownAt = -1;

    std::vector<Round> rounds;
    std::vector<Bonus> bonuses;
    bool followed = false, ended = false, measure = false, bonusCountedAlive = false;
    // The life shard waits until the main player lacks 10 health: the first
    // round starts that low, and the shard's coming gives the health back.
    bool shardLetThrough = false;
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
                r.bonusesAtStart = BonusesOnTheField();
                rounds.push_back(r);
                measure = true;
                if (rounds.size() == 1)
                    if (Entity* main = PlayerManager::Instance()->mainPlayer->entity.Get())
                        main->health->SetAmount(main->health->Max() - 12);
            });
            SpawnManager::Instance()->onWaveEnd.Add(nullptr, "t", [&](SpawnGenerator*, int) {
                if (!rounds.empty()) rounds.back().bonusesAtEnd = BonusesOnTheField();
            });
            SpawnManager::Instance()->onSpawn.Add(nullptr, "t", [&](Entity* e) {
                if (!IsBonus(e)) return;
                Bonus b;
                b.entity = e;
                b.name = e->codeName;
                b.spawnFrame = frame;
                b.onYellowPoint = run() && OnAYellowPoint(*run(), e->GetTransform().Position());
                b.countsAsAlive = e->countsAsAlive;
                if (Drop* drop = e->GetComponent<Drop>()) {
                    // A pooled drop's next life is a new bonus: one listener, for the last.
                    const size_t index = bonuses.size();
                    drop->onSelected.Remove(nullptr, "t");
                    drop->onSelected.Add(nullptr, "t", [&bonuses, index](Drop*) { bonuses[index].selected = true; });
                }
                bonuses.push_back(b);
                if (b.name == "LifeShard" && !shardLetThrough) {
                    shardLetThrough = true;
                    Entity* main = PlayerManager::Instance()->mainPlayer->entity.Get();
                    main->health->SetAmount(main->health->Max());
                }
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
        // The second player's hit box touches the first bonus of each kind once it has settled.
        for (Bonus& b : bonuses) {
            Entity* e = b.entity.Get();
            const bool first = &b == &*std::find_if(bonuses.begin(), bonuses.end(), [&](const Bonus& o) { return o.name == b.name; });
            if (!first || b.touched || frame != b.spawnFrame + 30 || !e || !e->GetObject()->ActiveInHierarchy()) continue;
            Entity* second = PlayerManager::Instance()->activePlayers[1]->entity.Get();
            Drop* drop = e->GetComponent<Drop>();
            Sensor* sensor = drop ? drop->sensor.Get() : nullptr;
            HitBox* hitBox = second ? second->hitbox.Get() : nullptr;
            if (!sensor || !hitBox) continue;
            sensor->onTriggerEnter.Invoke(sensor, hitBox->GetObject()->GetComponent<engine::Collider2D>());
            b.touched = true;
        }
        if (SpawnManager::HasInstance())
            if (SpawnGenerator* g = SpawnManager::Instance()->currentGenerator.Get())
                for (const auto& r : g->alive) bonusCountedAlive |= IsBonus(r.Get());
        // The players confirm each round's popup, two seconds after it shows.
        DialogWindow* popup = DialogWindow::currentDialog.Get();
        const bool shown = popup && popup->IsDisplayed();
        if (!shown) popupShownAt = -1;
        else if (popupShownAt < 0) popupShownAt = frame;
        else if ((frame - popupShownAt) % 120 == 0) popup->CloseWithResult(true);
    }
    test::ExpectScriptPlayed(*game.input->Script());
    if (recordInto) test::WriteRecording("MORVEX_VERSUS_SCRIPT_DIR", "TwoPads.json", game.input->Script()->SegmentedText());
    MultiplayerRun* versus = run();
    ASSERT_NE(versus, nullptr);
    PlayerManager* roster = PlayerManager::Instance();
    EXPECT_TRUE(ended) << "the game ended";
    ASSERT_EQ(versus->playersStats.size(), 2u) << "the two pads' players";
    EXPECT_TRUE(versus->WeHaveAWinner());
    EXPECT_EQ(versus->RemainingRoundsToWin(), 0);
    ASSERT_GE(rounds.size(), 3u);
    for (size_t i = 0; i < rounds.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_FALSE(rounds[i].zonesShownEarly);
        EXPECT_EQ(rounds[i].bonusesAtStart, 0) << "the last round's bonuses went with it";
        if (i + 1 < rounds.size() || !ended) EXPECT_TRUE(rounds[i].zonesClosed);
        if (i > 0) {
            EXPECT_LE(rounds[i].objects, rounds[i - 1].objects);
            EXPECT_LE(rounds[i].waypoints, rounds[i - 1].waypoints);
        }
    }

    // The bonuses: each kind came out on the yellow points, none ever counted
    // as alive, the first of each kind was taken by the second player's
    // touch, and rounds ended with bonuses still out.
    for (const char* kind : {"SpellUpgradeDrop", "LifeShard"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(std::any_of(bonuses.begin(), bonuses.end(), [&](const Bonus& b) { return b.name == kind; }));
        EXPECT_TRUE(std::any_of(bonuses.begin(), bonuses.end(), [&](const Bonus& b) { return b.name == kind && b.touched && b.selected; }))
            << "taken by a touch";
    }
    for (const Bonus& b : bonuses) {
        SCOPED_TRACE(b.name + " out at frame " + std::to_string(b.spawnFrame));
        EXPECT_TRUE(b.onYellowPoint);
        EXPECT_FALSE(b.countsAsAlive);
    }
    EXPECT_FALSE(bonusCountedAlive) << "no bonus keeps a round going";
    EXPECT_TRUE(std::any_of(rounds.begin(), rounds.end(), [](const Round& r) { return r.bonusesAtEnd > 0; }));

    // The way back from the result page quits the finished versus: the
    // players leave multiplayer mode, the main player alone in the roster.
    game.Step(180);
    EXPECT_GT(roster->maxPlayers, 1) << "in multiplayer mode until then";
    RunManager::Instance()->Quit(true);
    EXPECT_EQ(roster->maxPlayers, 1);
    ASSERT_EQ(roster->activePlayers.size(), 1u);
    EXPECT_EQ(roster->activePlayers[0].Get(), roster->mainPlayer.Get());

    // A solo Survival run started afterwards (its first wave prepared) and
    // quit from its game-over page: the versus has no say in it any more, so
    // the main player keeps its character and the roster stays solo.
    auto survival = RunsList::GetLiveRun(510001);
    ASSERT_NE(survival, nullptr);
    RunManager::Instance()->ContinueRun(survival);
    game.Step(300);
    EXPECT_EQ(RunManager::CurrentRun(), survival.get());
    Player* main = roster->mainPlayer.Get();
    if (!main->entity) main->Spawn(roster->GetPlayerSpawnpoints().empty() ? nullptr : roster->GetPlayerSpawnpoints().front().Get());
    ASSERT_NE(main->entity.Get(), nullptr);
    RunManager::Instance()->Quit(true);
    game.Step();
    EXPECT_NE(main->entity.Get(), nullptr) << "the main player keeps its character";
    EXPECT_EQ(roster->maxPlayers, 1);
    ASSERT_EQ(roster->activePlayers.size(), 1u);
    EXPECT_EQ(roster->activePlayers[0].Get(), main);
}

TEST(VersusPlaytest, TwoPadsPlayRoundsInTheRebuiltArenaUntilAPlayerHasThreeWins) { PlayTheVersus(0); }

// The segments hold where the frames do not: the start-up 30 frames later
// moves nothing after the first mark.
TEST(VersusPlaytest, TheScriptStillPlaysTheVersusWhenTheStartUpComesThirtyFramesLater) { PlayTheVersus(30); }

}  // namespace
}  // namespace morvex
