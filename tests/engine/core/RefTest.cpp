#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

struct Thing : Component {
    int value = 7;
};

TEST(Refs, ReadNullAfterTheDeferredDestroyAndNotBefore) {
    TestWorld w;
    Object* o = w.world.CreateObject("o");
    Ref<Thing> thing(o->AddComponent<Thing>());
    Ref<Component> asBase = thing;
    Ref<Object> obj(o);
    w.world.Destroy(o);
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->value, 7);
    w.Step();
    EXPECT_FALSE(thing);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(obj);
    EXPECT_EQ(thing.Get(), nullptr);
    EXPECT_TRUE(thing == nullptr);
}

TEST(Refs, DestroyingOneComponentLeavesTheObject) {
    TestWorld w;
    Object* o = w.world.CreateObject("o");
    auto* t = o->AddComponent<Thing>();
    Ref<Thing> ref(t);
    w.world.Destroy(t);
    EXPECT_EQ(o->GetComponent<Thing>(), t);
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Thing>(), nullptr);
    EXPECT_EQ(o->Components().size(), 0u);
}

TEST(Refs, StampedRefsReadNullAfterARecycle) {
    TestWorld w;
    auto* t = w.world.CreateObject("pooled")->AddComponent<Thing>();
    Ref<Thing> plain(t);
    Ref<Thing> stamped = Ref<Thing>::Stamped(t);
    t->BumpGeneration();  // what a pool does on despawn
    EXPECT_TRUE(plain);
    EXPECT_FALSE(stamped);
    EXPECT_TRUE(Ref<Thing>::Stamped(t)) << "a fresh stamp sees the new generation";
}

TEST(Refs, CastAndEquality) {
    TestWorld w;
    auto* t = w.world.CreateObject("o")->AddComponent<Thing>();
    Ref<Component> base(t);
    EXPECT_EQ(base.Cast<Thing>().Get(), t);
    EXPECT_TRUE(Ref<Thing>(t) == base.Cast<Thing>());
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace engine::test
