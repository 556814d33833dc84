/*
 * Starts a monster's melee animation and arms the entity's attack area with the skill's damages.
 * StartProcess goes through StartAttack, which loads the area only if the entity accepts the
 * animation; the camera shake follows later, from the animation's own event.
 */
#include "game/actors/MeleeAttackSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

void MeleeAttackSkill::Describe(engine::TypeBuilder<MeleeAttackSkill>& t) {
    t.Base<Skill>();
    t.Field("impactCameraShake", &MeleeAttackSkill::impactCameraShake);
    t.Field("damages", &MeleeAttackSkill::damages);
}

void MeleeAttackSkill::StartProcess() { StartAttack("Attack"); }

bool MeleeAttackSkill::StartAttack(const std::string& trigger) {
    Entity* e = entity.Get();
    // Refusal is tested before the area is touched, so a refused attack leaves the area's earlier
    // damages and target in place.
    if (!e || !e->Attack(trigger)) {
        SendFailEvent();
        return false;
    }
    SetCharacterImpact(damages);
    return true;
}

engine::Vector3 MeleeAttackSkill::CenterOf(Entity* e) {
    engine::Object* center = e ? e->CenterPoint() : nullptr;
    return center ? center->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

void MeleeAttackSkill::SetCharacterImpact(const std::vector<Damage>& list) {
    Entity* e = entity.Get();
    Impact* area = e ? e->impact.Get() : nullptr;
    if (!area) return;
    // The area gets its own copy, so changes made to its list during a hit don't reach the
    // authored damages.
    area->damages = Damage::Copy(list);
    // The target is read once, here; if the entity changes target in mid-attack, the area keeps
    // the one it started with.
    area->target = e->CurrentTarget();
}

void MeleeAttackSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    // Events that arrive while this skill is not performing are dropped, before the base class
    // sees them too.
    if (!isPerforming()) return;
    Skill::OnAnimationEvent(source, eventName);
    if (eventName != "UseResourcesEvent") return;
    CameraShake* shake = impactCameraShake.Get();
    if (shake && shake->duration > 0)
        if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
}

void MeleeAttackSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* melee = dynamic_cast<MeleeAttackSkill*>(&source);
    if (!melee) return;
    impactCameraShake = melee->impactCameraShake;
    damages = Damage::Copy(melee->damages);
}

void ExplosionSkill::Describe(engine::TypeBuilder<ExplosionSkill>& t) {
    t.Base<MeleeAttackSkill>();
    t.Field("explosionScale", &ExplosionSkill::explosionScale);
    t.Field("impact", &ExplosionSkill::impact);
}

void ExplosionSkill::CopyFrom(Skill& source) {
    MeleeAttackSkill::CopyFrom(source);
    // A source that is a plain melee attack still passes on its damages and shake through the call
    // above, and explosionScale keeps its value.
    if (auto* explosion = dynamic_cast<ExplosionSkill*>(&source)) explosionScale = explosion->explosionScale;
}

}  // namespace morvex
