#pragma once
// GaugeManager: a named amount between 0 and a maximum on an entity (health,
// mana, darkness, the entity's own time scale). Every damage, skill cost, HUD
// bar and run condition on an amount goes through one.
//
// - The entity collects the gauges of its object at set-up and keys them by
//   `gaugeName` (unique on one object). A child gauge (a boss's weak point)
//   names its `parent`; the owning entity is always the root gauge's, and a
//   parent's amount follows the sum of its children.
// - SetAmount is the one gate through which the amount changes with its
//   events: it clamps to [0, GetMax()], and refuses silently when the gauge is
//   fixed, locked, locked in that direction, without an entity, or unchanged.
//   Listeners may change the amount again from inside the events, so
//   SetAmount reads it back after onUpdate and the limit hooks test their own
//   condition again after raising theirs.
// - Planner facts on the entity's current state: "Has" + name (added at a
//   reset with an amount, and whenever the gauge becomes full; removed when it
//   empties) and name + "IsEmpty" (exactly while the amount is 0, refreshed at
//   a reset, after an increase and after emptying).
// - Locks (GaugeManagerLimits.cpp): a whole-gauge lock counted down in the
//   frame hook on scaled time; direction locks with a timed unlock polled
//   every 0.25 s of scaled time that only runs down in Play.
// - Recovery: a routine that adds baseRecoveryRate x the physics step after
//   every physics step until full, skipping steps in which the gauge lost
//   something; paused from outside it stays paused until ResumeRecovery.
// - Reservations hold part of the amount for a skill until it pays; payments
//   go through SetAmount and obey its locks.
// - Feedback labels (+N, -N, "no more") go through the player roster; points
//   are gathered only in Play and shown at most every 0.5 s of engine clock,
//   when the next change in that direction arrives.
// Nothing is reported as an error: refusals are silent. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/base/ExtendedBehaviour.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class Entity;
class HitBox;
struct Damage;

class GaugeManager : public ExtendedBehaviour {
public:
    // One child gauge of a parent: the parent references it, never owns it.
    struct Child {
        engine::Ref<GaugeManager> gauge;
        bool enabled = true;
        bool countsInTotal = true;

        Child() = default;
        explicit Child(GaugeManager* g);
        static void Describe(engine::RecordBuilder<Child>& r);
    };

    // Part of the amount held for a skill. The gauge owns it; the skill keeps
    // the handle Reserve gave and passes it back to pay or cancel.
    struct Reservation {
        int id = 0;
        float amount = 0;
        float time = 0;  // engine clock at creation

        Reservation() = default;
        Reservation(int id, float amount);
    };

    // authored ---------------------------------------------------------------
    std::string gaugeName;
    float baseMax = 0;
    bool isFixed = false;  // every SetAmount is ignored
    bool displayUI = false;
    bool recoveryIsOn = true;     // recovery restarts by itself below the maximum
    float baseRecoveryRate = 0;  // amount per second of game time
    engine::Ref<GaugeManager> parent;
    bool handleWeakness = false;  // on a parent: the entity's stun switches the children
    bool whenStun = false;        // on a child: active only while stunned (true) or not (false)
    std::vector<Child> children;
    TranslatedText title;
    TranslatedText noMoreFeedback;
    std::string feedbackSubtitle;
    float feedbackScale = 1;  // of the -N label
    bool positiveFeedbacks = false;
    bool negativeFeedbacks = false;
    float feedbackOffsetY = 0;
    bool displayFeedback = false;  // the "no more" label when the gauge empties
    bool hurtWhenEmpty = false;
    bool lockWhenAmountChanged = false;      // a change locks the other direction for its delay
    bool lockUntilFullWhenDepleted = false;  // once empty, no decrease until full again
    bool lockWhenLimitsReached = false;      // full locks decreases, empty locks increases
    bool unlockWhenLimitsReached = false;    // full unlocks decreases, empty unlocks increases
    bool lockOncePerChange = false;          // a run of changes in one direction locks once
    float lockDecreaseDelay = 0;             // seconds of game time
    float lockIncreaseDelay = 0;
    float amount = 0;  // the current amount; authored as the start value
    // Stored with a template; otherwise found on the root gauge's object.
    engine::Ref<Entity> entity;
    engine::Ref<HitBox> hitBox;  // the hit box standing for this gauge; none: the entity's

