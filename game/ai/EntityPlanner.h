#pragma once
// EntityPlanner: the planner (GoapPlanner.h) of an entity, on its object.
// It knows its entity and counts the procedural precondition checks that
// finish later: the search of a planning starts only once the map is
// generated and no such check is pending. Skills keep a reference to it so
// that planner actions can report a skill's end.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/GoapPlanner.h"

namespace morvex {

class Entity;
class PlannerNode;

class EntityPlanner : public GoapPlanner {
public:
    engine::Ref<Entity> entity;  // found on the object when it wakes
    int delayedProceduralConditions = 0;
    bool checkedAllProceduralConditions = false;

    void AddDelayedProceduralCondition() { ++delayedProceduralConditions; }
    // One pending check is done; the node joins the map when asked. The last
    // one, after the map is generated, starts the search.
    void OnDelayedProceduralConditionDone(PlannerNode* node, bool addToMap);
    bool DelayedProceduralConditionsLeft() const { return delayedProceduralConditions > 0; }

    void GenerateMap() override;
    void CalculatePlan() override;
    void PerformCurrentAction() override { GoapPlanner::PerformCurrentAction(); }

    static void Describe(engine::TypeBuilder<EntityPlanner>& t) { t.Base<GoapPlanner>(); }

protected:
    void OnWake() override;
};

}  // namespace morvex
