// Skill actions: the simultaneous limit, how actions end and tell their
// skill, what they spawn and how long they follow it; and the planner's way
// of performing a skill.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/actors/Impact.h"
#include "game/actors/SkillAction.h"
#include "game/actors/Spell.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/actors/UseSkillStandIn.h"

namespace morvex::test {
namespace {

// An action that keeps running until ended, counting its ends and the
// despawns it hears.
struct Lingering : Spell {
    int ends = 0, despawns = 0;
    // Start is left empty so the action outlives its own creation. A plain SkillAction has already
    // ended when GenerateActionSkill returns, which would leave nothing to count against a limit
    // or to stop later.
    void Start() override {}
    void End(bool sendEndAction) override {
        ++ends;
        SkillAction::End(sendEndAction);
    }
    void OnObjectDespawned(Recyclable* r) override {
        ++despawns;
        SkillAction::OnObjectDespawned(r);
    }
};

// Counts how often the skill is told that an action ended, then lets Skill do its own bookkeeping,
// so a test can show that no end is reported twice.
struct CountingSkill : ProbeSkill {
    int actionEnds = 0;
    void OnSkillActionEnds(SkillAction* a) override {
        ++actionEnds;
        Skill::OnSkillActionEnds(a);
    }
};

// Builds a caster with 10 mana whose skill has neither cooldown nor time limit, so its actions end
// when the test ends them. maxActions caps the running actions; 0 means no cap.
CountingSkill* MakeSkill(SkillWorld& w, int maxActions) {
    return w.Make<CountingSkill>(10, [maxActions](CountingSkill& s) {
        s.coolDown = 0;
        s.maxDuration = 0;
        s.maxSimultaneousSkillActions = maxActions;
    });
}

TEST(SkillAction, TheSimultaneousLimitCountsRunningActions) {
    SkillWorld w;
    auto* one = MakeSkill(w, 1);
    auto first = one->GenerateActionSkill<Lingering>({1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->targetPosition, engine::Vector3(1, 2, 0));
    EXPECT_EQ(one->GenerateActionSkill<Lingering>({}), nullptr) << "limit 1 reached";
    first->Stop();
    EXPECT_NE(one->GenerateActionSkill<Lingering>({}), nullptr) << "the ended action left the list";

    SkillWorld v;
    auto* unlimited = MakeSkill(v, 0);
    for (int i = 0; i < 5; ++i) EXPECT_NE(unlimited->GenerateActionSkill<Lingering>({}), nullptr) << i;
    EXPECT_EQ(unlimited->skillActions.size(), 5u);
}

// A base SkillAction ends during GenerateActionSkill itself. The caller must still get a valid
// pointer with the skill's touch flag set, although the action is already off the list and its end
// has been reported.
TEST(SkillAction, AnActionEndingInItsStartLeavesTheListAtOnce) {
    SkillWorld w;
    auto* skill = MakeSkill(w, 1);
    skill->isControlledByTouch = true;
    auto action = skill->GenerateActionSkill<SkillAction>({});
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isControlledByTouch);
    EXPECT_TRUE(skill->skillActions.empty());
    EXPECT_EQ(skill->actionEnds, 1);
    // No handler is left on the kept action, so nothing it raises later through onEnd can reach
    // the skill a second time.
    EXPECT_EQ(action->onEnd.Count(), 0);
}

TEST(SkillAction, EndingTheSkillEndsEachActionOnce) {
    SkillWorld w;
    auto* skill = MakeSkill(w, 0);
    ASSERT_TRUE(skill->Perform(false));
    // The shared pointers keep the three actions alive after the skill has dropped them, so their
    // end counters can still be read.
    std::vector<std::shared_ptr<Lingering>> actions;
    for (int i = 0; i < 3; ++i) actions.push_back(skill->GenerateActionSkill<Lingering>({}));
    skill->Stop();
    EXPECT_TRUE(skill->skillActions.empty());
    EXPECT_EQ(skill->actionEnds, 3);
    for (auto& a : actions) EXPECT_EQ(a->ends, 1);
    w.entity->AnimationEvent("UseResourcesEvent");  // nobody listens any more
}

TEST(SkillAction, UseResourcesThroughSkillAndActionPaysOnce) {
    SkillWorld w;
    // With payAtStart off the 3 mana stay reserved until the entity raises UseResourcesEvent. The
    // amount must then go from 10 to 7; a payment by both the skill and the action would leave 4.
    auto* skill = w.Make<CountingSkill>(10, [](CountingSkill& s) {
        s.coolDown = 0;
        s.payAtStart = false;
        s.resources.push_back(SkillWorld::Mana(3));
    });
    ASSERT_TRUE(skill->Perform(false));
    auto action = skill->GenerateActionSkill<Lingering>({});
    w.entity->AnimationEvent("UseResourcesEvent");
    EXPECT_FLOAT_EQ(w.mana->Amount(), 7);
    EXPECT_FLOAT_EQ(w.mana->Reserved(), 0);
}

struct SpawnWorld : SkillWorld {
    engine::Object* holder = MakeHolder();
    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();

