/*
 * Drives one repel from its sound to the short health lock at its end. StartProcess spawns a
 * pooled repel object and subscribes to it, and that object's reports then fill repelledEntities
 * and set perfectRepel while a timed routine runs beside them. The routine reads perfectRepel once
 * to decide the cost, and End hands the list and the flag to the listeners. The object and the
 * routine are independent: the repel object may despawn before or after the use ends, so its
 * subscriptions are dropped on despawn or at the next start, whichever comes first.
 */
#include "game/player/RepelSkill.h"

#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/DashAttackSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/LightRepel.h"
#include "game/player/RepelModel.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/AudioManager.h"

namespace morvex {

namespace {
constexpr float kHealthLock = 0.01f;

SpellsManager* Spells() { return SpellsManager::HasInstance() ? SpellsManager::Instance() : nullptr; }
}  // namespace

void RepelSkill::Describe(engine::TypeBuilder<RepelSkill>& t) {
    t.Base<Skill>();
    t.Field("repelPrefab", &RepelSkill::repelPrefab);
    t.Field("model", &RepelSkill::model);
    t.Field("baseModel", &RepelSkill::baseModel);
    t.Field("animationTrigger", &RepelSkill::animationTrigger);
    t.Field("radiusFactor", &RepelSkill::radiusFactor);
}

void RepelSkill::OnEnable() {
    if (!lightBeamSkill) lightBeamSkill = GetObject()->GetComponent<LightBeamSkill>();
    Skill::OnEnable();
}

// ---------------------------------------------------------------------------
// one use

bool RepelSkill::Perform(bool force) {
    // Cleared before the base perform, so a strong hit from the last use cannot make this one
    // free.
    perfectRepel = false;
    const RepelModel* m = model.Get();
    if (m && m->repelAudioClip)
        if (AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr) audio->PlaySound(m->repelAudioClip.value, false, 0, 0.25f);
    return Skill::Perform(force);
}

void RepelSkill::StartProcess() {
    // The last repel object may still be alive; left subscribed, its late hits would be counted in
    // this use.
    ForgetRepel();
    // A failure while spawning is logged and goes no further, so the end routine below still
    // starts. Without that routine nothing in this class would end the use.
    try {
        if (LightBeamSkill* beam = lightBeamSkill.Get(); beam && beam->isPerforming()) beam->Stop();
        SpawnRepel();
    } catch (const std::exception& e) {
        engine::Log::Error("Repel " + GetObject()->name + ": " + e.what());
    }
    StartRoutine(EndRoutine());
}

void RepelSkill::SpawnRepel() {
    Entity* caster = entity.Get();
    Recyclable* prefab = repelPrefab.Get();
    // Leaving here or at the next check only means that no hits are reported; the caller starts
    // the end routine either way.
    if (!caster || !prefab) return;
    engine::Object* o = Recycler::Spawn(prefab, GetEventPosition());
    LightRepel* r = o ? o->GetComponent<LightRepel>() : nullptr;
    if (!r) return;
    repel = r;
    repelledEntities.clear();
    caster->MakeSound("Repel", 0);
    r->radiusFactor = radiusFactor;
    // Subscribed before SetEntity and SetModel, so a report raised during either call already
    // reaches this skill.
    r->onRepelEntity.Add(this, &RepelSkill::OnRepelEntity);
    r->onDespawn.Add(this, &RepelSkill::OnRepelDespawn);
    if (Impact* light = r->lightImpact.Get()) light->onHitboxEnter.Add(this, &RepelSkill::OnHitboxEnter);
    r->SetEntity(caster);
    r->SetModel(model.Get());
    // ForgetRepel does not remove the earth handler, so a pooled object can come back with it
    // still attached. Clearing first leaves exactly one subscription, and it also drops every
    // other listener of that event.
    r->onEarthRepel.Clear();
    r->onEarthRepel.Add(this, &RepelSkill::OnEarthRepel);
    caster->Animate(animationTrigger.empty() ? "Repel" : animationTrigger);
}

// Detaches this skill from the current repel object without despawning it. With no object, or one
// already gone, it only clears the reference, so calling it twice is harmless.
void RepelSkill::ForgetRepel() {
    LightRepel* r = repel.Get();
    repel = nullptr;
    if (!r) return;
    r->onDespawn.Remove(this, &RepelSkill::OnRepelDespawn);
    r->onRepelEntity.Remove(this, &RepelSkill::OnRepelEntity);
    if (Impact* light = r->lightImpact.Get()) light->onHitboxEnter.Remove(this, &RepelSkill::OnHitboxEnter);
}

void RepelSkill::OnRepelDespawn() { ForgetRepel(); }

engine::Routine RepelSkill::EndRoutine() {
    co_await engine::WaitSeconds{kSpendDelay};
    // The short wait gives a strong hit time to waive the cost: one reported before this step
    // keeps the reservations unspent, while one at 0.2 s comes after they were spent. The calls
    // name Skill explicitly because this class overrides both methods with empty bodies.
    if (!perfectRepel) Skill::UseAllReservedResources();
    Skill::ClearReservedResources();
    co_await engine::WaitSeconds{kEndDelay};
    End(true);
}

void RepelSkill::End(bool sendDoneEvent) {
    // Keeps onRepelEnd to one call per use when something else ended the skill before the routine
    // got here.
    if (!isPerforming()) return;
    // Ended before the end routine spent or released them: nothing stays reserved.
    Skill::ClearReservedResources();
    Skill::End(sendDoneEvent);
    // The list is passed by reference and emptied by the next spawn, so a listener that needs it
    // later must copy it.
    onRepelEnd.Invoke(repelledEntities, perfectRepel);
    if (Entity* caster = entity.Get())
        if (HealthManager* health = caster->health.Get()) health->Lock(kHealthLock);
}

void RepelSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* other = dynamic_cast<RepelSkill*>(&source);
    // A source of another skill type gives only what the base class copies.
    if (!other) return;
    repelPrefab = other->repelPrefab;
    model = other->model;
    baseModel = other->model;
    animationTrigger = other->animationTrigger;
}

