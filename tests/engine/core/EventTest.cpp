/*
 * Subscribes handlers to an Event, invokes it, and checks who was called and who is still
 * subscribed. A subscription is identified by its owner together with either a method or a string
 * key, and removal uses the same pair. Further tests cover changes made during a dispatch, owners
 * destroyed by the world, and components that subscribe in OnEnable and unsubscribe in OnDisable.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// Every subscription made on enable is undone on disable with the same owner and method. With no
// source set, both hooks do nothing.
struct Listener : Component {
    Event<int>* source = nullptr;
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    void OnEnable() override {
        if (source) source->Add(this, &Listener::OnValue);
    }
    void OnDisable() override {
        if (source) source->Remove(this, &Listener::OnValue);
    }
};

// Not a Component, so no world destroys it and its subscriptions end only when they are removed.
struct Plain {
    int calls = 0;
    void Hit(int) { ++calls; }
};

TEST(Events, AddRemoveByIdentity) {
    Event<int> e;
    Plain a, b;
    e.Add(&a, &Plain::Hit);
    e.Add(&b, &Plain::Hit);
    // Both subscriptions share a method, so the owner alone decides which one goes.
    e.Remove(&a, &Plain::Hit);
    e.Invoke(1);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    // Remove-then-add leaves exactly one subscription, however often it runs.
    for (int i = 0; i < 3; ++i) {
        e.Remove(&b, &Plain::Hit);
        e.Add(&b, &Plain::Hit);
    }
    e.Invoke(1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_TRUE(e.HasListeners());
    e.Remove(&b, &Plain::Hit);
    EXPECT_FALSE(e.HasListeners());
}

TEST(Events, KeyedSubscriptions) {
    Event<> e;
    Plain owner;
    int n = 0;
    e.Add(&owner, "count", [&] { ++n; });
    e.Add(&owner, "other", [&] { n += 100; });
    e.Remove(&owner, "other");
    e.Invoke();
    // The result would be 101 if "other" were still subscribed.
    EXPECT_EQ(n, 1);
    e.RemoveAll(&owner);
    EXPECT_FALSE(e.HasListeners());
}

TEST(Events, HandlerRemovingItselfOrAnotherDuringDispatch) {
    Event<> e;
    Plain x;
    std::string order;
    e.Add(&x, "a", [&] {
        order += "a";
        e.Remove(&x, "a");  // itself
        e.Remove(&x, "b");  // a later one: skipped in this dispatch
    });
    e.Add(&x, "b", [&] { order += "b"; });
    e.Add(&x, "c", [&] {
        order += "c";
        e.Add(&x, "d", [&] { order += "d"; });  // added mid-dispatch: not called now
    });
    e.Invoke();
    EXPECT_EQ(order, "ac");
    // The second dispatch begins with c and d. c adds d again under the same key, yet d runs once,
    // which appends "cd" to the earlier "ac".
    e.Invoke();
    EXPECT_EQ(order, "accd");
}

TEST(Events, DestroyedOwnersAreDropped) {
    TestWorld w;
    Event<int> e;
    Object* o = w.world.CreateObject("l");
    auto* l = o->AddComponent<Listener>();
    // One owner subscribes both by key and by method, so both forms have to be dropped with it.
    e.Add(l, "key", [l](int v) { l->got.push_back(v); });
    e.Add(l, &Listener::OnValue);
    w.world.Destroy(o);
    w.Step();
    // Already false before any Invoke, so it does not take a dispatch to drop dead owners.
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(5);  // would be a use-after-free if called
    EXPECT_EQ(e.Count(), 0);
}

TEST(Events, ListenersFollowEnableAndDisable) {
    Event<int> e;  // outlives the world, whose teardown disables the listener
    TestWorld w;
    Object* o = w.world.CreateObject("l");
    // Adding the listener to an inactive object delays OnEnable until source has been set;
    // otherwise the hook would find a null source and subscribe to nothing.
    o->SetActive(false);
    auto* l = o->AddComponent<Listener>();
    l->source = &e;
    o->SetActive(true);
    e.Invoke(1);
    o->SetActive(false);
    e.Invoke(2);
    o->SetActive(true);
    e.Invoke(3);
    // The value 2 arrives while the object is inactive and is missed.
    EXPECT_EQ(l->got, (std::vector<int>{1, 3}));
    EXPECT_EQ(e.Count(), 1);
}

}  // namespace
}  // namespace engine::test
