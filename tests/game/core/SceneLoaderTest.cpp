/*
 * Checks how scenes are loaded, registered and unloaded by name. SceneLoader starts a load that
 * goes on over later frames, looks for the SceneInfo in the new scene, registers it under its
 * sceneName and calls the done callback. The fixture writes small JSON scenes to a temporary
 * content root and steps a TestWorld by hand, while the callbacks add to one event list, so that
 * tests can check order as well as results. Other tests cover code around the loader, such as
 * LevelLoader, WaitThenLoadScreen and the on-demand manifest, and the last one loads the default
 * content.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Content.h"
#include "engine/content/OnDemandBundles.h"
#include "engine/content/Resources.h"
#include "engine/physics/Physics3D.h"
#include "game/base/Recycler.h"
#include "game/core/LevelLoader.h"
#include "game/core/OnDemandResourcesManifest.h"
#include "game/core/SceneGravity.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/core/WaitThenLoadScreen.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// Makes a scene whose SceneInfo points with {"ref": 2} at its child "Content", so loading must
// resolve a reference between objects. With "Deep" there are three objects, enough to spread a
// load over frames. The name is pasted in without escaping, so it must not hold quotes or
// backslashes.
std::string SceneWithInfo(const std::string& name) {
    return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "components": [{"type": "SceneInfo", "fields": {"sceneName": ")" +
           name + R"(", "root": {"ref": 2}}}], "children": [{"id": 2, "name": "Content", "children": [{"name": "Deep"}]}]}]})";
}

// Gives each test its own content folder with a manifest, three plain scenes and one bundle scene.
// Tests may overwrite these files or add more with Write().
struct SceneLoaderTest : ::testing::Test {
    void SetUp() override {
        engine::Content::SetRoot(content.Path());
        Write("manifest.json", R"({"scenes": ["System", "Screens", "Level1"], "bundles": {"game": "bundles/game"},
                                   "resources": {"OnDemandResourcesManifest": "tables/on_demand_manifest"}})");
        Write("scenes/Level1.json", SceneWithInfo("Level1"));
        // Temple and Bare have a file but no entry in the manifest's scene list; Temple can still
        // be loaded by its name.
        Write("scenes/Temple.json", SceneWithInfo("Temple"));
        Write("scenes/Bare.json", R"({"objects": [{"name": "Nothing"}]})");
        // Game exists only inside the bundle's folder, so it can load only by way of the bundle.
        Write("bundles/game/scenes/Game.json", SceneWithInfo("Game"));
        loader = SceneLoader::Instance();
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = content.Path() / relative;
        // An ofstream does not create folders, so they are made first. The stream is a temporary
        // and closes at the end of its statement, so the file is complete when Write() returns.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Records both callbacks in one list.
    SceneLoader::DoneCallback Done() {
        // A null info, which stands for a load without a registered scene, is recorded as "done
        // (none)". The lambda holds the fixture's this pointer and must not outlive the test.
        return [this](SceneInfo* info) { events.push_back("done " + (info ? info->sceneName : std::string("(none)"))); };
    }
    SceneLoader::LoadingCallback Progress() {
        // The cast cuts off the fraction: 0.999 is recorded as 99, so "100" stands for a full 1.
        return [this](const std::string& name, float p) { events.push_back(name + " " + std::to_string(static_cast<int>(p * 100))); };
    }
    // Steps until the newest event is a "done" and returns the frames used, or maxFrames if none
    // came. An old "done" at the end of the list stops it at once with 0, so clear events before a
    // second load. Progress reported after "done" can hide it.
    int StepUntilDone(int maxFrames = 30) {
        int frames = 0;
        while (frames < maxFrames && (events.empty() || events.back().rfind("done", 0) != 0)) {
            w.Step();
            ++frames;
        }
        return frames;
    }

    engine::test::TestWorld w;
    engine::test::TempDir content;
    // Borrowed from SceneLoader::Instance() in SetUp; the fixture does not own it.
    SceneLoader* loader = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneLoaderTest, ASceneLoadsAdditivelyReportsZeroEachFrameThenOneAndRegisters) {
    // One object per frame makes this small scene take several frames, so there are frames in
    // between that report progress.
    engine::SceneLoading::objectsPerFrame = 1;
    EXPECT_TRUE(loader->Load("Level1", Done(), Progress()));
    EXPECT_EQ(events, (std::vector<std::string>{"Level1 0", "Level1 0"})) << "0 at once, twice";
    // A fixed number of frames, since StepUntilDone() would miss a "done" that is followed by the
    // final progress in the same frame.
    w.Step(1.0 / 64, 8);
    ASSERT_FALSE(events.empty());
    int ones = 0;
    size_t done = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i] == "Level1 100") ++ones;
        if (events[i] == "done Level1") done = i;
        // The first two events were checked above. From the third on, each progress event is
        // either 0 or the final 1, with no values between.
        if (i > 1 && events[i].rfind("Level1", 0) == 0 && events[i] != "Level1 100") EXPECT_EQ(events[i], "Level1 0");
    }
    EXPECT_EQ(ones, 1) << "exactly one final 1";
    EXPECT_EQ(events.back(), "Level1 100");
    // Indexes 0 and 1 are the two immediate reports, so an index above 2 means that at least one
    // later report came before "done". It also fails if "done" never came, because done then stays
    // 0.
    EXPECT_GT(done, 2u);
    EXPECT_FALSE(loader->isLoading);
    ASSERT_TRUE(loader->SceneIsLoaded("Level1"));
    SceneInfo* info = loader->GetActiveScene("Level1");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->scene, w.world.FindScene("Level1"));
    // The reference in the file must lead to the object of this loaded scene, not just to one of
    // the same name.
    EXPECT_EQ(info->root.Get(), info->GetObject()->Find("Content"));
    EXPECT_TRUE(loader->SceneExists("Level1"));
    EXPECT_NE(w.world.FindScene("Test"), nullptr) << "additive";
    EXPECT_EQ(loader->GetComponentInScene<SceneInfo>("Level1"), info);
    EXPECT_EQ(loader->GetComponentInScene<SceneInfo>("Temple"), nullptr);
}

TEST_F(SceneLoaderTest, LoadingARegisteredSceneAnswersAtTheEndOfTheFrameWithoutProgress) {
    loader->Load("Level1", Done());
    StepUntilDone();
    // Removes the first load's "done", so what follows belongs to the second call.
    events.clear();
    loader->Load("Level1", Done(), Progress());
    EXPECT_TRUE(events.empty()) << "nothing inside the call";
    w.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"done Level1"}));
    int levels = 0;
    // Adds 1 for each scene with this name; a sum of 1 shows that the second call did not load
    // another copy.
    for (engine::Scene* s : w.world.Scenes()) levels += s->Name() == "Level1";
    EXPECT_EQ(levels, 1);
}

TEST_F(SceneLoaderTest, TheGameSceneComesFromItsBundle) {
    EXPECT_TRUE(loader->Load("Game", Done(), Progress()));
    // For a bundle scene the 100 says nothing about the scene being ready; only the done callback
    // does.
    EXPECT_EQ(events, (std::vector<std::string>{"Game 0", "Game 100"})) << "0 then 1 at once, before the bundle";
    StepUntilDone();
    EXPECT_EQ(events.back(), "done Game");
    EXPECT_TRUE(loader->SceneIsLoaded("Game"));
    EXPECT_FALSE(loader->SceneExists("Game")) << "bundle scenes have no build index";
    // The bundle goes through its states in the log, ending with the scene's file path. Only the
    // presence of these lines is checked, not their order.
    for (const char* line : {"LoadAssetBundleCoroutine", "game: Queued", "game: Downloading", "Done game: Done",
                             "gamebundleRequest game", "bundles/game/scenes/Game.json"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, line));
    }
}

TEST_F(SceneLoaderTest, OnCellularDataTheGameBundleWaitsForTheUsersAnswer) {
    engine::OnDemandBundles::SetOnCellularData(true);
    loader->Load("Game", Done());
    // Three frames are enough to reach the waiting state. The test gives no answer of its own; the
    // acceptance comes in the frames stepped below.
    w.Step(1.0 / 64, 3);
    EXPECT_TRUE(w.log.Contains("game: WaitingForWiFi"));
    StepUntilDone();
    EXPECT_EQ(events.back(), "done Game");
    EXPECT_TRUE(w.log.Contains("Cellular data download accepted"));
}

TEST_F(SceneLoaderTest, AFailedBundleEndsWithNoScene) {
    // The manifest now names a bundle folder that the test never wrote.
    Write("manifest.json", R"({"bundles": {"game": "bundles/missing"}})");
    engine::Content::SetRoot(content.Path());  // reread the manifest
    loader->Load("Game", Done());
    StepUntilDone();
    // The callback comes even on failure, with null, and isLoading is cleared, so a caller that
    // waits for either is not stuck.
    EXPECT_EQ(events.back(), "done (none)");
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "The bundle game holds no scene; Game is not loaded"));
    EXPECT_FALSE(loader->isLoading);
}

TEST_F(SceneLoaderTest, ASceneWithoutSceneInfoStillAnswersButIsNotRegistered) {
    struct Case {
        const char* scene;
        const char* done;
    };
    // Bare has a file without a SceneInfo, Missing has no file at all. Callers get the same null
    // answer for both.
    const Case cases[] = {{"Bare", "done (none)"}, {"Missing", "done (none)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Without this, StepUntilDone() would stop at the previous case's "done" and the check
        // would pass without a load.
        events.clear();
        loader->Load(c.scene, Done());
        StepUntilDone();
        EXPECT_EQ(events.back(), c.done);
        EXPECT_FALSE(loader->SceneIsLoaded(c.scene));
    }
}

TEST_F(SceneLoaderTest, UnloadingTwiceInOneFrameUnloadsOnce) {
    loader->Load("Level1", Done());
    loader->Load("Temple", Done());
    // Both loads were started in the same frame; six frames are enough for the two of them.
    w.Step(1.0 / 64, 6);
    ASSERT_TRUE(loader->SceneIsLoaded("Level1"));
    // The first call removes the registration at once, and the world drops the scene some frames
    // later. The second call finds no registration and must not start another unload.
    loader->Unload("Level1");
    loader->Unload("Level1");
    EXPECT_FALSE(loader->SceneIsLoaded("Level1")) << "forgotten at once";
    EXPECT_EQ(loader->_currentScenes.size(), 1u);
    EXPECT_NE(w.world.FindScene("Level1"), nullptr) << "unloaded later";
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(w.world.FindScene("Level1"), nullptr);
    EXPECT_NE(w.world.FindScene("Temple"), nullptr);
    // Names that are already gone or were never known are ignored and leave the other scenes
    // registered.
    loader->Unload("Level1");
    loader->Unload("Nowhere");
    w.Step();
    EXPECT_TRUE(loader->SceneIsLoaded("Temple"));
}

TEST_F(SceneLoaderTest, ASceneOpenedOnItsOwnRegistersItself) {
    struct Case {
        const char* name;
        bool addSelf;
        bool preRegistered;
        bool registersItself;
    };
    const Case cases[] = {
        {"alone, free name", false, false, true},
        {"alone, name taken", false, true, false},
        {"asks to be added", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and fetches the loader again, so a "Hub" registered in one
        // case can't take the name in the next.
        engine::test::TestWorld world;
        SceneLoader* l = SceneLoader::Instance();
        engine::Object* taken = nullptr;
        if (c.preRegistered) {
            taken = world.world.CreateObject("Other");
            // This object stays inactive and is registered by hand, so the name is taken before
            // the tested scene wakes up.
            taken->SetActive(false);
            taken->AddComponent<SceneInfo>()->sceneName = "Hub";
            l->AddToCurrentScenes(taken->GetComponent<SceneInfo>());
        }
        engine::Object* o = world.world.CreateObject("Hub");
        // Inactive while the fields are set: registration happens on activation and has to see the
        // final sceneName and flag.
        o->SetActive(false);
        auto* info = o->AddComponent<SceneInfo>();
        info->sceneName = "Hub";
        info->addSelfToCurrentScenes = c.addSelf;
        o->SetActive(true);
        // When the name is taken the first entry stays, so GetActiveScene() returns the other info
        // and the comparison is false.
        EXPECT_EQ(l->GetActiveScene("Hub") == info, c.registersItself);
    }
}

TEST_F(SceneLoaderTest, TheLevelLoaderLoadsThroughTheSceneLoader) {
    engine::Object* o = w.world.CreateObject("LevelLoader");
    auto* levels = o->AddComponent<LevelLoader>();
    EXPECT_TRUE(levels->game);
    levels->Load("Temple");
    w.Step(1.0 / 64, 4);
    EXPECT_TRUE(loader->SceneIsLoaded("Temple"));
    // The scene stays registered after this call, so code that wants it gone has to use
    // SceneLoader's own Unload().
    levels->Unload("Temple");
    w.Step(1.0 / 64, 2);
    EXPECT_TRUE(loader->SceneIsLoaded("Temple")) << "its unload does nothing";
}

TEST_F(SceneLoaderTest, AWaitThenLoadScreenReplacesItself) {
    loader->Load("Level1", Done());
    StepUntilDone();
    SceneInfo* current = loader->GetActiveScene("Level1");
    // Screen and logo are created inside Level1's scene, so they belong to the scene that the
    // screen will replace.
    engine::Object* screen = w.world.CreateObject("Screen", current->scene);
    engine::Object* logo = w.world.CreateObject("Logo", current->scene);
    // Kept inactive until delay, scene and objects are set, so that the wait starts with the final
    // values.
    screen->SetActive(false);
    auto* wait = screen->AddComponent<WaitThenLoadScreen>();
    wait->delay = 0.5f;
    wait->currentScene = current;
    wait->sceneToLoad = "Temple";
    wait->objectsToHide = {engine::Ref<engine::Object>(logo)};
    screen->SetActive(true);
    // 0.4 s is still before the delay of 0.5 s, so nothing has changed.
    w.StepSeconds(0.4);
    EXPECT_TRUE(logo->ActiveSelf());
    // At 0.6 s the delay is over: the logo is hidden first, and the next scene is not loaded yet.
    w.StepSeconds(0.2);
    EXPECT_FALSE(logo->ActiveSelf());
    EXPECT_FALSE(loader->SceneIsLoaded("Temple"));
    // By 0.85 s the scenes have changed places in the loader. The old one leaves the world only
    // some frames later, hence the extra steps below.
    w.StepSeconds(0.25);
    EXPECT_TRUE(loader->SceneIsLoaded("Temple"));
    EXPECT_FALSE(loader->SceneIsLoaded("Level1"));
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(w.world.FindScene("Level1"), nullptr);
}

TEST_F(SceneLoaderTest, TheOnDemandManifestListsScenesInLowerCase) {
    Write("tables/on_demand_manifest.json",
          R"({"scenes": [{"order": 2, "tag": "world", "name": "darkvault"}, {"order": 1, "tag": "world", "name": "temple"}]})");
    auto manifest = OnDemandResourcesManifest::Load(true);
    ASSERT_NE(manifest, nullptr);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "Found ODR manifest at: OnDemandResourcesManifest"));
    // The table holds "darkvault", so the lookup has to ignore the case of the name it is given.
    EXPECT_TRUE(manifest->ContainsScene("DarkVault"));
    EXPECT_FALSE(manifest->ContainsScene("Level1"));
    // The file lists order 2 before order 1, so "temple" can come first only through the sort.
    manifest->SortByOrder();
    EXPECT_EQ(manifest->scenes.front().name, "temple");

    engine::Content::SetRoot(content.Path() / "elsewhere");
    // The table was cached by the first Load(). Dropping it makes the next Load() look under the
    // new root, where there is none.
    engine::Resources::UnloadUnused();
    EXPECT_EQ(OnDemandResourcesManifest::Load(true), nullptr);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "Didn't find ODR manifest at: OnDemandResourcesManifest"));
}

TEST_F(SceneLoaderTest, ASceneSetsItsGravityWhenItsGravityIsEnabled) {
    Write("scenes/Sky.json", R"({"objects": [{"name": "Sky", "components": [
        {"type": "SceneInfo", "fields": {"sceneName": "Sky"}}, {"type": "SceneGravity", "fields": {"gravity": [0, -2, 0]}}]}]})");
    loader->Load("Sky", Done());
    StepUntilDone();
    // The scene's own value has reached the global physics setting, with no call from the test.
    EXPECT_EQ(engine::Physics3D::Gravity(), engine::Vector3(0, -2, 0));
}

TEST_F(SceneLoaderTest, LosingTheFocusReleasesUnusedResources) {
    Write("tables/on_demand_manifest.json", R"({"scenes": []})");
    // The result is not kept, so afterwards only the cache holds the table and it counts as
    // unused.
    OnDemandResourcesManifest::Load();
    EXPECT_EQ(engine::Resources::CachedCount(), 1);
    // The loader has to run its first frame before it is sent the focus change.
    w.Step();  // the loader's first frame
    EXPECT_TRUE(w.log.Contains("RetrieveAssetBundleAsync"));
    w.world.PostApplicationFocus(false);
    w.Step();
    EXPECT_EQ(engine::Resources::CachedCount(), 0);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

// The default game's scenes: each loads and names itself. Types the default
// scenes use are registered here.
TEST(DefaultContent, EverySceneOfTheManifestLoadsWithItsSceneInfo) {
    // No content root is set here, so this test runs on the default content and not on files it
    // wrote.
    engine::test::TestWorld w;
    const auto& scenes = engine::Content::ManifestScenes();
    ASSERT_FALSE(scenes.empty());
    std::vector<std::pair<std::string, std::string>> files;
    // The paths are collected first and the Game scene is added by hand, because it comes from the
    // bundle and has no entry in the scene list.
    for (const auto& name : scenes) files.push_back({name, engine::SceneLoading::SceneFile(name)});
    ASSERT_FALSE(engine::Content::BundleFolder("game").empty());
    files.push_back({"Game", engine::Content::BundleFolder("game") + "/scenes/Game.json"});
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // Loads at once and returns the scene, without SceneLoader, callbacks or frames to step.
        engine::Scene* scene = engine::SceneLoading::LoadFileNow(name, file);
        ASSERT_NE(scene, nullptr);
        SceneInfo* info = SceneLoader::FindSceneInfo(scene);
        ASSERT_NE(info, nullptr);
        // SceneLoader registers a scene under this field, so a name that differs from the
        // manifest's would make the scene impossible to find by the name it was loaded with.
        EXPECT_EQ(info->sceneName, name);
        EXPECT_TRUE(info->root);
    }
    auto manifest = OnDemandResourcesManifest::Load();
    ASSERT_NE(manifest, nullptr);
    EXPECT_TRUE(manifest->ContainsScene(Scenes::vault));
}

}  // namespace
}  // namespace morvex::test
