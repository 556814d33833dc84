// GaugeManager: locks, recovery, reservations and child gauges. Every change
// of the amount made here goes through SetAmount, so its locks, events and
// facts apply to recovery and payments too.

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {
// How often a timed direction unlock looks at the time played.
constexpr float kUnlockPollSeconds = 0.25f;
}  // namespace

// ---------------------------------------------------------------------------
// locks

void GaugeManager::Lock(float duration) {
    // onLock is raised only on the change from unlocked to locked, with isLocked already true for
    // its listeners. Locking again while locked just sets a new time.
    if (!isLocked) {
        isLocked = true;
        onLock.Invoke(this);
    }
    // The new duration replaces what was left, it does not add to it: Lock(5) followed by Lock(2)
    // leaves 2. It is written after the event, so it also overrides a time set by a listener.
    lockRemainingTime = duration;
}

void GaugeManager::Unlock() {
    if (isLocked) {
        isLocked = false;
        onUnlock.Invoke(this);
    }
    lockRemainingTime = 0;
}

// Locks increases and hands the unlocking to a timed routine. The earlier timer is stopped first,
// or it would end the new lock too soon. A delay of 0 stops that timer and leaves the flag as it
// is.
void GaugeManager::LockIncreaseForDelay(float delay) {
    CancelIncreaseLockRoutine();
    if (delay == 0) return;
    increaseIsLocked = true;
    increaseLockRoutine = StartRoutine(UnlockAfterDelay(delay, true));
}

void GaugeManager::LockDecreaseForDelay(float delay) {
    CancelDecreaseLockRoutine();
    if (delay == 0) return;
    decreaseIsLocked = true;
    decreaseLockRoutine = StartRoutine(UnlockAfterDelay(delay, false));
}

void GaugeManager::UnlockIncrease() {
    CancelIncreaseLockRoutine();
    increaseIsLocked = false;
    // Recovery is restarted through ResumeRecovery, which also drops a pending
    // PauseRecoveryForSeconds: the end of an increase lock cuts such a pause short.
    if (recoveryIsOn) ResumeRecovery();
}

void GaugeManager::UnlockDecrease() {
    CancelDecreaseLockRoutine();
    decreaseIsLocked = false;
}

void GaugeManager::CancelIncreaseLockRoutine() { increaseLockRoutine.Stop(); }
void GaugeManager::CancelDecreaseLockRoutine() { decreaseLockRoutine.Stop(); }

engine::Routine GaugeManager::UnlockAfterDelay(float delay, bool increase) {
    // Only time played counts, polled: at game time scale 1 a lock ends at the
    // first multiple of the poll that is not below its delay.
    float elapsed = 0;
    for (;;) {
        // Each poll's share is added before its wait. With a delay of 0.6 at scale 1, elapsed goes
        // 0.25, 0.5, 0.75 and the lock ends after the third wait, at 0.75 s. At scale 0.5 a poll
        // adds 0.125. Outside Play nothing is added, but the polling goes on.
        if (elapsed >= delay) {
            if (increase) {
                UnlockIncrease();
            } else {
                // The same two steps as UnlockDecrease; this side has no recovery to resume.
                decreaseLockRoutine.Stop();
                decreaseIsLocked = false;
            }
            co_return;
        }
        if (GameManager::StateIs(GameState::Play))
            if (GameManager* game = GameManager::Instance()) elapsed += kUnlockPollSeconds * game->gameTimeScale();
        co_await engine::WaitSeconds{kUnlockPollSeconds};
    }
}

// ---------------------------------------------------------------------------
// recovery

void GaugeManager::ResumeRecovery() {
    // The pending pause goes first, otherwise it would run out later and restart a recovery that
    // is already under way.
    StopPauseRecoveryRoutine();
    StartRecoveryRoutine();
}

// Stops the loop without touching isRecovering, which the loop clears when it finds the gauge
// full.
void GaugeManager::PauseRecovery() { recoveryCoroutine.Stop(); }

