/*
 * Lets shared planner nodes find the entity, mover and target they act for from the planner passed
 * in, which must be an EntityPlanner for an entity to be found. The one thing kept is a map from
 * entity to planner, written by Save and read by Get. Missing links give null, or the caller's
 * fallback for a distance.
 */
#include "game/ai/EntityPlannerAction.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/NavMover.h"

namespace morvex {

void EntityNodePlanners::Save(GoapPlanner& planner) {
    Entity* entity = EntityOf(planner);
    if (!entity) return;
    // The lookup creates an empty slot for a new entity, so a first save and a slot whose planner
    // has died are both filled by the same test, while a living planner is kept.
    engine::Ref<GoapPlanner>& slot = planners_[entity];
    if (!slot) slot = &planner;
}

EntityPlanner* EntityNodePlanners::Get(const Entity* entity) const {
    auto it = planners_.find(entity);
    return it == planners_.end() ? nullptr : dynamic_cast<EntityPlanner*>(it->second.Get());
}

Entity* EntityNodePlanners::EntityOf(GoapPlanner& planner) {
    auto* entityPlanner = dynamic_cast<EntityPlanner*>(&planner);
    return entityPlanner ? entityPlanner->entity.Get() : nullptr;
}

NavMover* EntityNodePlanners::MoverOf(GoapPlanner& planner) {
    Entity* entity = EntityOf(planner);
    return entity ? entity->mover.Get() : nullptr;
}

engine::Object* EntityNodePlanners::TargetOf(GoapPlanner& planner, engine::Object* fixed) {
    if (fixed) return fixed;
    Entity* entity = EntityOf(planner);
    Entity* current = entity ? entity->CurrentTarget() : nullptr;
    return current ? current->GetObject() : nullptr;
}

float EntityNodePlanners::Distance(GoapPlanner& planner, engine::Object* to, float fallback) {
    NavMover* mover = MoverOf(planner);
    return mover && to ? mover->DistanceFrom(to) : fallback;
}

}  // namespace morvex
