/*
 * Checks how a pooled object and the game entity on it keep each other informed during a spawn
 * life. Spawning runs from the pool's event to the entity's reset and spawn events, and an end
 * started on either side has to reach the other exactly once. The return also detaches the
 * listeners on the entity, and the next spawn attaches them again. Each test builds its own pool
 * and a two-copy monster template.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "game/core/RecyclableEntity.h"
#include "tests/game/core/PoolFixture.h"

namespace morvex::test {
namespace {

// An entity that can log its Init calls into a list owned by the test.
struct Monster : Entity {
    std::vector<std::string>* calls = nullptr;
    void Init() override {
        // The pointer stays null on templates and in tests that do not track the order, so Init
        // must work without a list.
        if (calls) calls->push_back("Init");
        Entity::Init();
    }
    static void Describe(engine::TypeBuilder<Monster>& t) { t.Base<Entity>(); }
};

struct MonsterTemplate {
    RecyclableEntity* pooled;
    Monster* entity;
};

MonsterTemplate MakeMonster(PoolFixture& f) {
    engine::RegisterType<Monster>("RecyclableEntityTest.Monster");
    engine::Object* o = f.w.world.CreateChild(*f.holder, "Creeper");
    auto* entity = o->AddComponent<Monster>();
    auto* pooled = o->AddComponent<RecyclableEntity>();
    // Two copies per bin. The count of 2 expected after a despawn rests on this number.
    pooled->recyclerBinInstancesToPreallocate = 2;
    return {pooled, entity};
}

TEST(RecyclableEntity, SpawningCallsInitResetAndSpawnOnceEachAfterThePoolsEvent) {
    PoolFixture f;
    auto t = MakeMonster(f);
    std::vector<std::string> calls;
    // The bin has to exist before the first spawn, so that the listeners below are in place on
    // whichever copy the pool hands out.
    Recycler::CreateBinForRecyclableObject(t.pooled);
    for (auto& ref : Recycler::RecycleBinForRecyclableObject(t.pooled)->_objectPool) {
        auto* m = ref->GetComponent<Monster>();
        m->calls = &calls;
        m->onReset.Add(nullptr, "r", [&](Entity*) { calls.push_back("Reset"); });
        m->onSpawnEvent.Add(nullptr, "s", [&](Entity*) { calls.push_back("Spawn"); });
        m->GetComponent<RecyclableEntity>()->onSpawnedEvent.Add(nullptr, "p", [&](Recyclable*) { calls.push_back("onSpawnedEvent"); });
    }
    engine::Object* copy = Recycler::Spawn(t.pooled);
    ASSERT_NE(copy, nullptr);
    // Init runs on every Reset and every forwarded lookup; it acts only the
    // first time, so only its place before Reset matters.
    auto reset = std::find(calls.begin(), calls.end(), "Reset");
    // The search stops at the first Reset, so getting that position back means no Init came
    // earlier.
    EXPECT_NE(std::find(calls.begin(), reset, "Init"), reset) << "Init before Reset";
    // Init may run several times, so its entries are removed before the remaining order is
    // compared exactly.
    std::erase(calls, "Init");
    EXPECT_EQ(calls, (std::vector<std::string>{"onSpawnedEvent", "Reset", "Spawn"}));
    EXPECT_EQ(copy->GetComponent<RecyclableEntity>()->entity.Get(), copy->GetComponent<Monster>()) << "found on wake";
}

TEST(RecyclableEntity, EachWayALifeEndsRaisesTheDespawnEventOnce) {
    struct Case {
        const char* name;
        void (*end)(engine::Object* copy);
    };
    // The first two ends start at the entity and the last two at the pool. Each must notify both
    // sides without one notification setting off a second return.
    const Case cases[] = {
        {"despawn animation", [](engine::Object* c) { c->GetComponent<Entity>()->AnimationEvent("DespawnEvent"); }},
        {"immediate despawn", [](engine::Object* c) { c->GetComponent<Entity>()->ApplyDespawn(); }},
        {"pool despawn", [](engine::Object* c) { Recycler::Despawn(c); }},
        {"forced despawn", [](engine::Object* c) { c->GetComponent<Recyclable>()->ForceDespawn(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFixture f;
        auto t = MakeMonster(f);
        engine::Object* copy = Recycler::Spawn(t.pooled);
        ASSERT_NE(copy, nullptr);
        auto* entity = copy->GetComponent<Entity>();
        int despawns = 0, returns = 0;
        entity->onDespawnEvent.Add(nullptr, "count", [&](Entity* e) {
            EXPECT_EQ(e, entity);
            ++despawns;
        });
        copy->GetComponent<Recyclable>()->onDespawnedEvent.Add(nullptr, "count", [&](Recyclable*) { ++returns; });
        // The listeners were added after the spawn and before this call, so both counters cover
        // just the end of this life.
        c.end(copy);
        EXPECT_EQ(despawns, 1);
        EXPECT_EQ(returns, 1);
        RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(t.pooled);
        EXPECT_FALSE(bin->IsInUse(copy));
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(bin->PooledCount(), 2) << "back in its bin";
        EXPECT_EQ(Recycler::recyclableObjectsCount, 0);
    }
}

TEST(RecyclableEntity, OtherAnimationEventsChangeNothing) {
    PoolFixture f;
    auto t = MakeMonster(f);
    engine::Object* copy = Recycler::Spawn(t.pooled);
    copy->GetComponent<Entity>()->AnimationEvent("AttackSound");
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(Recycler::RecycleBinForRecyclableObject(t.pooled)->IsInUse(copy));
}

TEST(RecyclableEntity, AfterTheReturnTheEntityNoLongerReachesIt) {
    PoolFixture f;
    auto t = MakeMonster(f);
    engine::Object* copy = Recycler::Spawn(t.pooled);
    auto* entity = copy->GetComponent<Entity>();
    Recycler::Despawn(copy);
    // No listener at all may remain, because a pooled entity can still receive animation events.
    EXPECT_FALSE(entity->onDespawnEvent.HasListeners());
    EXPECT_FALSE(entity->onAnimationEvent.HasListeners());
    int returns = 0;
    copy->GetComponent<Recyclable>()->onDespawnedEvent.Add(nullptr, "count", [&](Recyclable*) { ++returns; });
    // Both calls would have ended a live spawn. On a returned copy they must not send it back a
    // second time.
    entity->AnimationEvent("DespawnEvent");
    entity->ApplyDespawn();
    EXPECT_EQ(returns, 0);

    // The bin hands out the last returned copy first, so the same entity comes back and its
    // listeners can be checked again.
    ASSERT_EQ(Recycler::Spawn(t.pooled), copy);
    EXPECT_TRUE(entity->onDespawnEvent.HasListeners()) << "listening again once spawned";
}

}  // namespace
}  // namespace morvex::test
