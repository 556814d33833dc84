// The game conditions: groups and sets (AND within a group, OR between
// groups), the wave filter, the comparisons, the texts, the kinds reading
// the run, the generator, the main player and a boss, the saved progress,
// and what a set refuses when it loads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "game/actors/DarknessManager.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameConditionKinds.h"
#include "game/runs/GameConditions.h"
#include "game/runs/RunManager.h"
#include "tests/game/runs/WaveWorld.h"

namespace morvex::test {
namespace {

using V = GameCondition::Variable;
using Op = GameCondition::Operation;
using W = GameCondition::Wave;

// Builds a bare GameCondition with the fields filled in. It becomes the kind that reads a game
// value when Set passes it through Loaded. With the default AnyWaves, waveNumber plays no part, so
// most callers stop at the id.
GameCondition Condition(V variable, Op operation, float value, int id, W wave = W::AnyWaves, int waveNumber = 0) {
    GameCondition c;
    c.variable = variable;
    c.operation = operation;
    c.value = value;
    c.id = id;
    c.wave = wave;
    c.waveNumber = waveNumber;
    return c;
}

// A set of groups, made into kinds as a loaded one is.
GameConditions Set(std::initializer_list<std::initializer_list<GameCondition>> groups, bool saveProgression = false) {
    GameConditions set;
    set.saveProgression = saveProgression;
    int groupId = 1;
    for (const auto& group : groups) {
        // The group is added empty and filled through the returned reference. That reference is
        // used only until the next group is added, so adding a group cannot leave a stale one in
        // use.
        GameConditions::Parameter& p = set.Add(GameConditions::Parameter{});
        p.id = groupId++;
        for (const GameCondition& c : group) p.Add(c);
    }
    // Loaded comes last because it works on the conditions already in the set. A group added after
    // it would stay made of plain conditions, and the casts to concrete kinds in the tests below
    // would fail.
    set.Loaded();
    return set;
}

// The waves world with a run of 10 waves, the run manager and the roster.
struct ConditionsWorld : WaveWorld {
    // Members are initialised in the order they are declared. AddMainPlayer reads the roster
    // pointer, so roster has to stay above player; swapped, the player would be created through an
    // uninitialised pointer.
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    PlayerManager* roster = world.CreateObject("Players")->AddComponent<PlayerManager>();
    Player& player = AddMainPlayer();
    // Counts raises instead of keeping a flag, so a test can tell one report from several.
    int filled = 0;

    Player& AddMainPlayer() {
        auto* p = world.CreateChild(*roster->GetObject(), "Player1")->AddComponent<Player>();
        roster->players.emplace_back(p);
        roster->mainPlayer = p;
        p->data = std::make_shared<ProfileData>();  // the run's statistics live in its record
        return *p;
    }

