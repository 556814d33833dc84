/*
 * Splits a cast between a skill, which fixes the position and chooses the trigger, and a spell,
 * which spawns the zone and ends itself. Normally the spell waits for the animation event; under a
 * held beam the skill calls GenerateLightZone directly, so both paths meet in that one method.
 */
#include "game/player/LightZoneSkill.h"

#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/player/LightBeamSkill.h"

namespace morvex {

void LightZoneSkill::OnEnable() {
    Skill::OnEnable();
    lightBeamSkill = GetComponent<LightBeamSkill>();
}

void LightZoneSkill::StartProcess() {
    Entity* e = entity.Get();
    if (!e) {
        End(true);
        return;
    }
    // Taken once, now: the caster may move before the event comes, and the zone must not follow.
    targetPosition = e->GetTransform().Position();
    std::shared_ptr<LightZoneSpell> spell = GenerateActionSkill<LightZoneSpell>(targetPosition);
    if (!spell) return;
    LightBeamSkill* beam = lightBeamSkill.Get();
    if (!beam || !beam->isPerforming()) {
        e->Animate("CastSpell", "Attack");
        return;
    }
    // No cast plays under a held beam, so no cast event would ever place the
    // zone: it is paid for and placed at once.
    UseAllResourcesAndItems();
    spell->GenerateLightZone();
}

void LightZoneSkill::End(bool sendDoneEvent) {
    Skill::End(sendDoneEvent);
    if (Entity* e = entity.Get()) e->Animate("StopCast");
}

// ---------------------------------------------------------------------------
// spell

void LightZoneSpell::OnAnimationEvent(Entity* source, std::string eventName) {
    Spell::OnAnimationEvent(source, eventName);
    if (eventName == "UseResourcesEvent") GenerateLightZone();
}

void LightZoneSpell::GenerateLightZone() {
    // The spell ends in the same call that places the zone; it does not wait for the zone to fade.
    SpawnPrefab(0, targetPosition);
    End(true);
}

void LightZoneSpell::OnObjectDespawned(Recyclable* recyclable) {
    Spell::OnObjectDespawned(recyclable);
    End(true);
}

// ---------------------------------------------------------------------------
// zone

void LightZone::Describe(engine::TypeBuilder<LightZone>& t) {
    t.Field("radius", &LightZone::radius);
    t.Field("obstructionMask", &LightZone::obstructionMask);
    t.Field("impactMask", &LightZone::impactMask);
}

void LightZone::OnWake() { impact = GetComponent<Impact>(); }

}  // namespace morvex
