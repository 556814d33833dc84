/*
 * Checks how the system manager loads its listed scenes, moves the loading bar and announces once
 * that both the list and the opening are through. The fixture writes scenes of a chosen length
 * into a temporary content folder, so that a load lasts a known number of frames. Tests set the
 * manager's fields first and then call Start, which wakes it. The window test at the end does
 * without the fixture and applies the stored settings to a window that counts what it is asked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Content.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Statics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/core/SceneInfo.h"
#include "game/core/SceneLoader.h"
#include "game/core/SystemManager.h"
#include "game/runs/GameWorld.h"
#include "game/ui/Filler.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// A power of two, so the frame time is exact in binary and 64 frames add up to exactly one second.
constexpr double kFrame = 1.0 / 64;

// A content folder whose scenes take a chosen number of frames to build (one
// object per frame), so a load lasts a known time on the manual clock.
struct SlowScenes {
    engine::test::TempDir dir;
    // After the test world: its statics reset puts the default root back.
    void Use() { engine::Content::SetRoot(dir.Path()); }
    // The body runs before `dir` is destroyed, so the root no longer points at the folder when it
    // goes.
    ~SlowScenes() { engine::Content::SetRoot({}); }
    // Writes one more object than asked for, as the SceneInfo comes first. With 190 that makes 191
    // objects, at one per frame about 191 / 64 = 2.98 seconds.
    void Add(const std::string& name, int objects) {
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::ofstream f(dir.Path() / "scenes" / (name + ".json"));
        f << R"({"objects": [{"name": "info", "components": [{"type": "SceneInfo", "fields": {"sceneName": ")" << name
          << R"("}}]})";
        // The leading comma is valid because the SceneInfo object already stands in the array,
        // even when `objects` is 0.
        for (int i = 0; i < objects; ++i) f << R"(, {"name": "o)" << i << R"("})";
        f << "]}";
    }
};

// `scenes` is declared before `w`, so the world is destroyed first, while the content folder is
// still there.
struct SystemManagerTest : ::testing::Test {
    SlowScenes scenes;
    engine::test::TestWorld w;
    SystemManager* system = nullptr;
    Filler* bar = nullptr;
    engine::Object* container = nullptr;
    int loadedEvents = 0;

    void SetUp() override {
        scenes.Use();
        engine::SceneLoading::objectsPerFrame = 1;
        engine::Object* o = w.world.CreateObject("SystemManager");
        // Inactive until Start, so that each test can still change the list and the log switch
        // before the manager wakes.
        o->SetActive(false);
        system = o->AddComponent<SystemManager>();
        container = w.world.CreateObject("LoadingBar");
        bar = w.world.CreateChild(*container, "Filler")->AddComponent<Filler>();
        bar->speed = 100;  // shows its target at once, so the test reads the bar
        // The container is not handed over. The manager is expected to find it by itself, as the
        // filler's parent.
        system->loadingFiller = bar;
        system->logEnabled = true;
        SystemManager::onLoaded.Add(nullptr, "count", [this] { ++loadedEvents; });
    }
    void Start() {
        system->GetObject()->SetActive(true);
        w.Step(kFrame);
    }
    void Frames(int n = 1) { w.Step(kFrame, n); }
};

TEST_F(SystemManagerTest, WakingHidesTheBarAndSetsTheTimeScale) {
    // Moved away from 1, so that the value expected below must come from the waking manager.
    engine::Time::SetTimeScale(0.25f);
    Start();
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(system->loadingContainer.Get(), container);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(w.log.Contains("OnLoginComplete succes "));
}

TEST_F(SystemManagerTest, LoadingSwitchesTheEngineLogToLogEnabled) {
    system->logEnabled = false;
    Start();
    system->StartLoading();
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_FALSE(w.log.Contains("Start loading scenes")) << "the log was already off";
    engine::Statics::ResetAll();
    EXPECT_TRUE(engine::Log::Enabled()) << "the next test starts with the log on";
}

TEST_F(SystemManagerTest, TheBarStartsAtATenthCreepsAndNeverGoesBack) {
    // Two scenes of about three seconds each.
    scenes.Add("SlowA", 190);
    scenes.Add("SlowB", 190);
    system->scenesToLoad = {"SlowA", "SlowB"};
    Start();
    system->StartLoading();
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_TRUE(SystemManager::isLoading);
    EXPECT_FLOAT_EQ(bar->TargetFill(), 0.1f);
    EXPECT_TRUE(w.log.Contains("Start loading scenes"));

    // minFill is the floor under the bar. Each of the two scenes is worth 0.5: the floor creeps
    // from 0.1 to about 0.4 in the first three seconds, jumps to 0.5 when SlowA is done, and
    // creeps on to about 0.8 before SlowB ends.
    float previousFloor = system->minFill;
    float targetWhenFirstDone = -1, floorBeforeFirstDone = 0, floorBeforeEnd = 0;
    double t = 0;
    // The time limit makes a load that never ends fail the checks below instead of hanging the
    // test.
    while (SystemManager::isLoading && t < 10) {
        float floorBefore = system->minFill;
        Frames();
        t += kFrame;
        EXPECT_GE(system->minFill, previousFloor) << "at " << t << " s";
        previousFloor = system->minFill;
        // Creeping alone reaches about 0.4 by then, so the first floor of 0.5 or more marks the
        // first finished scene. floorBefore holds the value from before that jump.
        if (targetWhenFirstDone < 0 && system->minFill >= 0.5f) {
            targetWhenFirstDone = bar->TargetFill();
            floorBeforeFirstDone = floorBefore;
        }
        // Skipped in the frame that ends the load, so the last value from before the end is kept.
        if (SystemManager::isLoading) floorBeforeEnd = system->minFill;
    }
    EXPECT_NEAR(floorBeforeFirstDone, 0.4f, 0.02f) << "crept by 0.1 per second for 3 s";
    EXPECT_FLOAT_EQ(targetWhenFirstDone, 0.5f) << "the loaded total";
    EXPECT_NEAR(floorBeforeEnd, 0.8f, 0.02f);
    EXPECT_FALSE(SystemManager::isLoading);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 1.0f) << "shown full at once";
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(loadedEvents, 0) << "the opening has not ended yet";
}

TEST_F(SystemManagerTest, TheLoadedEventFiresOnceAtTheLaterOfListAndOpening) {
    struct Case {
        const char* name;
        bool openingFirst;
    };
    const Case cases[] = {{"opening ends first", true}, {"list ends first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld local;
        // Needed again in each pass, because making `local` resets the content root.
        scenes.Use();
        scenes.Add("Quick", 1);
        auto* s = local.world.CreateObject("SystemManager")->AddComponent<SystemManager>();
        s->scenesToLoad = {"Quick"};
        s->logEnabled = true;
        int events = 0;
        SystemManager::onLoaded.Add(nullptr, "n", [&] { ++events; });
        local.Step(kFrame);
        // The event needs both the finished list and the ended opening. With the opening first,
        // the load brings the event; otherwise the count stays 0 until OnOpeningEnd is called
        // below.
        if (c.openingFirst) s->OnOpeningEnd();
        s->StartLoading();
        local.Step(kFrame, 10);
        EXPECT_FALSE(SystemManager::isLoading);
        EXPECT_EQ(events, c.openingFirst ? 1 : 0);
        if (!c.openingFirst) s->OnOpeningEnd();
        EXPECT_EQ(events, 1);
        EXPECT_TRUE(SystemManager::isLoaded());
        s->OnOpeningEnd();
        local.Step(kFrame, 2);
        EXPECT_EQ(events, 1) << "once";
    }
}

TEST_F(SystemManagerTest, AListedSceneAlreadyLoadedCountsDoneInTheSameFrame) {
    scenes.Add("Quick", 1);
    system->scenesToLoad = {"Quick", "Quick"};
    Start();
    system->StartLoading();
    // Stops at the first frame that has the scene loaded, so the check below sees that very frame.
    // If the second entry took a frame of its own, isLoading would still be true.
    for (int i = 0; i < 10 && !SceneLoader::Instance()->SceneIsLoaded("Quick"); ++i) Frames();
    ASSERT_TRUE(SceneLoader::Instance()->SceneIsLoaded("Quick"));
    EXPECT_FALSE(SystemManager::isLoading) << "the second entry did not wait";
}

TEST_F(SystemManagerTest, TheHubsProgressFillsTheShareAfterTheListedScenes) {
    scenes.Add("Game", 1);
    system->scenesToLoad = {"Screens", "Game"};
    Start();
    auto* game = w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    auto* info = w.world.CreateObject("info")->AddComponent<SceneInfo>();
    info->sceneName = "Game";
    int gameSceneEvents = 0;
    system->onGameSceneLoaded.Add(nullptr, "g", [&] { ++gameSceneEvents; });
    // StartLoading is not called here; the test plays the scene and level events itself. Hearing
    // that "Game" is loaded raises the game scene event, and the hub's progress counts from then
    // on.
    system->OnSceneLoaded(info);
    EXPECT_EQ(gameSceneEvents, 1);
    // Cleared, so that the floor expected next can come from the hub's progress alone.
    system->minFill = 0;
    game->onLevelLoading.Invoke("GateRoom", 0.5f);
    // Two listed scenes and the hub make three shares: 2/3 for the list plus half of the last
    // third, about 0.833.
    EXPECT_NEAR(system->minFill, 2.0f / 3 + 0.5f / 3, 1e-5);
    auto* hub = w.world.CreateObject("hub")->AddComponent<GameWorld>();
    game->onLevelLoaded.Invoke(hub);
    // If it were still heard, a progress of 1 would raise the floor to 2/3 + 1/3 = 1.
    game->onLevelLoading.Invoke("Level1", 1.0f);
    EXPECT_NEAR(system->minFill, 2.0f / 3 + 0.5f / 3, 1e-5) << "no longer listening once the hub is announced";
}

// A window as the GL device has one: asked sizes resize it, and every ask is
// counted. It draws nothing.
struct FakeWindow final : engine::RenderDevice {
    glm::ivec2 size;
    int resizes = 0, fullScreenAsks = 0;
    explicit FakeWindow(glm::ivec2 windowSize) : size(windowSize) {}
    std::string_view Name() const override { return "fake window"; }
    glm::ivec2 ScreenSize() const override { return size; }
    void RenderPass(const engine::RenderPass&) override {}
    void Blit(const engine::Texture&, engine::RenderTexture*, const engine::Material*) override {}
    bool ReadPixels(engine::RenderTexture*, engine::Image&) override { return false; }
    // Takes on the asked size, so an unwanted resize would show in ScreenSize as well as in the
    // count.
    void SetResolution(int width, int height) override {
        ++resizes;
        size = {width, height};
    }
    void SetFullScreen(bool on) override {
        ++fullScreenAsks;
        // The fake stores no full-screen state of its own, so the base class has to be told for a
        // later start to find it set.
        RenderDevice::SetFullScreen(on);
    }
};

// The stored settings applied at each of three starts on one window, as the
// director's start-up applies them: the graphics setting draws its share of
// the native screen, and the window keeps the size it was given; the stored
// full screen is asked for once, at the first start (later ones find it so).
TEST(SystemManagerWindowTest, StartsDrawAShareOfTheNativeScreenAndKeepTheWindowSize) {
    // Made outside the loop, so the counts run on over all three starts: a second full-screen ask
    // at start 2 or 3 would make the count 2.
    FakeWindow window({1920, 1080});
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        engine::test::TestWorld w;
        engine::RenderPipeline pipeline(w.world, window);
        auto* system = w.world.CreateObject("SystemManager")->AddComponent<SystemManager>();
        w.Step(kFrame);
        EXPECT_EQ(system->nativeResolution, engine::Vector2(1920, 1080));
        Preferences::Init();
        EXPECT_EQ(window.RenderResolution(), glm::ivec2(1728, 972)) << "high graphics: 0.9 of the native screen";
        // The share is taken from the native size, not from the last one: 0.75 * 1920 = 1440,
        // while 0.75 * 1728 would give 1296.
        Preferences::useHighGraphics(false);
        EXPECT_EQ(window.RenderResolution(), glm::ivec2(1440, 810)) << "low graphics: 0.75";
        // Without an argument the factor is 1, which brings back the full native size.
        system->SetFactoredResolution();
        EXPECT_EQ(window.RenderResolution(), glm::ivec2(1920, 1080));
        EXPECT_EQ(window.ScreenSize(), glm::ivec2(1920, 1080));
        EXPECT_EQ(window.resizes, 0);
        EXPECT_EQ(window.fullScreenAsks, 1);
    }
}

}  // namespace
}  // namespace morvex
