/*
 * Runs a grab from leap to release, driven by animation events, a coroutine and the skill's End.
 * StartProcess arms a timeout and plays the attack; the landing event records the victim through
 * Hold and starts Squeezing, which locks the victim, claims its EventSkill or merges into another
 * holder, then deals damage at intervals. Taps come back through ReceiveEvent as damage to the
 * squeezer. The release paths meet in CancelSqueeze, which needs the victim still recorded, so End
 * clears it last. The victim's EventSkill is shared between grabbers, hence the ownership test
 * before its target is cleared.
 */
#include "game/actors/SqueezeAttackSkill.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/actors/LaunchConstrainerBulletsSkill.h"
#include "game/ai/NavMover.h"
#include "game/player/EventSkill.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

void SqueezeAttackSkill::Describe(engine::TypeBuilder<SqueezeAttackSkill>& t) {
    t.Base<MeleeAttackSkill>();
    t.Field("damagePerEvent", &SqueezeAttackSkill::damagePerEvent);
    t.Field("damageOverTime", &SqueezeAttackSkill::damageOverTime);
    t.Field("squeezeDamageInterval", &SqueezeAttackSkill::squeezeDamageInterval);
    t.Field("tapsNeeded", &SqueezeAttackSkill::tapsNeeded);
    t.Field("cameraShake", &SqueezeAttackSkill::cameraShake);
    t.ContentCheck(&SqueezeAttackSkill::CheckContent);
}

void SqueezeAttackSkill::CheckContent(const engine::ContentErrorSink& error) const {
    // StartProcess divides the gauge's maximum by this count.
    if (tapsNeeded < 1) error("tapsNeeded", "the skill \"" + skillName + "\" needs at least one tap to free its victim");
    std::vector<GaugeManager*> gauges = GetObject()->GetComponents<GaugeManager>();
    const std::string& name = damagePerEvent.gaugeName;
    if (std::none_of(gauges.begin(), gauges.end(), [&name](GaugeManager* g) { return g->gaugeName == name; }))
        error("damagePerEvent", "the skill \"" + skillName + "\" drains \"" + name + "\", a gauge its entity does not have");
}

void SqueezeAttackSkill::ListenToDarkness(bool listen) {
    Entity* e = entity.Get();
    DarknessManager* darkness = e ? e->GetObject()->GetComponent<DarknessManager>() : nullptr;
    if (!darkness) return;
    // Removing first serves both uses: it is the whole of the stop, and it keeps a repeated start
    // from subscribing twice.
    darkness->onDepleted.Remove(this, &SqueezeAttackSkill::OnDarknessUpdate);
    if (listen) darkness->onDepleted.Add(this, &SqueezeAttackSkill::OnDarknessUpdate);
}

bool SqueezeAttackSkill::HoldsEventSkill() const {
    EventSkill* skill = eventSkill.Get();
    // Another grabber may have claimed the button since, and its claim must not be wiped by this
    // one's cleanup.
    return skill && skill->TargetSkill() == this;
}

bool SqueezeAttackSkill::VictimPresent() const {
    Entity* v = victim.Get();
    // A reference alone is not enough, because a pooled entity can exist while inactive.
    return v && v->GetObject()->ActiveInHierarchy();
}

void SqueezeAttackSkill::Hold(Entity* target) {
    // The subscription moves with the victim, so at most one entity reports its despawn here, and
    // Hold(nullptr) simply lets go.
    if (Entity* previous = victim.Get()) previous->onDespawnEvent.Remove(this, &SqueezeAttackSkill::OnVictimGone);
    victim = target;
    if (target) target->onDespawnEvent.Add(this, &SqueezeAttackSkill::OnVictimGone);
}

void SqueezeAttackSkill::OnVictimGone(Entity*) {
    // Nobody left to squeeze: a pooled victim's next life is not this one's.
    Hold(nullptr);
    if (isPerforming()) End(true);
}

