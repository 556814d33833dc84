// One player: its score, continues, chains, life guard and reset after a
// death; its entity's spawn, re-spawn, despawn and self-despawn through the
// pool; the upgrades it applies under a run that clears the build or
// everything; its move back to the player spawn point.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMover.h"
#include "game/player/ChainManager.h"
#include "game/player/Dudoz.h"
#include "game/presentation/CameraManager.h"
#include "game/core/Preferences.h"
#include "game/progression/UpgradesList.h"
#include "game/progression/UpgradesTables.h"
#include "game/runs/RunRegistries.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

TEST(Player, SetScoreStoresAtLeastZeroAndAnnouncesOnlyInPlayOrCutscene) {
    struct Case {
        const char* name;
        GameState state;
        float start, asked;
        bool sendEvents;
        float stored;
        int pre;
        float preValue;
        int scores;
    };
    // Where no pre-event is expected, preValue is simply the counter's initial 0. In the second
    // row the score goes from 5 to 0 while the pre-event hands over the raw -3, so a listener that
    // needs the stored score has to read it afterwards.
    const Case cases[] = {
        {"the stored value raises nothing", GameState::Play, 5, 5, true, 5, 0, 0, 0},
        {"a negative score stores 0, the pre-event carries it", GameState::Play, 5, -3, true, 0, 1, -3, 1},
        {"in Menu it changes silently", GameState::Menu, 0, 7, true, 7, 0, 0, 0},
        {"in a cutscene it is announced", GameState::Cutscene, 0, 7, true, 7, 1, 7, 1},
        {"without events it changes silently", GameState::Play, 0, 7, false, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        Player* p = w.Main();
        // Sets the starting score without events and before the listeners are added, so that the
        // counters see the tested call alone.
        p->SetScore(c.start, false);
        w.game->SetState(c.state);
        int pre = 0, scores = 0;
        float preValue = 0;
        // The pre-event comes while score() still returns the old value and gets the asked one as
        // its argument; a listener can work out the difference from the two.
        p->onPlayerPreScores.Add(nullptr, "t", [&](Player* who, float v) {
            EXPECT_EQ(who, p);
            EXPECT_EQ(who->score(), c.start) << "before the change";
            ++pre;
            preValue = v;
        });
        p->onPlayerScores.Add(nullptr, "t", [&](Player*) { ++scores; });
        p->SetScore(c.asked, c.sendEvents);
        EXPECT_EQ(p->score(), c.stored);
        EXPECT_EQ(pre, c.pre);
        EXPECT_EQ(preValue, c.preValue);
        EXPECT_EQ(scores, c.scores);
    }
}

TEST(Player, ContinuesNeverGoBelowZeroButTheEventCarriesTheAskedValue) {
    PlayerWorld w;
    Player* p = w.Main();
    std::vector<int> heard;
    p->onPlayerContinuesUpdate.Add(nullptr, "t", [&](Player*, int v) { heard.push_back(v); });
    // The stored value is clamped to 0, but the event reports -3. A listener that shows the number
    // has to read continues() and not its argument.
    p->SetContinues(-3);
    EXPECT_EQ(p->continues(), 0);
    p->SetContinues(2);
    EXPECT_EQ(p->continues(), 2);
    p->SetScore(12, false);
    p->hitsCount = 3;
    p->chainCount = 2;
    p->bonusCount = 1;
    // Clears the score, the three counters and the continues in one go. The continues go through
    // their event, which is where the last 0 in `heard` comes from.
    p->ResetScore();
    EXPECT_EQ(p->score(), 0);
    EXPECT_EQ(p->hitsCount + p->chainCount + p->bonusCount + p->continues(), 0);
    EXPECT_EQ(heard, (std::vector<int>{-3, 2, 0}));
}

TEST(Player, ChainsOfMoreThanFourCountAndEveryChainOfItsOwnEntityIsRaised) {
    struct Case {
        const char* name;
        int length;
        bool ownEntity;
        int chainCount, ends;
    };
    // The rows sit on both sides of the limit: 4 raises the end event but leaves chainCount at 0,
    // 5 also counts. The last row has a length that would count, so the sender alone is what rules
    // it out.
    const Case cases[] = {
        {"a chain of 4", 4, true, 0, 1},
        {"a chain of 5", 5, true, 1, 1},
        {"another entity's chain", 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        Player* p = w.Main();
        p->Spawn(w.point);
        ASSERT_NE(p->entity.Get(), nullptr);
        // Made after the players, as on demand in the game.
        ChainManager* chains = ChainManager::Instance();
        // The sender decides whether the player reacts. For the foreign sender an entity is
        // spawned that belongs to no player, and the same three signals must then pass without any
        // player event.
        Entity* sender = c.ownEntity ? p->entity.Get() : w.Spawned("Other");
        Entity* victim = w.Spawned("Victim");
        int ends = 0, adds = 0, removes = 0, lastLength = 0;
        p->onPlayerChainEnd.Add(nullptr, "t", [&](Player*, int n) { ++ends, lastLength = n; });
        // Adds 1 when the event names the expected victim, so a wrong victim shows up as a missing
        // count. Add, remove and end are raised once for the player's own entity, hence the shared
        // expected value c.ends.
        p->onPlayerChainAdd.Add(nullptr, "t", [&](Player*, Entity* v, int) { adds += v == victim; });
        p->onPlayerChainRemove.Add(nullptr, "t", [&](Player*, Entity* v, int) { removes += v == victim; });
        chains->onEntityChained.Invoke(sender, victim, 1);
        chains->onEntityUnchained.Invoke(sender, victim, 1);
        chains->onEndChain.Invoke(sender, c.length);
        EXPECT_EQ(p->chainCount, c.chainCount);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(adds, c.ends);
        EXPECT_EQ(removes, c.ends);
        if (c.ends) EXPECT_EQ(lastLength, c.length);
    }
}

TEST(Player, TheLifeGuardUndoesHurtsOutsidePlayAndKeepsZeroForAttacks) {
    struct Case {
        const char* name;
        GameState state;
        bool run, hurtInCutscenes, attacked, invulnerable;
        float to, kept;
    };
    // `to` is the amount the test sets, `kept` what must remain after the guard, with 1 as full
    // health. Setting 0 in play without an attack leaves 0.01, so the player survives; with the
    // attacked flag the 0 stands.
    const Case cases[] = {
        {"a hurt in Menu is undone", GameState::Menu, true, false, false, false, 0.5f, 1},
        {"a hurt without a run is undone", GameState::Play, false, false, false, false, 0.5f, 1},
        {"a hurt in a cutscene that forbids it is undone", GameState::Cutscene, true, false, false, false, 0.5f, 1},
        {"a hurt in a cutscene that allows it stays", GameState::Cutscene, true, true, false, false, 0.5f, 0.5f},
        {"a hurt in play stays", GameState::Play, true, false, false, false, 0.5f, 0.5f},
        {"zero without an attack ends at 0.01", GameState::Play, true, false, false, false, 0, 0.01f},
        {"zero by an attack stays", GameState::Play, true, false, true, false, 0, 0},
        {"an invulnerable player stays full", GameState::Play, true, false, false, true, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        Player* p = w.Main();
        Entity* e = w.SpawnMain();
        ASSERT_NE(e, nullptr);
        // The row without a run skips this call, as Run() would supply one. The cutscene
        // permission belongs to the run, so it has to be set there before the health changes.
        if (c.run) w.Run().allowHurtInCutscenes = c.hurtInCutscenes;
        w.game->SetState(c.state);
        p->invulnerable = c.invulnerable;
        e->SetAttacked(c.attacked);
        GaugeManager* health = e->health.Get();
        float atGuard = -1;
        // Added after the spawn, hence after the player's own subscription to the same event. It
        // must already read the corrected amount: listeners that come later, such as a health
        // display, do not see the undone hurt.
        health->onUpdate.Add(nullptr, "t", [&](GaugeManager* g, float) { atGuard = g->amount; });
        health->SetAmount(c.to);
        EXPECT_FLOAT_EQ(p->life(), c.kept);
        EXPECT_FLOAT_EQ(atGuard, c.kept) << "the guard runs first";
    }
}

TEST(Player, AloneTheGaugesAreResetRightAfterTheDeathWithOthersNot) {
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "one active player" : "two active players");
        PlayerWorld w;
        if (!alone) w.roster->EnterMultiplayerMode(2, true);
        Player* p = w.Main();
        Entity* e = w.SpawnMain();
        ASSERT_NE(e, nullptr);
        // Puts the gauge at a quarter so that a reset to 1 can be told from no reset. The death
        // event is then raised by hand, without any damage, which leaves the amount as set here.
        e->health->ForceAmount(0.25f);
        float atDeath = -1;
        // Reads the gauge inside onPlayerDies. A lone player still shows 0.25 there and 1 once the
        // death event has returned, so listeners can rely on the amount at death; with two active
        // players it stays at 0.25.
        p->onPlayerDies.Add(nullptr, "t", [&](Player*) { atDeath = e->health->amount; });
        e->onDeathEvent.Invoke(e);
        EXPECT_FLOAT_EQ(atDeath, 0.25f) << "the event comes first";
        EXPECT_FLOAT_EQ(e->health->amount, alone ? 1.0f : 0.25f);
    }
}

// Five lives of the pool, ended in turn by the player and by the entity
// itself: every spawn takes a fresh entity with one subscription per event.
TEST(Player, SpawnsAndDespawnsThroughThePoolWithOneSubscriptionPerEvent) {
    PlayerWorld w;
    Player* p = w.Main();
    Player* other = w.At(1);
    int spawned = 0, despawned = 0;
    p->onEntitySpawned.Add(nullptr, "t", [&](Player*) { ++spawned; });
    p->onEntityDespawned.Add(nullptr, "t", [&](Player*) { ++despawned; });
    // -1 means not measured yet. The first life stores its count of despawn listeners, and the
    // later four are compared with it, so a subscription that survived a despawn would show as a
    // growing number.
    int despawnListeners = -1;
    for (int cycle = 1; cycle <= 5; ++cycle) {
        SCOPED_TRACE(cycle);
        spawned = 0;
        p->Spawn(w.point);
        Entity* e = p->entity.Get();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(p->entitySpawned);
        EXPECT_TRUE(e->GetObject()->ActiveInHierarchy());
        EXPECT_EQ(e->mover->CurrentWaypoint(), w.point->waypoint.Get());
        EXPECT_EQ(e->currentWorld.Get(), w.hub);
        // A null point means the one used last. The entity is kept, yet onEntitySpawned is raised
        // again, which makes 2 in this cycle. The counts of 1 that follow prove that the second
        // spawn did not subscribe twice.
        p->Spawn(nullptr);  // the previous point, the same entity
        EXPECT_EQ(p->entity.Get(), e) << "re-placed, not taken again";
        EXPECT_EQ(spawned, 2);
        for (int count : {e->onDeathEvent.Count(), e->onKillEvent.Count(), e->onHurtEvent.Count(), e->onGetsAttackedEvent.Count(),
                          e->onBeforeDamageEvent.Count(), e->health->onUpdate.Count()})
            EXPECT_EQ(count, 1);
        if (despawnListeners < 0) despawnListeners = e->onDespawnEvent.Count();
        EXPECT_EQ(e->onDespawnEvent.Count(), despawnListeners) << "no subscription left from an earlier life";
        // Odd cycles end through the player, even ones through the entity. Only the latter raise
        // onEntityDespawned, so the total after cycle n is n / 2 rounded down: 0, 1, 1, 2, 2.
        if (cycle % 2) {
            p->Despawn();
            EXPECT_EQ(despawned, cycle / 2) << "a despawn by the player raises nothing";
        } else {
            // The entity goes back to the pool on its own while the player still refers to it and
            // still counts as spawned. Code that reads `entity` after such a despawn cannot take a
            // non-null reference for a living character.
            e->DespawnNoDelay();
            EXPECT_EQ(despawned, cycle / 2);
            EXPECT_EQ(p->entity.Get(), e) << "only Despawn drops the reference";
            EXPECT_TRUE(p->entitySpawned);
            // The pool may hand that object to another player: ours stays its.
            other->Spawn(w.point);
            // The player's reference is stale here, and the other player may now own that very
            // object. Spawning must take another entity instead of re-placing the old one, or two
            // players would share a character.
            p->Spawn(w.point);
            ASSERT_NE(p->entity.Get(), nullptr);
            EXPECT_NE(p->entity.Get(), other->entity.Get());
            // Both are despawned so that the checks after the branches hold for odd and even
            // cycles alike, and the next cycle starts with no character out.
            other->Despawn();
            p->Despawn();
        }
        EXPECT_EQ(p->entity.Get(), nullptr);
        EXPECT_FALSE(p->entitySpawned);
        EXPECT_FALSE(e->GetObject()->ActiveInHierarchy());
    }
}

TEST(Player, TheRunDecidesWhichUpgradesAreAppliedAndWhereLevelsLive) {
    // Builds a listed item with three improvements, which makes 2 its last level. The items are
    // added to UpgradesList because the build and the levels are looked up through their ids.
    auto item = [](auto made, int id) {
        made->id = id;
        made->improvements.resize(3);
        UpgradesList::Add(made);
        return made;
    };
    struct Case {
        const char* name;
        GameRun::UpgradesState state;
        bool automatic, build;
        bool runSpellIsPrimary;
        bool spellLevelIsLocal;
    };
    // ClearBuild withholds the automatic item but still applies the record's build; ClearAll
    // withholds both and moves the levels from the record to the player. The run's own spell is
    // applied in all three rows.
    const Case cases[] = {
        {"a normal run", GameRun::UpgradesState::Normal, true, true, false, false},
        {"a run that clears the build", GameRun::UpgradesState::ClearBuild, false, true, false, false},
        {"a run that clears everything", GameRun::UpgradesState::ClearAll, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        auto automatic = item(std::make_shared<ImprovableUpgrade>(), 460001);
        automatic->autoApplyToPlayer = true;
        auto primary = item(std::make_shared<SpellUpgrade>(), 410001);
        auto secondary = item(std::make_shared<SpellUpgrade>(), 410002);
        auto outfit = item(std::make_shared<OutfitUpgrade>(), 430001);
        auto limited = item(std::make_shared<MaskUpgrade>(), 440001);
        limited->isLimitedInTime = true;
        auto runSpell = item(std::make_shared<SpellUpgrade>(), 410003);
        Player* p = w.Main();
        ProfileData& record = *p->data;
        record.SetBuildUpgrade(primary.get(), "PrimarySpell");
        record.SetBuildUpgrade(secondary.get(), "SecondarySpell");
        record.SetBuildUpgrade(outfit.get(), "");
        record.SetBuildUpgrade(limited.get(), "");
        // Gives the record level 1 for the primary spell, so that a level read from the record (1)
        // differs from a fresh local one (0).
        record.IncrementUpgradeLevel(primary.get());
        GameRun& run = w.Run();
        run.upgradesState = c.state;
        // The run brings a third spell. The player holds it in every case, but it becomes the
        // primary spell only where the build leaves that slot empty, under ClearAll; otherwise the
        // record's two spells keep their slots.
        run.upgradesToApply = {runSpell};
        p->Spawn(w.point);
        Entity* e = p->entity.Get();
        ASSERT_NE(e, nullptr);
        p->UpdateUpgrades();
        EntityUpgrades& held = *e->upgrades;
        EXPECT_EQ(held.Contains(automatic.get()), c.automatic);
        EXPECT_EQ(held.Contains(primary.get()), c.build);
        EXPECT_EQ(held.Contains(outfit.get()), c.build);
        EXPECT_TRUE(held.Contains(runSpell.get()));
        EXPECT_FALSE(held.Contains(limited.get())) << "never applied as a build item";
        EXPECT_EQ(p->primarySpell, c.runSpellIsPrimary ? runSpell : primary);
        EXPECT_EQ(p->secondarySpell, c.runSpellIsPrimary ? nullptr : secondary);
        EXPECT_EQ(p->currentOutfit, c.runSpellIsPrimary ? nullptr : outfit);
        EXPECT_EQ(p->GetUpgradeLevel(primary.get()), c.spellLevelIsLocal ? 0 : 1);
        // Three increments overshoot from either start: 1 or 0 would reach 4 or 3, and both stop
        // at 2. Under ClearAll the record must still say 1 afterwards, as the levels gained in
        // that run are the player's own.
        p->IncrementUpgradeLevel(primary.get());
        p->IncrementUpgradeLevel(primary.get());
        p->IncrementUpgradeLevel(primary.get());
        EXPECT_EQ(p->GetUpgradeLevel(primary.get()), 2) << "clamped to the item's last level";
        EXPECT_EQ(record.GetUpgradeLevel(primary.get()), c.spellLevelIsLocal ? 1 : 2);
    }
}

// The shipped assist item (found by the roster's id) slows the game and
// halves the health lost while assist mode is on in a run that allows it,
// once however often the player's upgrades are rebuilt, and undoes both
// when it goes off.
TEST(Player, TheShippedAssistItemActsOnlyWhileAssistModeIsOn) {
    PlayerWorld w;
    ASSERT_EQ(UpgradesTables::LoadTable("tables/items/Misc"), 2);
    w.roster->assistUpgradeId = 493001;
    w.Run().allowAssistMode = true;
    Entity* e = w.SpawnMain();
    ASSERT_NE(e, nullptr);
    e->upgrades->entity = e;  // as the shipped character's upgrades name it
    // 20 leaves room for all the hits below, which take 2 + 2 + 4 + 2 = 10. With less health a
    // later loss could be cut short at zero and the difference would no longer measure the damage.
    e->health->baseMax = e->health->startAmount = 20;
    struct Step {
        bool assist;
        float timeScale, healthLost;
    };
    // The repeated first step checks that a rebuild does not stack the effect: twice applied, the
    // scale would be 0.85 * 0.85 = 0.7225 and the loss 1. Off must give back exactly 1 and 4, and
    // on again must work as the first time.
    for (const Step& s : {Step{true, 0.85f, 2}, Step{true, 0.85f, 2}, Step{false, 1, 4}, Step{true, 0.85f, 2}}) {
        SCOPED_TRACE(s.assist ? "assist on" : "assist off");
        Preferences::assistModeOn(s.assist);
        // The effects are read after this rebuild, which is where the item is put on or taken off
        // to match the preference.
        w.Main()->UpdateUpgrades();
        EXPECT_FLOAT_EQ(w.game->assistTimeScale, s.timeScale);
        // Health is not refilled between the steps, so the loss is measured from the amount just
        // before the hit.
        const float before = e->health->amount;
        e->ApplyDamage(Damage("Physical", "Health", -4), nullptr);
        EXPECT_FLOAT_EQ(before - e->health->amount, s.healthLost);
    }
    // The preference is static and outlives this test's world; left on, it would reach the tests
    // that run after it.
    Preferences::assistModeOn(false);
}

// A Madness run puts its curse (the shipped item its table names by id) on
// every player it spawns; another run leaves it off.
TEST(Player, AMadnessRunPutsItsCurseOnEveryPlayer) {
    PlayerWorld w;
    ASSERT_EQ(UpgradesTables::LoadTable("tables/items/Misc"), 2);
    GroupUpgrade* curse = UpgradesList::GetUpgrade(493002);
    ASSERT_NE(curse, nullptr);
    auto madness = RunsList::LoadRunTable("tables/runs/Madness");
    ASSERT_NE(madness, nullptr);
    // The run manager gets a clone, so whatever happens to the run in play leaves the loaded
    // table's own run as it was.
    RunManager::Instance()->run = madness->Clone();
    w.ConnectAll();
    // Checks the main player and a second one: the curse comes from the run and must not depend on
    // a player being the first.
    for (size_t i : {0u, 1u}) {
        Player* p = w.At(i);
        p->Spawn(w.point);
        ASSERT_NE(p->entity.Get(), nullptr) << "player " << i + 1;
        p->UpdateUpgrades();
        EXPECT_TRUE(p->entity->upgrades->Contains(curse)) << "player " << i + 1;
    }
    // A plain run replaces the Madness run while the character stays out. The rebuild has to
    // remove what the former run had put on, not merely refrain from adding it.
    RunManager::Instance()->run = std::make_shared<GameRun>();
    w.Main()->UpdateUpgrades();
    EXPECT_FALSE(w.Main()->entity->upgrades->Contains(curse));
    // The log must hold no line of level Warning or above, so that a problem met while loading the
    // tables or applying the curse fails the test even when the upgrades look right.
    for (const auto& line : w.sw.w.log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

// Players without a record (all but the main one) read an empty build, no
// level of the profile and rebuild their upgrades all the same.
TEST(Player, APlayerWithoutARecordReadsAnEmptyBuildAndLocalLevels) {
    PlayerWorld w;
    auto spell = std::make_shared<SpellUpgrade>();
    spell->id = 410001;
    spell->improvements.resize(3);
    UpgradesList::Add(spell);
    Player* guest = w.At(2);
    ASSERT_EQ(guest->data, nullptr);
    // Has to cope with the null record: no build is read and the primary spell stays empty.
    guest->UpdateBuildUpgrades(nullptr);
    EXPECT_EQ(guest->primarySpell, nullptr);
    EXPECT_EQ(guest->GetUpgradeLevel(spell.get()), 0);
    // Without a record the level is kept by the player itself, so it goes from 0 to 1 though there
    // is no profile to store it.
    guest->IncrementUpgradeLevel(spell.get());
    EXPECT_EQ(guest->GetUpgradeLevel(spell.get()), 1);
    guest->Spawn(w.point);
    ASSERT_NE(guest->entity.Get(), nullptr);
    // A reset with an entity out goes through the same missing record. Life must come back full,
    // and GetCurrentRun must answer null, as there is neither a run under way nor a record to take
    // one from.
    guest->Reset();
    EXPECT_FLOAT_EQ(guest->life(), 1);
    EXPECT_EQ(guest->GetCurrentRun(), nullptr);
}

TEST(Player, MovesAFlyingEntityBackToTheSpawnPointWithinFourSeconds) {
    struct Case {
        const char* name;
        bool flying, spawnPoint;
        engine::Vector3 from;
        bool atOnce;
    };
    // The first three rows have nothing to fly or nowhere to go, and the callback must come inside
    // the call itself. Only the last row starts a move that takes time.
    const Case cases[] = {
        {"on the ground", false, true, {20, 0, 0}, true},
        {"already within 0.5", true, true, {1.3f, 0, 0}, true},
        {"no spawn point", true, false, {20, 0, 0}, true},
        {"flying far away", true, true, {101, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        Player* p = w.Main();
        Entity* e = w.SpawnMain();
        ASSERT_NE(e, nullptr);
        e->mover->freeMovement = c.flying;
        e->GetTransform().SetPosition(c.from);
        // Empties the level's list after the character has spawned, since the spawn itself needs a
        // point; the move then finds no target.
        if (!c.spawnPoint) w.level->spawnPoints.clear();
        int called = 0;
        p->MoveToPlayerSpawnPoint([&] { ++called; });
        EXPECT_EQ(called, c.atOnce ? 1 : 0);
        if (c.atOnce) continue;
        // The two steps bracket the limit: at 3.9 s the callback must still be pending, at 4.1 s
        // it must have come once. From x = 101 the character ends at the point all the same, so
        // the distance does not stretch the time.
        w.sw.w.StepSeconds(3.9);
        EXPECT_EQ(called, 0);
        w.sw.w.StepSeconds(0.2);
        EXPECT_EQ(called, 1) << "the move never lasts more than 4 s";
        EXPECT_TRUE(p->IsAtPlayerSpawnPoint());
    }
}

TEST(Player, ANewMoveStopsTheRunningOne) {
    PlayerWorld w;
    Player* p = w.Main();
    Entity* e = w.SpawnMain();
    ASSERT_NE(e, nullptr);
    e->mover->freeMovement = true;
    e->GetTransform().SetPosition({11, 0, 0});
    int first = 0, second = 0;
    p->MoveToPlayerSpawnPoint([&] { ++first; });
    // Lets the first move get under way, so the second call meets a running one and not a finished
    // one.
    w.sw.w.StepSeconds(0.5);
    p->MoveToPlayerSpawnPoint([&] { ++second; });
    // Five seconds exceed the 4 s limit of a move, so the second is surely over. The first
    // callback is dropped, not called early or late: code that waits for it must allow for a newer
    // move taking its place.
    w.sw.w.StepSeconds(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(p->IsAtPlayerSpawnPoint());
}

TEST(Player, PlayersAreKeptInBoundsOnlyWhileAGameCameraExists) {
    PlayerWorld w;
    w.Main()->Spawn(w.point);
    // Three frames give the players' per-frame update the chance to ask for the camera. It must
    // look for an existing one without creating it, and the character must stay exactly at its
    // waypoint's x.
    w.sw.w.Step(1.0 / 64, 3);
    EXPECT_FALSE(CameraManager::HasInstance()) << "no camera is made to clamp the players";
    EXPECT_EQ(w.Main()->entity->GetTransform().Position().x, w.point->waypoint->Position(0).x);
}

TEST(Player, TheDefaultMaterialsGoBackOnTheBodyAndHairBeforeTheUpgrades) {
    struct Case {
        const char* name;
        bool body, hair;
    };
    const Case cases[] = {{"both set", true, true}, {"only the body's", true, false}, {"none", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        Player* p = w.Main();
        p->Spawn(w.point);
        Entity* e = p->entity.Get();
        ASSERT_NE(e, nullptr);
        auto* look = e->GetObject()->AddComponent<Dudoz>();
        auto* part = w.world.CreateChild(*e->GetObject(), "Robe")->AddComponent<engine::SpriteRenderer>();
        auto* hair = w.world.CreateChild(*e->GetObject(), "Hair")->AddComponent<engine::SpriteRenderer>();
        // The look is told its renderers by hand: `parts` holds the body's and `hair` the hair's.
        // The defaults are put back through these two fields.
        look->parts = {engine::Ref<engine::SpriteRenderer>(part)};
        look->hair = hair;
        const auto worn = std::make_shared<engine::Material>();  // an outfit's, from an earlier build
        // Body and hair start with the same worn material, so one that is not put back can be
        // recognised. A default left null must leave the worn material in place and not clear it,
        // separately for body and hair.
        part->sharedMaterial = hair->sharedMaterial = worn;
        if (c.body) p->defaultBodyMaterial = std::make_shared<engine::Material>();
        if (c.hair) p->defaultHairMaterial = std::make_shared<engine::Material>();
        p->UpdateUpgrades();
        EXPECT_EQ(part->sharedMaterial, c.body ? p->defaultBodyMaterial : worn);
        EXPECT_EQ(hair->sharedMaterial, c.hair ? p->defaultHairMaterial : worn);
    }
}

TEST(Player, WithoutARunUnderWayTheRecordsLastRunBecomesTheCurrentOne) {
    struct Case {
        const char* name;
        int lastRunId;
        int expected;  // 0: none
    };
    const Case cases[] = {{"a listed run", 700, 700}, {"a run no longer listed", 9999, 0}, {"no last run", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.Run();
        // Run() is called first and its run then removed, so GetCurrentRun starts with no run
        // under way and has to turn to the record.
        RunManager::Instance()->run = nullptr;
        engine::Object* o = w.world.CreateObject("Runs");
        // The list is filled while its object is inactive, so that activation finds both runs with
        // their ids in place.
        o->SetActive(false);
        auto* list = o->AddComponent<RunsList>();
        list->_runs.resize(2);
        list->_runs[0].id = 600;
        list->_runs[1].id = 700;
        o->SetActive(true);
        w.Main()->data->lastRunId = c.lastRunId;
        GameRun* run = w.Main()->GetCurrentRun();
        // 700 is found in the list and returned; 9999 has no entry and 0 names no run, and both
        // give null, read here as 0. Whatever is found also becomes the run manager's current run,
        // so this getter changes shared state.
        EXPECT_EQ(run ? run->id : 0, c.expected);
        EXPECT_EQ(RunManager::CurrentRun(), run);
        // The second call must return the same object: by then a run is under way, and another
        // copy would lose what had been changed in the first.
        if (run) EXPECT_EQ(w.Main()->GetCurrentRun(), run) << "taken once";
    }
}

}  // namespace
}  // namespace morvex::test
