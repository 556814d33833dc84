// The effects manager: shared materials counted by use, announcements
// coalesced to one per kind and frame, the switches with and without a
// manager, and the enabling queue under a fake stopwatch.

#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/FXManager.h"
#include "game/presentation/TextureMaps.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// Exercises the manager's static interface and its tables against a small world that each test
// builds afresh. Materials are keyed by raw texture pointer and counted, with one count held by
// the entry itself, so the tests follow that number through gets and releases. Announcements and
// the on/off switch take effect during the per-frame step, so those tests change something, run
// frames and then read counters. The queue tests replace the stopwatch's time source, which lets
// them state exactly which step lands in which frame.
class FXManagerTest : public ::testing::Test {
protected:
    FXTestWorld fx;
};

TEST_F(FXManagerTest, OneTextureUsedByTwoRenderersSharesOneMaterialCountedByUse) {
    FXManager* manager = fx.MakeManager();
    auto texture = fx.MakeTexture("Sheet");
    auto a = fx.MakeLitSprite("A", fx.MakeSprite(texture, "a"));
    auto b = fx.MakeLitSprite("B", fx.MakeSprite(texture, "b"));
    fx.Frames();  // both bake at their first start

    ASSERT_TRUE(a.fx->quadRenderer);
    ASSERT_TRUE(b.fx->quadRenderer);
    EXPECT_EQ(a.fx->quadRenderer->sharedMaterial, b.fx->quadRenderer->sharedMaterial);
    ASSERT_EQ(manager->_sharedMaterials.count(texture.get()), 1u);
    // One for the entry plus one for each of the two quads, 1 + 2 = 3. Removing the quads below
    // takes it to 2 and then 1, and the entry outlives its last user.
    EXPECT_EQ(manager->_sharedMaterials[texture.get()].count, 3);  // the entry counts itself once

    a.fx->RemoveQuad(true);
    EXPECT_EQ(manager->_sharedMaterials[texture.get()].count, 2);
    b.fx->RemoveQuad(true);
    ASSERT_EQ(manager->_sharedMaterials.count(texture.get()), 1u);
    EXPECT_EQ(manager->_sharedMaterials[texture.get()].count, 1);
    EXPECT_TRUE(a.renderer->IsEnabled());  // the source renderer is back
}

TEST_F(FXManagerTest, MaterialCountsStepByStep) {
    FXManager::SetPlaying(false);  // the static table, no manager
    auto texture = fx.MakeTexture("Sheet");
    auto lightMap = fx.MakeTexture("SheetLight");
    FXManager::AddMaterialForTexture(texture, lightMap, fx.sourceMaterial);
    // A reference to the live table, so the checks in the loop see each change. The handle copied
    // from it two lines down stays good even after the entry is erased.
    auto& table = FXManager::SharedMaterials();
    ASSERT_EQ(table.count(texture.get()), 1u);
    const auto material = table[texture.get()].material;
    EXPECT_EQ(material->GetFloat("_Active"), 1.0f);
    EXPECT_EQ(material->GetTexture("_LightTex"), lightMap);
    EXPECT_EQ(material->GetMainTexture(), texture);
    EXPECT_EQ(material->GetShader(), fx.sourceMaterial->GetShader());
    // rfind with position 0 can match only at the very start, so this is a prefix test: the name
    // must begin with "(Sheet:", whatever follows.
    EXPECT_EQ(material->name.rfind("(Sheet:", 0), 0u) << material->name;

    struct Step {
        const char* name;
        int op;  // 0 get with no current material, 1 get with the entry's own, 2 release
        int count;
    };
    // Adding the texture leaves the count at 1. Two gets without a current material raise it to 2
    // and 3, a get that passes the entry's own material leaves it at 3, and two releases bring it
    // back to 1.
    constexpr Step kSteps[] = {
        {"first user", 0, 2}, {"second user", 0, 3}, {"own material again", 1, 3}, {"one release", 2, 2}, {"second release", 2, 1},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        if (step.op == 0) EXPECT_EQ(FXManager::GetMaterial(texture.get(), nullptr), material);
        if (step.op == 1) EXPECT_EQ(FXManager::GetMaterial(texture.get(), material.get()), material);
        if (step.op == 2) FXManager::ReleaseMaterial(material.get());
        // operator[] would insert an empty entry for a missing key, so the entry's presence is
        // asserted before its count is read.
        ASSERT_EQ(table.count(texture.get()), 1u);
        EXPECT_EQ(table[texture.get()].count, step.count);
    }
    // Releasing by texture instead of by material takes the count from 1 to nothing: the entry
    // goes, and the texture list empties with it.
    FXManager::ReleaseMaterial(texture.get());
    EXPECT_EQ(table.count(texture.get()), 0u);
    EXPECT_TRUE(FXManager::textures.empty());
}

