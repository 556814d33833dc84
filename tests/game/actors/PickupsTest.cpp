// Pickups and props on the field: the bomb whose kills are the player's, the
// bonus bought with score, the totem that buffs one ally at a time and the
// block that leaves a drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/actors/Body.h"
#include "game/actors/Bomb.h"
#include "game/actors/Bonus.h"
#include "game/actors/BuffAreaSkill.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Impact.h"
#include "game/actors/LifeDrop.h"
#include "game/actors/LightBlock.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/actors/Orb.h"
#include "game/actors/Totem.h"
#include "game/core/Sensor.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/ScoreManager.h"
#include "game/runs/SpawnManager.h"
#include "game/ui/PlayerIndicator.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// The main player's character, and pooled templates built the way content
// builds them: an entity with a darkness gauge of maximum 1 and the kind's
// components, handed out by the pool.
struct PickupWorld : EntityWorld {
    engine::Object* holder = MakeHolder();
    // Declared before dudoz, whose initialiser uses it; members are initialised in the order of
    // declaration.
    PlayerManager* roster = world.CreateObject("Players")->AddComponent<PlayerManager>();
    Entity* dudoz = MakeMainPlayer(*roster, {"Enemy", "Drop", "Bonus"});

    // Needs mainPlayer to be set, which MakeMainPlayer has done. It stays usable when a test
    // clears the player's character, since that leaves the Player itself in place.
    Player& Main() { return *roster->mainPlayer; }

    // Builds the parts the kinds share, then lets setup add the kind's own. Setup runs after the
    // defaults, so it can replace them: the bonus changes its tags and the life drop its gauge
    // amount. It runs before the call returns, so it may capture the caller's locals by reference.
    RecyclableEntity* Template(const std::string& name, float despawnAfterDelay, const std::function<void(Entity&)>& setup) {
        Entity* e = Make(name, false, "Drop");
        engine::Object* o = e->GetObject();
        // Parent first, then activate: under the holder the template stays inactive in the
        // hierarchy, while its copies come out of the pool switched on.
        o->SetParent(holder);
        o->SetActive(true);  // active itself, inactive in the hierarchy
        e->tags = {"Drop"};
        e->enemiesTags = {"Player"};
        e->despawnAfterDelay = despawnAfterDelay;
        e->countsAsAlive = false;
        auto* darkness = o->AddComponent<DarknessManager>();
        darkness->amount = 1;
        // Without recovery the gauge stays where a test puts it.
        darkness->recoveryIsOn = false;
        // Off by default, so emptying the gauge shows what the kind does about it and not a death.
        // The bonus test that wants the death turns it on for its own copy.
        darkness->killedWhenDepleted = false;
        darkness->chainable = false;
        world.CreateChild(*o, "Sprite")->AddComponent<Body>()->entity = e;
        setup(*e);
        auto* pooled = o->AddComponent<RecyclableEntity>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }
    // An attack area on a child, the entity's.
    Impact* Area(Entity& e) {
        engine::Object* a = world.CreateChild(*e.GetObject(), "Area");
        a->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
        auto* area = a->AddComponent<Impact>();
        area->sender = &e;
        e.impact = area;
        return area;
    }

    // Gives null both when the pool hands out nothing and when the object has no such component,
    // so tests assert the result before using it.
    template <class K>
    K* Spawn(RecyclableEntity* from, engine::Vector3 at = {0, 0, 0}) {
        engine::Object* o = Recycler::Spawn(from, at);
        return o ? o->GetComponent<K>() : nullptr;
    }
    static DarknessManager* Darkness(engine::Component* c) { return c->GetObject()->GetComponent<DarknessManager>(); }
};

// ---------------------------------------------------------------------------
// bomb

struct BombWorld : PickupWorld {
    // The damage of -5 and the scale of 2.5 belong to the skill and not to the area. The arming
    // test looks for just these two values on the area once the skill has passed them on.
    RecyclableEntity* BombTemplate() {
        return Template("Bomb", 10, [this](Entity& e) {
            Area(e);
            auto* explosion = e.GetObject()->AddComponent<ExplosionSkill>();
            explosion->damages = {Damage("Physical", "Health", -5)};
            explosion->explosionScale = 2.5f;
            e.GetObject()->AddComponent<Bomb>()->entity = &e;
        });
    }
};

