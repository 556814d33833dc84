/*
 * Holds a gauge at its maximum by overwriting the amount from inside the gauge's own update event.
 * StartProcess subscribes and schedules the end, and End undoes both the subscription and the
 * glow. The gauge subscribed to is kept in heardHealth_, so End leaves that very gauge even if the
 * entity has another one by then.
 */
#include "game/actors/GetInvincibleSkill.h"

#include "engine/core/Fields.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"

namespace morvex {

void GetInvincibleSkill::Describe(engine::TypeBuilder<GetInvincibleSkill>& t) {
    t.Base<Skill>();
    t.Field("glowColor", &GetInvincibleSkill::glowColor);
    // The delayed call in StartProcess uses this name, so the two strings must stay equal.
    t.Method("Stop", &GetInvincibleSkill::Stop);
}

void GetInvincibleSkill::StartProcess() {
    Skill::StartProcess();
    Entity* e = entity.Get();
    if (GaugeManager* health = e ? e->health.Get() : nullptr) {
        health->onUpdate.Remove(this, &GetInvincibleSkill::OnEntityHealthChange);
        health->onUpdate.Add(this, &GetInvincibleSkill::OnEntityHealthChange);
        heardHealth_ = health;
    }
    SetGlow(true);
    engine::Component::Invoke("Stop", duration);
}

void GetInvincibleSkill::OnEntityHealthChange(GaugeManager* gauge, float) {
    // The gauge reads its amount back after this event: what it sees is full.
    if (gauge) gauge->ForceAmount(gauge->GetMax());
}

void GetInvincibleSkill::SetGlow(bool on) {
    Entity* e = entity.Get();
    if (Body* body = e ? e->body() : nullptr) body->selfGlow = on;
}

void GetInvincibleSkill::End(bool sendDoneEvent) {
    if (GaugeManager* health = heardHealth_.Get()) health->onUpdate.Remove(this, &GetInvincibleSkill::OnEntityHealthChange);
    heardHealth_ = nullptr;
    SetGlow(false);
    Skill::End(sendDoneEvent);
}

void GetInvincibleSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    if (auto* invincible = dynamic_cast<GetInvincibleSkill*>(&source)) glowColor = invincible->glowColor;
}

}  // namespace morvex
