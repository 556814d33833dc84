/*
 * Loads and unloads scenes through operations that advance as the world is stepped, and checks the
 * result, the callbacks and the order of hooks. A load first reads the file, then builds a limited
 * number of objects per frame, and hooks run once the whole scene is there. A content error
 * refuses the scene as a whole, leaving no scene and no hook calls behind. Scenes can also come
 * from registered builder functions, and LoadNow does the work within a single call.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneLoading.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// Nested objects, an inactive branch, components with fields and references
// between them (an object id where a component is wanted takes the object's
// first Probe).
const char* kLevel = R"({"objects": [
  {"id": 1, "name": "Root", "tag": "Player", "layer": 5, "transform": {"position": [1, 2, 0], "scale": [2, 2, 2]},
   "components": [{"id": 2, "type": "Probe", "fields": {"count": 7, "target": {"ref": 4}, "buddy": {"ref": 5}}}],
   "children": [
     {"id": 3, "name": "Hidden", "active": false, "children": [
       {"id": 4, "name": "Deep", "components": [
         {"id": 5, "type": "Probe", "fields": {"buddy": {"ref": 2}, "damages": [{"source": {"ref": 1}}]}}]}]},
     {"id": 6, "name": "Child", "components": [{"id": 7, "type": "Probe", "fields": {"buddy": {"ref": 1}}},
                                               {"type": "Marker", "enabled": false}]}]},
  {"id": 8, "name": "Second"}
]})";

// Collects what the callbacks of one or more operations report, in the order they ran. The
// callbacks hold a reference to it, so it has to outlive the operations being stepped.
struct Recorded {
    std::vector<std::string> events;
    std::vector<float> progress;
};

// Returns the operation it was given, so a call can be wrapped in place. The event text joins
// outcome and scene name, for example "done:Level" or "failed:Bad". Loads and unloads look alike
// in it, so tests that watch both tell them apart by order.
std::shared_ptr<AsyncOperation> Watch(std::shared_ptr<AsyncOperation> op, Recorded& r) {
    op->OnProgress([&r](AsyncOperation&, float p) { r.progress.push_back(p); });
    op->OnDone([&r](AsyncOperation& o) { r.events.push_back(std::string(o.Succeeded() ? "done:" : "failed:") + o.Name()); });
    return op;
}

TEST(SceneLoading, ASceneLoadsAdditivelyOverFramesWithItsReferencesThenUnloads) {
    ContentFixture f;
    f.Write("scenes/Level.json", kLevel);
    // The level has five objects counting the nested ones, so two per frame means building steps
    // of 2, 2 and 1 after the file is read. That spreads the load over enough frames to look at
    // its middle.
    SceneLoading::objectsPerFrame = 2;
    Recorded r;
    auto op = Watch(SceneLoading::LoadAsync("Level"), r);
    EXPECT_TRUE(SceneLoading::IsLoading("Level"));
    EXPECT_EQ(f.w.world.FindScene("Level"), nullptr) << "nothing happens inside the call";

    int frames = 0;
    // The limit of 20 frames keeps a load that never ends from hanging the test; the ASSERT below
    // then fails instead.
    while (!op->IsDone() && frames < 20) {
        f.w.Step();
        ++frames;
        // The check is skipped after the step that finishes the load, because the hooks run in
        // that same step.
        if (!op->IsDone()) EXPECT_TRUE(HookLog().empty()) << "nothing wakes before the whole scene is built";
    }
    ASSERT_TRUE(op->Succeeded());
    EXPECT_GE(frames, 3) << "read, then two objects per frame";
    EXPECT_EQ(r.events, (std::vector<std::string>{"done:Level"}));
    ASSERT_GE(r.progress.size(), 3u);
    EXPECT_EQ(r.progress.back(), 1.0f);
    // Progress may stand still between two reports but must not go back, and the last value must
    // be exactly 1.
    for (size_t i = 1; i < r.progress.size(); ++i) EXPECT_LE(r.progress[i - 1], r.progress[i]);
    EXPECT_FALSE(SceneLoading::IsLoading("Level"));

    Scene* scene = f.w.world.FindScene("Level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(op->GetScene(), scene);
    EXPECT_NE(f.w.world.FindScene("Test"), nullptr) << "additive: the other scene stays";
    auto roots = scene->Roots();
    ASSERT_EQ(roots.size(), 2u);
    Object* root = roots[0];
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(2));
    Object* deep = root->Find("Hidden/Deep");
    Object* child = root->Find("Child");
    ASSERT_TRUE(deep && child);
    // Hidden is inactive itself, so Deep below it stays asleep although its own flag was never
    // turned off. Find must still reach both.
    EXPECT_FALSE(root->Find("Hidden")->ActiveSelf());

    auto* rootProbe = root->GetComponent<Probe>();
    auto* deepProbe = deep->GetComponent<Probe>();
    auto* childProbe = child->GetComponent<Probe>();
    EXPECT_EQ(rootProbe->count, 7);
    EXPECT_EQ(rootProbe->target.Get(), deep);
    // Id 5 is defined further down in the file than the reference to it, so references cannot be
    // settled while the objects are being read one by one.
    EXPECT_EQ(rootProbe->buddy.Get(), deepProbe);
    EXPECT_EQ(deepProbe->buddy.Get(), rootProbe);
    ASSERT_EQ(deepProbe->damages.size(), 1u);
    EXPECT_EQ(deepProbe->damages[0].source.Get(), root);
    // The file says {"ref": 1}, the id of the Root object. As buddy wants a component, the
    // reference becomes Root's Probe, while the same id in the damage source above stays the
    // object.
    EXPECT_EQ(childProbe->buddy.Get(), rootProbe);
    EXPECT_EQ(rootProbe->targetAtWake.Get(), deep) << "references are in place when wake runs";
    EXPECT_FALSE(child->GetComponent<Marker>()->IsEnabled());
    // Root and Child each wake and enable in turn, and both starts follow after that. Deep has a
    // Probe too but is missing from the list because its branch is inactive.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"wake:Root", "enable:Root", "wake:Child", "enable:Child", "start:Root",
                                                   "start:Child"}))
        << "parents first; the inactive branch sleeps; starts in the frame's start phase";

    HookLog().clear();
    // The same record is used again, so its events now hold the load's "done:Level" followed by
    // the unload's.
    auto unload = Watch(SceneLoading::UnloadAsync("Level"), r);
    EXPECT_NE(f.w.world.FindScene("Level"), nullptr) << "the unload happens next frame";
    f.w.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(f.w.world.FindScene("Level"), nullptr);
    EXPECT_EQ(r.events, (std::vector<std::string>{"done:Level", "done:Level"}));
    // Deep's Probe never woke, and it logs no destroy either; just the two that ran their wake
    // appear.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"destroy:Root", "destroy:Child"}));
}

// Each file holds one mistake, and the outcome must be the same for all: the operation fails, no
// scene by that name exists and the log of hooks is empty. Correct parts of a file are not kept,
// as in the duplicate id case, where object A alone would have been fine.
TEST(SceneLoading, ASceneWithAnyContentErrorIsRefusedWholeWithoutRunningAHook) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // The expected texts include the place of the mistake: "at A/B" is the path through the object
    // names, and "components[0]" counts from zero. In the case of the wrong type, id 2 does exist
    // but names a Marker, which differs from the dangling id 9 that names nothing.
    const Case cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "at A/B, field components[0].type: unknown component type \"Nope\""},
        {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": 9}}}]}]})",
         "at A, field Probe.target: no object or component of this file has the id 9"},
        {"reference of the wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"buddy": {"ref": 2}}}]},
            {"name": "B", "components": [{"id": 2, "type": "Marker"}]}]})",
         "at A, field Probe.buddy: the component is not a Probe"},
        {"duplicate id", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "the id 1 is used twice"},
        {"bad field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "x"}}]}]})",
         "at A, field Probe.count: expected a whole number"},
        {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})", "at A, field colour: no such key"},
        {"not JSON", R"({"objects": [)", "scenes/Bad.json: not valid JSON"},
        {"no objects", R"({"things": []})", "field things: no such key"},
        {"not an object", R"([1, 2])", "a scene file is a JSON object"},
        {"missing template", R"({"objects": [{"name": "A", "template": "nowhere"}]})", "field template: cannot load \"nowhere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFixture f;
        f.Write("scenes/Bad.json", c.json);
        Recorded r;
        auto op = Watch(SceneLoading::LoadAsync("Bad"), r);
        // Four frames are enough for these small files to be read and refused, even when the
        // mistake is found after some objects were built.
        f.w.Step(1.0 / 64, 4);
        ASSERT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Succeeded());
        EXPECT_EQ(r.events, (std::vector<std::string>{"failed:Bad"}));
        EXPECT_EQ(f.w.world.FindScene("Bad"), nullptr);
        EXPECT_EQ(op->GetScene(), nullptr);
        EXPECT_TRUE(HookLog().empty());
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, c.expected));
        // Two messages are expected for a refusal: one for the cause and one saying that the whole
        // scene was refused, with its file.
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Scene Bad refused: scenes/Bad.json"));
    }
}

// A missing file is found in the first frame, so one step ends the operation. The message gives
// both the scene name and the path that was tried.
TEST(SceneLoading, AMissingSceneFailsAndSaysWhy) {
    ContentFixture f;
    Recorded r;
    auto op = Watch(SceneLoading::LoadAsync("Nowhere"), r);
    f.w.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Cannot load scene Nowhere from scenes/Nowhere.json: no such file"));
}

TEST(SceneLoading, ASecondLoadOfASceneStillLoadingJoinsTheFirst) {
    ContentFixture f;
    f.Write("scenes/Level.json", kLevel);
    Recorded r;
    auto first = Watch(SceneLoading::LoadAsync("Level"), r);
    auto second = SceneLoading::LoadAsync("Level");
    // Both calls return the same operation, not two that happen to finish together, so a callback
    // added through either one belongs to the same load.
    EXPECT_EQ(first, second);
    f.w.Step(1.0 / 64, 3);
    EXPECT_TRUE(first->Succeeded());
    int levels = 0;
    // The comparison gives true or false, which adds 1 or 0, so the sum counts the scenes named
    // "Level". Looking the scene up by name would not reveal a duplicate.
    for (Scene* s : f.w.world.Scenes()) levels += s->Name() == "Level";
    EXPECT_EQ(levels, 1);
}

TEST(SceneLoading, UnloadingASceneStillLoadingCancelsIt) {
    ContentFixture f;
    f.Write("scenes/Level.json", kLevel);
    // With one object per frame the five objects need five building frames, so the load is certain
    // to be unfinished when the unload arrives.
    SceneLoading::objectsPerFrame = 1;
    Recorded r;
    auto load = Watch(SceneLoading::LoadAsync("Level"), r);
    f.w.Step(1.0 / 64, 2);  // read, then one object built
    auto unload = Watch(SceneLoading::UnloadAsync("Level"), r);
    f.w.Step(1.0 / 64, 2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    EXPECT_TRUE(unload->Succeeded());
    // The cancelled load reports its failure before the unload reports success. Code waiting on
    // the load therefore always gets an answer, even though the scene never appeared.
    EXPECT_EQ(r.events, (std::vector<std::string>{"failed:Level", "done:Level"}));
    EXPECT_EQ(f.w.world.FindScene("Level"), nullptr);
    EXPECT_TRUE(HookLog().empty());
}

// Manifest scenes take the first indices in their listed order, here 0 and 1, and the first
// registered builder follows with 2. A name known to neither gives -1.
TEST(SceneLoading, BuildersAndTheManifestGiveBuildIndices) {
    ContentFixture f;
    f.Write("manifest.json", R"({"scenes": ["System", "Screens"]})");
    SceneLoading::RegisterBuilder("Arena", [](World& world, Scene& scene) {
        world.CreateObject("Floor", &scene)->AddComponent<Marker>();
        return true;
    });
    // Returning false is how a builder reports failure. The scene it was handed must then be gone,
    // as checked at the end.
    SceneLoading::RegisterBuilder("Broken", [](World&, Scene&) { return false; });
    EXPECT_EQ(SceneLoading::BuildIndex("System"), 0);
    EXPECT_EQ(SceneLoading::BuildIndex("Screens"), 1);
    EXPECT_EQ(SceneLoading::BuildIndex("Arena"), 2);
    EXPECT_EQ(SceneLoading::BuildIndex("Game"), -1);

    auto arena = SceneLoading::LoadAsync("Arena");
    auto broken = SceneLoading::LoadAsync("Broken");
    // Both operations were started before this step and both finish in it, so one failing builder
    // does not hold up or spoil the other.
    f.w.Step();
    EXPECT_TRUE(arena->Succeeded());
    ASSERT_NE(f.w.world.FindScene("Arena"), nullptr);
    EXPECT_EQ(f.w.world.FindScene("Arena")->Roots()[0]->name, "Floor");
    EXPECT_FALSE(broken->Succeeded());
    EXPECT_EQ(f.w.world.FindScene("Broken"), nullptr);
}

// The unload still returns an operation and fails one frame later, so a caller can wait on it as
// on a successful one. It is logged as a warning, while failed loads are logged as errors.
TEST(SceneLoading, UnloadingASceneThatIsNotLoadedFailsWithAWarning) {
    ContentFixture f;
    auto op = SceneLoading::UnloadAsync("Nothing");
    f.w.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "Cannot unload scene Nothing: it is not loaded"));
}

TEST(SceneLoading, DoneCallbacksAddedAfterTheEndRunAtOnce) {
    ContentFixture f;
    f.Write("scenes/Level.json", kLevel);
    // LoadNow returns a finished scene without any step of the world, with both root objects
    // already in it.
    Scene* scene = SceneLoading::LoadNow("Level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Roots().size(), 2u);
    // No file exists for "Level2", so this operation has failed by the end of the step.
    auto op = SceneLoading::LoadAsync("Level2");
    f.w.Step();
    int calls = 0;
    // The callback runs inside OnDone itself, with no further step, and a failed operation counts
    // as ended just like a successful one. Code that adds its callback late is not left waiting.
    op->OnDone([&](AsyncOperation&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
