/*
 * Exercises the pool that lends out copies of templates: bins made on demand, growth and limits,
 * culling, automatic return of particle copies, pools placed in scenes, and shutdown. A spawn
 * takes a copy from the bin mapped to the template's key, and a despawn puts it back, while the
 * counters and the numbers in the group names follow. Tests reach into the bins directly to
 * compare pooled and spawned counts. Destruction is checked through references after a frame has
 * been stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "tests/game/core/PoolFixture.h"

namespace morvex::test {
namespace {

TEST(Recycler, TheFirstSpawnMakesABinOfFiveAndCountsTheGroups) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat");
    engine::Object* copy = Recycler::Spawn(bat, {1, 2, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Bat") << "named exactly as the template";
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(1, 2, 0));
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(bat);
    ASSERT_NE(bin, nullptr);
    // Copies in the bin and copies in use together make up the size of the bin: 4 + 1 here.
    EXPECT_EQ(bin->PooledCount() + bin->_spawnedInstanceCount, 5);

    struct Case {
        const char* group;
        const char* name;
        bool active;
    };
    // The number in a group's name is its current count, so looking a group up has to work by the
    // part before it.
    const Case cases[] = {
        {"OBJECTS POOL", "OBJECTS POOL (4)", true},
        {"SPAWNED OBJECTS", "SPAWNED OBJECTS (1)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_NE(f.Group(c.group), nullptr);
        EXPECT_EQ(f.Group(c.group)->name, c.name);
        EXPECT_EQ(f.Group(c.group)->ActiveSelf(), c.active);
    }
    // Below each of the two groups sits one child per template, with its own count in its name.
    engine::Object* pooled = f.Group("OBJECTS POOL")->GetChild(0);
    engine::Object* spawned = f.Group("SPAWNED OBJECTS")->GetChild(0);
    EXPECT_EQ(pooled->name, "Bat (4)");
    EXPECT_EQ(spawned->name, "Bat (1)");
    // A spawned copy hangs below its template's child and not at the top of the scene.
    EXPECT_EQ(copy->Parent(), spawned);
    EXPECT_EQ(Recycler::recyclableObjectsCount, 1);
    engine::Object* recycler = Recycler::instance->GetObject();
    EXPECT_EQ(recycler->name, "RECYCLER");
    EXPECT_EQ(recycler->GetScene(), &f.w.world.PersistentScene()) << "kept across scene loads";

    Recycler::Despawn(copy);
    EXPECT_EQ(pooled->name, "Bat (5)");
    EXPECT_EQ(spawned->name, "Bat (0)");
    EXPECT_FALSE(spawned->ActiveSelf()) << "an empty group is hidden";
    EXPECT_EQ(f.GroupName("SPAWNED OBJECTS"), "SPAWNED OBJECTS (0)");
    EXPECT_EQ(Recycler::recyclableObjectsCount, 0);
}

// Five copies are made up front. The sixth spawn either adds one, giving 6, or is refused with
// null when the limit is imposed.
TEST(Recycler, ASixthSimultaneousSpawnGrowsTheBinUnlessTheHardLimitHolds) {
    struct Case {
        const char* name;
        bool imposeHardLimit;
        bool sixthSpawns;
        int copies;
    };
    const Case cases[] = {{"no limit", false, true, 6}, {"hard limit 5", true, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFixture f;
        Recyclable* bat = f.Template("Bat");
        RecycleBin* bin = Recycler::CreateBinForRecyclableObject(bat);
        // The limit value alone has no effect; in the first case hardLimit is 5 too, and the bin
        // still grows.
        bin->imposeHardLimit = c.imposeHardLimit;
        bin->hardLimit = 5;
        for (int i = 0; i < 5; ++i) ASSERT_NE(Recycler::Spawn(bat), nullptr);
        EXPECT_EQ(Recycler::Spawn(bat) != nullptr, c.sixthSpawns);
        EXPECT_EQ(bin->PooledCount() + bin->_spawnedInstanceCount, c.copies);
    }
}

// The bin works as a stack: a goes back first and b second, so b comes out first.
TEST(Recycler, CopiesAreReusedLastReturnedFirstOut) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat");
    engine::Object* a = Recycler::Spawn(bat);
    engine::Object* b = Recycler::Spawn(bat);
    Recycler::Despawn(a);
    Recycler::Despawn(b);
    EXPECT_EQ(Recycler::Spawn(bat), b);
    EXPECT_EQ(Recycler::Spawn(bat), a);
}

TEST(Recycler, SpawningAnObjectWithoutABinGivesAPlainCopyThatDespawnDestroys) {
    PoolFixture f;
    engine::Object* loose = f.w.world.CreateObject("Loose");
    // This form takes a plain object, not a Recyclable. It copies the object with a warning
    // instead of setting up a bin.
    engine::Object* copy = Recycler::Spawn(loose, {3, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, loose);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Warning,
                                 "attempted to spawn go (Loose) but there is no recycle bin setup for it. Falling back to Instantiate"));
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(3, 0, 0));
    EXPECT_TRUE(!Recycler::instance || Recycler::instance->_instanceIdToRecycleBin.empty()) << "this form never makes a bin";
    // The reference can be asked after the object is gone, where the raw pointer could not. The
    // frame step lets the destruction finish.
    engine::Ref<engine::Object> ref(copy);
    Recycler::Despawn(copy);
    f.w.Step();
    EXPECT_FALSE(ref);
}

TEST(Recycler, CullingKeepsTheAskedNumberAndWaitsItsInterval) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat", 12);
    RecycleBin* bin = Recycler::CreateBinForRecyclableObject(bat);
    bin->cullExcessPrefabs = true;
    bin->instancesToMaintainInPool = 5;
    bin->cullInterval = 10;
    f.w.StepSeconds(1);
    bin->CullExcessObjects();
    // The pooled count drops at once, but the group's name follows after the next frame, when the
    // destroyed copies have left it.
    EXPECT_EQ(bin->PooledCount(), 5);
    f.w.Step();
    EXPECT_EQ(f.GroupName("Bat"), "Bat (5)") << "destroyed copies leave their group";

    // Five spawns use up the pooled copies and seven more make the bin grow, which brings it back
    // to twelve.
    for (int i = 0; i < 12; ++i) Recycler::Spawn(bat);
    // Iterates over a copy of the list, because each despawn changes _spawnedObjects.
    for (auto ref : std::vector<engine::Ref<engine::Object>>(bin->_spawnedObjects)) Recycler::Despawn(ref.Get());
    ASSERT_EQ(bin->PooledCount(), 12);
    f.w.StepSeconds(5);
    bin->CullExcessObjects();
    EXPECT_EQ(bin->PooledCount(), 12) << "a second cull before the interval destroys nothing";
    // Together with the 5 s before, this passes the 10 s interval since the first cull, so the
    // next one takes effect.
    f.w.StepSeconds(6);
    bin->CullExcessObjects();
    EXPECT_EQ(bin->PooledCount(), 5);
}

// The copy's life is duration plus start lifetime, 1.5 + 0.5 = 2 s. Time scale is 0 throughout, so
// the wait has to run on real time.
TEST(Recycler, AParticleCopyReturnsAfterItsDurationAndLifetimeInRealTimeEvenWhilePaused) {
    PoolFixture f;
    // The particle component's type must be known before it is added to the template.
    engine::RegisterRenderTypes();
    Recyclable* spark = f.Template("Spark");
    auto* particles = spark->GetObject()->AddComponent<engine::ParticleSystem>();
    particles->duration = 1.5f;
    particles->startLifetime = 0.5f;
    RecycleBin* bin = Recycler::CreateBinForRecyclableObject(spark);
    bin->automaticallyRecycleParticleSystems = true;

    engine::Time::SetTimeScale(0);
    engine::Object* copy = Recycler::Spawn(spark);
    ASSERT_NE(copy, nullptr);
    f.w.StepSeconds(1.984375);  // 127 frames of 1/64 s
    EXPECT_TRUE(bin->IsInUse(copy));
    // Brings the total to 2.015625 s, just past the end of the particles.
    f.w.StepSeconds(0.03125);
    EXPECT_FALSE(bin->IsInUse(copy));
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST(Recycler, AutoRecycleWithoutAParticleSystemSaysSo) {
    PoolFixture f;
    Recyclable* spark = f.Template("Spark");
    Recycler::CreateBinForRecyclableObject(spark)->automaticallyRecycleParticleSystems = true;
    // The missing particle system is logged as an error, but the spawn itself still succeeds.
    EXPECT_NE(Recycler::Spawn(spark), nullptr);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Error,
                                 "automaticallyRecycleParticleSystems is true but there is no ParticleSystem on this GameObject!"));
}

TEST(Recycler, TwoScenePoolsForOneTemplateLendTheMainPoolTheFirstOnesBin) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat", 2);
    // A fixed key makes both scene pools claim the same template.
    bat->prefabInstanceId = 4242;
    auto makePool = [&](const char* name, int preallocate) {
        engine::Object* o = f.w.world.CreateObject(name);
        // The pool reads its collection when it wakes, so the object stays inactive until the bin
        // has been filled in.
        o->SetActive(false);
        auto* pool = o->AddComponent<Recycler>();
        RecycleBin& bin = pool->recycleBinCollection.emplace_back();
        bin.prefab = bat;
        bin.instancesToPreallocate = preallocate;
        o->SetActive(true);
        return pool;
    };
    Recycler* first = makePool("FirstPool", 2);
    Recycler* second = makePool("SecondPool", 3);
    // The first pool to wake gets the key. The second pool's bin exists but does not replace it.
    EXPECT_EQ(Recycler::RecycleBinForRecyclableObject(bat), &first->recycleBinCollection.front());
    EXPECT_NE(Recycler::RecycleBinForRecyclableObject(bat), &second->recycleBinCollection.front());

    f.w.world.Destroy(first->GetObject());
    f.w.Step();
    // The second pool's bin does not move up into the freed place.
    EXPECT_EQ(Recycler::RecycleBinForRecyclableObject(bat), nullptr) << "its keys leave the main map with it";
}

TEST(Recycler, ADuplicateTemplateInOneScenePoolIsMappedOnce) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat", 1);
    bat->prefabInstanceId = 77;
    engine::Object* o = f.w.world.CreateObject("Pool");
    o->SetActive(false);
    auto* pool = o->AddComponent<Recycler>();
    pool->cullExcessObjectsInterval = 0;
    pool->recycleBinCollection.emplace_back().prefab = bat;
    pool->recycleBinCollection.emplace_back().prefab = bat;
    o->SetActive(true);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Info, "Bat already exists in pool (77)"));
    // Both entries remain in the collection, but one key is mapped. The duplicate is reported as
    // information, not as an error.
    EXPECT_EQ(pool->_instanceIdToRecycleBin.size(), 1u);
}

TEST(Recycler, ADoubleDespawnIsIgnoredNotCountedTwice) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat");
    engine::Object* a = Recycler::Spawn(bat);
    Recycler::Spawn(bat);
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(bat);
    int despawned = 0;
    bin->onDespawnedEvent.Add(nullptr, "count", [&](engine::Object*) { ++despawned; });
    Recycler::Despawn(a);
    Recycler::Despawn(a);
    // A third attempt, this time started from the component instead of the pool.
    a->GetComponent<Recyclable>()->ForceDespawn();
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(bin->_spawnedInstanceCount, 1);
    EXPECT_EQ(Recycler::recyclableObjectsCount, 1);
    // Five copies with two out and one back leave four in the bin. Counting a repeated despawn
    // would make the pool believe it held copies that are in use.
    EXPECT_EQ(bin->PooledCount(), 4);
    EXPECT_EQ(f.GroupName("Bat"), "Bat (4)");
}

TEST(Recycler, AnEmptyBinAllocatesAtLeastOneCopy) {
    PoolFixture f;
    // No copies are made up front, so the first spawn already has to allocate.
    Recyclable* bat = f.Template("Bat", 0);
    RecycleBin* bin = Recycler::CreateBinForRecyclableObject(bat);
    // Even a request for zero is raised to one copy, otherwise neither spawn could succeed.
    bin->instancesToAllocateIfEmpty = 0;
    EXPECT_NE(Recycler::Spawn(bat), nullptr);
    EXPECT_NE(Recycler::Spawn(bat), nullptr);
    EXPECT_EQ(bin->_spawnedInstanceCount, 2);
}

TEST(Recycler, ADelayedDespawnNeverPullsBackACopySpawnedAgain) {
    PoolFixture f;
    // A bin of one forces the second spawn to reuse the copy that the pending delay was aimed at.
    Recyclable* bat = f.Template("Bat", 1);
    engine::Object* copy = Recycler::Spawn(bat);
    Recycler::DespawnAfterDelay(copy, 1);
    Recycler::Despawn(copy);
    EXPECT_EQ(Recycler::Spawn(bat), copy) << "the same copy, in a new life";
    // Runs well past the 1 s delay of the first life.
    f.w.StepSeconds(2);
    EXPECT_TRUE(Recycler::RecycleBinForRecyclableObject(bat)->IsInUse(copy));
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST(Recycler, StampedHandlesReadNullOnceTheCopyIsBack) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat");
    engine::Object* copy = Recycler::Spawn(bat);
    // A stamped handle belongs to one spawn life. It reads null after the despawn although the
    // object still exists in its bin, so it cannot reach the next user of the same copy.
    auto handle = engine::Ref<Recyclable>::Stamped(copy->GetComponent<Recyclable>());
    EXPECT_TRUE(handle);
    Recycler::Despawn(copy);
    EXPECT_FALSE(handle);
}

TEST(Recycler, AfterQuittingThereIsNoPool) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat");
    engine::Object* copy = Recycler::Spawn(bat);
    f.w.world.Quit();
    EXPECT_TRUE(Recycler::applicationIsQuitting);
    // Asking for the pool after quitting gives null with a warning instead of creating a new one,
    // so callers have to expect null.
    EXPECT_EQ(Recycler::Instance(), nullptr);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Warning,
                                 "Recycler instance already destroyed on application quit. Won't create again - returning null."));
    EXPECT_EQ(Recycler::Spawn(bat), nullptr);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Error, "Recycler: cannot spawn Bat after the application quit"));
    Recycler::Despawn(copy);
    EXPECT_TRUE(copy->ActiveSelf()) << "despawn does nothing";
}

TEST(Recycler, AMissingTemplateIsAnError) {
    PoolFixture f;
    // The cast selects the overload for Recyclable, since a bare nullptr would also match the one
    // for plain objects.
    EXPECT_EQ(Recycler::Spawn(static_cast<Recyclable*>(nullptr)), nullptr);
    EXPECT_TRUE(f.w.log.Contains(engine::LogLevel::Error, "Recycler: cannot spawn a missing template"));
}

TEST(Recycler, RemovingABinDestroysItsCopies) {
    PoolFixture f;
    Recyclable* bat = f.Template("Bat", 3);
    // One copy in use and one still in the bin are watched, because removal has to destroy both
    // kinds.
    engine::Ref<engine::Object> spawned(Recycler::Spawn(bat));
    RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(bat);
    engine::Ref<engine::Object> pooled(bin->_objectPool.back().Get());
    // The bin leaves recycleBinCollection here, so its pointer must not be used afterwards; the
    // checks below go through the template.
    Recycler::RemoveRecycleBin(bin);
    f.w.Step();
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(pooled);
    EXPECT_EQ(Recycler::RecycleBinForRecyclableObject(bat), nullptr);
    EXPECT_TRUE(Recycler::instance->recycleBinCollection.empty());
}

}  // namespace
}  // namespace morvex::test
