#pragma once
// Two waits for entity plans. Nothing inserts them into plans by itself.
//
// WaitForResourceAction: the entity idles until its gauge named by the
// resource holds the resource's cost, checked every 0.5 s, failing after
// maxWaitTime; an entity without that gauge fails at once. The wait runs on
// the entity's planner, so one entity's interruption stops only its own.
//
// WaitForAnimationEndAction (temporary): done at the entity's next
// animation event "EndEvent"; no time limit.

#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/actors/Skill.h"
#include "game/ai/EntityPlannerAction.h"

namespace morvex {

class GaugeManager;

class WaitForResourceAction : public EntityPlannerAction {
public:
    static constexpr const char* kNodeName = "WaitForResource:";
    WaitForResourceAction() { nodeName = kNodeName; }

    SkillResource resource;
    float maxWaitTime = 10;

    void Init(GoapPlanner& planner) override;
    void Perform(GoapPlanner& planner) override;

    static void Describe(engine::TypeBuilder<WaitForResourceAction>& t);

private:
    engine::Routine WaitForGauge(engine::Ref<GoapPlanner> planner, engine::Ref<GaugeManager> gauge);
};

class WaitForAnimationEndAction : public EntityPlannerAction {
public:
    WaitForAnimationEndAction() {
        nodeName = "WaitForAnimationEnd";
        temporary = true;
    }

    void Perform(GoapPlanner& planner) override;
    void EndPerforming(GoapPlanner& planner) override;

    static void Describe(engine::TypeBuilder<WaitForAnimationEndAction>& t) { t.Base<EntityPlannerAction>(); }
};

}  // namespace morvex