    // live -------------------------------------------------------------------
    float currentMax = 0;
    float currentRecoveryRate = 0;  // what GetRecoveryRate answers; recovery uses baseRecoveryRate
    bool overtimePositiveFeedbacks = false;  // set by the entity during a damage over time
    bool overtimeNegativeFeedbacks = false;
    float damageFactor = 1;  // upgrades multiply and divide it in place
    bool isLocked = false;
    bool increaseIsLocked = false;
    bool decreaseIsLocked = false;
    float startAmount = 0;          // taken from `amount` on wake; what a reset restores
    float timeSinceLastDamage = 0;  // engine clock of the last ApplyDamage
    float lockRemainingTime = 0;
    bool decreased = false;  // a decrease since the last recovery step
    float lastPositiveFeedbackTime = 0, lastNegativeFeedbackTime = 0;
    float totalPositivePoints = 0, totalNegativePoints = 0;
    engine::RoutineHandle increaseLockRoutine, decreaseLockRoutine;
    float reserved = 0;
    std::vector<std::shared_ptr<Reservation>> reservations;  // oldest first
    int nextReservationID = 1;
    engine::RoutineHandle pauseRecoveryCoroutine, recoveryCoroutine;
    bool isRecovering = false;  // cleared only when a recovery routine finds the gauge full
    bool canLockIncrease = true, canLockDecrease = true;
    bool isCheckingIfStillGetsDamages = false;
    bool initiated = false;

    // events -----------------------------------------------------------------
    engine::Event<GaugeManager*, float> onUpdate;     // previous amount
    engine::Event<GaugeManager*> onDepleted;
    engine::Event<GaugeManager*> onFull;
    engine::Event<GaugeManager*, float> onDecreased;  // amount lost
    engine::Event<GaugeManager*, float> onIncreased;  // amount gained
    // After each ApplyDamage whose scaled amount is not 0, moved or not.
    engine::Event<GaugeManager*, const Damage&, float> onApplyDamage;
    engine::Event<GaugeManager*> onLock;
    engine::Event<GaugeManager*> onUnlock;
    engine::Event<GaugeManager*> onFailToReserve;

    // properties (the getters initialise first) --------------------------------
    float Max() { Init(); return GetMax(); }
    void SetMax(float value) { currentMax = value; }  // the amount is clamped at its next change
    float Amount() { Init(); return amount; }
    float Reserved() { Init(); return reserved; }
    float Available() { Init(); return amount - reserved; }
    float BaseMax() { Init(); return baseMax; }
    float RecoveryRate() { Init(); return baseRecoveryRate; }
    void SetRecoveryRate(float value) { baseRecoveryRate = value; }
    bool IsEmpty() { Init(); return amount == 0; }
    bool IsFull() { Init(); return amount == GetMax(); }
    float GetBaseMax() const { return baseMax; }
    float GetRecoveryRate() const { return currentRecoveryRate; }
    virtual float GetMax() const { return currentMax; }
    // The owning entity: the root gauge's stored one, else the Entity on the
    // root gauge's object (stored there). Null when there is none.
    Entity* GetEntity();
    // The gauge's own hit box, else the entity's.
    HitBox* GetHitBox();

    // life cycle ---------------------------------------------------------------
    // One-time set-up; later calls return at once.
    void Init();
    // Back to the start amount and free of locks and reservations, with no
    // event; facts refreshed, children reset, recovery resumed when on.
    virtual void Reset();
    // Takes the template gauge's settings and current amount (no clamp, no
    // event), and its children's flags and settings. `scale` changes nothing.
    virtual void CopyFrom(const GaugeManager& gauge, bool scale = true);
    void UpdateWorldState();

    // changing the amount ------------------------------------------------------
    // The one gate through which the amount changes with its events.
    virtual void SetAmount(float newAmount, Entity* sender = nullptr);
    // Stores the amount as given: no clamp, lock test, event, fact or recovery.
    void ForceAmount(float value) { amount = value; }
    // `change` is signed and already scaled by the entity; a negative damage
    // never takes the gauge below damage.minGaugePercentage percent of its
    // maximum, and no damage moves it the wrong way.
    virtual void ApplyDamage(const Damage& damage, float change);
    // Damages stopped arriving (the second frame without one).
    virtual void OnNoMoreDamages() {}
    // The "no more" label, when displayFeedback is on and both texts are set.
    void DisplayNoMoreFeedback();

