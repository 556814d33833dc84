// The chains of drained monsters on the manual clock: direct and lock-on
// endings, the order and pace of the kills, the table as listeners see it,
// the ways a chain is dropped, and the listeners the manager leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/actors/DarknessManager.h"
#include "game/core/GameManager.h"
#include "game/player/ChainManager.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/Player.h"
#include "game/presentation/CameraShake.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

using Lines = std::vector<std::string>;

// A chain manager of the world's game, a main player whose entity may hold
// a light beam skill, and a journal of the manager's events and the kills.
struct ChainWorld : EntityWorld {
    // Uses the base class's world, which is already built when this initializer runs.
    Player* player = world.CreateObject("Player")->AddComponent<Player>();
    Entity* hero = nullptr;
    LightBeamSkill* beam = nullptr;
    ChainManager* chains = nullptr;
    CameraShake* shake = nullptr;
    Lines journal;
    // Follow adds one entry here for each kill line in the journal, so the k-th time belongs to
    // the k-th kill.
    std::vector<double> killTimes;

    explicit ChainWorld(ChainManager::Mode mode, bool withBeam = true) {
        hero = Make("Hero", false, "Player");
        if (withBeam) {
            beam = hero->GetObject()->AddComponent<LightBeamSkill>();
            beam->coolDown = 0;
            beam->maxDuration = 0;
            beam->waitForAnimationEvent = true;  // no beam object: the skill alone
        }
        hero->GetObject()->SetActive(true);
        hero->Reset();
        hero->Spawn();
        player->entity = hero;
        game->AddPlayer(player);
        engine::Object* o = world.CreateObject("Chains");
        // Mode, game and shake are set while the object is inactive, so the manager already has
        // them when it is switched on.
        o->SetActive(false);
        chains = o->AddComponent<ChainManager>();
        chains->mode = mode;
        chains->game = game;
        shake = world.CreateChild(*o, "Shake")->AddComponent<CameraShake>();
        chains->chainAddShake = shake;
        o->SetActive(true);
        Follow(hero);
        // Each journal line is the event's name, the entities and, where the event passes one, the
        // chain length. Tests compare whole journals, so changing the wording or the spaces here
        // breaks their expected lines.
        chains->onStartChain.Add(nullptr, "j", [this](Entity* s, Entity* v) { Note("start " + N(s) + " " + N(v)); });
        chains->onEntityChained.Add(nullptr, "j", [this](Entity* s, Entity* v, int n) { Note("chained " + N(s) + " " + N(v) + " " + std::to_string(n)); });
        chains->onEndChain.Add(nullptr, "j", [this](Entity* s, int n) { Note("end " + N(s) + " " + std::to_string(n)); });
        chains->onEntityUnchained.Add(nullptr, "j", [this](Entity* s, Entity* v, int n) { Note("unchained " + N(s) + " " + N(v) + " " + std::to_string(n)); });
    }

    static std::string N(Entity* e) { return e ? e->GetObject()->name : "none"; }
    void Note(const std::string& line) { journal.push_back(line); }
    // Kills credited to `sender` go into the journal with their game time.
    void Follow(Entity* sender) {
        sender->onKillEvent.Add(nullptr, "j", [this](Entity* k, Entity* v) {
            Note("kill " + N(k) + " " + N(v));
            killTimes.push_back(engine::Time::GameTime());
        });
    }
    // A living monster `x` units right of the origin, with a darkness gauge when asked.
    Entity* Monster(const std::string& name, float x, bool darkness = false) {
        Entity* m = Make(name, false);
        // The gauge is added before the object is switched on, so it is in place when Reset and
        // Spawn run. It starts at 1, that is, not drained.
        if (darkness) m->GetObject()->AddComponent<DarknessManager>()->amount = 1;
        m->GetObject()->SetActive(true);
        m->GetTransform().SetPosition({x, 0, 0});
        m->Reset();
        m->Spawn();
        return m;
    }
    // A failed ASSERT returns from this helper and not from the calling test, which carries on
    // with the failure recorded.
    void HoldBeam() { ASSERT_TRUE(beam && beam->Perform(false)); }
    // Raises the player's spawn event by hand. The lock-on test then expects the manager to be
    // listening to the entity's skill.
    void StartGame() { player->onEntitySpawned.Invoke(player); }
};

