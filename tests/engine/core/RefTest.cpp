/*
 * Pins down when a Ref stops reading as alive. A plain ref turns null once a step has carried out
 * the destruction that Destroy asked for. A stamped ref also turns null when the generation of its
 * target moves on, which BumpGeneration does without destroying anything. Casts and conversions
 * between component types have to carry that stamp along.
 */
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
    // Destroy has only queued the object at this point, so the component can still be read; the
    // step below is what removes it.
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
    // Until the step runs, the object still lists the component as well.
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
    // The component itself still exists, so a ref without a stamp goes on reading it.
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

// Pooled code holds stamped refs as their base and casts them back: the cast
// must stay generation-checked, or a recycled object reads as alive.
TEST(Refs, CastsKeepTheStamp) {
    struct Case {
        const char* name;
        bool stamped;
        bool bumpFirst;  // recycled before the cast, not after
        bool readsAfterRecycle;
    };
    const Case cases[] = {
        {"plain ref, cast, then recycled", false, false, true},
        {"stamped ref, cast, then recycled", true, false, false},
        {"stamped ref recycled, then cast", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto* t = w.world.CreateObject("pooled")->AddComponent<Thing>();
        Ref<Component> base = c.stamped ? Ref<Component>::Stamped(t) : Ref<Component>(t);
        if (c.bumpFirst) t->BumpGeneration();
        // With bumpFirst the base is already stale here. A cast that took a new stamp from the
        // component would read as alive again.
        Ref<Thing> down = base.Cast<Thing>();
        Ref<Component> up = down.Cast<Component>();
        if (!c.bumpFirst) {
            EXPECT_EQ(down.Get(), t);
            EXPECT_EQ(up.Get(), t);
            t->BumpGeneration();  // what a pool does on despawn
        }
        EXPECT_EQ(static_cast<bool>(down), c.readsAfterRecycle);
        EXPECT_EQ(static_cast<bool>(up), c.readsAfterRecycle);
        EXPECT_EQ(static_cast<bool>(base), c.readsAfterRecycle);
        // A later recycle and re-spawn does not bring a stale handle back.
        t->BumpGeneration();
        // By now the component was recycled twice in every case, and only the stamp decides: plain
        // refs still read, stamped ones do not.
        EXPECT_EQ(static_cast<bool>(down), !c.stamped);
        EXPECT_EQ(static_cast<bool>(Ref<Component>(down)), !c.stamped) << "converted to its base";
    }
}

}  // namespace
}  // namespace engine::test