// Without a source material the add is ignored, and a later get returns null instead of creating
// an entry on demand.
TEST_F(FXManagerTest, NoSourceMaterialMakesNoEntry) {
    FXManager::SetPlaying(false);
    auto texture = fx.MakeTexture("Sheet");
    FXManager::AddMaterialForTexture(texture, nullptr, nullptr);
    EXPECT_TRUE(FXManager::SharedMaterials().empty());
    EXPECT_EQ(FXManager::GetMaterial(texture.get(), nullptr), nullptr);
}

TEST_F(FXManagerTest, GettingAnotherTexturesMaterialReleasesTheOldOne) {
    FXManager::SetPlaying(false);
    auto first = fx.MakeTexture("First");
    auto second = fx.MakeTexture("Second");
    FXManager::AddMaterialForTexture(first, nullptr, fx.sourceMaterial);
    FXManager::AddMaterialForTexture(second, nullptr, fx.sourceMaterial);
    auto a = FXManager::GetMaterial(first.get(), nullptr);
    // Passing the first texture's material as the current one makes this a swap: the first entry
    // drops from 2 to 1 while the second rises from 1 to 2.
    FXManager::GetMaterial(second.get(), a.get());
    auto& table = FXManager::SharedMaterials();
    EXPECT_EQ(table[first.get()].count, 1);
    EXPECT_EQ(table[second.get()].count, 2);
}