// The kill is made with ApplyDamage naming the bomb's entity as the source, so no explosion has to
// run. Two listeners then tell the events apart: one on the player's character, one on the bomb.
TEST(Bomb, ItsKillsAreRaisedAsTheMainPlayersWithTheVictimListedOnlyDuringTheCall) {
    struct Case {
        const char* name;
        bool playerHasCharacter;
        std::vector<std::string> playerHears;
    };
    // Without a character there is nobody to credit and the player's listener stays silent, but
    // the bomb's own kill event is raised once in both rows.
    const Case cases[] = {
        {"the player's character credited", true, {"Dudoz kills Creeper, listed"}},
        {"no character: the kill stays the bomb's", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BombWorld w;
        // Only the player's link to the character is cut; dudoz still exists and can be listened
        // to, which is how the test sees that nothing was credited.
        if (!c.playerHasCharacter) w.roster->mainPlayer->entity = nullptr;
        Bomb* bomb = w.Spawn<Bomb>(w.BombTemplate());
        ASSERT_NE(bomb, nullptr);
        Entity* blast = bomb->entity.Get();
        Entity* victim = w.Spawned("Creeper");
        std::vector<std::string> heard;
        int bombKills = 0;
        w.dudoz->onKillEvent.Add(nullptr, "t", [&](Entity* by, Entity* v) {
            // Asks for the listing inside the callback, the one moment at which the victim is in
            // the list.
            heard.push_back(by->GetObject()->name + " kills " + v->GetObject()->name + (Bomb::IsVictim(v) ? ", listed" : ""));
        });
        blast->onKillEvent.Add(nullptr, "t", [&](Entity* by, Entity* v) { bombKills += by == blast && v == victim; });

        victim->ApplyDamage(Damage("Physical", "Health", -5), blast);
        ASSERT_TRUE(victim->IsDead());
        EXPECT_EQ(heard, c.playerHears);
        EXPECT_EQ(bombKills, 1);
        // The list is static, so a victim left in it would carry over into the next case and the
        // next world.
        EXPECT_TRUE(Bomb::victims.empty()) << "listed only while the kill is raised";
        EXPECT_FALSE(Bomb::IsVictim(victim));
    }
}

TEST(Bomb, ArmsItsAreaWithTheExplosionAndAttacksWhenSelected) {
    BombWorld w;
    Bomb* bomb = w.Spawn<Bomb>(w.BombTemplate());
    Entity* e = bomb->entity.Get();
    Impact* area = e->impact.Get();
    // Arming is delayed: right after the spawn the area holds no damage yet, and two frames (about
    // 0.03 s) later it holds the skill's.
    EXPECT_TRUE(area->damages.empty());
    w.Step(2);  // past the 0.01 s of ApplyEffects
    ASSERT_EQ(area->damages.size(), 1u);
    EXPECT_EQ(area->damages[0].amount, -5);
    EXPECT_EQ(area->GetTransform().LocalScale().x, 2.5f);

    int dropSelected = 0;
    bomb->onSelected.Add(nullptr, "t", [&](Drop*) { ++dropSelected; });
    // Slowed down on purpose, so that the return to 1 when the bomb is selected can be seen.
    e->SetTimeScale(0.5f);
    // Cleared first, so the OnSelected line found below was written by this selection.
    w.sw.w.log.Clear();
    // Emptying the gauge is what selects a drop. The bomb answers with its attack, and the
    // listener on its onSelected is not called.
    PickupWorld::Darkness(bomb)->SetAmount(0);
    EXPECT_TRUE(e->isAttacking);
    EXPECT_TRUE(e->animator()->GetCurrentStateInfo(0).IsName("Attack"));
    EXPECT_EQ(e->timeScale(), 1);
    EXPECT_EQ(dropSelected, 0);
    EXPECT_TRUE(w.sw.w.log.Contains("Bomb OnSelected " + std::to_string(e->GetObject()->Serial())));
}

// ---------------------------------------------------------------------------
// bonus

struct BonusWorld : PickupWorld {
    PlayerIndicator* display = nullptr;  // set by MakeScores: declared first
    ScoreManager* scores = MakeScores();
    // The x of the icon and that of the bonus differ, which is how Orbs tells the two directions
    // apart by where an orb starts.
    static constexpr engine::Vector3 kIcon{-5, 5, 0};
    static constexpr engine::Vector3 kBonusAt{3, 0, 0};

    ScoreManager* MakeScores() {
        auto* s = world.CreateObject("Scores")->AddComponent<ScoreManager>();
        engine::Object* o = world.CreateChild(*holder, "FastOrb");
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        auto* orb = o->AddComponent<Orb>();
        // The flight time and life time are far longer than the orb test runs, so an orb that was
        // sent stays in the count to the end.
        orb->duration = 5;
        orb->delayBeforeDespawn = 10;
        // The order in this method leaves nothing half set for a bonus: the prefab, the display
        // and its icon are in place before any bonus is spawned.
        s->fastOrbPrefab = pooled;
        engine::Object* hud = world.CreateObject("Score");
        display = hud->AddComponent<PlayerIndicator>();
        display->pointsTextMesh = hud->AddComponent<engine::TextMesh>();
        engine::Object* icon = world.CreateChild(*hud, "Icon");
        icon->GetTransform().SetPosition(kIcon);
        display->icon = icon->AddComponent<engine::SpriteRenderer>();
        display->player = roster->mainPlayer;
        s->playerScore = display;
        return s;
    }

    // Builds a new template per call, so the price may differ from test to test. The tag "Bonus"
    // replaces the default "Drop", and the delay of 0 gives it no life time.
    Bonus* SpawnBonus(float price) {
        RecyclableEntity* t = Template("Bonus", 0, [&](Entity& e) {
            e.tags = {"Bonus"};
            auto* bonus = e.GetObject()->AddComponent<Bonus>();
            bonus->entity = &e;
            bonus->price = price;
            bonus->priceText = world.CreateChild(*e.GetObject(), "Price")->AddComponent<engine::TextMesh>();
        });
        return Spawn<Bonus>(t, kBonusAt);
    }
    // Orbs flying now: "to bonus" from the icon, "to score" from the bonus.
    std::vector<std::string> Orbs() {
        std::vector<std::string> out;
        for (Orb* o : world.FindObjectsOfType<Orb>()) {
            const engine::Vector3 from = o->GetTransform().Position();
            // Compares floats exactly, which holds only while an orb is still at its starting x.
            // The orb template gets no trajectory component here, and an orb that had moved would
            // show up as "elsewhere".
            out.push_back(from.x == kIcon.x ? "to bonus" : from.x == kBonusAt.x ? "to score" : "elsewhere");
        }
        return out;
    }
};

// Sets the gauge to each amount of a row in turn and checks score, gauge, price text, colour and
// lock at the end. The price is 50 throughout, so a change of the gauge by 0.5 is worth 25.
TEST(Bonus, CostsItsShareOfThePriceAndRefundsNoMoreThanItTook) {
    struct Case {
        const char* name;
        float score;
        std::vector<float> darkness;  // the gauge set to each in turn
        float scoreAfter;
        float gaugeAfter;
        const char* text;
        bool red;
    };
    // Fourth row: draining to 0.25 costs 37.5 and leaves 62.5; the recovery to 0.75 gives back 25,
    // so 87.5, and the price left is 37.5, shown as 38. Fifth row: half the price would be 25, but
    // only 10 are there and are taken. Last row: the same drain is undone in full, yet just those
    // 10 come back. In the first row the gauge refuses to drain and stays at 1.
    const Case cases[] = {
        {"score 0: not drainable, price red", 0, {0.5f}, 0, 1, "50", true},
        {"a full drain costs the price", 100, {0}, 50, 0, "0", false},
        {"half drained costs half", 100, {0.5f}, 75, 0.5f, "25", false},
        {"a recovery by half refunds half the price", 100, {0.25f, 0.75f}, 87.5f, 0.75f, "38", false},
        {"a drain beyond the score takes it all", 10, {0.5f}, 0, 0.5f, "25", true},
        {"and refunds only what it took", 10, {0.5f, 1}, 10, 1, "50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BonusWorld w;
        w.Main().SetScore(c.score);
        Bonus* bonus = w.SpawnBonus(50);
        ASSERT_NE(bonus, nullptr);
        DarknessManager* gauge = PickupWorld::Darkness(bonus);
        for (float amount : c.darkness) gauge->SetAmount(amount, w.dudoz);
        EXPECT_FLOAT_EQ(w.Main().score(), c.scoreAfter);
        EXPECT_FLOAT_EQ(gauge->Amount(), c.gaugeAfter);
        EXPECT_EQ(bonus->priceText->text, c.text);
        EXPECT_EQ(bonus->priceText->color, c.red ? engine::Color::Red() : engine::Color::White());
        // The red price and the locked gauge go together: both mean that nothing more can be paid.
        // The refund in the last row lifts both again.
        EXPECT_EQ(gauge->decreaseIsLocked, c.red);
    }
}

TEST(Bonus, IsUnavailableWithoutTheMainPlayersCharacter) {
    BonusWorld w;
    w.Main().SetScore(100);
    // The score of 100 would pay for it, so the missing character alone makes the bonus
    // unavailable: the gauge stays full and the score untouched.
    w.roster->mainPlayer->entity = nullptr;
    Bonus* bonus = w.SpawnBonus(50);
    EXPECT_FALSE(bonus->IsBonusAvailable());
    PickupWorld::Darkness(bonus)->SetAmount(0.5f);
    EXPECT_EQ(PickupWorld::Darkness(bonus)->Amount(), 1);
    EXPECT_EQ(w.Main().score(), 100);
    EXPECT_EQ(bonus->priceText->color, engine::Color::Red());
}

TEST(Bonus, ShowsThePriceLeftRoundedHalfToEven) {
    struct Case {
        float price, darkness;
        const char* text;
    };
    // A quarter of 50 is 12.5 and shows 12, three quarters are 37.5 and show 38; with a price of
    // 10 it is 2.5 to 2 and 7.5 to 8. Rounding halves up would give 13 and 3 instead. The last row
    // has no fraction to round.
    const Case cases[] = {{50, 0.25f, "12"}, {50, 0.75f, "38"}, {10, 0.25f, "2"}, {10, 0.75f, "8"}, {50, 0.5f, "25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.darkness));
        BonusWorld w;
        w.Main().SetScore(1000);
        Bonus* bonus = w.SpawnBonus(c.price);
        PickupWorld::Darkness(bonus)->SetAmount(c.darkness);
        EXPECT_EQ(bonus->priceText->text, c.text);
    }
}

// One timer paces the orbs of both directions. The test drains a little each frame, then lets the
// gauge recover, and counts the orbs at each stage.
TEST(Bonus, SendsOneOrbPerHalfSecondEitherWayAndRefreshesTheScore) {
    BonusWorld w;
    w.Main().SetScore(100);
    Bonus* bonus = w.SpawnBonus(50);
    DarknessManager* gauge = PickupWorld::Darkness(bonus);
    w.Step(40);  // past the first half second of the clock
    // Drained a little every frame for 0.75 s: one orb at once, one 0.5 s on.
    float amount = 1;
    std::vector<int> counts;
    for (int frame = 0; frame < 48; ++frame) {
        amount -= 0.01f;
        gauge->SetAmount(amount, w.dudoz);
        // Counted before the step, so counts[i] is taken i frames after the first drain: index 32
        // is exactly 0.5 s later and index 33 is 0.516 s, the first that exceeds the interval.
        counts.push_back(static_cast<int>(w.Orbs().size()));
        w.Step();
    }
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts[32], 1) << "0.5 s on: not yet more than the interval";
    EXPECT_EQ(counts[33], 2);
    EXPECT_EQ(counts.back(), 2);
    EXPECT_EQ(w.Orbs(), (std::vector<std::string>{"to bonus", "to bonus"}));
    // The recovery shares the timer: nothing until the interval has passed.
    gauge->SetAmount(amount + 0.1f, w.dudoz);
    // The last orb left at index 33, 15 frames or about 0.23 s ago, so this recovery sends none.
    EXPECT_EQ(w.Orbs().size(), 2u);
    // Brings it to 39 frames, about 0.61 s since the last orb, so the next recovery may send one.
    w.Step(24);
    gauge->SetAmount(amount + 0.2f, w.dudoz);
    std::vector<std::string> orbs = w.Orbs();
    EXPECT_EQ(std::count(orbs.begin(), orbs.end(), "to score"), 1);
    // The display caught up with the score a frame later.
    EXPECT_NE(w.display->deferedValue, w.Main().score());
    w.Step();
    EXPECT_EQ(w.display->deferedValue, w.Main().score());
    // The text is the score rounded up. It is worked out from the score and not written as a
    // number, since the sum of many small float steps near 86 is not exact.
    EXPECT_EQ(w.display->pointsTextMesh->text, std::to_string(static_cast<int>(std::ceil(w.Main().score()))));
}

TEST(Bonus, DrainedToTheEndDiesAndDespawnsKeepingThePrice) {
    BonusWorld w;
    w.Main().SetScore(100);
    Bonus* bonus = w.SpawnBonus(50);
    Entity* e = bonus->entity.Get();
    DarknessManager* gauge = PickupWorld::Darkness(bonus);
    // Set on the spawned copy, because Template switches it off.
    gauge->killedWhenDepleted = true;  // as the shipped bonus
    gauge->SetAmount(0, w.dudoz);
    w.Step(2);  // the empty gauge kills it from the next frame on
    EXPECT_TRUE(e->IsDead());
    EXPECT_FALSE(e->GetObject()->ActiveSelf()) << "back in the pool";
    // Going back to the pool refills the gauge. On a living bonus that would count as a recovery
    // and refund the 50, so the dead one must not react to it.
    EXPECT_FLOAT_EQ(w.Main().score(), 50) << "the refill of a dead bonus's gauge gives nothing back";
}

// ---------------------------------------------------------------------------
// totem

struct TotemWorld : PickupWorld {
    RecyclableEntity* TotemTemplate(float despawnAfterDelay, bool lockEntity) {
        return Template("Totem", despawnAfterDelay, [&](Entity& e) {
            Impact* area = Area(e);
            // The area's enemies are the totem's allies: it has to hit monsters to find whom to
            // buff, while the totem's own entity keeps "Player" as its enemy.
            area->enemiesTags = {"Enemy"};
            area->impactsOverTime = true;
            auto* skill = e.GetObject()->AddComponent<BuffAreaSkill>();
            skill->damages = {Damage("Buff", "Darkness", 0.1f)};
            skill->areaScale = 3;
            skill->lockEntity = lockEntity;
            auto* totem = e.GetObject()->AddComponent<Totem>();
            totem->entity = &e;
            // The same area is known to the entity, through Area, and to the totem, which listens
            // to its hits.
            totem->impact = area;
            totem->baseParticle = world.CreateChild(*e.GetObject(), "Particles")->AddComponent<engine::ParticleSystem>();
            totem->fx = world.CreateChild(*e.GetObject(), "FX");
        });
    }
    // What the area hands an entity it touches this frame.
    static void Touch(Totem* t, Entity* who) {
        // Calls the area's hit callback directly, so the tests decide in which frame an ally is
        // touched and need no overlapping colliders.
        std::vector<Damage> damages = {Damage("Buff", "Darkness", 0.1f)};
        t->impact->onDamages(who, damages);
    }
    // Checks that the three signs agree: the buffed entity, the FX object and the particle
    // emission. With null it asks that nobody is buffed and both effects are off.
    static bool Buffing(Totem* t, Entity* who) {
        return t->buffedEntity.Get() == who && t->fx->ActiveSelf() == (who != nullptr) && t->baseParticle->emission.enabled == (who != nullptr);
    }
};

TEST(Totem, BuffsTheLastAllyItTouchedAndDropsItAfterAFifthOfASecond) {
    TotemWorld w;
    Totem* totem = w.Spawn<Totem>(w.TotemTemplate(30, true));
    ASSERT_NE(totem, nullptr);
    Entity* a = w.Spawned("CreeperA");
    Entity* b = w.Spawned("CreeperB");
    // Moved to x = 2 so that the particles visibly have to follow when the totem switches to it.
    b->GetTransform().SetPosition({2, 0, 0});
    w.Step(2);
    EXPECT_EQ(totem->impact->GetTransform().LocalScale().x, 3) << "armed with the skill's area";
    EXPECT_TRUE(TotemWorld::Buffing(totem, nullptr));

    // The area's callback is called for the player's character too, so it is the totem itself that
    // has to turn it down.
    TotemWorld::Touch(totem, w.dudoz);
    EXPECT_TRUE(TotemWorld::Buffing(totem, nullptr)) << "an enemy of the totem is never buffed";

    TotemWorld::Touch(totem, a);
    EXPECT_TRUE(TotemWorld::Buffing(totem, a));
    EXPECT_TRUE(a->IsLocked());
    // No Step between the two touches: the switch, the new lock and the release of the old ally
    // happen within this call.
    TotemWorld::Touch(totem, b);
    EXPECT_TRUE(TotemWorld::Buffing(totem, b)) << "switched at once";
    EXPECT_TRUE(b->IsLocked());
    EXPECT_FALSE(a->IsLocked()) << "the ally it left is set free";
    w.Step();
    EXPECT_EQ(totem->baseParticle->GetTransform().Position().x, 2) << "the particles follow the ally";

    // Half a second of touches, longer than the 0.2 s limit, so the ally is kept only if each
    // touch starts the time anew.
    for (int i = 0; i < 32; ++i) {
        TotemWorld::Touch(totem, b);
        w.Step();
    }
    EXPECT_TRUE(TotemWorld::Buffing(totem, b)) << "kept while touched";
    w.Step(11);  // 12 frames, 0.1875 s since the last touch
    EXPECT_TRUE(TotemWorld::Buffing(totem, b));
    // The thirteenth frame since the last touch, 13/64 s, is the first past 0.2 s.
    w.Step();  // 0.203 s
    EXPECT_TRUE(TotemWorld::Buffing(totem, nullptr));
    EXPECT_FALSE(b->IsLocked());
}

// An ally locked by a totem that is gone would have nobody left to unlock it, so both ways of
// ending must release it.
TEST(Totem, GoneWhileBuffingSetsItsAllyFree) {
    struct Case {
        const char* name;
        void (*end)(Totem*);
    };
    const Case cases[] = {
        {"despawned", [](Totem* t) { t->entity->Despawn(true); }},
        {"disabled", [](Totem* t) { t->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotemWorld w;
        Totem* totem = w.Spawn<Totem>(w.TotemTemplate(30, true));
        Entity* ally = w.Spawned("Creeper");
        w.Step(2);
        TotemWorld::Touch(totem, ally);
        ASSERT_TRUE(ally->IsLocked());
        c.end(totem);
        // Checked without a Step: the release belongs to the despawn or the disabling itself and
        // may not wait for an update that will not come.
        EXPECT_FALSE(ally->IsLocked());
        EXPECT_EQ(totem->buffedEntity.Get(), nullptr);
    }
}

TEST(Totem, DespawnsWhenItsFrameCountPassesItsLifeTime) {
    struct Case {
        const char* name;
        float despawnAfterDelay;
        GameState state;
        int framesBefore;  // frames of 1/64 s it still stands
    };
    // The totem stands for its life time in frames plus one and despawns on the next: 0 * 64 + 1 =
    // 1 and 10 * 64 + 1 = 641. In the second row the pause stops the ordinary countdown, so the
    // frame count alone can end it.
    const Case cases[] = {
        {"no life time: within two frames", 0, GameState::Play, 1},
        {"ten seconds out of play, where the countdown stands still", 10, GameState::Pause, 641},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotemWorld w;
        Totem* totem = w.Spawn<Totem>(w.TotemTemplate(c.despawnAfterDelay, false));
        Entity* e = totem->entity.Get();
        // The blinking before the end is started only for a totem that has a life time.
        EXPECT_EQ(totem->blinkRoutine.IsRunning(), c.despawnAfterDelay > 0);
        // Changed after the spawn, so the totem starts its life in play in both rows.
        w.game->SetState(c.state);
        w.Step(c.framesBefore);
        EXPECT_FALSE(e->isDespawning);
        w.Step();
        EXPECT_TRUE(e->isDespawning);
    }
}

// ---------------------------------------------------------------------------
// light block

struct BlockWorld : PickupWorld {
    // Created with the world, ahead of any block, so the entities spawned later can be found in
    // its list.
    SpawnManager* registry = world.CreateObject("Spawns")->AddComponent<SpawnManager>();

    LightBlock* SpawnBlock(bool dropOnDeath) {
        // The drop is a pooled template of its own; the block only refers to it and spawns a copy
        // when it dies.
        RecyclableEntity* drop = Template("SpellUpgradeDrop", 10, [](Entity&) {});
        RecyclableEntity* t = Template("LightBlock", 0, [&](Entity& e) {
            e.tags = {"Block"};
            auto* block = e.GetObject()->AddComponent<LightBlock>();
            block->entity = &e;
            block->buildDrop = drop;
            block->dropOnDeath = dropOnDeath;
            engine::Object* bound = world.CreateChild(*e.GetObject(), "Bound");
            bound->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
            block->boundSensor = bound->AddComponent<Sensor>();
        });
        return Spawn<LightBlock>(t, {4, 0, 0});
    }
    // Matches on part of the object's name, so anything added to the name of a pooled copy does
    // not matter.
    std::vector<Entity*> Drops() {
        std::vector<Entity*> out;
        for (const auto& e : registry->spawnedEntities)
            if (e && e->codeName != "LightBlock" && e->GetObject()->name.find("SpellUpgradeDrop") != std::string::npos) out.push_back(e.Get());
        return out;
    }
};

TEST(LightBlock, DiesByDamageAndLeavesItsDropOnlyWhenAskedTo) {
    for (bool dropOnDeath : {true, false}) {
        SCOPED_TRACE(dropOnDeath ? "with its drop" : "without");
        BlockWorld w;
        LightBlock* block = w.SpawnBlock(dropOnDeath);
        ASSERT_NE(block, nullptr);
        Entity* e = block->entity.Get();
        // The sensor and the 3D box are both on while the block stands; below, both must be off as
        // soon as it dies, so a dead block no longer stands in the way while it despawns.
        EXPECT_TRUE(block->boundSensor->GetObject()->ActiveSelf());
        EXPECT_TRUE(block->GetObject()->GetComponent<engine::BoxCollider3D>()->IsEnabled());
        // Everything after this is checked without a Step, so the death, the switched-off
        // colliders and the drop all have to come out of this one call.
        e->ApplyDamage(Damage("Light", "Health", -5), w.dudoz);
        ASSERT_TRUE(e->IsDead());
        EXPECT_TRUE(e->isDespawning);
        EXPECT_FALSE(block->boundSensor->GetObject()->ActiveSelf());
        EXPECT_FALSE(block->GetObject()->GetComponent<engine::BoxCollider3D>()->IsEnabled());
        std::vector<Entity*> drops = w.Drops();
        ASSERT_EQ(drops.size(), dropOnDeath ? 1u : 0u);
        if (dropOnDeath) EXPECT_EQ(drops[0]->GetTransform().Position().x, 4) << "where the block stood";
    }
}


// ---------------------------------------------------------------------------
// life drop

TEST(LifeDrop, StartsFullWhateverItsTemplateSays) {
    PickupWorld w;
    RecyclableEntity* t = w.Template("LifeShard", 10, [](Entity& e) {
        // Setup runs after Template has filled the gauge, so the copies start from 0.25 and a full
        // gauge can only be the drop's own doing.
        e.GetObject()->GetComponent<DarknessManager>()->amount = 0.25f;
        e.GetObject()->AddComponent<LifeDrop>()->entity = &e;
    });
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life == 0 ? "first life" : "a life from the pool again");
        auto* drop = w.Spawn<LifeDrop>(t);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(PickupWorld::Darkness(drop)->Amount(), 1);
        // Returns it to the pool, so the second round tests a life after a despawn and not just a
        // fresh copy.
        drop->entity->Despawn(true);
    }
}

// ---------------------------------------------------------------------------
// the shipped templates

template <class K>
bool Is(engine::Object* o) {
    // A plain function for each kind, so that the table below can hold its address next to the
    // expected values.
    return o->GetComponent<K>() != nullptr;
}

TEST(Pickups, TheShippedTemplatesSpawnAsTheirKind) {
    struct Case {
        const char* path;
        int id;
        const char* codeName;
        std::vector<std::string> tags;
        bool (*isKind)(engine::Object*);
    };
    // Pins the id, code name and tags that the content gives each template; a change to one of
    // them there has to be made here too.
    const Case cases[] = {
        {"entities/drops/Bomb", 1200100, "Bomb", {"Drop"}, &Is<Bomb>},
        {"entities/drops/VoidBomb", 1200101, "Void Bomb", {"Drop"}, &Is<Bomb>},
        {"entities/drops/Totem", 1200200, "Totem", {"Drop"}, &Is<Totem>},
        {"entities/drops/LightTotem", 1200201, "LightTotem", {"Drop"}, &Is<Totem>},
        {"entities/drops/Bonus", 1200300, "Bonus", {"Bonus"}, &Is<Bonus>},
        {"entities/drops/LightBlock", 1200400, "LightBlock", {"Block"}, &Is<LightBlock>},
        {"entities/drops/LightBlockUnbreaking", 1200401, "LightBlockUnbreaking", {"Block"}, &Is<LightBlock>},
        {"entities/drops/SpellUpgradeDrop", 1200800, "SpellUpgradeDrop", {"Drop", "Bonus"}, &Is<Drop>},
        {"entities/drops/LifeShard", 2330133, "LifeShard", {"Drop", "Bonus"}, &Is<LifeDrop>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PickupWorld w;
        Entity* e = w.SpawnShipped(c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetObject()->GetComponent<RecyclableEntity>()->prefabInstanceId, c.id);
        EXPECT_EQ(e->codeName, c.codeName);
        EXPECT_EQ(e->tags, c.tags);
        EXPECT_TRUE(c.isKind(e->GetObject()));
        EXPECT_FALSE(e->countsAsAlive);
        w.StepSeconds(1);
        EXPECT_TRUE(e->GetObject()->ActiveSelf()) << "still there a second on";
        // Also fails on any line logged at warning level or above during the spawn and the first
        // second, which catches problems that leave the checked fields intact.
        for (const auto& line : w.sw.w.log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

TEST(Pickups, TheShippedBombBlastsTheMonstersAroundItForThePlayer) {
    PickupWorld w;
    Entity* bomb = w.SpawnShipped("entities/drops/Bomb");
    ASSERT_NE(bomb, nullptr);
    // One monster within reach of the blast and one well outside, so the test shows that the
    // explosion hits and that its area has an end.
    Entity* near = w.SpawnShipped("entities/monsters/Creeper", {0.8f, 0, 0});
    Entity* far = w.SpawnShipped("entities/monsters/Creeper", {6, 0, 0});
    ASSERT_TRUE(near && far);
    int credited = 0;
    // Counts a kill only if the near monster is listed as a victim at that moment, so the credit
    // comes by way of the bomb.
    w.dudoz->onKillEvent.Add(nullptr, "t", [&](Entity*, Entity* v) { credited += v == near && Bomb::IsVictim(v); });
    // Half a second with the monster beside the bomb and no harm done: the area must not hurt
    // before the gauge is emptied.
    w.StepSeconds(0.5);
    EXPECT_FALSE(near->IsDead()) << "the blast waits for the explosion";
    bomb->GetGauge("Darkness")->SetAmount(0, w.dudoz);
    w.StepSeconds(0.25);
    EXPECT_TRUE(near->IsDead());
    EXPECT_FALSE(far->IsDead());
    EXPECT_EQ(credited, 1);
    w.StepSeconds(0.5);
    EXPECT_FALSE(bomb->GetObject()->ActiveSelf()) << "gone at the end of its explosion";
}

TEST(Pickups, TheShippedTotemBuffsTheMonsterBesideIt) {
    PickupWorld w;
    Entity* e = w.SpawnShipped("entities/drops/Totem");
    Entity* creeper = w.SpawnShipped("entities/monsters/Creeper", {0.6f, 0, 0});
    ASSERT_TRUE(e && creeper);
    auto* totem = e->GetObject()->GetComponent<Totem>();
    // Here the buff comes from a real overlap of the area with the monster, where the tests above
    // call the area's callback by hand.
    w.StepSeconds(0.25);
    EXPECT_EQ(totem->buffedEntity.Get(), creeper);
    EXPECT_TRUE(totem->fx->ActiveSelf());
    creeper->GetTransform().SetPosition({8, 0, 0});
    // Well past the 0.2 s for which an ally is kept after its last touch.
    w.StepSeconds(0.5);
    EXPECT_EQ(totem->buffedEntity.Get(), nullptr) << "out of its area";
}

TEST(Pickups, TheShippedLightBlocksBreakOrHoldUnderTheLight) {
    for (bool unbreaking : {false, true}) {
        SCOPED_TRACE(unbreaking ? "unbreaking" : "breaking");
        PickupWorld w;
        // PickupWorld has no spawn manager of its own; this one is made before the block so that
        // its list can show the drop.
        auto* registry = w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
        Entity* block = w.SpawnShipped(unbreaking ? "entities/drops/LightBlockUnbreaking" : "entities/drops/LightBlock", {2, 0, 0});
        ASSERT_NE(block, nullptr);
        w.Step();
        // The light works on the darkness gauge and not on health, as in the game; the same hit
        // breaks one block and leaves the other standing.
        block->ApplyDamage(Damage("Light", "Darkness", -5), w.dudoz);
        w.StepSeconds(0.5);
        EXPECT_EQ(block->IsDead(), !unbreaking);
        int drops = 0;
        // Adds 1 for each match; the check of s skips entries whose entity is gone.
        for (const auto& s : registry->spawnedEntities) drops += s && s->codeName == "SpellUpgradeDrop";
        EXPECT_EQ(drops, unbreaking ? 0 : 1);
    }
}

}  // namespace
}  // namespace morvex::test
