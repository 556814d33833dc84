// Costs of content and pooling: a pool spawn plus despawn of a 20-object
// template, a clone of the same template, and loading a scene of 5,000
// objects from its file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/base/Recycler.h"

namespace {

// A component with a few fields and a reference inside its tree.
struct Part : engine::Component {
    int hits = 0;
    float weight = 1;
    std::string label = "part";
    engine::Ref<engine::Object> anchor;
    // The names given here are the keys that the JSON from Scene5000 uses under "fields", so
    // renaming one means changing that text as well.
    static void Describe(engine::TypeBuilder<Part>& t) {
        t.Field("hits", &Part::hits);
        t.Field("weight", &Part::weight);
        t.Field("label", &Part::label);
        t.Field("anchor", &Part::anchor);
    }
};

// Ties one world to the process-wide state it runs on: statics are reset and both component sets
// registered before the world exists. The clock is declared ahead of the world because the world
// keeps a pointer to it.
struct BenchWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    BenchWorld() {
        engine::Log::SetStderr(false);
        engine::Statics::ResetAll();
        engine::RegisterType<Part>("BenchPart");
        morvex::RegisterGameTypes();
        world = std::make_unique<engine::World>(&clock);
        world->CreateScene("Bench");
    }
    ~BenchWorld() {
        // The world is torn down first, so its objects end while the statics they ran with are
        // still in place.
        world.reset();
        engine::Statics::ResetAll();
    }
};

// Root + 19 descendants in a few branches, as content keeps a template:
// under an inactive holder.
morvex::Recyclable* MakeTemplate(engine::World& world) {
    engine::Object* holder = world.CreateObject("(templates)");
    holder->SetActive(false);
    engine::Object* root = world.CreateChild(*holder, "Creeper");
    auto* recyclable = root->AddComponent<morvex::Recyclable>();
    root->AddComponent<Part>();
    engine::Object* parent = root;
    for (int i = 1; i < 20; ++i) {
        // Multiples of five hang from the root and start a new chain; the others go under the
        // object made just before. That gives four branches: 1 to 4, 5 to 9, 10 to 14 and 15 to
        // 19, the longest five deep.
        engine::Object* o = world.CreateChild(i % 5 == 0 ? *root : *parent, "Part" + std::to_string(i));
        o->AddComponent<Part>()->anchor = root;
        parent = o;
    }
    return recyclable;
}

void BM_PoolSpawnDespawn20ObjectTemplate(benchmark::State& state) {
    BenchWorld b;
    morvex::Recyclable* prefab = MakeTemplate(*b.world);
    morvex::Recycler::Despawn(morvex::Recycler::Spawn(prefab));  // the bin exists before timing
    for (auto _ : state) {
        engine::Object* copy = morvex::Recycler::Spawn(prefab, {1, 2, 0});
        benchmark::DoNotOptimize(copy);
        // Handing the copy back inside the loop times the pair together and keeps live copies from
        // piling up.
        morvex::Recycler::Despawn(copy);
    }
}
BENCHMARK(BM_PoolSpawnDespawn20ObjectTemplate);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    BenchWorld b;
    morvex::Recyclable* prefab = MakeTemplate(*b.world);
    for (auto _ : state) {
        engine::Object* copy = engine::Instantiate(*prefab->GetObject());
        benchmark::DoNotOptimize(copy);
        // The destruction is timed too, so the result is the cost of a clone plus its removal.
        b.world->DestroyImmediate(copy);
    }
}
BENCHMARK(BM_Instantiate20ObjectTemplate);

// 5,000 objects: 500 roots of 10, each with a component and a reference.
std::string Scene5000() {
    std::string s = R"({"objects": [)";
    int id = 1;
    for (int r = 0; r < 500; ++r) {
        // Kept before id moves on, because the nine children name their root by it. Root 0 takes
        // id 1 and its children 2 to 10, root 1 takes 11, and the last child gets 5000.
        int rootId = id;
        s += (r ? "," : "") + std::string(R"({"id": )") + std::to_string(id++) + R"(, "name": "Root", "transform": {"position": [1, 2, 0]}, "components": [{"type": "BenchPart", "fields": {"hits": 3, "label": "root"}}], "children": [)";
        for (int c = 0; c < 9; ++c)
            s += (c ? "," : "") + std::string(R"({"id": )") + std::to_string(id++) +
                 R"(, "name": "Child", "components": [{"type": "BenchPart", "fields": {"weight": 2.5, "anchor": {"ref": )" +
                 std::to_string(rootId) + "}}}]}";
        s += "]}";
    }
    return s + "]}";
}

void BM_LoadScene5000Objects(benchmark::State& state) {
    BenchWorld b;
    auto dir = std::filesystem::temp_directory_path() / "morvex-bench-content";
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the first load reads it.
    std::ofstream(dir / "scenes" / "Big.json") << Scene5000();
    engine::Content::SetRoot(dir);
    for (auto _ : state) {
        engine::Scene* scene = engine::SceneLoading::LoadNow("Big");
        if (!scene || scene->ObjectCount() != 5000) {
            state.SkipWithError("the scene did not load");
            break;
        }
        // Unloading is left out of the time, yet must happen on each pass so that scenes don't
        // accumulate in the world.
        state.PauseTiming();
        b.world->UnloadScene(*scene);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    // A failed load breaks out of the loop and still reaches this line, so the temporary folder
    // goes either way.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