// A plain TEST, because every row needs a world of its own: a manager left from one row would
// spoil the rows that expect none.
TEST(FXManagerSwitchesTest, WithAndWithoutAManager) {
    struct Case {
        const char* name;
        bool playing, manager, managerSwitches;
        bool calculateLights, useAddLights, simpleLightingOfFalse, activated;
    };
    // Outside play the two light switches read true even with the manager's set to false; during
    // play they follow the manager. There is no row for playing without a manager, since asking
    // IsActivated then creates one.
    constexpr Case kCases[] = {
        {"outside play, no manager", false, false, false, true, true, false, false},
        {"outside play, manager off", false, true, false, true, true, false, true},
        {"playing, manager off", true, true, false, false, false, false, true},
        {"playing, manager on", true, true, true, true, true, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FXTestWorld world;
        FXManager::SetPlaying(c.playing);
        if (c.manager) {
            FXManager* m = world.MakeManager();
            m->calculateLights = m->useAddLights = m->simpleLighting = c.managerSwitches;
        }
        EXPECT_EQ(FXManager::CalculateLights(), c.calculateLights);
        EXPECT_EQ(FXManager::UseAddLights(), c.useAddLights);
        EXPECT_EQ(FXManager::SimpleLighting(false), c.simpleLightingOfFalse);
        // True in every row: the manager's switch can turn simple lighting on for an effect that
        // did not ask for it, but cannot turn it off for one that did.
        EXPECT_TRUE(FXManager::SimpleLighting(true));
        EXPECT_EQ(FXManager::IsActivated(), c.activated);
    }
}

TEST_F(FXManagerTest, AskingDuringPlayCreatesTheManager) {
    // HasInstance only looks. It is IsActivated on the next line that brings the manager into
    // being, so the order of these three checks matters.
    EXPECT_FALSE(FXManager::HasInstance());
    EXPECT_TRUE(FXManager::IsActivated());
    EXPECT_TRUE(FXManager::HasInstance());
}

// Counts announcements of each kind.
struct Listener {
    int main = 0, add = 0, ambiant = 0;
    void OnMain() { ++main; }
    void OnAdd() { ++add; }
    void OnAmbiant() { ++ambiant; }
    // The listener's own address is the owner key that the destructor removes by, so a listening
    // object must stay where it is and not be copied.
    void Listen() {
        LightFX::onMainLightsUpdate.Add(this, &Listener::OnMain);
        LightFX::onAddLightsUpdate.Add(this, &Listener::OnAdd);
        AmbiantFX::onUpdate.Add(this, &Listener::OnAmbiant);
    }
    // The world's teardown still announces: a plain owner must leave first.
    ~Listener() {
        LightFX::onMainLightsUpdate.RemoveAll(this);
        LightFX::onAddLightsUpdate.RemoveAll(this);
        AmbiantFX::onUpdate.RemoveAll(this);
    }
};

TEST_F(FXManagerTest, AnnouncementsComeOncePerKindAndFrame) {
    fx.MakeManager();
    // All three are main lights by default, which is why the loop below resets and reads only the
    // main counter.
    LightFX* lights[3] = {fx.MakeLight("L0", {0, 0, 0}), fx.MakeLight("L1", {1, 0, 0}), fx.MakeLight("L2", {2, 0, 0})};
    fx.Frames(3);  // first announcements settle
    Listener listener;
    listener.Listen();

    struct Case {
        const char* name;
        int frames;
        int lightsMovedPerFrame;
        int expected;
    };
    // Three frames with one move each give 3 announcements, while three moves inside a single
    // frame collapse into 1.
    constexpr Case kCases[] = {
        {"one light moving in three frames", 3, 1, 3},
        {"three lights moving in one frame", 1, 3, 1},
        {"nothing moves", 2, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        listener.main = 0;
        for (int f = 0; f < c.frames; ++f) {
            for (int i = 0; i < c.lightsMovedPerFrame; ++i) lights[i]->GetObject()->GetTransform().Translate({0, 0.5f, 0});
            fx.Frames();
        }
        fx.Frames();  // a request made after the manager's step goes out in the next frame
        EXPECT_EQ(listener.main, c.expected);
    }
}

TEST_F(FXManagerTest, WithoutAManagerLightsAnnounceAtOnce) {
    LightFX* light = fx.MakeLight("L", {0, 0, 0});
    fx.Frames();
    Listener listener;
    listener.Listen();
    light->intensity = 2;
    fx.MakeLight("Other", {0, 0, 0});  // enabling announces at once
    EXPECT_EQ(listener.main, 1);
    // The total of 1 so far came from enabling the second light, so assigning the intensity
    // announced nothing by itself; this frame brings exactly one more.
    fx.Frames();
    EXPECT_EQ(listener.main, 2);
}

TEST_F(FXManagerTest, SwitchingSimpleLightingAnnouncesAllThreeNextFrame) {
    FXManager* manager = fx.MakeManager();
    fx.Frames(2);
    Listener listener;
    listener.Listen();
    manager->simpleLighting = true;
    fx.Frames();
    // The counters never go down, so a sum of 0 proves that none of the three kinds has gone out
    // yet.
    EXPECT_EQ(listener.main + listener.add + listener.ambiant, 0);
    fx.Frames();
    EXPECT_EQ(listener.main, 1);
    EXPECT_EQ(listener.add, 1);
    EXPECT_EQ(listener.ambiant, 1);
}

TEST_F(FXManagerTest, TurningTheEffectsOffEmptiesTheTableOnce) {
    FXManager* manager = fx.MakeManager();
    auto texture = fx.MakeTexture("Sheet");
    fx.MakeLitSprite("A", fx.MakeSprite(texture, "a"));
    fx.Frames();
    ASSERT_FALSE(manager->_sharedMaterials.empty());
    int deactivations = 0;
    FXManager::onDeactivate.Add(nullptr, "count", [&] { ++deactivations; });
    FXManager::SetActive(false);
    EXPECT_EQ(deactivations, 0);  // applied at the next per-frame step
    // Three frames instead of one, so that a deactivation repeated on every step would show up as
    // a count above 1.
    fx.Frames(3);
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(manager->_sharedMaterials.empty());
    EXPECT_FALSE(FXManager::IsActivated());
}

TEST_F(FXManagerTest, EnablingQueueKeepsToItsBudgetPerFrame) {
    FXManager* manager = fx.MakeManager();
    double fakeMs = 0;
    // Time now moves only when a queued step adds to fakeMs, so the budget is used up at the same
    // step on every machine.
    FXManager::Stopwatch::now = [&] { return fakeMs; };
    std::vector<int64_t> framesOfCalls;
    // A scene's effects queue their enabling steps while the queue already runs.
    manager->AddToEnableList([&] {
        // The outer callback starts at once on the idle queue and costs nothing itself. Its seven
        // additions find the queue running, so they line up behind it instead of running nested.
        for (int i = 0; i < 7; ++i)
            manager->AddToEnableList([&] {
                fakeMs += 4;  // every enabling step costs 4 ms
                framesOfCalls.push_back(engine::Time::FrameCount());
            });
    });
    // 4, 8, 12 ms: the third step passes the 10 ms budget, the rest waits for the end of the frame.
    ASSERT_EQ(framesOfCalls.size(), 3u);
    // The flag stays up as long as steps are waiting, here four of the seven, and drops once the
    // last one has run.
    EXPECT_TRUE(manager->enablingSpriteFX);
    fx.Frames();
    EXPECT_EQ(framesOfCalls.size(), 6u);
    fx.Frames();
    EXPECT_EQ(framesOfCalls.size(), 7u);
    EXPECT_FALSE(manager->enablingSpriteFX);
    // Calls 0 to 2 share the starting frame, calls 3 to 5 the next one, and call 6 is alone in the
    // frame after that.
    EXPECT_EQ(framesOfCalls[0], framesOfCalls[2]);
    EXPECT_EQ(framesOfCalls[3], framesOfCalls[5]);
    EXPECT_EQ(framesOfCalls[3], framesOfCalls[0] + 1);
    EXPECT_EQ(framesOfCalls[6], framesOfCalls[0] + 2);

    // An idle queue runs a new step at once.
    manager->AddToEnableList([&] { framesOfCalls.push_back(-1); });
    EXPECT_EQ(framesOfCalls.back(), -1);
}

TEST_F(FXManagerTest, CallbacksQueuedWhileTheQueueRunsAreServedInOrder) {
    FXManager* manager = fx.MakeManager();
    double fakeMs = 0;
    FXManager::Stopwatch::now = [&] { return fakeMs; };
    std::vector<int> order;
    manager->AddToEnableList([&] {
        order.push_back(1);
        // 20 ms overruns the 10 ms budget in one step, so nothing else runs until the next frame.
        fakeMs += 20;
        manager->AddToEnableList([&] { order.push_back(3); });
    });
    // Callback 3 was queued from inside callback 1, before this line is reached, so it stands
    // ahead of callback 2.
    manager->AddToEnableList([&] { order.push_back(2); });
    EXPECT_EQ(order, (std::vector<int>{1}));
    fx.Frames();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));  // in the order they were queued
}

