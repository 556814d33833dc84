/*
 * Gives each content test a temporary content folder, a test world and component types that cover
 * the kinds of field a content file can set. The fixture registers the types, empties the hook log
 * and points Content at its folder before the test body runs. Tests then write files with Write,
 * and the components' hooks append to one shared log from which the order of calls can be read.
 */
#pragma once
// A world on the manual clock with its own content folder, and a few
// registered component types whose hooks are recorded.

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Fields.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// Hook calls, in order: "wake:NAME", "enable:NAME", "start:NAME", "destroy:NAME".
inline std::vector<std::string>& HookLog() {
    // One log for the whole process, shared by all components and tests, so leftovers from one
    // test would show up in the next unless cleared.
    static std::vector<std::string> log;
    return log;
}

enum class Side { Left, Right };

}  // namespace engine::test

// Stands outside engine::test because a specialisation has to be declared in a namespace that
// encloses the template's own. It must also come before Probe::Describe uses the enum as a field.
template <>
struct engine::EnumNames<engine::test::Side> {
    static constexpr engine::EnumName<engine::test::Side> values[] = {{"Left", engine::test::Side::Left},
                                                                      {"Right", engine::test::Side::Right}};
};

namespace engine::test {

struct Damage {
    std::string type = "Light";
    float amount = 1;
    Ref<Object> source;
    static void Describe(RecordBuilder<Damage>& r) {
        r.Field("type", &Damage::type);
        r.Field("amount", &Damage::amount);
        r.Field("source", &Damage::source);
    }
};

// Reached through Probe's `table` as an asset of its own, with a list of plain values and a list
// of nested records.
struct WaveTable {
    std::string title;
    std::vector<int> counts;
    std::vector<Damage> damages;
    static void Describe(RecordBuilder<WaveTable>& r) {
        r.Field("title", &WaveTable::title);
        r.Field("counts", &WaveTable::counts);
        r.Field("damages", &WaveTable::damages);
    }
};

// Has one field of each kind under test, including lists, records, references and an asset.
// `targetAtWake` and `wakes` are left out of Describe, so they hold only what the hooks put there.
struct Probe : Component {
    // fields
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    Side side = Side::Left;
    Vector3 offset{0, 0, 0};
    Color tint = Color::White();
    AnimationCurve curve;
    std::vector<std::string> names;
    std::vector<Damage> damages;
    Ref<Object> target;
    Ref<Probe> buddy;
    Asset<WaveTable> table;
    // what the hooks saw
    Ref<Object> targetAtWake;
    int wakes = 0;

    void OnWake() override {
        ++wakes;
        // Copies the reference at this moment, so a test can tell whether `target` was already
        // linked when the hook ran, and not only afterwards.
        targetAtWake = target;
        HookLog().push_back("wake:" + Name());
    }
    void OnEnable() override { HookLog().push_back("enable:" + Name()); }
    void OnStart() override { HookLog().push_back("start:" + Name()); }
    void OnDestroy() override { HookLog().push_back("destroy:" + Name()); }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("flag", &Probe::flag);
        t.Field("label", &Probe::label);
        t.Field("side", &Probe::side);
        t.Field("offset", &Probe::offset);
        t.Field("tint", &Probe::tint);
        t.Field("curve", &Probe::curve);
        t.Field("names", &Probe::names);
        t.Field("damages", &Probe::damages);
        t.Field("target", &Probe::target);
        t.Field("buddy", &Probe::buddy);
        t.Field("table", &Probe::table);
    }
};

// A registered type with no fields, and one the registry does not know.
struct Marker : Component {};
// Must stay out of RegisterContentTestTypes, or it no longer stands for an unknown type.
struct Unregistered : Component {};

// Runs for every fixture, so the same names are registered repeatedly within one process.
inline void RegisterContentTestTypes() {
    RegisterType<Probe>("Probe");
    RegisterType<Marker>("Marker");
}

class ContentFixture {
public:
    // Members are built before this body runs, so the temporary folder already exists when it
    // becomes the content root.
    ContentFixture() {
        RegisterContentTestTypes();
        HookLog().clear();
        Content::SetRoot(content.Path());
    }
    // The world is torn down after this body, so hooks that run then would log after this clear.
    // The clear in the constructor is the one that gives a test its empty log.
    ~ContentFixture() { HookLog().clear(); }

    void Write(const std::string& relative, const std::string& text) {
        auto path = content.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next read.
        std::ofstream(path) << text;
    }

    TestWorld w;
    TempDir content;
};

}  // namespace engine::test
