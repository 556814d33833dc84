#pragma once
// A small planner fixture: one object with a GoapPlanner and a recording
// driver, and test-only node classes that count what the planner asks of them.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "game/ai/GoapPlanner.h"
#include "game/ai/IGoapController.h"
#include "game/ai/PlannerAction.h"
#include "game/ai/PlannerGoal.h"
#include "game/ai/PlannerMove.h"
#include "game/ai/WorldState.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

inline WorldState Facts(std::initializer_list<WorldState::Fact> facts) {
    WorldState s;
    for (const WorldState::Fact& f : facts) s.Add(f);
    return s;
}

// An action that counts its performs and interrupts; it reports done inside
// Perform only when `autoDone` (else the test reports for it).
class CountingAction : public PlannerAction {
public:
    bool autoDone = true;
    bool procedural = true;  // what the facts cannot say
    int performs = 0, interrupts = 0, forcedInterrupts = 0;
    bool CheckProceduralPrecondition(GoapPlanner&) override { return procedural; }
    void Perform(GoapPlanner& planner) override {
        ++performs;
        if (autoDone) planner.OnActionDone(this);
    }
    bool Interrupt(GoapPlanner& planner, bool force) override {
        if (!PlannerAction::Interrupt(planner, force)) return false;
        ++interrupts;
        forcedInterrupts += force;
        return true;
    }
    static void Describe(engine::TypeBuilder<CountingAction>& t) { t.Base<PlannerAction>(); }
};

// A reflex of its own class, so that it never counts as "the same action".
class CountingReflex : public CountingAction {
public:
    CountingReflex() { isReflex = true; }
    static void Describe(engine::TypeBuilder<CountingReflex>& t) { t.Base<CountingAction>(); }
};

// A second way of moving, with a field of its own for the copy to carry.
class RunMove : public PlannerMove {
public:
    float speed = 1;
    static void Describe(engine::TypeBuilder<RunMove>& t) {
        t.Base<PlannerMove>();
        t.Field("speed", &RunMove::speed);
    }
};

// Picks the first queued goal and records every report.
class RecordingDriver : public engine::Component, public IGoapController {
public:
    morvex::WorldState facts;
    std::vector<std::string> reports;
    std::vector<std::string> chosen;
    int plansFound = 0;

    morvex::WorldState& WorldState() override { return facts; }
    PlannerGoal* NextGoal() override {
        auto next = GetComponent<GoapPlanner>()->queuedGoals.Dequeue();
        PlannerGoal* goal = next ? *next : nullptr;
        chosen.push_back(goal ? goal->nodeName : "none");
        return goal;
    }
    void OnPlanFailed(PlannerGoal* g) override { reports.push_back("failed " + (g ? g->nodeName : std::string("none"))); }
    void OnPlanFound(PlannerGoal* g, const std::vector<engine::Ref<PlannerNode>>&) override {
        ++plansFound;
        reports.push_back("found " + g->nodeName);
    }
    void OnGoalReached() override { reports.push_back("reached"); }
    void OnPlanAborted(PlannerNode* n) override { reports.push_back("aborted " + n->nodeName); }
};

inline void RegisterPlannerTestTypes() {
    engine::RegisterType<CountingAction>("PlannerTest.CountingAction");
    engine::RegisterType<CountingReflex>("PlannerTest.CountingReflex");
    engine::RegisterType<RunMove>("PlannerTest.RunMove");
    engine::RegisterType<RecordingDriver>("PlannerTest.RecordingDriver");
}

struct PlannerWorld {
    engine::test::TestWorld w;
    engine::Object* monster = MakeMonster();
    GoapPlanner* planner = monster->GetComponent<GoapPlanner>();
    RecordingDriver* driver = monster->GetComponent<RecordingDriver>();

    engine::Object* MakeMonster() {
        RegisterPlannerTestTypes();
        engine::Object* o = w.world.CreateObject("Monster");
        o->AddComponent<GoapPlanner>();
        o->AddComponent<RecordingDriver>();
        return o;
    }

    template <class T = CountingAction>
    T* Action(const std::string& name, WorldState pre, WorldState eff, float cost = 1) {
        auto* a = monster->AddComponent<T>();
        a->nodeName = name;
        a->preconditions = pre;
        a->effects = eff;
        a->cost = cost;
        planner->actions->emplace_back(a);
        return a;
    }
    PlannerGoal* Goal(const std::string& name, WorldState pre, WorldState wanted, float priority = 1) {
        auto* g = monster->AddComponent<PlannerGoal>();
        g->nodeName = name;
        g->preconditions = pre;
        g->effects = wanted;
        g->priority = priority;
        planner->goals->emplace_back(g);
        return g;
    }
    template <class T = PlannerMove>
    T* Move(const std::string& name, float cost = 1) {
        auto* m = monster->AddComponent<T>();
        m->nodeName = name;
        m->cost = cost;
        m->preconditions = Facts({{"Locked", false}});
        planner->moves->emplace_back(m);
        return m;
    }
    // The plan's node names, in order.
    std::vector<std::string> PlanNames() const {
        std::vector<std::string> names;
        for (const auto& n : planner->plan) names.push_back(n ? n->nodeName : "(gone)");
        return names;
    }
    void Step(int frames = 1) { w.Step(1.0 / 64, frames); }
    void StepSeconds(double s) { w.StepSeconds(s); }
};

}  // namespace morvex::test
