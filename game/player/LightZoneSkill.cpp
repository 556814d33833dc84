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
    targetPosition = e->GetTransform().Position();
    if (!GenerateActionSkill<LightZoneSpell>(targetPosition)) return;
    LightBeamSkill* beam = lightBeamSkill.Get();
    if (!beam || !beam->isPerforming()) e->Animate("CastSpell", "Attack");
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
