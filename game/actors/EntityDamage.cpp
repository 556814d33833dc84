// The entity's damage pass: impacts and single damages reach the gauges by
// name, lasting damages are applied every 0.25 s of play, drains fly back to
// the attacker in an orb, and one kill is credited per pass.

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"

namespace morvex {

namespace {

// Seconds of play between two passes, and also the share of a per-second amount that one pass
// deals.
constexpr float kDamageOverTimeInterval = 0.25f;
// Seconds loaded into attackedRemainingTime by a direct hit.
constexpr float kAttackedDuration = 0.25f;
// Seconds a drain orb takes to reach the sender.
constexpr float kDrainFlight = 0.8f;

float Now() { return static_cast<float>(engine::Time::GameTime()); }

// Falls back to the object's own position when the entity has no centre point.
engine::Vector3 CentreOf(Entity* e) {
    engine::Object* at = e->CenterPoint() ? e->CenterPoint() : e->GetObject();
    return at->GetTransform().Position();
}

}  // namespace

// ---------------------------------------------------------------------------
// damages over time

Entity::DamageOverTime::DamageOverTime(const Damage& damage) {
    senders.reserve(4);
    damages.reserve(4);
    UpdateWithDamage(damage);
}

// senders and damages are parallel lists: index i in both belongs to one sender. A repeated damage
// from the same sender renews that entry instead of adding another, so one sender does not stack
// on a gauge, while two senders keep separate entries.
void Entity::DamageOverTime::UpdateWithDamage(const Damage& damage) {
    size_t i = 0;
    while (i < senders.size() && senders[i].Get() != damage.sender.Get()) ++i;
    if (i == senders.size()) {
        senders.push_back(damage.sender);
        damages.push_back(damage);
    }
    Damage& mine = damages[i];
    mine.amount = std::max(mine.amount, damage.amount);
    mine.time = Now();
    // One pass every 0.25 s: a quarter of the per-second amount each.
    mine.factor = kDamageOverTimeInterval;
}

// A new record has already taken this damage in its constructor. The second update finds the same
// sender and writes the same values, so it is not counted twice.
void Entity::UpdateDamagesOverTime(const Damage& damage) { GetDamageOverTime(damage).UpdateWithDamage(damage); }

// damagesGauges and damagesOverTime share an index, so an entry must be added to both or to
// neither. Use the returned reference at once, since adding another record may move it.
Entity::DamageOverTime& Entity::GetDamageOverTime(const Damage& damage) {
    auto it = std::find(damagesGauges.begin(), damagesGauges.end(), damage.gaugeName);
    if (it != damagesGauges.end()) return damagesOverTime[static_cast<size_t>(it - damagesGauges.begin())];
    damagesGauges.push_back(damage.gaugeName);
    return damagesOverTime.emplace_back(damage);
}

void Entity::RemoveDamageOverTime() {
    isDotted = false;
    if (Body* b = body()) b->RemoveCurrentState();
}

void Entity::StartDamagesOverTime() { dotRoutine = StartRoutine(ApplyDamagesOverTime()); }

// The routine stops before the lists it walks are emptied, and both lists go together because they
// share an index.
void Entity::ClearDamagesOverTime() {
    dotRoutine.Stop();
    damagesOverTime.clear();
    damagesGauges.clear();
}

// Deals a first pass at once, then one after each interval, until the entity is dead or no damage
// has time left. A damage of -8 per second has factor 0.25, so one pass changes the gauge by -2.
engine::Routine Entity::ApplyDamagesOverTime() {
    AddDamageOverTime();
    for (;;) {
        if (IsDead()) break;
        // Rebuilt for each pass from copies, so changes ApplyDamages makes to an amount do not
        // reach the stored records.
        damagesToApply.clear();
        for (auto record = damagesOverTime.rbegin(); record != damagesOverTime.rend(); ++record)
            for (auto d = record->damages.rbegin(); d != record->damages.rend(); ++d)
                if (d->TimeLeft() > 0) damagesToApply.push_back(*d);
        if (damagesToApply.empty()) break;
        ApplyDamages(damagesToApply, true);
        // The count runs only in Play: a paused game deals nothing.
        float interval = 0;
        // The wait takes at least one frame, and the overshoot is dropped: with frames of 0.1 s
        // the next pass comes after three frames, at 0.3 s.
        do {
            if (GameManager::StateIs(GameState::Play)) interval += engine::Time::DeltaTime();
            co_await engine::EndOfFrame{};
        } while (interval < kDamageOverTimeInterval);
    }
    RemoveDamageOverTime();
}

// ---------------------------------------------------------------------------
// the pass

void Entity::ApplyImpactsFrom(Impact* impact) {
    if (!impact || !GetObject()->ActiveInHierarchy() || !impact->CanAffect(this)) return;
    // The same borrowed buffer as ApplyDamage's, for the same reason.
    std::vector<Damage> damages;
    damages.swap(tempDamages);
    impact->GetDamages(this, damages);
    // Listeners are told after the impact has filled the list and before anything in it reaches a
    // gauge.
    onBeforeDamageEvent.Invoke(this, impact, damages);
    UpdateDamagesWith(damages, impact->GetSender());
    damages.clear();
    tempDamages.swap(damages);
}

void Entity::ApplyDamage(const Damage& damage, Entity* sender) {
    // Swapped out while in use, so that a pass started from inside this one
    // does not clear the list under it; the capacity comes back afterwards.
    std::vector<Damage> batch;
    batch.swap(tempDamages);
    batch.clear();
    batch.push_back(damage);
    UpdateDamagesWith(batch, sender);
    batch.clear();
    tempDamages.swap(batch);
}

// Sorts the damages by duration: lasting ones go into the per-gauge records for the routine, the
// others are applied within this call. The sender given here overwrites whatever sender a damage
// carried.
void Entity::UpdateDamagesWith(std::vector<Damage>& damages, Entity* sender) {
    std::vector<Damage> instant;
    instant.swap(newDamages);
    instant.clear();
    for (Damage& d : damages) {
        d.sender = sender;
        if (d.duration > 0)
            UpdateDamagesOverTime(d);
        else
            instant.emplace_back(d).damageOverTime = d.damageOverTime;  // a copy drops the flag
    }
    ApplyDamages(instant, false);
    instant.clear();
    newDamages.swap(instant);
    // A running routine picks up new records on its next pass, so it is started only when none is
    // running.
    if (!damagesOverTime.empty() && !dotRoutine.IsRunning() && GetObject()->ActiveInHierarchy()) StartDamagesOverTime();
}

// Applies a list to the gauges, then reports the result once for the whole list: one attacked
// event and one Hurt at most, however many damages it holds. overTime marks passes from the
// routine, which never count as an attack.
void Entity::ApplyDamages(std::vector<Damage>& damages, bool overTime) {
    // Taken before any damage lands, so hitting an entity that is already dead credits nobody.
    const bool wasDead = IsDead();
    SetAttacked(false);
    Entity* lastSender = nullptr;
    bool hurt = false, credited = false;
    for (Damage& damage : damages) {
        GaugeManager* gauge = damage.GetGauge(this);
        const bool hurts = damage.type == "Hurt";
        if (gauge) {
            HealthManager* h = health.Get();
            const bool isHealth = h && gauge == h;
            // The amount is no longer negative, so the hit does not lower the health or mark the
            // entity as attacked.
            if (isHealth && h->dontDepleteOnImpact) damage.amount = 0.001f;
            gauge->overtimePositiveFeedbacks = gauge->overtimeNegativeFeedbacks = false;
            // A damage flagged damageOverTime is scaled by the frame time as well: -30 with factor
            // 1 in a 0.02 s frame gives -0.6.
            const float effective = damage.amount * damage.factor * (damage.damageOverTime ? engine::Time::DeltaTime() : 1.f);
            if (effective > 0) gauge->overtimePositiveFeedbacks = overTime;
            if (effective < 0) gauge->overtimeNegativeFeedbacks = overTime;
            Entity* sender = damage.sender.Get();
            // The value goes into the sender's list, not this entity's, because the sender
            // receives it. An effective -20 with drainFactor 0.5 stores +10.
            if (sender && damage.drainFactor > 0) {
                // A harmful change gives the sender a positive amount.
                sender->drainingValues.push_back({engine::Ref<Entity>(sender), nullptr, -effective * damage.drainFactor});
                LaunchDrainOrb(sender->drainingValues.back());
            }
            if (sender) {
                lastSender = sender;
                SetAttacked(!overTime && damage.amount < 0);
            }
            const float before = gauge->Amount();
            gauge->ApplyDamage(damage, effective);
            // The credit goes to the damage that took health from alive to dead. With 5 health and
            // two hits of -10, the first is credited and the second finds credited set. A killing
            // damage without a sender also uses up the credit.
            if (!credited && !wasDead && isHealth && before > gauge->Amount() && IsDead()) {
                if (sender) sender->OnHasKilled(this);
                credited = true;
            }
            // Cleared again so that later changes to this gauge are not shown as lasting ones.
            gauge->overtimePositiveFeedbacks = gauge->overtimeNegativeFeedbacks = false;
        }
        // Stands outside the gauge check: a "Hurt" damage triggers the reaction even when the
        // entity has no matching gauge.
        if (hurts) hurt = true;
    }
    if (IsAttacked() && !overTime) {
        // The property stays set while the listeners and Hurt run, and is removed after them. A
        // parent with listeners receives the event in place of this entity.
        CurrentState().Add(Impact::Property::attacked);
        attackedRemainingTime = kAttackedDuration;
        Entity* up = parent.Get();
        if (up && up->onGetsAttackedEvent.HasListeners())
            up->onGetsAttackedEvent.Invoke(lastSender);
        else
            onGetsAttackedEvent.Invoke(lastSender);
    }
    if (hurt) Hurt(0, true, false);
    CurrentState().Remove(Impact::Property::attacked);
    SetAttacked(false);
}

// ---------------------------------------------------------------------------
// drain

void Entity::LaunchDrainOrb(DrainingValue& value) {
    // value must be the last entry of the receiver's list, since the failure path below drops it
    // with pop_back.
    Entity* receiver = value.entity.Get();
    SpellsManager* spells = SpellsManager::HasInstance() ? SpellsManager::Instance() : nullptr;
    Recyclable* orbTemplate = spells ? spells->spellOrb.Get() : nullptr;
    engine::Object* o = orbTemplate ? Recycler::Spawn(orbTemplate, CentreOf(this)) : nullptr;
    Orb* orb = o ? o->GetComponent<Orb>() : nullptr;
    if (!orb) {
        // Nothing would ever pay it out.
        receiver->drainingValues.pop_back();
        return;
    }
    // This link is the key by which the orb's later callbacks find the value.
    value.orb = orb;
    // The health coming back shows in the players' gain colour.
    if (PlayerManager* players = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr) {
        engine::Color gain = players->positiveFeedbackColor;
        gain.a = 1;
        orb->SetColors(gain, gain, engine::Color{0, 0, 0, 0}, 1);
    }
    orb->scaleFactor = 0.25f;
    // Removing first keeps a single subscription if the orb already carries one for this receiver.
    orb->onLost.Remove(receiver, &Entity::OnDrainOrbLost);
    orb->onLost.Add(receiver, &Entity::OnDrainOrbLost);
    // The receiver may be gone before the flight ends, so the callback holds a Ref and checks it
    // instead of keeping a raw pointer.
    engine::Ref<Entity> to(receiver);
    // Towards the sender's centre itself, which moves with him.
    engine::Object* centre = receiver->CenterPoint() ? receiver->CenterPoint() : receiver->GetObject();
    orb->GetToTarget(
        centre,
        [to](Orb* arrived) {
            if (Entity* e = to.Get()) e->OnDrainOrbReachTarget(arrived);
        },
        kDrainFlight, {0, 0, 0}, 0);
}

// Returns a copy, or an empty value when no entry belongs to the orb.
Entity::DrainingValue Entity::GetDrainingValue(const Orb* orb) const {
    for (const DrainingValue& v : drainingValues)
        if (v.orb.Get() == orb) return v;
    return {};
}

void Entity::RemoveDrainingValue(const Orb* orb) {
    auto it = std::find_if(drainingValues.begin(), drainingValues.end(), [orb](const DrainingValue& v) { return v.orb.Get() == orb; });
    if (it != drainingValues.end()) drainingValues.erase(it);
}

// A lost orb pays nothing: its value is dropped from the list.
void Entity::OnDrainOrbLost(Orb* orb) {
    orb->onLost.Remove(this, &Entity::OnDrainOrbLost);
    RemoveDrainingValue(orb);
}

void Entity::OnDrainOrbReachTarget(Orb* orb) {
    if (!orb) return;
    // Unsubscribed on arrival, so a later loss of the same orb no longer calls back here.
    orb->onLost.Remove(this, &Entity::OnDrainOrbLost);
    auto it = std::find_if(drainingValues.begin(), drainingValues.end(), [orb](const DrainingValue& v) { return v.orb.Get() == orb; });
    if (it == drainingValues.end()) return;
    // Copied first, because erasing invalidates the iterator.
    const DrainingValue value = *it;
    drainingValues.erase(it);
    Entity* receiver = value.entity.Get();
    if (!receiver || !receiver->GetObject()->ActiveInHierarchy() || receiver->IsDead()) return;
    // The gain goes to health whichever gauge was drained: 40 health and a value of 10 ask for 50.
    if (HealthManager* h = receiver->health.Get()) h->SetAmount(h->Amount() + value.amount);
}

}  // namespace morvex