void GaugeManager::StartRecoveryRoutine() {
    if (!IsActiveAndEnabled()) return;
    // One loop at a time: two of them would recover at twice the rate.
    recoveryCoroutine.Stop();
    recoveryCoroutine = StartRoutine(RecoveryRoutine());
}

// Adds baseRecoveryRate per second in fixed steps: a rate of 5 with a step of 0.02 s adds 0.1 each
// time. The loop ends at the maximum instead of idling there, so a later loss needs a new start.
engine::Routine GaugeManager::RecoveryRoutine() {
    isRecovering = true;
    decreased = false;
    for (;;) {
        if (amount >= GetMax()) {
            isRecovering = false;
            co_return;
        }
        // A step that lost something adds nothing; an increase lock suspends
        // recovery without ending it. Inside a physics step the frame time is the step.
        if (!decreased && !increaseIsLocked) SetAmount(amount + baseRecoveryRate * engine::Time::DeltaTime());
        // Cleared on every pass, also under an increase lock, so a loss costs one step and not the
        // whole recovery.
        decreased = false;
        co_await engine::NextFixedStep{};
    }
}

// A new pause replaces the running one: 5 seconds, then 2 more asked for after 1 second, resume
// recovery at second 3.
void GaugeManager::PauseRecoveryForSeconds(float seconds) {
    PauseRecovery();
    StopPauseRecoveryRoutine();
    StartPauseRecovery(seconds);
}

void GaugeManager::StartPauseRecovery(float seconds) { pauseRecoveryCoroutine = StartRoutine(PauseRecoveryRoutine(seconds)); }

void GaugeManager::StopPauseRecoveryRoutine() { pauseRecoveryCoroutine.Stop(); }

engine::Routine GaugeManager::PauseRecoveryRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    ResumeRecovery();
}

// ---------------------------------------------------------------------------
// reservations

bool GaugeManager::CanReserve(float value) {
    // What is held by reservations is still part of amount, so it is subtracted here. With amount
    // 10 and 6 reserved, 4 can be reserved and 5 cannot. With nothing available even a request for
    // 0 fails, and each refusal raises onFailToReserve.
    const float available = amount - reserved;
    if (available > 0 && available - value >= 0 && !decreaseIsLocked) return true;
    onFailToReserve.Invoke(this);
    return false;
}

// Sets a share aside without lowering amount; the payment comes with UseReserved or
// ConsumeReserved. The list and the caller share ownership of the record.
std::shared_ptr<GaugeManager::Reservation> GaugeManager::Reserve(float value) {
    if (!CanReserve(value)) return nullptr;
    auto reservation = std::make_shared<Reservation>(nextReservationID++, value);
    reservations.push_back(reservation);
    UpdateReservations();
    return reservation;
}

void GaugeManager::RemoveReservation(const Reservation* r) {
    std::erase_if(reservations, [r](const std::shared_ptr<Reservation>& held) { return held.get() == r; });
    UpdateReservations();
}

float GaugeManager::UseReserved(Reservation* r) {
    if (!r) return 0;
    // The list lets go of the record here and r is read afterwards, so the caller must still hold
    // its shared_ptr. Removing first also means that listeners of SetAmount no longer see this
    // share as reserved.
    RemoveReservation(r);
    SetAmount(amount - r->amount);
    return r->amount;
}

float GaugeManager::ConsumeReserved(Reservation* r, float value) {
    if (!r) return 0;
    // Bounded by what the reservation holds: asking for 8 of 5 takes 5, and a negative value takes
    // 0.
    value = std::max(0.f, std::min(value, r->amount));
    SetAmount(amount - value);
    r->amount -= value;
    if (r->amount <= 0)
        UseReserved(r);  // pays nothing more: it only forgets the reservation
    else
        UpdateReservations();
    return value;
}

void GaugeManager::CancelReservation(Reservation* r, float penalty) {
    if (!r) return;
    RemoveReservation(r);
    SetAmount(amount - penalty);
}

void GaugeManager::CancelAllReservations() {
    reservations.clear();
    reserved = 0;
}

