/*
 * Casts a fire ball in two stages. Starting the skill records where the target stands and begins a
 * spell; the spell later answers the animation's resource event by spawning the ball and launching
 * it at its stored position.
 */
#include "game/actors/RangedAttackSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/FireBall.h"
#include "game/actors/Impact.h"

namespace morvex {

void RangedAttackSkill::StartProcess() {
    if (Entity* e = entity.Get()) e->Animate("RangedAttack");
}

void FireBallSkill::StartProcess() {
    Entity* e = entity.Get();
    // A ball thrown without a target would fly at the world's origin.
    if (!e || !e->HasTarget()) {
        End(true);
        return;
    }
    Entity* aimed = e->CurrentTarget();
    target = aimed->GetObject();
    targetPosition = aimed->GetTransform().Position();
    if (GenerateActionSkill<FireBallSpell>(targetPosition))
        e->Animate("CastSpell");
    else
        End(true);
}

void FireBallSpell::OnAnimationEvent(Entity*, std::string eventName) {
    if (eventName == "UseResourcesEvent" && !isControlledByTouch) GenerateFireBall();
}

void FireBallSpell::GenerateFireBall() {
    Skill* s = skill.Get();
    Entity* e = s ? s->entity.Get() : nullptr;
    if (!e) return;
    Impact* area = e->impact.Get();
    // Without an impact area the ball starts at the entity's own position.
    const engine::Vector3 from = (area ? area->GetTransform() : e->GetTransform()).Position();
    if (!SpawnPrefab(0, from)) End(true);
}

void FireBallSpell::InitSpawnedObject(engine::Object* object) {
    InitSpawnedObjectImpact(object);
    // Activation comes before the launch, so the ball is already active when LaunchToward runs.
    object->SetActive(true);
    if (FireBall* ball = object->GetComponent<FireBall>()) ball->LaunchToward(targetPosition);
}

}  // namespace morvex