void SqueezeAttackSkill::StartProcess() {
    engine::Log::Info("Start Squeezing Process");
    stack = 1;
    hasJumped = false;
    interruptible = false;
    Hold(nullptr);
    ListenToDarkness(true);
    // The maxDuration limit goes too: a squeeze lasts until it is broken.
    CancelAllInvokes();
    // Has to follow CancelAllInvokes, which would drop this timer as well. It ends the skill if
    // the landing event does not arrive within 2 seconds.
    Invoke(&SqueezeAttackSkill::EndWithDone, 2);
    Entity* e = entity.Get();
    GaugeManager* drained = e ? damagePerEvent.GetGauge(e) : nullptr;
    // Each tap takes an equal share of the gauge, negative because it drains: a maximum of 50 with
    // 10 taps gives -5 per tap. It is worked out again at each start, so a changed maximum is
    // followed.
    if (drained && tapsNeeded > 0) damagePerEvent.amount = -(drained->Max() / static_cast<float>(tapsNeeded));
    StartAttack("Attack");
}

void SqueezeAttackSkill::OnAnimationEvent(Entity*, std::string eventName) {
    if (!isPerforming()) return;
    Entity* e = entity.Get();
    if (eventName == "JumpEvent") {
        engine::Log::Info("Jumped");
        hasJumped = true;
    } else if (eventName == "UseResourcesEvent") {
        engine::Log::Info("Used resources");
        // The landing was reached in time, so the 2 second timeout must not cut the squeeze short.
        CancelAllInvokes();
        // An earlier merge of this same skill may have left the flag set.
        dontCancelSqueeze = false;
        Entity* target = e ? e->CurrentTarget() : nullptr;
        if (!e || e->IsDead() || !target) {
            End(true);
            return;
        }
        // The victim must be recorded before the routine runs, since Squeezing gives up when
        // VictimPresent is false.
        Hold(target);
        StartRoutine(Squeezing());
        e->Animate("Special1");
        if (NavMover* m = e->mover.Get()) m->SetEnabled(false);
        e->GetTransform().SetPosition(CenterOf(target));
    }
}

engine::Routine SqueezeAttackSkill::Squeezing() {
    co_await engine::NextFrame{};
    Entity* e = entity.Get();
    if (!e || !VictimPresent()) co_return;
    engine::Log::Info("StartSqueezingRoutine");
    if (GaugeManager* drained = damagePerEvent.GetGauge(e)) drained->UnlockIncrease();
    Entity* held = victim.Get();
    held->Hurt(0.1f, true, false);
    held->Lock();
    e->RemovePhysics();
    eventSkill = held->GetSkill<EventSkill>("");

    co_await engine::NextFrame{};
    // Either entity may have gone during the wait, so both pointers are read again after each
    // suspension.
    e = entity.Get();
    if (!e || !VictimPresent()) co_return;
    held = victim.Get();
    bool merged = false;
    if (EventSkill* answer = eventSkill.Get(); answer && !e->IsDead()) {
        Skill* holder = answer->TargetSkill();
        auto* first = dynamic_cast<SqueezeAttackSkill*>(holder);
        // Three outcomes: another squeezer holds the button and absorbs this one, a constrainer
        // holds it and this one gives way, or no squeezer has it and this one claims it. If this
        // skill is already the target, nothing changes.
        if (first && first != this) {
            ++first->stack;
            if (Entity* grown = first->entity.Get()) {
                // Growth adds up per merge: two squeezers joining the first raise its stack from 1
                // to 3 and its scale by 0.30.
                grown->SetScale(grown->currentScale + 0.15f);
                grown->FaceSameDirection(e);
            }
            merged = true;
        } else if (dynamic_cast<LaunchConstrainerBulletsSkill*>(holder)) {
            // A constrainer's bullet holds the victim: one grabber at a time.
            merged = true;
        } else if (!first) {
            answer->SetTargetSkill(this);
        }
    }
    // The landing hit is dealt even by a squeezer that is about to merge and vanish.
    if (!damages.empty()) {
        damages[0].factor = 1;
        held->ApplyDamage(damages[0], e);
    }
    if (merged) {
        // Must be set before End, which would otherwise call CancelSqueeze and unlock a victim the
        // first grabber still holds.
        dontCancelSqueeze = true;
        End(true);
        e->Despawn(true);
        co_return;
    }

    while (isPerforming() && !e->IsDead() && VictimPresent()) {
        // The wait comes first, so the first periodic damage falls one full interval after the
        // landing hit.
        co_await engine::WaitSeconds{squeezeDamageInterval};
        e = entity.Get();
        if (!e || !isPerforming() || e->IsDead() || !VictimPresent()) co_return;
        // The stack is read at each step, so a squeezer that merges midway strengthens the next
        // one: a stack of 3 gives a factor of 3.
        damageOverTime.factor = static_cast<float>(stack);
        victim.Get()->ApplyDamage(damageOverTime, e);
    }
}