// ---------------------------------------------------------------------------
// reports

void RepelSkill::OnRepelEntity(Entity* repelled, const Damage& damage, float, float) {
    repelledEntities.emplace_back(repelled);
    if (damage.type == "StrongRepel") {
        // Only the first strong hit of a use starts the camera effect; later ones would restart
        // its slow motion from the beginning.
        if (!perfectRepel)
            if (SpellsManager* spells = Spells()) spells->PerfectRepelCameraEffect();
        perfectRepel = true;
    } else if (!perfectRepel && damage.type == "LightRepel") {
        if (SpellsManager* spells = Spells()) spells->SimpleRepelShake();
    }
    // Reports are counted, not distinct entities: one entity reported eight times is enough, and
    // the ninth report invokes the event again.
    if (static_cast<int>(repelledEntities.size()) >= kGroupReports) onRepelEightEntities.Invoke();
}

void RepelSkill::OnEarthRepel(Entity* repelled, const Damage&, float, float) {
    // The listener test comes before the component lookup, which is pointless when nobody would
    // hear the result.
    if (!repelled || repelled->codeName != "Warper" || !onJumperHit.HasListeners()) return;
    auto* squeeze = repelled->GetObject()->GetComponent<SqueezeAttackSkill>();
    if (squeeze && squeeze->hasJumped) onJumperHit.Invoke();
}

void RepelSkill::OnHitboxEnter(HitBox* hitBox) {
    Entity* e = hitBox ? hitBox->entity.Get() : nullptr;
    if (!e || (e->codeName != "Jumper" && e->codeName != "OverJumper")) return;
    // A jumper is jumping while its dash runs.
    auto* dash = e->GetObject()->GetComponent<DashAttackSkill>();
    if (dash && dash->isPerforming()) onJumperHit.Invoke();
}

}  // namespace morvex
