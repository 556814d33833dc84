/*
 * Checks which components a world's per-type list holds, in what order a visit reaches them, and
 * how changes made during a visit take effect. Most tests build a world, change it through Add,
 * SetEnabled, SetActive or Destroy, and compare the string returned by Visit with the expected
 * member names. The later tests observe the same rules from outside, through the frame, late and
 * fixed hooks that World runs on each Step. Each test uses its own TestWorld, so no members carry
 * over from one test to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// A kind with its own list; `onVisit` runs once, when a visit next reaches it.
class Tracked : public Component {
public:
    // Joining in the constructor opts each instance into the Tracked list; whether it is a member
    // at a given moment still depends on its enabled state, its object and its scene.
    explicit Tracked(std::string id) : name(std::move(id)) { JoinList<Tracked>(); }
    std::string name;
    std::function<void()> onVisit;
};

// One visit of the Tracked list: names in visiting order, running each
// member's onVisit as it is reached.
std::string Visit(World& world) {
    // The name is recorded before the callback runs, so a member that disables itself in its own
    // turn still appears in the result.
    std::string out;
    for (Tracked* t : world.Live<Tracked>()) {
        out += (out.empty() ? "" : " ") + t->name;
        // The exchange empties onVisit before calling it. A nested Visit started by the callback
        // therefore finds nothing to run on this member and cannot recurse without end, and the
        // next Visit only observes.
        if (auto once = std::exchange(t->onVisit, nullptr)) once();
    }
    return out;
}

// Gives every component an object of its own, named like the component, so the order of Add calls
// within one scene is also the creation order.
Tracked* Add(World& world, Scene& scene, const std::string& name) {
    return world.CreateObject(name, &scene)->AddComponent<Tracked>(name);
}

// Order comes from scene, then object creation, then component position on the object. Joining
// time must not matter, so the members leave and rejoin in a scrambled order.
TEST(ComponentList, MembersAreInFrameOrderWhateverOrderTheyJoined) {
    TestWorld w;
    Scene& second = w.world.CreateScene("Second");
    Tracked* late = Add(w.world, second, "L");      // created first, later scene
    Tracked* a = Add(w.world, w.scene, "A");
    Object* b = w.world.CreateObject("b", &w.scene);
    Tracked* b1 = b->AddComponent<Tracked>("B1");
    Tracked* b2 = b->AddComponent<Tracked>("B2");
    // Emptying the list first means that every member has to be placed again by the enables below.
    for (Tracked* t : {late, a, b1, b2}) t->SetEnabled(false);
    EXPECT_EQ(Visit(w.world), "");
    // Rejoining as B2, L, B1, A must still give "A B1 B2 L"; a list that merely appended would
    // return the joining order.
    for (Tracked* t : {b2, late, b1, a}) t->SetEnabled(true);
    EXPECT_EQ(Visit(w.world), "A B1 B2 L");

    Tracked* kept = Add(w.world, w.scene, "P");
    // P was created last, yet moving its object to the persistent scene puts it ahead of A without
    // any disable or enable by the test.
    w.world.DontDestroyOnLoad(kept->GetObject());
    EXPECT_EQ(Visit(w.world), "P A B1 B2 L") << "the persistent scene comes first";
    EXPECT_EQ(w.world.List(ComponentListId<Tracked>()).Count(), 5);
}

TEST(ComponentList, OnlyEnabledComponentsOnActiveObjectsAreMembers) {
    TestWorld w;
    Object* parent = w.world.CreateObject("parent");
    Tracked* p = parent->AddComponent<Tracked>("P");
    Object* child = w.world.CreateChild(*parent, "child");
    Tracked* c = child->AddComponent<Tracked>("C");
    Object* sleeper = w.world.CreateChild(*parent, "sleeper");
    // Deactivated before S is added, so S never has a moment in which it could be a member.
    sleeper->SetActive(false);
    sleeper->AddComponent<Tracked>("S");
    EXPECT_EQ(Visit(w.world), "P C");

    parent->SetActive(false);
    EXPECT_EQ(Visit(w.world), "") << "deactivating an ancestor takes the tree out";
    // Reactivating the parent restores P and C only: the sleeper's own active flag is still false,
    // and an object needs its own flag and those of its ancestors.
    parent->SetActive(true);
    EXPECT_EQ(Visit(w.world), "P C") << "the inactive child stays out";
    c->SetEnabled(false);
    EXPECT_EQ(Visit(w.world), "P");
    // Destroys just the component P, not its object. C was disabled above, so P is the last
    // member, and the Step that completes the destroy leaves the list empty.
    w.world.Destroy(p);
    EXPECT_EQ(Visit(w.world), "P") << "destroy is deferred";
    w.Step();
    EXPECT_EQ(Visit(w.world), "");

    Scene& templates = w.world.CreateHiddenScene("Templates");
    Add(w.world, templates, "H");
    EXPECT_EQ(Visit(w.world), "") << "hidden scenes never run";
}

// What a member does when the visit reaches it, and what the visit and the
// next one see.
TEST(ComponentList, ChangesDuringAVisitFollowTheSnapshotRules) {
    // Each case acts once, in the middle of a visit over A, B and C, which sit at t[0], t[1] and
    // t[2]. The vector is passed by reference so that a case can append a new member. `during` is
    // the result of the visit that was interrupted, and `after` that of the following one.
    struct Case {
        const char* name;
        std::function<void(TestWorld&, std::vector<Tracked*>&)> act;  // run when "B" is visited
        const char* during;
        const char* after;
    };
    const Case cases[] = {
        {"a later member disabled is skipped", [](TestWorld&, std::vector<Tracked*>& t) { t[2]->SetEnabled(false); },
         "A B", "A B"},
        {"an earlier member disabled leaves", [](TestWorld&, std::vector<Tracked*>& t) { t[0]->SetEnabled(false); },
         "A B C", "B C"},
        {"itself disabled finishes its turn", [](TestWorld&, std::vector<Tracked*>& t) { t[1]->SetEnabled(false); },
         "A B C", "A C"},
        {"a member that joins waits for the next visit",
         [](TestWorld& w, std::vector<Tracked*>& t) { t.push_back(Add(w.world, w.scene, "D")); }, "A B C", "A B C D"},
        {"re-enabled before the visit reaches it, it joins next time",
         [](TestWorld&, std::vector<Tracked*>& t) {
             // Disabling takes C out of the running visit, and enabling it again counts as a new
             // join. The current visit therefore ends at "A B", and C is back only in the next.
             t[2]->SetEnabled(false);
             t[2]->SetEnabled(true);
         },
         "A B", "A B C"},
        {"an immediate destroy is skipped", [](TestWorld& w, std::vector<Tracked*>& t) { w.world.DestroyImmediate(t[2]->GetObject()); },
         "A B", "A B"},
        {"a deferred destroy still runs", [](TestWorld& w, std::vector<Tracked*>& t) { w.world.Destroy(t[2]->GetObject()); },
         "A B C", "A B C"},
        {"a nested visit sees the same members",
         [](TestWorld& w, std::vector<Tracked*>&) { EXPECT_EQ(Visit(w.world), "A B C"); },
         "A B C", "A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // Built afresh for each case, because the actions disable or destroy members.
        std::vector<Tracked*> t = {Add(w.world, w.scene, "A"), Add(w.world, w.scene, "B"), Add(w.world, w.scene, "C")};
        // Captures by reference are valid here because both visits finish before this iteration's
        // world and vector go away.
        t[1]->onVisit = [&] { c.act(w, t); };
        EXPECT_EQ(Visit(w.world), c.during);
        EXPECT_EQ(Visit(w.world), c.after);
    }
}

// The frame hooks follow the same rules through the world's running list.
TEST(ComponentList, FrameHooksSeeChangesFromTheNextPhase) {
    Journal j;  // outlives the world: teardown still writes to it
    TestWorld w;
    Object* a = w.world.CreateObject("a");
    a->AddComponent<Recorder>(j, "A");
    Object* b = w.world.CreateObject("b");
    auto* rb = b->AddComponent<Recorder>(j, "B");
    Object* c = w.world.CreateObject("c");
    c->AddComponent<Recorder>(j, "C");
    // Runs every Start now, so that B is already started when it is enabled again later. The steps
    // in this test add up to 0.003 s, less than one 0.02 s fixed step, so no fixed lines appear in
    // the journal.
    w.Step(0.001);
    rb->SetEnabled(false);
    j.Clear();

    // A's frame hook re-enables B (already started) and deactivates C.
    struct Toggler : Component {
        Component* enable = nullptr;
        Object* deactivate = nullptr;
        void OnFrame() override {
            if (enable) enable->SetEnabled(true);
            if (deactivate) deactivate->SetActive(false);
            // Clearing both targets makes the toggle happen in one frame only.
            enable = nullptr;
            deactivate = nullptr;
        }
    };
    // Added to the same object after Recorder A, so its frame hook runs after "A.frame" and before
    // the turns of B and C.
    auto* toggler = a->AddComponent<Toggler>();
    w.Step(0.001);  // starts the toggler
    j.Clear();
    toggler->enable = rb;
    toggler->deactivate = c;
    w.Step(0.001);
    // B joins while the frame phase is under way, so it gets no frame call but does take part in
    // the late phase. C is deactivated before its turn and gets neither.
    EXPECT_EQ(j.Joined(), "A.frame B.enable C.disable A.late B.late");
}

// Empty hooks are asked once and then skipped; the hooks a type has keep
// running through disable, enable and deactivation.
TEST(ComponentList, OnlyTheHooksATypeHasKeepRunning) {
    // Each of the two types overrides a different set of hooks, so the counters show whether
    // skipping empty hooks ever drops one that the type has.
    struct FrameOnly : Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    struct LateAndFixed : Component {
        int lates = 0, fixeds = 0;
        void OnLateFrame() override { ++lates; }
        void OnFixedStep() override { ++fixeds; }
    };
    TestWorld w;
    Object* o = w.world.CreateObject("o");
    auto* f = o->AddComponent<FrameOnly>();
    auto* l = o->AddComponent<LateAndFixed>();
    // Fixed steps run before Start within a frame, so the first frame adds no fixed step: three
    // frames give 3 frame calls, 3 late calls and 2 fixed steps.
    w.Step(0.02, 3);  // starts, then two frames with a fixed step each
    EXPECT_EQ(f->frames, 3);
    EXPECT_EQ(l->lates, 3);
    EXPECT_EQ(l->fixeds, 2);
    f->SetEnabled(false);
    l->SetEnabled(false);
    // Nothing is counted while both are disabled, so the totals stay at 3, 3 and 2.
    w.Step(0.02);
    f->SetEnabled(true);
    l->SetEnabled(true);
    o->SetActive(false);
    o->SetActive(true);
    // Both components have already started, so both frames count in full: 3 + 2 = 5 frame and late
    // calls, 2 + 2 = 4 fixed steps.
    w.Step(0.02, 2);
    EXPECT_EQ(f->frames, 5);
    EXPECT_EQ(l->lates, 5);
    EXPECT_EQ(l->fixeds, 4);
}

}  // namespace
}  // namespace engine::test
