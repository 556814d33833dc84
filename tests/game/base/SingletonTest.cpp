/*
 * Checks how the one instance of a manager type is found, created, registered and given up. A
 * component registers itself when it wakes; Instance returns the registered one and creates a
 * persistent object if there is none, while HasInstance only looks. Once a registered instance is
 * destroyed in a running world, the type counts as quitting and hands out no instance again.
 */
#include <gtest/gtest.h>

#include "game/base/Singleton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

struct Manager : Singleton<Manager> {
    int wakes = 0;
    void OnWake() override {
        // The base wake does the registering, so an override that leaves it out would not make the
        // component known as the instance.
        Singleton<Manager>::OnWake();
        ++wakes;
    }
};
// A type of its own has its own static state, so managers made by other tests cannot affect the
// check on it.
struct Unused : Singleton<Unused> {};

struct SingletonTest : ::testing::Test {
    void SetUp() override { engine::RegisterType<Manager>("Manager"); }
    engine::test::TestWorld w;
};

TEST_F(SingletonTest, CreatesExactlyOneNamedObjectOnDemand) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject()->name, "(singleton) Manager");
    EXPECT_EQ(m->GetObject()->GetScene(), &w.world.PersistentScene()) << "kept across scene loads";
    EXPECT_EQ(m->wakes, 1);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(Manager::GetInstance(), m);
    EXPECT_EQ(w.world.FindObjectsOfType<Manager>().size(), 1u);
    // Three lookups, but one creation and one message: the later two return the registered
    // instance.
    EXPECT_EQ(w.log.Count("[Singleton] An instance of Manager is needed in the scene, so '(singleton) Manager' was created with DontDestroyOnLoad."), 1);
}

TEST_F(SingletonTest, FindsTheOneInTheSceneAndRaisesOnInstance) {
    int raised = 0;
    Manager::onInstance.Add(nullptr, "count", [&] { ++raised; });
    Manager* placed = w.world.CreateObject("managers")->AddComponent<Manager>();
    EXPECT_EQ(raised, 1) << "its own wake registered it";
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(raised, 1) << "later lookups find it registered";
    EXPECT_FALSE(w.log.Contains("was created"));
}

TEST_F(SingletonTest, ASecondOneThatWakesIsNeitherRegisteredNorDestroyed) {
    Manager* first = w.world.CreateObject("a")->AddComponent<Manager>();
    Manager* second = w.world.CreateObject("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    // The step gives a destruction put off to a later point of the frame time to happen before the
    // check.
    w.Step();
    EXPECT_TRUE(second->IsAlive());
    EXPECT_FALSE(w.log.Contains("Something went really wrong"));
}

TEST_F(SingletonTest, DuplicateLookupLogsTheExactError) {
    engine::Object* c = w.world.CreateObject("c");
    engine::Object* d = w.world.CreateObject("d");
    c->SetActive(false);
    d->SetActive(false);
    // Unregistered wakes: add the components while inactive, then activate
    // both in one go under a common parent so neither has woken before the
    // other is active.
    engine::Object* parent = w.world.CreateObject("parent");
    parent->SetActive(false);
    c->SetParent(parent);
    d->SetParent(parent);
    // With the parent inactive, c and d are switched on themselves but still not active in the
    // hierarchy, so the components added next do not wake yet.
    c->SetActive(true);
    d->SetActive(true);
    Manager* m1 = c->AddComponent<Manager>();
    d->AddComponent<Manager>();
    int raised = 0;
    Manager::onInstance.Add(nullptr, "count", [&] { ++raised; });
    parent->SetActive(true);  // c wakes first: finds two active ones
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error,
                               "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might fix it."));
    // The error does not leave the type without an instance: the first one found is used.
    EXPECT_EQ(Manager::Instance(), m1);
    EXPECT_EQ(raised, 0) << "onInstance is not raised on that path";
}

TEST_F(SingletonTest, DestroyedInstanceMeansNoneForTheRestOfTheProcess) {
    Manager* placed = w.world.CreateObject("m")->AddComponent<Manager>();
    ASSERT_EQ(Manager::Instance(), placed);
    w.world.Destroy(placed->GetObject());
    w.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_TRUE(Manager::applicationIsQuitting);
    // A new component in the same world does not bring the type back, because the quitting flag
    // stays set.
    w.world.CreateObject("again")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr) << "quitting is final";
    EXPECT_FALSE(Manager::HasInstance());
}

TEST_F(SingletonTest, HasInstanceNeverCreates) {
    EXPECT_FALSE(Unused::HasInstance());
    EXPECT_EQ(w.world.FindObjectOfType<Unused>(), nullptr);
    // Counts objects in both scenes, as one created on demand would land in the persistent one.
    EXPECT_EQ(w.scene.ObjectCount() + w.world.PersistentScene().ObjectCount(), 0);
}

TEST_F(SingletonTest, WorldTeardownDoesNotMarkQuitting) {
    {
        engine::ManualClock clock;
        engine::World other(&clock);
        // Creates the manager inside the inner world, so that leaving the block destroys it
        // together with that world.
        ASSERT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_FALSE(Manager::applicationIsQuitting) << "destroyed while quitting, not while running";
    EXPECT_FALSE(Manager::HasInstance());
    // The inner world is gone by now, so the fixture's world has to become the current one again.
    w.world.MakeCurrent();
}

}  // namespace
}  // namespace morvex
