#pragma once
// Entity nodes: planner nodes performed by an Entity. One node may serve many
// entities (a variant template's planner lists are shared), so a node keeps
// nothing per entity but the planner each entity performed it with, and
// finds the entity and its mover through the planner it is given.
//
// EntityPlannerAction: an action with a body; subclasses do the work.
// EntityPlannerMove (EntityPlannerMove.h): a move along the waypoint graph.

#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/ai/PlannerAction.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;
class EntityPlanner;
class NavMover;

// The planner recorded per entity, and the look-ups both node kinds share.
class EntityNodePlanners {
public:
    // Records the planner under its entity unless one is recorded (and alive).
    void Save(GoapPlanner& planner);
    EntityPlanner* Get(const Entity* entity) const;

    static Entity* EntityOf(GoapPlanner& planner);
    static NavMover* MoverOf(GoapPlanner& planner);
    // The fixed target, else the entity's current target's object, else null.
    static engine::Object* TargetOf(GoapPlanner& planner, engine::Object* fixed);
    // The mover's distance from the target; without a mover, planner to target.
    static float Distance(GoapPlanner& planner, engine::Object* to, float fallback);

private:
    std::unordered_map<const Entity*, engine::Ref<GoapPlanner>> planners_;
};

class EntityPlannerAction : public PlannerAction {
public:
    void Perform(GoapPlanner& planner) override { SavePlanner(planner); }
    engine::Object* Target(GoapPlanner& planner) override { return EntityNodePlanners::TargetOf(planner, target.Get()); }
    float DistanceBetween(GoapPlanner& planner, engine::Object* to) override {
        return EntityNodePlanners::Distance(planner, to, PlannerAction::DistanceBetween(planner, to));
    }

    virtual NavMover* GetMover(GoapPlanner& planner) { return EntityNodePlanners::MoverOf(planner); }
    virtual Entity* GetEntity(GoapPlanner& planner) { return EntityNodePlanners::EntityOf(planner); }
    virtual EntityPlanner* GetPlanner(const Entity* entity) { return planners.Get(entity); }
    void SavePlanner(GoapPlanner& planner) { planners.Save(planner); }

    static void Describe(engine::TypeBuilder<EntityPlannerAction>& t) { t.Base<PlannerAction>(); }

protected:
    EntityNodePlanners planners;
};

}  // namespace morvex