bool GaugeManager::UpdateReservation(Reservation* r, float value, bool reserveAvailableIfFail) {
    if (!r) return false;
    const float available = amount - reserved;
    bool resized = false;
    // The reservation's own share counts as free for its resizing. With amount 10, 8 reserved and
    // 3 of them here, 5 fits and 6 does not; reserveAvailableIfFail then raises it to 5, and the
    // answer is still false.
    if (r->amount + available - value >= 0) {
        r->amount = value;
        resized = true;
    } else if (reserveAvailableIfFail) {
        r->amount += available;
    }
    UpdateReservations();
    return resized;
}

void GaugeManager::UpdateReservations() {
    // The total is summed anew from the list, so whatever changes a reservation's amount has to
    // call this afterwards.
    reserved = 0;
    for (const auto& r : reservations) reserved += r->amount;
}

// ---------------------------------------------------------------------------
// children

void GaugeManager::ListenToChildren() {
    // Every gauge follows its entity's stun, with or without children.
    if (Entity* e = GetEntity()) {
        // Each Remove before its Add keeps a single subscription, however often this runs.
        e->onStunEvent.Remove(this, &GaugeManager::OnEntityStunChange);
        e->onStunEvent.Add(this, &GaugeManager::OnEntityStunChange);
        e->onUnstunEvent.Remove(this, &GaugeManager::OnEntityStunChange);
        e->onUnstunEvent.Add(this, &GaugeManager::OnEntityStunChange);
    }
    for (Child& child : children)
        if (GaugeManager* gauge = child.gauge.Get()) {
            gauge->onApplyDamage.Remove(this, &GaugeManager::OnChildrenDamaged);
            gauge->onApplyDamage.Add(this, &GaugeManager::OnChildrenDamaged);
        }
}

void GaugeManager::StopListeningToChildren() {
    if (Entity* e = GetEntity()) {
        e->onStunEvent.Remove(this, &GaugeManager::OnEntityStunChange);
        e->onUnstunEvent.Remove(this, &GaugeManager::OnEntityStunChange);
    }
    for (Child& child : children)
        if (GaugeManager* gauge = child.gauge.Get()) gauge->onApplyDamage.Remove(this, &GaugeManager::OnChildrenDamaged);
}

void GaugeManager::OnEntityStunChange(Entity*) { UpdateChildren(); }

void GaugeManager::OnChildrenDamaged(GaugeManager*, const Damage& damage, float) { UpdateFromChildren(damage.sender.Get()); }

void GaugeManager::UpdateChildren() {
    if (children.empty()) return;
    // Deaf to the children while they are switched and summed, so that nothing they raise
    // meanwhile re-enters; ListenToChildren below hooks them up again.
    StopListeningToChildren();
    if (handleWeakness) {
        Entity* e = GetEntity();
        const bool stunned = e && e->IsStun();
        for (Child& child : children) {
            GaugeManager* gauge = child.gauge.Get();
            if (!gauge) continue;
            // A child with whenStun set is active only during a stun, the others only outside one.
            // Without an entity the gauge counts as not stunned.
            const bool active = child.enabled && gauge->whenStun == stunned;
            engine::Object* object = gauge->GetObject();
            if (object->ActiveSelf() != active) object->SetActive(active);
        }
    }
    UpdateFromChildren();
    ListenToChildren();
}

void GaugeManager::UpdateFromChildren(Entity* sender) {
    float sum = 0, maxima = 0;
    bool counted = false;
    for (Child& child : children) {
        if (!child.enabled || !child.countsInTotal) continue;
        // Set before the gauge is looked up: a counted child whose gauge is gone adds 0 but still
        // lets the total be written. Children switched off by the stun rule count too. Two
        // children at 30 of 50 and 20 of 40 give a sum of 50 and a baseMax of 90.
        counted = true;
        if (GaugeManager* gauge = child.gauge.Get()) {
            sum += gauge->Amount();
            maxima += gauge->BaseMax();
        }
    }
    // With no child that counts, the gauge keeps its own amount instead of dropping to 0.
    if (!counted) return;
    // Clamped by the current maximum, which stays until the next reset or copy.
    SetAmount(sum, sender);
    baseMax = maxima;
}

}  // namespace morvex