void SqueezeAttackSkill::ReceiveEvent(Skill* source) {
    Entity* e = entity.Get();
    if (!e || e->IsDead()) return;
    if (SpellsManager* spells = SpellsManager::Instance()) spells->SimpleRepelShake();
    // The squeezer damages its own entity here, with the tapping entity passed as the source.
    e->ApplyDamage(damagePerEvent, source ? source->entity.Get() : nullptr);
}

void SqueezeAttackSkill::OnDarknessUpdate(GaugeManager*) {
    // Only the button's target is cleared; the victim's lock is left to CancelSqueeze.
    if (hasJumped && isPerforming() && HoldsEventSkill()) eventSkill->SetTargetSkill(nullptr);
}

void SqueezeAttackSkill::CancelSqueeze() {
    Entity* held = victim.Get();
    // The lock test makes repeated calls harmless: when a hurt has already released the victim,
    // the call from End neither unlocks nor shakes again.
    if (hasJumped && held && held->IsLocked()) {
        held->Unlock();
        if (CameraShake* shake = cameraShake.Get())
            if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
    }
    if (HoldsEventSkill()) eventSkill->SetTargetSkill(nullptr);
}

void SqueezeAttackSkill::OnEntityIsHurt(Entity* source, float amount) {
    CancelSqueeze();
    MeleeAttackSkill::OnEntityIsHurt(source, amount);
}

void SqueezeAttackSkill::OnEntityDies(Entity* source) {
    if (!dontCancelSqueeze) CancelSqueeze();
    if (hasJumped)
        if (Entity* e = entity.Get()) {
            // The recorded victim is preferred, but it is null before the landing and after End,
            // so the current target, then the body, then the entity's own centre stand in.
            Entity* held = victim.Get() ? victim.Get() : e->CurrentTarget();
            engine::Vector3 at = held ? CenterOf(held) : (e->body() ? e->body()->GetTransform().Position() : CenterOf(e));
            e->GetTransform().SetPosition(at);
            e->Animate("Special2", "", true);
        }
    MeleeAttackSkill::OnEntityDies(source);
}

void SqueezeAttackSkill::End(bool sendDoneEvent) {
    // Several paths can end the same squeeze; once it is no longer performing, later calls stop
    // here.
    if (!isPerforming()) return;
    engine::Log::Info("End Squeezing Process");
    // Whatever ends the squeeze (a stop, a disable, the entity going) lets go of the victim.
    if (!dontCancelSqueeze) CancelSqueeze();
    if (HoldsEventSkill()) eventSkill->SetTargetSkill(nullptr);
    ListenToDarkness(false);
    MeleeAttackSkill::End(sendDoneEvent);
    // Comes last because CancelSqueeze above finds the entity to unlock through victim.
    Hold(nullptr);
}

engine::Vector3 SqueezeAttackSkill::GetEventPosition() {
    Entity* e = entity.Get();
    Entity* target = e ? e->CurrentTarget() : nullptr;
    if (!target) return CenterOf(e);
    Body* b = e->body();
    return CenterOf(target) + (b ? b->lerpOffset : engine::Vector3{0, 0, 0});
}

float SqueezeAttackSkill::Progress() {
    Entity* e = entity.Get();
    GaugeManager* drained = e ? damagePerEvent.GetGauge(e) : nullptr;
    if (!drained || drained->Max() <= 0) return 0;
    // The share already drained: 15 left of 60 gives 0.75. A missing gauge or a maximum of 0 reads
    // as no progress.
    return 1 - drained->Amount() / drained->Max();
}

void SqueezeAttackSkill::CopyFrom(Skill& source) {
    MeleeAttackSkill::CopyFrom(source);
    auto* squeeze = dynamic_cast<SqueezeAttackSkill*>(&source);
    // A source of another skill type passes on only its base settings.
    if (!squeeze) return;
    // Value copies: a pooled squeezer scales its own records.
    damagePerEvent = squeeze->damagePerEvent;
    damageOverTime = squeeze->damageOverTime;
    squeezeDamageInterval = squeeze->squeezeDamageInterval;
    tapsNeeded = squeeze->tapsNeeded;
    cameraShake = squeeze->cameraShake;
}

}  // namespace morvex