    ConditionsWorld() {
        runs->run = std::make_shared<GameRun>();
        runs->run->id = 6352885;
        // With 10 waves in total, wave 10 still counts as one wave remaining and wave 11 as none.
        // The tests of Waves_Remaining rest on this.
        runs->run->totalWaves = 10;
    }
    void Listen(GameConditions& set, int waveCount = 1, int lastWave = 10) {
        // Removing the "count" handler first lets a test call Listen twice on one set and still
        // have each raise counted once. The handler goes in before StartListening because some
        // conditions, such as Player_Health, are checked during that call. It captures this world,
        // so the tests declare the world before the set and the set is destroyed first.
        set.onConditionsFilled.Remove(nullptr, "count");
        set.onConditionsFilled.Add(nullptr, "count", [this](GameConditions*) { ++filled; });
        set.StartListening(waveCount, lastWave);
    }
    void WaveIncrease(int wave) {
        // The run is updated before the event goes out, so a condition that reads the run while
        // handling the event finds the new wave.
        runs->run->currentWave = wave;
        runs->onWaveIncrease.Invoke(wave, runs->run->totalWaves);
    }
    // The generator's count of monsters alive, announced by a death.
    void Alive(int count) {
        // The count changes before the death is announced, for the same reason as in WaveIncrease.
        // The event is raised even when the count stays the same, so Alive(3) on a world with 3
        // alive still prompts a look at the value.
        generator->currentSpawnOrbs = count;
        generator->onEntityDies.Invoke(generator, nullptr);
    }
    void Score(float score) {
        player.SetScore(score);
    }
};

// Each case picks which of the three conditions hold. "D alone" shows the OR: at wave 11 of 10 no
// wave remains, so the second group fills the set although the score is 0 and 3 monsters live. "B
// alone" shows the AND: nobody is alive, but score 0 is below 10.
TEST(GameConditions, AGroupNeedsAllItsConditionsAndTheSetAnyGroup) {
    // {A: score at least 10 AND B: nobody alive} OR {D: no wave left}
    struct Case {
        const char* name;
        float score;
        int alive;
        int wave;
        bool filled;
    };
    const Case cases[] = {
        {"nothing", 0, 3, 5, false},     {"A alone", 10, 3, 5, false}, {"B alone", 0, 0, 5, false},
        {"A and B", 10, 0, 5, true},     {"D alone", 0, 3, 11, true},  {"all three", 10, 0, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConditionsWorld w;
        GameConditions set = Set({{Condition(V::Player_Score, Op::IsAtLeast, 10, 1), Condition(V::Mobs_StillAlive, Op::IsAtMost, 0, 2)},
                                  {Condition(V::Waves_Remaining, Op::IsAtMost, 0, 3)}});
        // Three monsters are alive before listening starts, so the condition on the living does
        // not hold yet and the zero count checked next is meaningful.
        w.generator->currentSpawnOrbs = 3;
        w.Listen(set);
        EXPECT_EQ(w.filled, 0);
        w.Score(c.score);
        w.Alive(c.alive);
        w.WaveIncrease(c.wave);
        EXPECT_EQ(set.AreFilled(), c.filled);
        // Compared with "more than zero" because a case may report more than once: in "all three"
        // the first group is complete after the death and the second completes later, at the wave
        // increase.
        EXPECT_EQ(w.filled > 0, c.filled) << "listening reports the same";
        set.StopListening();
    }
}

TEST(GameConditions, ASetWithoutGroupsIsNeverFilledAndPollingRaisesOnlyWhenFilled) {
    ConditionsWorld w;
    // An OR over no groups has nothing that could be true, so an empty set stays unfilled. If it
    // counted as filled, a set without any content would report at its first poll.
    GameConditions empty;
    int raised = 0;
    empty.onConditionsFilled.Add(nullptr, "count", [&](GameConditions*) { ++raised; });
    EXPECT_FALSE(empty.AreFilled());
    empty.CheckConditions();
    EXPECT_EQ(raised, 0);

    GameConditions set = Set({{Condition(V::Mobs_StillAlive, Op::IsAtMost, 0, 1)}});
    set.onConditionsFilled.Add(nullptr, "count", [&](GameConditions*) { ++raised; });
    // CheckConditions is called without StartListening, so polling works on a set that has no
    // subscriptions. It raises the same event that listening does.
    set.CheckConditions();
    EXPECT_EQ(raised, 1) << "nobody alive, not even a generator wave";
}

TEST(GameConditions, NoWaveLeftIsFilledByTheIncreaseToTheWavePastTheLastNotAtStart) {
    ConditionsWorld w;
    GameConditions set = Set({{Condition(V::Waves_Remaining, Op::IsAtMost, 0, 1)}});
    // Wave 11 of 10 makes the condition true before listening begins. The count still stays at 0,
    // since this kind waits for the wave event, unlike Player_Health, which is checked at once.
    w.runs->run->currentWave = 11;
    w.Listen(set);
    EXPECT_EQ(w.filled, 0) << "not checked when listening starts, even past the last wave";
    // Stopping in between makes the second Listen a real start; on a set that is still listening,
    // a start would only update the wave numbers.
    set.StopListening();

    w.runs->run->currentWave = 1;
    w.Listen(set);
    // Waves 2 to 10 leave 9 down to 1 waves remaining, all above the limit of 0. The increase to
    // 11 leaves 0 and gives exactly one report.
    for (int wave = 2; wave <= 10; ++wave) w.WaveIncrease(wave);
    EXPECT_EQ(w.filled, 0) << "wave 10 of 10 still has one wave to play";
    w.WaveIncrease(11);
    EXPECT_EQ(w.filled, 1);
}

TEST(GameConditions, TheWaveFilterDecidesWhichConditionsAreChecked) {
    struct Case {
        const char* name;
        W wave;
        // waveNumber has two meanings: for WaveNo it is the wave itself, for WavesLeft the number
        // of waves after the current one. Wave 8 of 10 leaves 2 and passes, wave 7 leaves 3 and
        // does not. The current wave is not counted here, whereas Waves_Remaining does count it.
        int waveNumber, waveCount, lastWave;
        bool checked;
    };
    const Case cases[] = {
        {"any wave", W::AnyWaves, 0, 7, 10, true},      {"first wave on 1", W::FirstWave, 0, 1, 10, true},
        {"first wave on 2", W::FirstWave, 0, 2, 10, false}, {"fourth wave on 4", W::FourthWave, 0, 4, 10, true},
        {"wave 3 on 3", W::WaveNo, 3, 3, 10, true},     {"wave 3 on 4", W::WaveNo, 3, 4, 10, false},
        {"2 left on 8 of 10", W::WavesLeft, 2, 8, 10, true}, {"2 left on 7 of 10", W::WavesLeft, 2, 7, 10, false},
        {"last on 10 of 10", W::LastWave, 0, 10, 10, true}, {"last on 9 of 10", W::LastWave, 0, 9, 10, false},
        {"outside the list", static_cast<W>(42), 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No world is built: the filter is decided from the condition's own two wave fields and
        // the two numbers passed in. A filter value outside the list refuses even wave 1 of 1,
        // which is both the first and the last wave.
        EXPECT_EQ(Condition(V::Waves_Reached, Op::Is, 0, 1, c.wave, c.waveNumber).CanBeChecked(c.waveCount, c.lastWave), c.checked);
    }
}

TEST(GameConditions, AGroupWithALastWaveConditionIsFilledOnlyOnTheLastWave) {
    // The last wave is 5, so wave 3 fails the filter and wave 5 passes it. Both conditions read
    // the same count of living monsters, so any difference in the result comes from the filter
    // alone. A condition left out by the filter keeps its group unfilled; it is not skipped as if
    // it held.
    for (int wave : {3, 5}) {
        SCOPED_TRACE(wave);
        ConditionsWorld w;
        // Nobody alive, on the last wave only.
        GameConditions set = Set({{Condition(V::Mobs_StillAlive, Op::IsAtMost, 0, 1),
                                   Condition(V::Mobs_StillAlive, Op::IsAtMost, 0, 2, W::LastWave)}});
        // One monster alive keeps both conditions false at the start, so the report must come from
        // the death announced after it.
        w.generator->currentSpawnOrbs = 1;
        w.Listen(set, wave, 5);
        w.Alive(0);
        EXPECT_EQ(w.filled > 0, wave == 5);
        EXPECT_EQ(set.AreFilled(), wave == 5);
    }
}

TEST(GameConditions, ComparisonsAreExact) {
    struct Case {
        const char* name;
        Op operation;
        // The condition's value is the right-hand side and the player's health the left-hand side.
        // Health 0.5 against 0.49999 is "not equal", so no tolerance is applied. An operation
        // outside the list gives false even where both sides are equal.
        float value, health;
        bool filled;
    };
    const Case cases[] = {
        {"0.5 is 0.5", Op::Is, 0.5f, 0.5f, true},
        {"0.5 is not 0.49999", Op::Is, 0.49999f, 0.5f, false},
        {"0.5 differs from 0.49999", Op::IsNot, 0.49999f, 0.5f, true},
        {"more than, equal", Op::IsMoreThan, 0.5f, 0.5f, false},
        {"at least, equal", Op::IsAtLeast, 0.5f, 0.5f, true},
        {"less than, equal", Op::IsLessThan, 0.5f, 0.5f, false},
        {"at most, equal", Op::IsAtMost, 0.5f, 0.5f, true},
        {"less than, below", Op::IsLessThan, 0.5f, 0.25f, true},
        {"an operation outside the list", static_cast<Op>(9), 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConditionsWorld w;
        // The entity and its health must be in place before Listen, because the check under test
        // happens inside that call and no event follows it.
        w.player.entity = w.Spawned("Dudoz", "Player");
        w.player.entity->health->SetAmount(c.health);
        GameConditions set = Set({{Condition(V::Player_Health, c.operation, c.value, 1)}});
        w.Listen(set);
        EXPECT_EQ(w.filled > 0, c.filled) << "health is checked when listening starts";
        EXPECT_EQ(set.AreFilled(), c.filled);
    }
}

TEST(GameConditions, TextsEndWithTheStateAndJoinGroupsAndSets) {
    ConditionsWorld w;
    // A score of 3 lies between the two limits, 2.5 and 5, so one group shows both an unfilled and
    // a filled condition. The live value appears in brackets, and it is read here although the set
    // is not listening.
    w.Score(3);
    GameConditions set = Set({{Condition(V::Player_Score, Op::IsAtLeast, 5, 1), Condition(V::Player_Score, Op::IsAtLeast, 2.5f, 2)},
                              {Condition(V::Run_ElapsedTime, Op::IsAtMost, 0, 3)}});
    GameCondition& unfilled = *set.parameters[0].conditions[0];
    GameCondition& filled = *set.parameters[0].conditions[1];
    EXPECT_EQ(unfilled.ToString(), "Player_Score IsAtLeast 5 (3) : false");
    EXPECT_EQ(filled.ToString(), "Player_Score IsAtLeast 2.5 (3) : True");
    EXPECT_EQ(set.ToString(),
              "Player_Score IsAtLeast 5 (3) : false AND Player_Score IsAtLeast 2.5 (3) : True\n"
              "OR Run_ElapsedTime IsAtMost 0 (0) : True");
}

TEST(GameConditions, ABossIsTheFirstEnemyWithALifeBarAndDarkness) {
    ConditionsWorld w;
    w.spawns->enemiesTags = {"Enemy"};
    auto monster = [&](const char* name, bool lifeBar, bool darkness) {
        return w.Monster(name, [&](Entity& e) {
            e.displayLifeBar = lifeBar;
            if (darkness) e.GetObject()->AddComponent<DarknessManager>()->amount = 1;
        });
    };
    RecyclableEntity* noDarkness = monster("NoDarkness", true, false);
    RecyclableEntity* noBar = monster("NoBar", false, true);
    RecyclableEntity* boss = monster("Boss", true, true);

    // Each condition has its own group, so either could fill the set alone. Without a boss the
    // health kind reads 0, which would meet the limit of 0.5; the count stays 0 because nothing is
    // checked at the start. The weakness kind reads 1 instead, which does not meet its target of
    // 0.
    GameConditions set = Set({{Condition(V::Boss_Health, Op::IsAtMost, 0.5f, 1)}, {Condition(V::Boss_WeaknessesLeft, Op::Is, 0, 2)}});
    auto& health = dynamic_cast<BossHealthCondition&>(*set.parameters[0].conditions[0]);
    auto& weakness = dynamic_cast<BossWeaknessCondition&>(*set.parameters[1].conditions[0]);
    w.Listen(set);
    EXPECT_EQ(health.GetCurrentGameValue(), 0) << "no boss";
    EXPECT_EQ(weakness.GetCurrentGameValue(), 1) << "no boss";
    EXPECT_EQ(w.filled, 0) << "a boss condition is not checked at start";

    // The two near misses spawn before the real boss, so a kind that took the first enemy, or
    // tested only one of the two features, would already be tracking something.
    w.spawns->SpawnEntity(noDarkness, {0, 0, 0}, nullptr, false);
    w.spawns->SpawnEntity(noBar, {0, 0, 0}, nullptr, false);
    EXPECT_FALSE(health.boss) << "a life bar without darkness, or darkness without a life bar, is no boss";
    Entity* tracked = w.spawns->SpawnEntity(boss, {0, 0, 0}, nullptr, false);
    ASSERT_NE(tracked, nullptr);
    EXPECT_EQ(health.boss.Get(), tracked);
    EXPECT_EQ(health.GetCurrentGameValue(), 1);
    EXPECT_EQ(weakness.GetCurrentGameValue(), 1) << "no weak points, darkness left";

    auto* darkness = dynamic_cast<DarknessManager*>(tracked->GetGauge("Darkness"));
    // Boss_Health follows the darkness gauge, which starts at 1. The drop to 0.5 just meets "at
    // most 0.5" and gives the first report. It goes through SetAmount, since the report depends on
    // the gauge announcing its update.
    darkness->SetAmount(0.5f);
    EXPECT_EQ(w.filled, 1) << "the darkness gauge's update reports";
    EXPECT_EQ(health.GetCurrentGameValue(), 0.5f);

    tracked->DespawnNoDelay();
    EXPECT_FALSE(health.boss) << "its despawn ends the tracking";
    EXPECT_FALSE(weakness.gauge);
    set.StopListening();
    EXPECT_EQ(w.spawns->onEnemySpawn.Count(), 0);
}

TEST(GameConditions, SavedProgressIsAddedToTheLiveValueAndWrittenBackUnchanged) {
    ConditionsWorld w;
    // The key is "GameCondition" followed by the condition's id. It must be stored before Listen,
    // which reads it. The next test uses the same key, so each test writes its own starting value.
    SaveSystem::file().Save("GameCondition8001", 3.f);
    GameConditions set = Set({{Condition(V::Mobs_TotalKilled, Op::IsAtLeast, 5, 8001)}}, true);
    Entity* victim = w.Spawned("Victim");
    auto stats = w.runs->run->GetStats();
    ASSERT_NE(stats, nullptr);
    w.Listen(set);
    EXPECT_EQ(set.parameters[0].conditions[0]->savedValue, 3);
    for (int kill = 1; kill <= 2; ++kill) {
        // Checked before each kill: first 3 + 0, then 3 + 1 = 4, both below 5. The second kill
        // brings 3 + 2 = 5 and the report.
        EXPECT_EQ(w.filled, 0) << kill;
        // The statistic goes up before the kill event, because the condition adds the saved value
        // to the live statistic when it hears the event.
        ++stats->kills;  // as the run counts it
        w.player.onPlayerKills.Invoke(&w.player, victim);
    }
    EXPECT_EQ(w.filled, 1) << "3 saved + 2 kills";
    SaveSystem::file().Save("GameCondition8001", 4.f);  // changed elsewhere meanwhile
    // Stopping writes 3, the value read at the start. It is neither the 4 stored meanwhile nor the
    // 5 reached with the two kills.
    set.StopListening();
    EXPECT_EQ(SaveSystem::file().Load("GameCondition8001", 0.f), 3) << "the value read at the start";
}

TEST(GameConditions, AConditionTheWaveFilterLeftOutKeepsItsStoredValue) {
    ConditionsWorld w;
    SaveSystem::file().Save("GameCondition8001", 7.f);
    SaveSystem::file().Save("GameCondition8002", 2.f);
    GameConditions set = Set({{Condition(V::Mobs_TotalKilled, Op::IsAtLeast, 50, 8001, W::FirstWave),
                               Condition(V::Mobs_TotalKilled, Op::IsAtLeast, 50, 8002)}},
                             true);
    // Listening starts on wave 2, so the FirstWave condition 8001 is left out while 8002 starts.
    // The limit of 50 is out of reach, which keeps reports out of the picture: only the writing on
    // stop is compared.
    w.Listen(set, 2, 10);
    SaveSystem::file().Save("GameCondition8001", 9.f);  // progress made elsewhere meanwhile
    set.StopListening();
    EXPECT_EQ(SaveSystem::file().Load("GameCondition8001", 0.f), 9) << "never started: nothing written";
    EXPECT_EQ(SaveSystem::file().Load("GameCondition8002", 0.f), 2) << "started: written back";
}

TEST(GameConditions, ListeningAgainAndAgainLeavesOneSubscription) {
    ConditionsWorld w;
    GameConditions set = Set({{Condition(V::Mobs_InSpawnQueue, Op::IsAtMost, 0, 1), Condition(V::Mobs_StillAlive, Op::IsAtMost, 0, 2)}});
    for (int cycle = 0; cycle < 100; ++cycle) {
        // Start and stop are each called twice per cycle, so a repeated call must add or remove
        // nothing. One leaked subscription per cycle would show up as about a hundred extra in the
        // counts below.
        set.StartListening(cycle, 100);
        set.StartListening(cycle, 100);  // already listening: the wave numbers only
        set.StopListening();
        set.StopListening();
    }
    set.StartListening(1, 10);
    EXPECT_EQ(w.generator->onEntityDies.Count(), 2) << "one per condition";
    EXPECT_EQ(w.generator->onEntitySpawn.Count(), 2);
    // The inner events are counted too, since a condition's change and a group's filling each have
    // a subscriber that could pile up in the same way.
    EXPECT_EQ(set.parameters[0].conditions[0]->onConditionStateChanged.Count(), 1);
    EXPECT_EQ(set.parameters[0].onConditionsFilled.Count(), 1);
    set.StopListening();
    EXPECT_EQ(w.generator->onEntityDies.Count(), 0);
    EXPECT_EQ(w.generator->onEntityDespawn.Count(), 0);
}

TEST(GameConditions, GeneratorKindsReadTheCurrentGeneratorAndZeroWithoutOne) {
    struct Case {
        const char* name;
        V variable;
        float withGenerator;
    };
    const Case cases[] = {
        {"queued spawns", V::Mobs_InSpawnQueue, 2},
        {"alive", V::Mobs_StillAlive, 3},
        {"wave time", V::Waves_ElapsedTime, 5},
        {"wave time left", V::Waves_RemainingTime, 15},
        {"timer left", V::Timer_RemainingTime, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConditionsWorld w;
        w.generator->AddSpawnEvent(WaveWorld::Event(1, 1));
        w.generator->AddSpawnEvent(WaveWorld::Event(1, 2));
        w.generator->currentSpawnOrbs = 3;
        w.generator->waveTime = 5;
        // A negative timer must read as 0, not as -1. The five expected values, 2, 3, 5, 15 and 0,
        // all differ, so a kind that read the wrong field would fail its case.
        w.generator->timerRemainingTime = -1;
        GameConditions with = Set({{Condition(c.variable, Op::Is, 0, 1)}});
        with.StartListening(1, 10);
        EXPECT_EQ(with.parameters[0].conditions[0]->GetCurrentGameValue(), c.withGenerator);
        with.StopListening();
        // The first set has stopped by now, so it lets go of the generator while it is still
        // current. A second set then starts with no generator at all, which must work and read 0.
        w.spawns->currentGenerator = nullptr;
        GameConditions without = Set({{Condition(c.variable, Op::Is, 0, 1)}});
        without.StartListening(1, 10);
        EXPECT_EQ(without.parameters[0].conditions[0]->GetCurrentGameValue(), 0);
        without.StopListening();
    }
}

TEST(GameConditions, RemainingPlayersCountsTheAliveOnesWithALivingEntity) {
    ConditionsWorld w;
    GameConditions set = Set({{Condition(V::Players_Remaining, Op::IsAtMost, 0, 1)}});
    Player* other = w.world.CreateObject("Player2")->AddComponent<Player>();
    w.player.entity = w.Spawned("Dudoz", "Player");
    w.roster->alivePlayers = {w.roster->mainPlayer, engine::Ref<Player>(other)};
    w.Listen(set);
    EXPECT_EQ(set.parameters[0].conditions[0]->GetCurrentGameValue(), 1) << "a player without entity does not count";
    EXPECT_EQ(w.filled, 0);
    // The list is emptied before the death is announced, because the count is taken from it at
    // that moment: 1 falls to 0, which meets the limit.
    w.roster->alivePlayers.clear();
    w.roster->onPlayerDies.Invoke(&w.player);
    EXPECT_EQ(w.filled, 1);
}

TEST(GameConditions, LoadingMakesKindsCopiesDownAndRefusesBrokenSets) {
    // The type and saveProgression stand only at the top level. The checks below expect to find
    // them on every group and condition, so loading has to hand them down.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "type": "WaveEndCondition", "saveProgression": true,
        "parameters": [
          {"id": 1, "conditions": [
            {"variable": "Mobs_InSpawnQueue", "operation": "IsAtMost", "value": 0, "id": 8001},
            {"variable": "Mobs_StillAlive", "operation": "IsAtMost", "value": 0, "id": 8002}]},
          {"id": 2, "conditions": [
            {"variable": "Run_RemainingTime", "operation": "IsAtMost", "wave": "WavesLeft", "waveNumber": 2, "id": 8003}]}]
    })");
    {
        ConditionsWorld w;
        GameConditions set;
        engine::ContentReport report;
        ASSERT_TRUE(GameConditions::Read(good, set, report));
        ASSERT_EQ(set.Count(), 2);
        const GameCondition& queue = *set.parameters[0].conditions[0];
        EXPECT_NE(dynamic_cast<const RemainingMonstersCondition*>(&queue), nullptr);
        EXPECT_NE(dynamic_cast<const MonstersAliveCondition*>(set.parameters[0].conditions[1].get()), nullptr);
        const GameCondition& plain = *set.parameters[1].conditions[0];
        EXPECT_EQ(plain.GetVariable(), V::Run_RemainingTime) << "no kind: left plain";
        EXPECT_EQ(plain.wave, W::WavesLeft);
        EXPECT_EQ(plain.waveNumber, 2);
        for (const auto& group : set.parameters) {
            EXPECT_EQ(group.type, GameConditions::Type::WaveEndCondition);
            for (const auto& c : group.conditions) {
                EXPECT_EQ(c->type, GameConditions::Type::WaveEndCondition);
                EXPECT_TRUE(c->saveProgression);
            }
        }
        EXPECT_EQ(queue.id, 8001) << "the authored id stays";
        // Conditions are held through pointers, so a copy must make a new object of the same
        // concrete kind; copying only the base part would lose how the value is read.
        GameConditions copy = set;
        EXPECT_NE(dynamic_cast<const MonstersAliveCondition*>(copy.parameters[0].conditions[1].get()), nullptr) << "copies keep the kind";
        EXPECT_EQ(copy.parameters[0].conditions[1]->id, 8002);
        // Written back, the set reads again the same.
        const nlohmann::json written = engine::WriteFieldValue(engine::FieldTypeOf<GameConditions>(), &set, {});
        GameConditions again;
        engine::ContentReport second;
        ASSERT_TRUE(GameConditions::Read(written, again, second));
        EXPECT_EQ(again.ToString(), set.ToString());
    }
    struct Case {
        const char* name;
        const char* json;
    };
    // Each text has a single kind of defect, so a refusal can be put down to it. The repeated id 5
    // sits in two different groups: ids must be unique across the whole set, as the saved progress
    // is stored under them.
    const Case refused[] = {
        {"a group without conditions", R"({"parameters": [{"id": 1, "conditions": []}]})"},
        {"a condition without id",
         R"({"parameters": [{"id": 1, "conditions": [{"variable": "Mobs_StillAlive", "operation": "IsAtMost"}]}]})"},
        {"an id used twice",
         R"({"parameters": [{"id": 1, "conditions": [{"variable": "Mobs_StillAlive", "id": 5}]},
                            {"id": 2, "conditions": [{"variable": "Player_Score", "id": 5}]}]})"},
        {"an unknown variable", R"({"parameters": [{"id": 1, "conditions": [{"variable": "Mobs_Everywhere", "id": 5}]}]})"},
        {"a misspelt field", R"({"parameters": [{"id": 1, "conditions": [{"varaible": "Mobs_StillAlive", "id": 5}]}]})"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        ConditionsWorld w;
        // Set and report are new for every case, so an error noted for one text cannot make the
        // next case pass.
        GameConditions set;
        engine::ContentReport report;
        EXPECT_FALSE(GameConditions::Read(nlohmann::json::parse(c.json), set, report));
        EXPECT_FALSE(report.Ok());
    }
}

}  // namespace
}  // namespace morvex::test
