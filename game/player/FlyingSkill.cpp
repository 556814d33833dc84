#include "game/player/FlyingSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"

namespace morvex {

void FlyingSkill::Describe(engine::TypeBuilder<FlyingSkill>& t) {
    t.Base<Skill>();
    t.Field("repelFactor", &FlyingSkill::repelFactor);
    t.Field("repelMultiplier", &FlyingSkill::repelMultiplier);
    t.Field("repelDuration", &FlyingSkill::repelDuration);
}

void FlyingSkill::Repel(engine::Vector3 collisionPos, bool useMultiplier) {
    if (IsRepelling() || !IsActiveAndEnabled()) return;
    const engine::Vector3 centre = GetEventPosition();
    engine::Vector3 away{centre.x - collisionPos.x, centre.y - collisionPos.y, 0};
    const float length = glm::length(away);
    if (length <= 0) return;
    repelVelocity = away / length * (repelFactor * (useMultiplier ? repelMultiplier : 1.f));
    repelling_ = StartRoutine(RepelRoutine());
}

engine::Routine FlyingSkill::RepelRoutine() {
    for (float elapsed = 0; elapsed < repelDuration;) {
        Entity* e = entity.Get();
        if (!e) co_return;
        const float dt = e->DeltaTime(false, true);
        elapsed += dt;
        engine::Transform& t = e->GetTransform();
        t.SetPosition(t.Position() + repelVelocity * dt);
        co_await engine::NextFrame{};
    }
    repelVelocity = {0, 0, 0};
}

}  // namespace morvex