    // locks ----------------------------------------------------------------------
    // Whole-gauge lock for `duration` seconds of scaled time; -1: until the
    // next frame hook.
    void Lock(float duration = -1);
    void Unlock();
    // Direction lock with a timed unlock (delay 0 only stops the old unlock).
    void LockIncreaseForDelay(float delay);
    void LockDecreaseForDelay(float delay);
    void UnlockIncrease();  // also resumes recovery when it is on
    void UnlockDecrease();
    // Stop the timed unlock, leaving the lock as it is.
    void CancelIncreaseLockRoutine();
    void CancelDecreaseLockRoutine();

    // reservations ---------------------------------------------------------------
    // Something available, enough of it, and decreases allowed; else onFailToReserve.
    bool CanReserve(float value);
    // Null when CanReserve refuses.
    std::shared_ptr<Reservation> Reserve(float value);
    // Pays the whole reservation (through SetAmount) and forgets it.
    float UseReserved(Reservation* r);
    // Pays part of it (clamped to what it holds); forgotten once empty.
    float ConsumeReserved(Reservation* r, float value);
    void CancelReservation(Reservation* r, float penalty = 0);
    void CancelAllReservations();
    // Resizes a reservation when what is available allows it; otherwise, with
    // reserveAvailableIfFail, it takes everything available. True on success.
    bool UpdateReservation(Reservation* r, float value, bool reserveAvailableIfFail = false);
    void UpdateReservations();

    // recovery ---------------------------------------------------------------------
    // Starts recovery whatever recoveryIsOn says (a pending timed pause is dropped).
    void ResumeRecovery();
    // Stops recovery; it stays stopped until ResumeRecovery.
    void PauseRecovery();
    void StopRecovery() { PauseRecovery(); }
    void StopRecoveryRoutine() { PauseRecovery(); }
    // Nothing on an inactive gauge; otherwise a new recovery routine, whose
    // first step runs inside this call.
    void StartRecoveryRoutine();
    void PauseRecoveryForSeconds(float seconds);
    void StartPauseRecovery(float seconds);
    void StopPauseRecoveryRoutine();

    // children -----------------------------------------------------------------------
    void ListenToChildren();
    void StopListeningToChildren();
    // With handleWeakness, switches each child on exactly when it is enabled
    // and its whenStun matches the entity's stun; then follows the children.
    void UpdateChildren();
    // Sets the amount to the sum of the counted children's amounts, then
    // baseMax to the sum of their base maxima (currentMax stays).
    void UpdateFromChildren(Entity* sender = nullptr);
    void OnEntityStunChange(Entity* e);
    void OnChildrenDamaged(GaugeManager* child, const Damage& damage, float change);

    static void Describe(engine::TypeBuilder<GaugeManager>& t);

protected:
    // hooks raised by SetAmount; overrides call the base first
    virtual void OnUpdate(float previousAmount);
    virtual void OnIncreased(float gained, Entity* sender);
    virtual void OnDecreased(float lost, Entity* sender);
    virtual void OnFull(Entity* sender);
    virtual void OnDepleted(Entity* sender);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    // Gathers points while in Play and shows them once 0.5 s passed since the
    // last decision; `positive` picks the +N or -N side.
    void GatherFeedback(float points, bool positive);
    void RemoveReservation(const Reservation* r);
    bool DamageWatchIsRunning() const { return isCheckingIfStillGetsDamages && damageWatchRoutine_.IsRunning(); }
    // "Has" + name and name + "IsEmpty", built when the name changes.
    void RefreshFactNames();
    const std::string& HasFact();
    const std::string& EmptyFact();
    void AddFact(const std::string& fact);
    void RemoveFact(const std::string& fact);

    engine::Routine RecoveryRoutine();
    engine::Routine PauseRecoveryRoutine(float seconds);
    engine::Routine UnlockAfterDelay(float delay, bool increase);
    engine::Routine DamageWatch();

    engine::RoutineHandle damageWatchRoutine_;
    std::string factsName_ = "\x01";  // never a gauge's name: the facts are built on first use
    std::string hasFact_, emptyFact_;
};

}  // namespace morvex
