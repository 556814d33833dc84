/*
 * Finds the grabbing skill through the player's controls each time it is needed and keeps no copy,
 * so the ring and the placement follow a change of target at once. Any missing link in that chain
 * counts as no target.
 */
#include "game/input/EventButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Skill.h"
#include "game/player/EventSkill.h"
#include "game/player/PlayerControls.h"
#include "game/ui/CircleMask.h"

namespace morvex {

void EventButton::Describe(engine::TypeBuilder<EventButton>& t) { t.Base<BeamSpecialButton>(); }

Skill* EventButton::TargetSkill() const {
    const PlayerControls* controls = dudozMechanics.Get();
    const EventSkill* skill = controls ? controls->eventSkill.Get() : nullptr;
    return skill ? skill->targetSkill.Get() : nullptr;
}

void EventButton::UpdateController() { SetRendererActive(true); }

void EventButton::ShowGUI() {
    SetRendererActive(true);
    if (engine::Object* g = gui.Get()) g->SetActive(true);
}

void EventButton::UpdateCooldown(bool) {
    CircleMask* mask = cooldown.Get();
    if (!mask) return;
    Skill* target = TargetSkill();
    // Progress maps to degrees: 0.25 gives 90. Without a target the ring is full at 360 and
    // therefore shown.
    mask->Angle(target ? 360 * target->Progress() : 360);
    bool show = mask->Angle() > 0;
    if (mask->GetObject()->ActiveSelf() != show) mask->GetObject()->SetActive(show);
}

void EventButton::OnFrame() {
    // An enable that stopped early leaves the button unmoved and skips the base frame too.
    if (!enabledStep_) return;
    BeamSpecialButton::OnFrame();
    Skill* target = TargetSkill();
    if (!target) return;
    engine::Transform& t = GetObject()->GetTransform();
    t.SetPosition(target->GetEventPosition());
    float y = 0;
    // Takes only the entity's yaw, so its pitch and roll do not tilt the button; without an entity
    // the yaw is 0.
    if (Entity* entity = target->entity.Get()) y = entity->GetObject()->GetTransform().EulerAngles().y;
    t.SetLocalEulerAngles({0, y, 0});
}

}  // namespace morvex
