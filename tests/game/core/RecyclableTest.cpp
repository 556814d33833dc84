/*
 * Follows a single pooled object through waking, spawning, timed or forced despawning and its
 * return to the bin. A test component records the order of its callbacks, and the timing tests
 * step the clock to just before and just after a deadline. Objects placed directly in a scene,
 * without a spawn, are covered at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/core/PoolFixture.h"

namespace morvex::test {
namespace {

// Records when its enable work runs relative to OnSpawned.
struct Voice : Recyclable {
    std::vector<std::string> calls;
    // When set, the clean-up ends with a hidden object that has not been handed back to its bin.
    bool cleanUpDeactivates = false;
    void OnWake() override {
        calls.push_back("wake");
        Recyclable::OnWake();
    }
    void OnEnable() override {
        Recyclable::OnEnable();
        // The base call comes first, so the entry shows the spawned flag as it stands once the
        // base enable work is done.
        calls.push_back(spawned ? "enable after spawned" : "enable before spawned");
    }
    void OnSpawned() override {
        calls.push_back("spawned");
        Recyclable::OnSpawned();
    }
    void FinalDespawn() override {
        // A clean-up that hides the object and stops short of the base return.
        if (cleanUpDeactivates) {
            GetObject()->SetActive(false);
            return;
        }
        Recyclable::FinalDespawn();
    }
    static void Describe(engine::TypeBuilder<Voice>& t) { t.Base<Recyclable>(); }
};

struct RecyclableTest : ::testing::Test {
    // The component type is registered before each test makes a template from it.
    void SetUp() override { engine::RegisterType<Voice>("RecyclableTest.Voice"); }
};

TEST_F(RecyclableTest, APoolCopyWakesInactiveAndStaysSoUntilSpawned) {
    PoolFixture f;
    Voice* voice = f.Template<Voice>("Voice", 1);
    Recycler::CreateBinForRecyclableObject(voice);
    engine::Object* copy = Recycler::RecycleBinForRecyclableObject(voice)->_objectPool.back().Get();
    auto* v = copy->GetComponent<Voice>();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"wake"}));
    EXPECT_FALSE(copy->ActiveSelf());
    // Three further frames show that nothing activates the waiting copy later on.
    f.w.Step(1.0 / 64, 3);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(voice->calls.size(), 0u) << "the template itself never wakes";
}

// By default the pool activates the copy first, so enable work cannot rely on OnSpawned having
// run. With stayInactiveAtSpawn the order is reversed, and the copy still ends up active.
TEST_F(RecyclableTest, EnableWorkRunsBeforeOnSpawnedUnlessTheObjectStaysInactiveAtSpawn) {
    struct Case {
        const char* name;
        bool stayInactive;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"activated by the pool", false, {"wake", "enable before spawned", "spawned"}},
        {"stays inactive at spawn", true, {"wake", "spawned", "enable after spawned"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFixture f;
        Voice* voice = f.Template<Voice>("Voice", 1);
        voice->stayInactiveAtSpawn = c.stayInactive;
        engine::Object* copy = Recycler::Spawn(voice);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<Voice>()->calls, c.calls);
        EXPECT_TRUE(copy->ActiveInHierarchy());
    }
}

TEST_F(RecyclableTest, AnAutomaticDespawnComesInRealTimeAlsoWhilePaused) {
    PoolFixture f;
    Recyclable* orb = f.Template("Orb", 1);
    orb->dispawnAfterDelay = true;
    orb->dispawnDelay = 2;
    // Game time stands still from here, so a timer based on scaled time would never come due.
    engine::Time::SetTimeScale(0);
    engine::Object* copy = Recycler::Spawn(orb);
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(orb);
    // 127/64 s is just short of the 2 s delay. The next step brings the total to 2.015625 s, just
    // past it.
    f.w.StepSeconds(1.984375);
    EXPECT_TRUE(bin->IsInUse(copy));
    f.w.StepSeconds(0.03125);
    EXPECT_FALSE(bin->IsInUse(copy));
    EXPECT_EQ(bin->PooledCount(), 1);
}

TEST_F(RecyclableTest, AnAutomaticDespawnBelongsToOneSpawnLife) {
    PoolFixture f;
    Recyclable* orb = f.Template("Orb", 1);
    orb->dispawnAfterDelay = true;
    orb->dispawnDelay = 2;
    engine::Object* copy = Recycler::Spawn(orb);
    f.w.StepSeconds(1);
    copy->GetComponent<Recyclable>()->ForceDespawn();
    // The bin has one copy, so the second life uses the same object as the first, which is what
    // makes a leftover timer dangerous.
    ASSERT_EQ(Recycler::Spawn(orb), copy);
    // Now 2.5 s after the first spawn but 1.5 s into the second life.
    f.w.StepSeconds(1.5);  // the first life's timer comes due here
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(orb);
    EXPECT_TRUE(bin->IsInUse(copy)) << "the re-spawned copy is not pulled back";
    f.w.StepSeconds(1);  // its own timer: 2 s after the second spawn
    EXPECT_FALSE(bin->IsInUse(copy));
}

TEST_F(RecyclableTest, ForceDespawnRaisesTheDespawnedEventOnce) {
    PoolFixture f;
    Recyclable* orb = f.Template("Orb", 1);
    auto* r = Recycler::Spawn(orb)->GetComponent<Recyclable>();
    int despawned = 0;
    r->onDespawnedEvent.Add(nullptr, "count", [&](Recyclable* which) {
        EXPECT_EQ(which, r);
        ++despawned;
    });
    r->ForceDespawn();
    EXPECT_EQ(despawned, 1);
    EXPECT_FALSE(r->WillDespawn());
    EXPECT_FALSE(r->GetObject()->ActiveSelf());
    // Leaves time for a delayed second return to show itself.
    f.w.StepSeconds(0.5);
    EXPECT_EQ(despawned, 1);
}

TEST_F(RecyclableTest, AnObjectHiddenDuringItsCleanUpReturnsAMomentLater) {
    PoolFixture f;
    Voice* voice = f.Template<Voice>("Voice", 1);
    engine::Object* copy = Recycler::Spawn(voice);
    auto* v = copy->GetComponent<Voice>();
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(voice);
    v->cleanUpDeactivates = true;
    v->ForceDespawn();
    EXPECT_TRUE(bin->IsInUse(copy)) << "not yet returned";
    // One step of 1/128 s is about 0.0078 s, short of the 0.01 s delay; the second brings it to
    // about 0.0156 s.
    f.w.Step(1.0 / 128);
    f.w.Step(1.0 / 128);
    EXPECT_FALSE(bin->IsInUse(copy)) << "returned 0.01 s later";
    EXPECT_EQ(bin->PooledCount(), 1);
}

TEST_F(RecyclableTest, ASceneObjectThatDoesNotHideStaysVisibleAndKeysItself) {
    PoolFixture f;
    engine::Object* placed = f.w.world.CreateObject("Placed");
    // The object is inactive while the component is added, so hideIfNotSpawned can be changed
    // before the component wakes. The "Hidden" object below shows what happens otherwise: it wakes
    // during AddComponent and hides at once.
    placed->SetActive(false);
    auto* r = placed->AddComponent<Recyclable>();
    r->hideIfNotSpawned = false;
    placed->SetActive(true);
    EXPECT_TRUE(placed->ActiveSelf());
    // Without a template to refer to, the object's own serial number serves as its pool key.
    EXPECT_EQ(r->PrefabInstanceID(), static_cast<int>(placed->Serial()));

    engine::Object* hidden = f.w.world.CreateObject("Hidden");
    hidden->AddComponent<Recyclable>();
    EXPECT_FALSE(hidden->ActiveSelf()) << "hides itself when it wakes without a spawn";
}

}  // namespace
}  // namespace morvex::test