TEST(TextureMapsTest, ADuplicateTextureIsLoggedAndSkipped) {
    FXTestWorld fx;
    auto first = fx.MakeTexture("First");
    auto second = fx.MakeTexture("Second");
    auto mapA = fx.MakeTexture("MapA"), mapB = fx.MakeTexture("MapB"), mapC = fx.MakeTexture("MapC");
    auto* maps = fx.w.world.CreateObject("Maps")->AddComponent<TextureMaps>();
    // The first texture is listed with mapA and again with mapB. The earlier listing wins, so its
    // light map stays mapA.
    maps->maps = {{"first", first, mapA}, {"again", first, mapB}, {"second", second, mapC}};
    maps->UpdateTextureMaps();
    EXPECT_EQ(maps->GetLightMap(first.get()), mapA);
    EXPECT_EQ(maps->GetLightMap(second.get()), mapC);  // entries after the duplicate still count
    EXPECT_TRUE(fx.w.log.Contains(engine::LogLevel::Error, "listed twice"));

    FXManager* manager = fx.MakeManager();
    // From here on GetLightMap answers from this component. The second argument, the effect's own
    // map, is not used as a fallback for an unlisted texture.
    manager->textureMaps = maps;
    auto unlisted = fx.MakeTexture("Unlisted");
    EXPECT_EQ(FXManager::GetLightMap(unlisted.get(), mapB), nullptr);  // the table decides, whatever the effect says
    EXPECT_EQ(FXManager::GetLightMap(second.get(), mapB), mapC);
}

}  // namespace
}  // namespace morvex::test
