/*
 * Couples a skill to one spell that waits on a marked entity. The skill picks the target and holds
 * the spell weakly; the spell reads that target back from the skill and ends on its death or its
 * empty darkness gauge, whichever comes first. That end returns through OnSkillActionEnds, while
 * an end begun by the skill goes the other way, through Stop.
 */
#include "game/player/LightSphereSkill.h"

#include "engine/core/Object.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"

namespace morvex {

void LightSphereSkill::StartProcess() {
    Entity* e = entity.Get();
    Entity* aimed = e && e->HasTarget() ? e->CurrentTarget() : nullptr;
    // A target still set means a mark is already waiting, so a further call makes no second spell.
    if (!target && aimed) {
        target = aimed->GetObject();
        targetPosition = aimed->GetTransform().Position();
        lightSphereSpell = GenerateActionSkill<LightSphereSpell>(targetPosition);
    }
    // Without a spell there is nothing to wait for.
    if (lightSphereSpell.expired() && isPerforming()) End(true);
}

void LightSphereSkill::OnSkillActionEnds(SkillAction* action) {
    Skill::OnSkillActionEnds(action);
    std::shared_ptr<LightSphereSpell> current = lightSphereSpell.lock();
    // The end of another action, or of a spell that End has already let go, must not finish the
    // skill.
    if (!current || current.get() != action) return;
    lightSphereSpell.reset();
    target = nullptr;
    if (isPerforming()) End(true);
}

void LightSphereSkill::End(bool sendDoneEvent) {
    if (std::shared_ptr<LightSphereSpell> current = lightSphereSpell.lock()) {
        // Let go before Stop: should the spell's end report back at once, OnSkillActionEnds finds
        // no current spell and does not call End again.
        lightSphereSpell.reset();
        current->Stop();
    }
    target = nullptr;
    Skill::End(sendDoneEvent);
}

// ---------------------------------------------------------------------------
// spell

LightSphereSpell::~LightSphereSpell() { Listen(false); }

void LightSphereSpell::Start() {
    Skill* s = skill.Get();
    engine::Object* marked = s ? s->target.Get() : nullptr;
    Entity* e = marked ? marked->GetComponent<Entity>() : nullptr;
    if (!e || e->IsDead()) {
        End(true);
        return;
    }
    target = e;
    s->UseAllResourcesAndItems();
    Listen(true);
}

void LightSphereSpell::Listen(bool listen) {
    Entity* e = target.Get();
    if (!e) return;
    DarknessManager* darkness = e->GetObject()->GetComponent<DarknessManager>();
    // Removed first in both cases, so listening twice still leaves one registration for each
    // event.
    e->onDeathEvent.Remove(this, &LightSphereSpell::OnTargetDeath);
    if (darkness) darkness->onDepleted.Remove(this, &LightSphereSpell::OnDarknessEmptied);
    if (!listen) return;
    e->onDeathEvent.Add(this, &LightSphereSpell::OnTargetDeath);
    if (darkness) darkness->onDepleted.Add(this, &LightSphereSpell::OnDarknessEmptied);
}

void LightSphereSpell::OnDarknessEmptied(GaugeManager*) {
    Entity* e = target.Get();
    if (!e) return;
    // Listening stops before Die, or the death could reach OnTargetDeath and end the spell from
    // inside this method. The sphere comes first, while the target still marks the place.
    Listen(false);
    GenerateLightSphere();
    e->Die(true);
    End(true);
}

void LightSphereSpell::OnTargetDeath(Entity*) { End(true); }

void LightSphereSpell::GenerateLightSphere() {
    Entity* e = target.Get();
    if (!e) return;
    engine::Object* spawned = SpawnPrefab(0, e->GetTransform().Position());
    if (!spawned) return;
    lightSphere = spawned;
    if (LightSphere* sphere = spawned->GetComponent<LightSphere>()) sphere->SetSender(e);
}

void LightSphereSpell::End(bool sendEndAction) {
    // Listen finds its events through target, so it must run before target is cleared.
    Listen(false);
    target = nullptr;
    Spell::End(sendEndAction);
}

// ---------------------------------------------------------------------------
// sphere

void LightSphere::Describe(engine::TypeBuilder<LightSphere>& t) {
    t.Field("impact", &LightSphere::impact);
    t.Field("dotDamage", &LightSphere::dotDamage);
}

void LightSphere::SetSender(Entity* sender) {
    if (Impact* i = impact.Get()) i->sender = sender;
}

}  // namespace morvex