// In direct mode a chain never grows past one: every call starts it, adds the victim, ends it with
// length 1 and kills. The second monster therefore begins a new chain instead of becoming number
// 2.
TEST(ChainManager, DirectModeKillsEachDrainedMonsterAtOnce) {
    ChainWorld w(ChainManager::Mode::direct);
    Entity* a = w.Monster("A", 2);
    Entity* b = w.Monster("B", 1);
    w.chains->ChainEntity(w.hero, a);
    w.chains->ChainEntity(w.hero, b);
    EXPECT_EQ(w.journal, (Lines{"start Hero A", "chained Hero A 1", "end Hero 1", "kill Hero A",  //
                                "start Hero B", "chained Hero B 1", "end Hero 1", "kill Hero B"}));
    EXPECT_TRUE(a->IsDead() && b->IsDead());
    EXPECT_TRUE(w.chains->chainedEntities.empty());

    Entity* lone = w.Monster("Lone", 1);
    w.chains->ChainEntity(nullptr, lone);
    EXPECT_TRUE(lone->IsDead()) << "no sender: dies at once, uncredited";
    // Still the eight lines from A and B: a chaining without a sender raises no start, chained or
    // end event, and no kill is credited to the hero.
    EXPECT_EQ(w.journal.size(), 8u);
}

