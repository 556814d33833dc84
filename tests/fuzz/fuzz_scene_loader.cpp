// Fuzzes the scene loader: the bytes are a scene file, loaded the way a
// scene loads (read, checked, built inactive, references resolved, activated
// or refused), with templates and a table beside it. Whatever the bytes,
// loading must not crash; a scene that loads must also clone, save, and load
// again from what was saved.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectWriter.h"
#include "engine/content/SceneLoading.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// Read from a scene file by name through the table below, so a new enumerator needs an entry there
// too.
enum class Mode { Calm, Angry, Asleep };

}  // namespace

// The unnamed namespace is closed around this, because a specialisation of an engine template
// cannot be declared inside it. It has to come before Probe::Describe, which uses the Mode field.
template <>
struct engine::EnumNames<Mode> {
    static constexpr engine::EnumName<Mode> values[] = {{"Calm", Mode::Calm}, {"Angry", Mode::Angry}, {"Asleep", Mode::Asleep}};
};

namespace {

// Used singly, in lists and inside a table, so the reader meets nested records. Its object
// reference sits inside the record, not directly on a component.
struct Hit {
    std::string type;
    float amount = 0;
    engine::Ref<engine::Object> source;
    std::vector<engine::Vector2> points;
    static void Describe(engine::RecordBuilder<Hit>& r) {
        r.Field("type", &Hit::type);
        r.Field("amount", &Hit::amount);
        r.Field("source", &Hit::source);
        r.Field("points", &Hit::points);
    }
};

struct Table {
    std::vector<int> values;
    std::vector<Hit> hits;
    static void Describe(engine::RecordBuilder<Table>& r) {
        r.Field("values", &Table::values);
        r.Field("hits", &Table::hits);
    }
};

// Every kind of field, and hooks that use what was loaded.
struct Probe : engine::Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    double weight = 0;
    std::string label;
    Mode mode = Mode::Calm;
    engine::Vector2 v2{};
    engine::Vector3 v3{};
    engine::Vector4 v4{};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Color tint;
    engine::AnimationCurve curve;
    engine::Curve3 curve3;
    std::vector<std::string> names;
    std::vector<Hit> hits;
    Hit hit;
    engine::Ref<engine::Object> target;
    // May name the probe itself or form a ring. OnWake only touches the direct neighbour and never
    // follows the chain, so a ring cannot loop.
    engine::Ref<Probe> buddy;
    std::vector<engine::Ref<Probe>> friends;
    engine::Asset<Table> table;

    // Each reference is tested first, as a file may leave it out. Reading through it touches the
    // target's memory, which exposes a reference left dangling by loading.
    void OnWake() override {
        if (target) (void)target->name.size();
        if (buddy) buddy->count += 1;
        if (table) (void)table->values.size();
        (void)curve.Evaluate(speed);
        (void)curve3.Evaluate(speed);
    }
    // A probe listed twice among the friends gains 2 per call, and an empty entry is skipped.
    void OnFrame() override {
        for (auto& f : friends)
            if (f) f->weight += 1;
    }

    // The strings are the keys under "fields" in a component's JSON, as in the Orb template, so
    // renaming one changes which inputs reach that member.
    static void Describe(engine::TypeBuilder<Probe>& t) {
        t.Field("flag", &Probe::flag);
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("weight", &Probe::weight);
        t.Field("label", &Probe::label);
        t.Field("mode", &Probe::mode);
        t.Field("v2", &Probe::v2);
        t.Field("v3", &Probe::v3);
        t.Field("v4", &Probe::v4);
        t.Field("rotation", &Probe::rotation);
        t.Field("tint", &Probe::tint);
        t.Field("curve", &Probe::curve);
        t.Field("curve3", &Probe::curve3);
        t.Field("names", &Probe::names);
        t.Field("hits", &Probe::hits);
        t.Field("hit", &Probe::hit);
        t.Field("target", &Probe::target);
        t.Field("buddy", &Probe::buddy);
        t.Field("friends", &Probe::friends);
        t.Field("table", &Probe::table);
    }
};

// Has no fields; it gives the Orb template's child a registered type to carry.
struct Marker : engine::Component {};

// Set once at start-up, before the first Write, and made the content root again for every input.
std::filesystem::path root;

void Write(const std::string& relative, const std::string& text) { fuzz::WriteFile(root / relative, text); }

}  // namespace

// Runs once, before any input. The templates and the table are written only here, so inputs share
// them, while the scene files are rewritten.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    engine::RegisterType<Probe>("Probe");
    engine::RegisterType<Marker>("Marker");
    // This process's own folder (every run writes the scene file there).
    root = fuzz::ScratchDir("scene-loader");
    // The target, id 3, is the child declared further on, so the reference points forward within
    // the template.
    Write("templates/Orb.json", R"({"id": 1, "name": "Orb", "components": [{"id": 2, "type": "Probe", "fields": {"target": {"ref": 3}}}],
                                    "children": [{"id": 3, "name": "Glow", "components": [{"type": "Marker"}]}]})");
    // Names a component type that is not registered here, so a scene using it reaches the loader's
    // error path.
    Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    // Contains itself, so a scene that uses it tests how the loader handles endless nesting.
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    Write("tables/t.json", R"({"values": [1, 2], "hits": [{"type": "Dark", "points": [[0, 1]]}]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Statics::ResetAll();
    engine::Time::Reset();
    // Set after the statics are reset, as is the budget below, so the reset cannot undo them.
    engine::Content::SetRoot(root);
    // A small budget spreads larger loads over several steps, so the world also steps with a
    // partly built scene.
    engine::SceneLoading::objectsPerFrame = 3;
    Write("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));

    engine::ManualClock clock;
    // Holds a pointer to the clock, which is declared first and so outlives it.
    engine::World world(&clock);
    world.CreateScene("Other");
    auto op = engine::SceneLoading::LoadAsync("Fuzz");
    // At most 64 steps of 1/64, one second of manual time; a load that finishes or is refused
    // leaves early.
    for (int i = 0; i < 64 && !op->IsDone(); ++i) {
        clock.Advance(1.0 / 64);
        world.Step();
    }
    if (!op->IsDone()) std::abort();  // a load always ends
    engine::Scene* scene = op->GetScene();
    // Success and a scene must come together: a success without a scene aborts, and so does a
    // failure that still hands one out.
    if (op->Succeeded() != (scene != nullptr)) std::abort();
    if (scene) {
        for (engine::Object* r : scene->Roots()) engine::Instantiate(*r);
        engine::SceneLoading::SaveScene(*scene, "scenes/Saved.json");
        // Takes the bare scene name, while SaveScene takes the path with folder and extension.
        if (!engine::SceneLoading::LoadNow("Saved")) std::abort();  // what was saved loads again
        clock.Advance(1.0 / 64);
        world.Step();
        // The unload is asynchronous, so the world is stepped once more before it is destroyed.
        engine::SceneLoading::UnloadAsync("Fuzz");
        clock.Advance(1.0 / 64);
        world.Step();
    }
    return 0;
}