    // A pooled object with an Impact, turned so that a kept rotation shows.
    engine::Object* Bullet() {
        engine::Object* o = world.CreateChild(*holder, "Bullet");
        o->AddComponent<Recyclable>()->recyclerBinInstancesToPreallocate = 1;
        o->AddComponent<Impact>();
        // The quaternion's real part comes first, so this is a half turn around z, and spawning
        // must replace it with the identity (1, 0, 0, 0).
        o->GetTransform().SetLocalRotation(engine::Quaternion(0, 0, 0, 1));
        return o;
    }
    // A pooled entity template.
    engine::Object* Minion() {
        Entity* e = Make("Minion", false);
        e->GetObject()->AddComponent<RecyclableEntity>()->recyclerBinInstancesToPreallocate = 1;
        return e->GetObject();
    }
    // A template's place in the vector is the index that SpawnPrefab takes later.
    CountingSkill* Caster(std::vector<engine::Object*> prefabs) {
        return Make<CountingSkill>(10, [&](CountingSkill& s) {
            s.coolDown = 0;
            s.maxSimultaneousSkillActions = 0;
            for (engine::Object* p : prefabs) s.prefabs.emplace_back(p);
        });
    }
};

TEST(SkillAction, SpawnsPooledObjectsUnturnedWithTheCasterAsSender) {
    SpawnWorld w;
    auto* skill = w.Caster({w.Bullet()});
    auto action = skill->GenerateActionSkill<Lingering>({});
    EXPECT_EQ(action->SpawnPrefab(1, {}), nullptr) << "no template at that index";
    engine::Object* bullet = action->SpawnPrefab(0, {3, 4, 0});
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetTransform().Position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(bullet->GetTransform().Rotation(), engine::Quaternion(1, 0, 0, 0)) << "the identity, not four zeros";
    auto* impact = bullet->GetComponent<Impact>();
    EXPECT_EQ(impact->sender.Get(), w.entity);
    EXPECT_EQ(impact->target.Get(), nullptr);
    EXPECT_TRUE(w.spawns->spawnedEntities.empty()) << "not an entity: not registered";
}

// Checks the listener the action puts on an object it spawns. It must be removed once, by the
// despawn it waits for or by the action's end, whichever comes first.
TEST(SkillAction, FollowsWhatItSpawnedOnlyUntilItEnds) {
    struct Case {
        const char* name;
        bool endFirst;
        int heard;
    };
    const Case cases[] = {{"despawned while running", false, 1}, {"despawned after the end", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld w;
        engine::Object* prefab = w.Bullet();
        auto* skill = w.Caster({prefab});
        auto action = skill->GenerateActionSkill<Lingering>({});
        engine::Object* bullet = action->SpawnPrefab(0, {});
        auto* pooled = bullet->GetComponent<Recyclable>();
        // Taken after the spawn, so the number includes the action's own listener; both cases must
        // bring it down by exactly one.
        const int listeners = pooled->onDespawnedEvent.Count();
        if (c.endFirst) {
            action->Stop();
            EXPECT_EQ(pooled->onDespawnedEvent.Count(), listeners - 1) << "the ended action stopped listening";
        }
        Recycler::Despawn(bullet);
        EXPECT_EQ(action->despawns, c.heard);
        EXPECT_EQ(pooled->onDespawnedEvent.Count(), listeners - 1);
        // Releases the action while the pooled object lives on. The next life of that object,
        // below, would call into a destroyed action if a listener had been left behind.
        action.reset();
        if (!c.endFirst) skill->Stop();
        w.Step();
        ASSERT_EQ(Recycler::Spawn(prefab->GetComponent<Recyclable>()), bullet);
        Recycler::Despawn(bullet);  // no handler of a gone action is called
    }
}

TEST(SkillAction, SpawnsPooledEntitiesThroughTheRegistry) {
    SpawnWorld w;
    auto* generator = w.world.CreateObject("Generator")->AddComponent<SpawnGenerator>();
    generator->tags = {"Enemy"};
    // The generator has to be current before the spawn, so that an entity spawned by a skill
    // counts for the wave as well as for the SpawnManager. The speed factor of 0.5 must reach the
    // minion's mover too.
    w.spawns->currentGenerator = generator;
    w.spawns->movingSpeedFactor = 0.5f;
    auto* skill = w.Caster({w.Minion()});
    auto action = skill->GenerateActionSkill<Lingering>({});
    engine::Object* minion = action->SpawnPrefab(0, {2, 0, 0});
    ASSERT_NE(minion, nullptr);
    auto* entity = minion->GetComponent<Entity>();
    ASSERT_EQ(w.spawns->spawnedEntities.size(), 1u);
    EXPECT_EQ(w.spawns->spawnedEntities[0].Get(), entity);
    ASSERT_EQ(generator->spawnedEntities.size(), 1u) << "counted in the wave";
    EXPECT_FLOAT_EQ(entity->mover->speedFactor, 0.5f);
    entity->DespawnNoDelay();
    EXPECT_EQ(action->despawns, 1);
    EXPECT_TRUE(w.spawns->spawnedEntities.empty());
}

// Two spawns fill the limit of 2, and a third goes through because the template's canBeLimited is
// off. Turning it on refuses the next one. The null template and the refused spawn raise no event,
// so both counters stop at 3.
TEST(SpawnManager, RegistersSpawnsAndRefusesLimitedOnesWhenFull) {
    SpawnWorld w;
    w.spawns->enemiesTags = {"Enemy"};
    w.spawns->maxSimultaneousEntities = 2;
    auto* pooled = w.Minion()->GetComponent<RecyclableEntity>();
    pooled->entity = pooled->GetComponent<Entity>();
    int spawnsHeard = 0, enemies = 0;
    w.spawns->onSpawn.Add(nullptr, "count", [&](Entity*) { ++spawnsHeard; });
    w.spawns->onEnemySpawn.Add(nullptr, "count", [&](Entity*) { ++enemies; });
    EXPECT_EQ(w.spawns->SpawnEntity(nullptr, {}, nullptr, false), nullptr);
    Entity* a = w.spawns->SpawnEntity(pooled, {}, nullptr, false);
    Entity* b = w.spawns->SpawnEntity(pooled, {}, nullptr, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(w.spawns->SpawnEntity(pooled, {}, nullptr, false), nullptr) << "not limited: spawned past the limit";
    pooled->entity->canBeLimited = true;
    EXPECT_EQ(w.spawns->SpawnEntity(pooled, {}, nullptr, false), nullptr) << "limited and full";
    EXPECT_EQ(spawnsHeard, 3);
    EXPECT_EQ(enemies, 3);
    // The flag goes off again for the respawn loop: two other entities stay alive during it, which
    // already equals the limit.
    pooled->entity->canBeLimited = false;

    // One registry listener per pooled object, however many lives it has.
    auto* recyclable = a->GetComponent<Recyclable>();
    // Baseline from the first life. A registry that subscribed on each spawn without unsubscribing
    // would end 50 higher.
    const int listeners = recyclable->onDespawnedEvent.Count();
    for (int cycle = 0; cycle < 50; ++cycle) {
        Recycler::Despawn(a->GetObject());
        w.Step();
        a = w.spawns->SpawnEntity(pooled, {}, nullptr, false);
        ASSERT_NE(a, nullptr);
    }
    EXPECT_EQ(recyclable->onDespawnedEvent.Count(), listeners);
    EXPECT_EQ(w.spawns->spawnedEntities.size(), 3u);
}

TEST(UseSkillStandIn, ReportsDoneOrFailOnceAndStopsOnInterrupt) {
    struct Case {
        const char* name;
        void (*act)(Skill* s, UseSkillStandIn& use);
        int done, failed;
        bool performing;
    };
    // A failure is reported but leaves the skill running, so that row expects it still to be
    // performing. An interrupt stops the skill without counting as done, although stopping a
    // performing skill raises its done event.
    const Case cases[] = {
        {"done", [](Skill* s, UseSkillStandIn&) { s->Stop(); }, 1, 0, false},
        {"failed", [](Skill* s, UseSkillStandIn&) { s->SendFailEvent(); }, 0, 1, true},
        {"interrupted", [](Skill*, UseSkillStandIn& use) { use.Interrupt(); }, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        auto* skill = w.Make(10, [](ProbeSkill& s) {
            s.skillName = "Bite";
            s.coolDown = 0;
        });
        UseSkillStandIn use;
        EXPECT_FALSE(use.Perform<CountingSkill>(w.entity, "Bite")) << "no skill of that class";
        ASSERT_TRUE(use.Perform<ProbeSkill>(w.entity, "Bite"));
        EXPECT_TRUE(skill->isPerforming());
        c.act(skill, use);
        EXPECT_EQ(use.done, c.done);
        EXPECT_EQ(use.failed, c.failed);
        EXPECT_EQ(skill->isPerforming(), c.performing);
        EXPECT_EQ(skill->onDoneEvent.Count() + skill->onFailEvent.Count(), 0) << "both subscriptions gone";
        skill->Stop();
        skill->SendFailEvent();
        EXPECT_EQ(use.done + use.failed, c.done + c.failed) << "nothing heard afterwards";
    }
}

TEST(UseSkillStandIn, LeavesAnIdleOrDisabledSkillAlone) {
    SkillWorld w;
    auto* skill = w.Make(10, [](ProbeSkill& s) { s.coolDown = 1; });
    // The first cooldown of 1 second has to pass here, or the refusal below could come from the
    // clock instead of the disabled state.
    w.StepSeconds(2);
    UseSkillStandIn use;
    skill->SetEnabled(false);
    EXPECT_FALSE(use.Perform<ProbeSkill>(w.entity, ""));
    skill->SetEnabled(true);
    ASSERT_TRUE(use.Perform<ProbeSkill>(w.entity, ""));
    skill->Stop();
    w.StepSeconds(0.5);
    const float remaining = skill->RemainingCooldown();
    // Ending an idle skill restarts its cooldown, so a stop sent from here would lift the
    // remaining time from about 0.5 back to 1.
    use.Interrupt();
    EXPECT_FLOAT_EQ(skill->RemainingCooldown(), remaining) << "no stop, so no new cooldown";
    EXPECT_FALSE(use.Perform<ProbeSkill>(w.entity, "")) << "still cooling down";
    // This covers the refused attempt as well: it must not leave a subscription on a skill it
    // could not start.
    EXPECT_EQ(skill->onDoneEvent.Count() + skill->onFailEvent.Count(), 0);
}

}  // namespace
}  // namespace morvex::test
