#pragma once
// Monsters with an entity planner and a recording driver on a small straight
// graph, and a test skill (with a subclass) that runs until told to end.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/game/ai/NavWaypoints.h"
#include "tests/game/ai/PlannerWorld.h"

namespace morvex::test {

// Starts at once and runs until Stop; counts its starts with the game time.
class HoldSkill : public Skill {
public:
    HoldSkill() {
        coolDown = 0;
        maxDuration = 0;
    }
    bool refuse = false;
    std::vector<float> starts;
    bool CanBePerformed() override { return !refuse && Skill::CanBePerformed(); }
    void StartProcess() override {
        Skill::StartProcess();
        starts.push_back(GameManager::time);
    }
    static void Describe(engine::TypeBuilder<HoldSkill>& t) { t.Base<Skill>(); }
};

class HoldSubSkill : public HoldSkill {
public:
    static void Describe(engine::TypeBuilder<HoldSubSkill>& t) { t.Base<HoldSkill>(); }
};

inline void RegisterEntityActionsTestTypes() {
    RegisterPlannerTestTypes();
    engine::RegisterType<HoldSkill>("ActionsTest.HoldSkill");
    engine::RegisterType<HoldSubSkill>("ActionsTest.HoldSubSkill");
}

struct ActionsWorld : EntityWorld {
    NavMap* map = nullptr;
    std::vector<NavPoint*> points;

    // Waypoints every 2 units along x, joined in a line.
    explicit ActionsWorld(int waypoints = 6) {
        RegisterEntityActionsTestTypes();
        std::vector<engine::Vector3> places;
        for (int i = 0; i < waypoints; ++i) places.push_back({2.f * static_cast<float>(i), 0, 0});
        map = MapWithWaypoints(world, places, points);
        for (int i = 0; i + 1 < waypoints; ++i) map->ConnectWaypoints(points[i], points[i + 1]);
    }

    struct Monster {
        Entity* entity;
        EntityPlanner* planner;
        RecordingDriver* driver;
    };
    // A spawned entity with a planner and a driver, standing on a waypoint.
    Monster Spawn(const std::string& name, int at, const std::string& tag = "Enemy") {
        Entity* e = Spawned(name, tag);
        engine::Object* o = e->GetObject();
        auto* planner = o->AddComponent<EntityPlanner>();
        auto* driver = o->AddComponent<RecordingDriver>();
        if (NavMover* mover = e->mover.Get()) {
            mover->speedRandomRange = 0;
            mover->baseSpeed = 4;
            mover->SetMap(map);
            mover->TeleportToWaypoint(points[at]);
        }
        return {e, planner, driver};
    }
    // The node performed as the planner's current (and only) action.
    static void PerformAlone(Monster& m, PlannerNode& node) {
        m.planner->plan.clear();
        m.planner->plan.emplace_back(&node);
        m.planner->currentAction = &node;
        node.Perform(*m.planner);
    }
    bool Logged(const std::string& text) const { return sw.w.log.Contains(text); }
    void Step(int frames = 1) { sw.w.Step(1.0 / 64, frames); }
    void StepSeconds(double s) { sw.w.StepSeconds(s); }
};

}  // namespace morvex::test