// Lock-on: three drained while the beam fires, then the beam's skill is
// done: onEndChain with 3, then the kills nearest first, one pause apart.
// Long chains share one second; a game over stops what is left.
TEST(ChainManager, LockOnKillsTheChainNearestFirstWhenTheBeamIsDone) {
    // Each row gives the chain's length, the frame step and the expected pause. Twenty kills
    // sharing one second leave 1 / 20 = 0.05 s each, below the 0.1 s that three get, and that row
    // uses finer frames so the shorter pause can still be measured.
    struct Case {
        const char* name;
        int monsters;
        double frame, pause;
        int gameOverAfter;  // kills before the game ends; -1: never
    };
    const Case cases[] = {
        {"three, 0.1 s apart", 3, 1.0 / 64, 0.1, -1},
        {"twenty, 0.05 s apart", 20, 1.0 / 256, 0.05, -1},
        {"game over after the first kill", 3, 1.0 / 64, 0.1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainWorld w(ChainManager::Mode::lockOn);
        w.StartGame();
        EXPECT_TRUE(w.chains->listenToEntitySkill);
        w.HoldBeam();
        std::vector<Entity*> monsters;
        for (int i = 0; i < c.monsters; ++i) {
            // Chained far to near: the kills run the other way.
            monsters.push_back(w.Monster("M" + std::to_string(i), static_cast<float>(c.monsters - i)));
            w.chains->ChainEntity(w.hero, monsters.back());
            EXPECT_EQ(w.journal.back(), "chained Hero M" + std::to_string(i) + " " + std::to_string(i + 1));
        }
        EXPECT_TRUE(w.killTimes.empty()) << "held while the beam fires";
        w.journal.clear();
        // No frame is stepped between this call and the checks after it, so the chain's end and
        // the first kill must both happen inside Stop.
        w.beam->Stop();
        ASSERT_FALSE(w.journal.empty());
        EXPECT_EQ(w.journal.front(), "end Hero " + std::to_string(c.monsters));
        ASSERT_EQ(w.journal.size(), 2u) << "the nearest dies at once";
        EXPECT_EQ(w.journal[1], "kill Hero M" + std::to_string(c.monsters - 1));
        while (c.gameOverAfter >= 0 && static_cast<int>(w.killTimes.size()) < c.gameOverAfter) w.sw.w.Step(c.frame);
        if (c.gameOverAfter >= 0) w.game->SetState(GameState::GameOver);
        // Long enough for the longest row: nineteen pauses of 0.05 s are 0.95 s, plus a little for
        // waits that end on a frame.
        w.sw.w.StepSeconds(1.5, c.frame);
        if (c.gameOverAfter >= 0) {
            EXPECT_EQ(static_cast<int>(w.killTimes.size()), c.gameOverAfter);
            // M0 is the farthest and so the last in line; the game ended after one kill, before
            // its turn came.
            EXPECT_FALSE(monsters[0]->IsDead());
            continue;
        }
        ASSERT_EQ(static_cast<int>(w.killTimes.size()), c.monsters);
        for (int k = 0; k < c.monsters; ++k) {
            // Entry 0 is the end line, so kill k sits at k + 1. For three monsters k = 0 names M2
            // and k = 2 names M0.
            EXPECT_EQ(w.journal[static_cast<size_t>(k) + 1], "kill Hero M" + std::to_string(c.monsters - 1 - k));
            if (k == 0) continue;
            const double step = w.killTimes[static_cast<size_t>(k)] - w.killTimes[static_cast<size_t>(k) - 1];
            // A wait can only end on a frame. At 1/64 s frames 0.1 s is 6.4 frames, so a pause may
            // take seven, about 0.109 s: never shorter than the pause, and at most one frame
            // longer.
            EXPECT_GE(step, c.pause - 1e-9);
            EXPECT_LE(step, c.pause + c.frame + 1e-9);
        }
        EXPECT_LE(w.killTimes.back() - w.killTimes.front(), 1.0 + c.frame);
    }
}

TEST(ChainManager, TheTableAsListenersSeeIt) {
    ChainWorld w(ChainManager::Mode::lockOn);
    w.HoldBeam();
    Entity* far = w.Monster("Far", 3);
    Entity* near = w.Monster("Near", 1);
    // Each start value differs from the expected one, 0, 2 and 0, so a listener that never ran
    // fails the check instead of passing it by chance.
    size_t atStart = 99, atEnd = 0, atFirstKill = 99;
    w.chains->onStartChain.Add(nullptr, "t", [&](Entity* s, Entity*) { atStart = w.chains->GetChainedEntities(s).size(); });
    w.chains->onEndChain.Add(nullptr, "t", [&](Entity* s, int) { atEnd = w.chains->GetChainedEntities(s).size(); });
    // Two monsters die, but only the first kill is recorded; afterwards the value is no longer 99.
    // Adding the two sizes gives 0 only if both the sender's list and the whole table are already
    // empty.
    w.hero->onKillEvent.Add(nullptr, "t", [&](Entity* k, Entity*) {
        if (atFirstKill == 99) atFirstKill = w.chains->GetChainedEntities(k).size() + w.chains->chainedEntities.size();
    });
    w.chains->ChainEntity(w.hero, far);
    EXPECT_EQ(atStart, 0u) << "the victim is not in the chain yet";
    w.chains->ChainEntity(w.hero, near);
    w.chains->ChainEntity(w.hero, near);
    EXPECT_EQ(w.chains->GetChainedEntities(w.hero).size(), 2u) << "a duplicate is refused";
    // The beam is still held here: an explicit end does not wait for the skill to finish.
    w.chains->EndChain(w.hero);
    EXPECT_EQ(atEnd, 2u) << "whole while onEndChain is raised";
    EXPECT_EQ(atFirstKill, 0u) << "empty from the first kill on";
    EXPECT_TRUE(w.chains->GetChainedEntities(w.hero).empty());
}

// The shake factor is 0.8 + 0.1 per sender in the table; a second sender's
// chain ending drops the first's without killing it, listeners included.
TEST(ChainManager, TwoSendersShareTheShakeAndOneEndingDropsTheOther) {
    ChainWorld w(ChainManager::Mode::lockOn, false);
    Entity* other = w.Make("Other", true, "Player");
    // Followed before the listeners are counted, so the journal's own kill listener is part of the
    // baseline and the difference below is the manager's alone.
    w.Follow(other);
    Entity* mine = w.Monster("Mine", 1, true);
    Entity* theirs = w.Monster("Theirs", 2, true);
    GaugeManager* theirDarkness = theirs->GetGauge("Darkness");
    const int darknessListeners = theirDarkness->onDecreased.Count();
    const int killListeners = other->onKillEvent.Count();
    w.chains->ChainEntity(w.hero, mine, true, true);
    EXPECT_FLOAT_EQ(w.shake->factor, 0.9f) << "one sender";
    w.chains->ChainEntity(other, theirs, true, true);
    EXPECT_FLOAT_EQ(w.shake->factor, 1.0f) << "two senders";
    EXPECT_EQ(theirDarkness->onDecreased.Count(), darknessListeners + 1);
    EXPECT_EQ(other->onKillEvent.Count(), killListeners + 1);
    w.chains->EndChain(w.hero);
    // Time enough for a lone chained monster to be killed, and for a wrongly queued kill of the
    // other sender's monster to show up.
    w.StepSeconds(1);
    EXPECT_TRUE(mine->IsDead());
    EXPECT_FALSE(theirs->IsDead()) << "dropped, not killed";
    EXPECT_TRUE(w.chains->chainedEntities.empty());
    EXPECT_EQ(theirDarkness->onDecreased.Count(), darknessListeners) << "its darkness is no longer heard";
    EXPECT_EQ(other->onKillEvent.Count(), killListeners);
}

// Every way out of a chain takes the monster's listeners with it.
TEST(ChainManager, ChainsDroppedByUnchainingDespawnGameEndAndThePlayer) {
    enum class Way { DarknessRises, Despawn, GameEnds, PlayerDies, PlayerAttacked };
    struct Case {
        const char* name;
        Way way;
        // The unchained line carries 2 because A still counts towards the length when the event is
        // raised. After the attack only B's kill is listed: B at x 1 is nearest and dies at once,
        // while A at x 2 would need a pause and no frame is stepped before the comparison.
        Lines journal;  // after the two chainings
        bool killed;
    };
    const Case cases[] = {
        {"darkness rises", Way::DarknessRises, {"unchained Hero A 2"}, false},
        {"a chained monster despawns", Way::Despawn, {}, false},
        {"the game ends", Way::GameEnds, {}, false},
        {"the main player dies", Way::PlayerDies, {}, false},
        {"the main player is attacked", Way::PlayerAttacked, {"end Hero 2", "kill Hero B"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainWorld w(ChainManager::Mode::lockOn);
        w.HoldBeam();
        Entity* a = w.Monster("A", 2, true);
        Entity* b = w.Monster("B", 1, true);
        GaugeManager* darkA = a->GetGauge("Darkness");
        // Taken before A is chained, so anything above these counts later on would be a listener
        // the manager left behind.
        const int darknessListeners = darkA->onDecreased.Count(), despawnListeners = a->onDespawnEvent.Count();
        // Only this row drains A through damage, from 1 to 0, instead of calling ChainEntity. It
        // covers the path on which the manager reacts to the gauge by itself; the size check that
        // follows proves that it did.
        if (c.way == Way::DarknessRises)
            a->ApplyDamage(Damage("Light", "Darkness", -1), w.hero);  // drained: chained by its gauge
        else
            w.chains->ChainEntity(w.hero, a);
        ASSERT_EQ(w.chains->GetChainedEntities(w.hero).size(), 1u);
        w.chains->ChainEntity(w.hero, b);
        w.journal.clear();
        switch (c.way) {
            // Lifts the gauge from 0 back to 0.5, which must take A out of the chain with an
            // unchained event; the remaining rows raise no such event.
            case Way::DarknessRises: darkA->SetAmount(0.5f); break;
            case Way::Despawn: a->Despawn(true); break;
            case Way::GameEnds: w.game->onGameEnds.Invoke(nullptr, false); break;
            case Way::PlayerDies: w.player->onPlayerDies.Invoke(w.player); break;
            case Way::PlayerAttacked: w.player->onPlayerGetsAttacked.Invoke(w.player, a); break;
        }
        EXPECT_EQ(w.journal, c.journal);
        const auto& left = w.chains->GetChainedEntities(w.hero);
        // Only A has to be gone. B may still be chained, as when A alone leaves through its
        // darkness.
        EXPECT_TRUE(std::none_of(left.begin(), left.end(), [a](const engine::Ref<Entity>& e) { return e.Get() == a; }));
        EXPECT_EQ(darkA->onDecreased.Count(), darknessListeners);
        // The darkness gauge's own despawn subscription is taken once per life.
        EXPECT_EQ(a->onDespawnEvent.Count(), despawnListeners - (c.way == Way::Despawn ? 1 : 0));
        EXPECT_EQ(b->IsDead(), c.killed);
    }
    ChainWorld w(ChainManager::Mode::lockOn);
    // A monster that was never chained still raises the event, with no sender and length 0.
    w.chains->UnchainEntity(w.Monster("Free", 1));
    EXPECT_EQ(w.journal, (Lines{"unchained none Free 0"}));
}

// A hundred chains made and ended leave no listener behind; while a chain
// holds several monsters its sender is heard once.
TEST(ChainManager, ListenersAfterAHundredChains) {
    ChainWorld w(ChainManager::Mode::lockOn);
    w.HoldBeam();
    std::vector<Entity*> monsters;
    for (int i = 0; i < 3; ++i) monsters.push_back(w.Monster("M" + std::to_string(i), 1.0f + static_cast<float>(i), true));
    // All baselines are taken once, before the first round, so even one listener left behind per
    // round would show up as a surplus of up to a hundred.
    const int killListeners = w.hero->onKillEvent.Count();
    std::vector<int> darkness, despawns;
    for (Entity* m : monsters) {
        darkness.push_back(m->GetGauge("Darkness")->onDecreased.Count());
        despawns.push_back(m->onDespawnEvent.Count());
    }
    for (int round = 0; round < 100; ++round) {
        for (Entity* m : monsters) w.chains->ChainEntity(w.hero, m, true, true);
        // Three monsters were chained to the same sender, yet its kill event has gained a single
        // listener, not three.
        ASSERT_EQ(w.hero->onKillEvent.Count(), killListeners + 1);
        // Rounds alternate between the two ways of emptying the table, a plain clear on even
        // numbers and an end with kills on odd ones, fifty of each.
        if (round % 2 == 0) {
            w.chains->ClearSenderList(w.hero);
        } else {
            for (Entity* m : monsters) m->killer = nullptr;  // the kills find them alive
            w.chains->EndChain(w.hero);
        }
        ASSERT_TRUE(w.chains->chainedEntities.empty());
    }
    EXPECT_EQ(w.hero->onKillEvent.Count(), killListeners);
    for (size_t i = 0; i < monsters.size(); ++i) {
        EXPECT_EQ(monsters[i]->GetGauge("Darkness")->onDecreased.Count(), darkness[i]);
        EXPECT_EQ(monsters[i]->onDespawnEvent.Count(), despawns[i]);
    }
    // The fifty odd rounds each start one kill sequence. The clock is never stepped in this test,
    // so none can get past its first pause and all are still waiting here. A shared sequence or
    // list would give a smaller count.
    EXPECT_EQ(w.chains->RoutineCount(), 50) << "one sequence per ended chain, each with its own list";
}

}  // namespace
}  // namespace morvex::test
