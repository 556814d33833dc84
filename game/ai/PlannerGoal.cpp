/*
 * Gives a goal its rank among other goals and finds the entity and mover behind a planner, with
 * null at whichever link is missing.
 */
#include "game/ai/PlannerGoal.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"

namespace morvex {

void PlannerGoal::Describe(engine::TypeBuilder<PlannerGoal>& t) {
    t.Base<PlannerNode>();
    t.Field("priority", &PlannerGoal::priority);
    t.Field("randomRange", &PlannerGoal::randomRange);
    t.Field("usableNodes", &PlannerGoal::usableNodes);
}

const WorldState& PlannerGoal::WorldStateToMergeWith() const {
    static const WorldState none;
    return none;
}

// With priority 1 and randomRange 0.5 a call gives 1 to 1.5, so a goal of priority 1.3 may win or
// lose against it, while one of priority 2 ranks above it.
float PlannerGoal::CurrentPriority(GoapPlanner&) { return priority + engine::Random::Global().Range(0.f, randomRange); }

Entity* PlannerGoal::GetEntity(GoapPlanner& planner) {
    auto* entityPlanner = dynamic_cast<EntityPlanner*>(&planner);
    return entityPlanner ? entityPlanner->entity.Get() : nullptr;
}

NavMover* PlannerGoal::GetMover(GoapPlanner& planner) {
    Entity* e = GetEntity(planner);
    return e ? e->mover.Get() : nullptr;
}

}  // namespace morvex
