/*
 * Two actions that hold an entity's plan until something happens: a gauge reaching an amount, or
 * an animation reaching its end. Both record the planner in Perform and return while the wait is
 * still open. The gauge wait polls in a routine on the planner, while the animation wait listens
 * to an event on the entity and looks the planner up when it fires.
 */
#include "game/ai/EntityWaitActions.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/ai/EntityPlanner.h"

namespace morvex {

namespace {
// Adding and removing must use the same key together with the same node, or the listener would
// stay on the entity.
constexpr const char* kAnimationKey = "WaitForAnimationEnd";
}

void WaitForResourceAction::Describe(engine::TypeBuilder<WaitForResourceAction>& t) {
    t.Base<EntityPlannerAction>();
    t.Field("resource", &WaitForResourceAction::resource);
    t.Field("maxWaitTime", &WaitForResourceAction::maxWaitTime);
}

void WaitForResourceAction::Init(GoapPlanner& planner) {
    EntityPlannerAction::Init(planner);
    // Built from kNodeName rather than from the current nodeName, so repeated Init calls do not
    // lengthen it: a gauge "Rage" gives "WaitForResource:Rage" each time.
    if (!resource.gaugeName.empty()) nodeName = std::string(kNodeName) + resource.gaugeName;
}

void WaitForResourceAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    GaugeManager* gauge = entity ? entity->GetGauge(resource.gaugeName) : nullptr;
    if (!gauge) return planner.OnActionFail(this);
    entity->Idle(true, false);
    if (planner.currentAction.Get() != this) return;  // the idle moved the planner on
    // Run on the planner so that its StopAllRoutines, called when the current action is
    // interrupted, ends this wait too.
    planner.StartRoutine(WaitForGauge(&planner, gauge));
}

// The amount is tested before the time, so a gauge that fills just as the time runs out still
// counts as done. With maxWaitTime 10, the failure comes at the first check that finds more than
// 10 s gone, up to about half a second late. If the planner or the gauge is destroyed, the wait
// ends without a report.
engine::Routine WaitForResourceAction::WaitForGauge(engine::Ref<GoapPlanner> planner, engine::Ref<GaugeManager> gauge) {
    const double start = engine::Time::GameTime();
    while (true) {
        if (!planner || !gauge) co_return;
        if (gauge->amount >= resource.cost) co_return planner->OnActionDone(this);
        if (engine::Time::GameTime() - start > maxWaitTime) co_return planner->OnActionFail(this);
        co_await engine::WaitSeconds{0.5};
    }
}

void WaitForAnimationEndAction::Perform(GoapPlanner& planner) {
    SavePlanner(planner);
    Entity* entity = GetEntity(planner);
    if (!entity) return planner.OnActionFail(this);
    entity->onAnimationEvent.Add(this, kAnimationKey, [this](Entity* e, std::string name) {
        // Other animation events leave the listener in place, so the wait goes on.
        if (name != "EndEvent") return;
        e->onAnimationEvent.Remove(this, kAnimationKey);
        if (GoapPlanner* p = GetPlanner(e)) p->OnActionDone(this);
    });
}

// Covers a wait that ends without its event: a later "EndEvent" must not report this node as done.
void WaitForAnimationEndAction::EndPerforming(GoapPlanner& planner) {
    if (Entity* entity = GetEntity(planner)) entity->onAnimationEvent.Remove(this, kAnimationKey);
}

}  // namespace morvex
