/*
 * Keeps one bounded amount on an entity and turns its changes into events, direction locks,
 * planner facts and on-screen labels. Damage is scaled and floored in ApplyDamage, then passes
 * through SetAmount, which stores the clamped value and calls the hooks in a fixed order: update,
 * increase or decrease, then empty or full. The hooks set the locks that the next SetAmount tests,
 * so a change can decide whether the following one is accepted. Reset and CopyFrom write the
 * amount directly and bypass that path.
 */
#include "game/actors/GaugeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerManager.h"

namespace morvex {

namespace {
// Labels of one direction are decided at most this often (engine clock).
constexpr float kFeedbackInterval = 0.5f;
// The damage watch's allowance beyond one frame.
constexpr float kDamageWatchSlack = 0.01f;

float EngineClock() { return static_cast<float>(engine::Time::GameTime()); }

// Null while no player manager exists; the label code then shows nothing.
PlayerManager* Roster() { return PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr; }
}  // namespace

GaugeManager::Child::Child(GaugeManager* g) : gauge(g) {}

void GaugeManager::Child::Describe(engine::RecordBuilder<Child>& r) {
    r.Name("GaugeManager.Child");
    r.Field("gauge", &Child::gauge);
    r.Field("enabled", &Child::enabled);
    r.Field("countsInTotal", &Child::countsInTotal);
}

GaugeManager::Reservation::Reservation(int id_, float amount_) : id(id_), amount(amount_), time(EngineClock()) {}

// Only authored settings are registered here; live state such as locks, reservations and label
// totals is left out and starts from the member defaults, Init or Reset.
void GaugeManager::Describe(engine::TypeBuilder<GaugeManager>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("gaugeName", &GaugeManager::gaugeName);
    t.Field("baseMax", &GaugeManager::baseMax);
    t.Field("isFixed", &GaugeManager::isFixed);
    t.Field("displayUI", &GaugeManager::displayUI);
    t.Field("recoveryIsOn", &GaugeManager::recoveryIsOn);
    t.Field("baseRecoveryRate", &GaugeManager::baseRecoveryRate);
    t.Field("parent", &GaugeManager::parent);
    t.Field("handleWeakness", &GaugeManager::handleWeakness);
    t.Field("whenStun", &GaugeManager::whenStun);
    t.Field("children", &GaugeManager::children);
    t.Field("title", &GaugeManager::title);
    t.Field("noMoreFeedback", &GaugeManager::noMoreFeedback);
    t.Field("feedbackSubtitle", &GaugeManager::feedbackSubtitle);
    t.Field("feedbackScale", &GaugeManager::feedbackScale);
    t.Field("positiveFeedbacks", &GaugeManager::positiveFeedbacks);
    t.Field("negativeFeedbacks", &GaugeManager::negativeFeedbacks);
    t.Field("feedbackOffsetY", &GaugeManager::feedbackOffsetY);
    t.Field("displayFeedback", &GaugeManager::displayFeedback);
    t.Field("hurtWhenEmpty", &GaugeManager::hurtWhenEmpty);
    t.Field("lockWhenAmountChanged", &GaugeManager::lockWhenAmountChanged);
    t.Field("lockUntilFullWhenDepleted", &GaugeManager::lockUntilFullWhenDepleted);
    t.Field("lockWhenLimitsReached", &GaugeManager::lockWhenLimitsReached);
    t.Field("unlockWhenLimitsReached", &GaugeManager::unlockWhenLimitsReached);
    t.Field("lockOncePerChange", &GaugeManager::lockOncePerChange);
    t.Field("lockDecreaseDelay", &GaugeManager::lockDecreaseDelay);
    t.Field("lockIncreaseDelay", &GaugeManager::lockIncreaseDelay);
    t.Field("amount", &GaugeManager::amount);
    t.Field("entity", &GaugeManager::entity);
    t.Field("hitBox", &GaugeManager::hitBox);
}

// ---------------------------------------------------------------------------
// life cycle

void GaugeManager::OnWake() {
    // Taken before play can change the amount, because Reset restores this value.
    startAmount = amount;
    Init();
}

void GaugeManager::OnEnable() { ListenToChildren(); }

void GaugeManager::OnDisable() {
    // isRecovering keeps its value: a gauge disabled while recovering waits for a resume.
    if (recoveryIsOn) recoveryCoroutine.Stop();
    StopListeningToChildren();
}

// A remaining time of zero or less unlocks on this very frame. A lock of 0.03 s with frames of
// 0.016 s goes to 0.014, then to -0.002, and is lifted on the second frame.
void GaugeManager::OnFrame() {
    if (!isLocked) return;
    if (lockRemainingTime > 0) lockRemainingTime -= engine::Time::DeltaTime();
    if (lockRemainingTime <= 0) Unlock();
}

void GaugeManager::Init() {
    // The getters call Init on each read; without this guard a read would put currentMax back to
    // baseMax and undo SetMax.
    if (initiated) return;
    damageFactor = 1;
    if (!entity) entity = GetComponent<Entity>();
    currentRecoveryRate = baseRecoveryRate;
    currentMax = baseMax;
    initiated = true;
}

// Climbs the parent links to the root and stores the entity it finds there, so later calls skip
// the component lookup. A parent link that leads back to this gauge ends the climb instead of
// looping.
Entity* GaugeManager::GetEntity() {
    GaugeManager* root = this;
    while (root->parent && root->parent.Get() != this) root = root->parent.Get();
    if (!root->entity) root->entity = root->GetComponent<Entity>();
    return root->entity.Get();
}

HitBox* GaugeManager::GetHitBox() {
    if (HitBox* own = hitBox.Get()) return own;
    Entity* e = GetEntity();
    return e ? e->hitbox.Get() : nullptr;
}

void GaugeManager::Reset() {
    Init();
    reserved = 0;
    currentMax = baseMax;
    // Written directly rather than through SetAmount, so a fixed or locked gauge is restored too
    // and no listener hears of it.
    amount = startAmount;
    reservations.clear();
    nextReservationID = 1;
    decreaseIsLocked = isLocked = increaseIsLocked = false;
    damageFactor = 1;
    totalPositivePoints = totalNegativePoints = 0;
    currentRecoveryRate = baseRecoveryRate;
    // A start amount of 0 leaves the fact as it was.
    if (amount > 0) AddFact(HasFact());
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    StopAllRoutines();
    // StopAllRoutines ends DamageWatch before it can clear its own flag, so the flag is cleared by
    // hand.
    isCheckingIfStillGetsDamages = false;
    UpdateWorldState();
    for (Child& child : children)
        if (GaugeManager* gauge = child.gauge.Get()) gauge->Reset();
    // Has to follow StopAllRoutines, which would otherwise end the recovery just started.
    if (recoveryIsOn) ResumeRecovery();
}

void GaugeManager::CopyFrom(const GaugeManager& gauge, bool) {
    // Initialising first matters: a later first Init would overwrite the copied currentMax and
    // recovery rate with the base values.
    Init();
    baseMax = gauge.baseMax;
    currentMax = gauge.currentMax;
    currentRecoveryRate = gauge.currentRecoveryRate;
    baseRecoveryRate = gauge.baseRecoveryRate;
    recoveryIsOn = gauge.recoveryIsOn;
    lockDecreaseDelay = gauge.lockDecreaseDelay;
    lockIncreaseDelay = gauge.lockIncreaseDelay;
    lockUntilFullWhenDepleted = gauge.lockUntilFullWhenDepleted;
    lockWhenAmountChanged = gauge.lockWhenAmountChanged;
    lockWhenLimitsReached = gauge.lockWhenLimitsReached;
    unlockWhenLimitsReached = gauge.unlockWhenLimitsReached;
    lockOncePerChange = gauge.lockOncePerChange;
    positiveFeedbacks = gauge.positiveFeedbacks;
    negativeFeedbacks = gauge.negativeFeedbacks;
    feedbackSubtitle = gauge.feedbackSubtitle;
    whenStun = gauge.whenStun;
    displayUI = gauge.displayUI;
    isFixed = gauge.isFixed;
    displayFeedback = gauge.displayFeedback;
    // The copied amount also becomes the start amount, so a later Reset returns to it and not to
    // the one taken on wake.
    startAmount = amount = gauge.amount;
    // Children are paired by position. With three here and two in the source, the first two are
    // copied and the third keeps its settings.
    const size_t shared = std::min(children.size(), gauge.children.size());
    for (size_t i = 0; i < shared; ++i) {
        Child& mine = children[i];
        const Child& theirs = gauge.children[i];
        mine.enabled = theirs.enabled;
        mine.countsInTotal = theirs.countsInTotal;
        GaugeManager* to = mine.gauge.Get();
        GaugeManager* from = theirs.gauge.Get();
        if (to && from) to->CopyFrom(*from);
    }
    UpdateChildren();
}

// ---------------------------------------------------------------------------
// planner facts

void GaugeManager::RefreshFactNames() {
    // Built once per name: recovery refreshes the facts at every physics step.
    if (factsName_ == gaugeName) return;
    factsName_ = gaugeName;
    hasFact_ = "Has" + gaugeName;
    emptyFact_ = gaugeName + "IsEmpty";
}

const std::string& GaugeManager::HasFact() {
    RefreshFactNames();
    return hasFact_;
}

const std::string& GaugeManager::EmptyFact() {
    RefreshFactNames();
    return emptyFact_;
}

void GaugeManager::AddFact(const std::string& fact) {
    if (Entity* e = GetEntity()) e->CurrentState().Add(fact);
}

void GaugeManager::RemoveFact(const std::string& fact) {
    if (Entity* e = GetEntity()) e->CurrentState().Remove(fact);
}

// The exact comparison with 0 works for amounts set by SetAmount, because its clamp returns the
// bound 0 itself for any lower request.
void GaugeManager::UpdateWorldState() {
    if (amount == 0)
        AddFact(EmptyFact());
    else
        RemoveFact(EmptyFact());
}

// ---------------------------------------------------------------------------
// changing the amount

void GaugeManager::SetAmount(float newAmount, Entity* sender) {
    const float previous = amount;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    const float next = std::clamp(newAmount, 0.f, std::max(0.f, GetMax()));
    if (isFixed || isLocked || !GetEntity()) return;
    // An unchanged value is refused by either direction lock.
    if (next >= previous && increaseIsLocked) return;
    if (next <= previous && decreaseIsLocked) return;
    if (next == amount) return;
    amount = next;
    OnUpdate(previous);
    // A listener may have moved it again.
    const float now = amount;
    // The comparison uses the amount left after the listeners. If it goes from 50 to 30 and a
    // listener then puts it at 60, this call reports a gain of 10, not a loss of 20.
    if (previous < now) OnIncreased(now - previous, sender);
    if (previous > now) OnDecreased(previous - now, sender);
    // Both limits count only when they are crossed, so a gauge already empty is not depleted
    // again. With a maximum of 0, reaching 0 counts as depleted and not as full.
    if (previous > 0 && now == 0)
        OnDepleted(sender);
    else if (previous < GetMax() && now == GetMax())
        OnFull(sender);
    // A gauge paused while recovering still has isRecovering true, so a change of amount does not
    // break the pause.
    if (now < GetMax() && recoveryIsOn && !isRecovering) ResumeRecovery();
}

void GaugeManager::OnUpdate(float previousAmount) { onUpdate.Invoke(this, previousAmount); }

void GaugeManager::OnIncreased(float gained, Entity*) {
    // Despite its name, canLockIncrease decides whether a gain may lock decreases. With
    // lockOncePerChange, the first of three gains in a row sets the lock and the other two do not
    // renew it; the next loss arms it again.
    if (canLockIncrease && lockWhenAmountChanged && lockDecreaseDelay > 0) {
        canLockIncrease = !lockOncePerChange;
        LockDecreaseForDelay(lockDecreaseDelay);
    }
    onIncreased.Invoke(this, gained);
    GatherFeedback(gained, true);
    UpdateWorldState();
    canLockDecrease = true;
}

void GaugeManager::OnDecreased(float lost, Entity*) {
    // Tells the recovery routine to skip its next step.
    decreased = true;
    // The mirror case: a loss locks increases, and the next gain arms this again. No fact is
    // refreshed in this hook, since a loss that ends at 0 goes on to OnDepleted.
    if (canLockDecrease && lockWhenAmountChanged && lockIncreaseDelay > 0) {
        canLockDecrease = !lockOncePerChange;
        LockIncreaseForDelay(lockIncreaseDelay);
    }
    onDecreased.Invoke(this, lost);
    GatherFeedback(lost, false);
    canLockIncrease = true;
}

void GaugeManager::OnFull(Entity*) {
    onFull.Invoke(this);
    // A listener may have spent some of the amount already; the locks and the fact below hold only
    // for a gauge that is still full.
    if (amount != GetMax()) return;
    // The timed lock takes precedence: with lockWhenLimitsReached and a delay of 2, a gauge that
    // has just filled refuses losses for 2 s even if one of the unlocking options is also on.
    if (lockDecreaseDelay > 0 && lockWhenLimitsReached) {
        LockDecreaseForDelay(lockDecreaseDelay);
    } else if (lockUntilFullWhenDepleted || unlockWhenLimitsReached) {
        CancelDecreaseLockRoutine();
        decreaseIsLocked = false;
    }
    AddFact(HasFact());
}

void GaugeManager::OnDepleted(Entity*) {
    onDepleted.Invoke(this);
    if (amount > 0) return;
    if (lockIncreaseDelay > 0 && lockWhenLimitsReached) LockIncreaseForDelay(lockIncreaseDelay);
    if (lockUntilFullWhenDepleted) {
        // Lifts the increase lock that the line above, or OnDecreased, may just have set: with
        // decreases locked until full, a gauge that could not rise either would be stuck at 0.
        UnlockIncrease();
        lockRemainingTime = 0;  // a whole-gauge lock ends at the next frame hook
        decreaseIsLocked = true;  // no timed unlock: until full, a reset or UnlockDecrease
    }
    if (unlockWhenLimitsReached) UnlockIncrease();
    if (hurtWhenEmpty)
        if (Entity* e = GetEntity()) e->Hurt(0, true, false);
    RemoveFact(HasFact());
    DisplayNoMoreFeedback();
    UpdateWorldState();
}

// ---------------------------------------------------------------------------
// damages

void GaugeManager::ApplyDamage(const Damage& damage, float change) {
    // Stamped before the zero test, so a hit that changes nothing still counts as damage arriving
    // and keeps the watch going.
    timeSinceLastDamage = EngineClock();
    if (!DamageWatchIsRunning() && IsActiveAndEnabled()) damageWatchRoutine_ = StartRoutine(DamageWatch());
    const float scaled = damageFactor * change;
    if (scaled == 0) return;
    const float max = GetMax();
    float target = std::min(amount + scaled, max);
    if (scaled < 0) {
        // Only a loss has a floor; one over 100 percent is the maximum itself.
        const float floor = std::min(damage.minGaugePercentage / 100 * max, max);
        // With a maximum of 200 and a floor of 10 percent, the floor is 20: an amount of 30 losing
        // 50 stops at 20. An amount of 15 is already below it, so the target becomes 20 but the
        // min below keeps 15.
        target = std::max(target, floor);
    }
    // Never the wrong way: below its floor already, a loss leaves the amount where it is.
    const float next = scaled < 0 ? std::min(amount, target) : std::max(amount, target);
    SetAmount(next, damage.sender.Get());
    onApplyDamage.Invoke(this, damage, scaled);
}

// Looks at the clock after each frame and ends once the last damage is older than one frame plus
// the slack. With frames of 0.016 s and a hit at 10.000, the limit is 9.974 at the end of that
// frame, 9.990 after the next and 10.006 after the second, where the watch ends.
engine::Routine GaugeManager::DamageWatch() {
    isCheckingIfStillGetsDamages = true;
    for (;;) {
        co_await engine::EndOfFrame{};
        if (timeSinceLastDamage >= EngineClock() - engine::Time::DeltaTime() - kDamageWatchSlack) continue;
        timeSinceLastDamage = 0;
        // Cleared before the hook, so that an override which applies damage again can start a new
        // watch.
        isCheckingIfStillGetsDamages = false;
        OnNoMoreDamages();
        co_return;
    }
}

// ---------------------------------------------------------------------------
// feedback labels

void GaugeManager::GatherFeedback(float points, bool positive) {
    const bool counted = positive ? positiveFeedbacks || overtimePositiveFeedbacks : negativeFeedbacks || overtimeNegativeFeedbacks;
    // The references pick one side's total and timer, so gains and losses are gathered and timed
    // apart.
    float& total = positive ? totalPositivePoints : totalNegativePoints;
    float& last = positive ? lastPositiveFeedbackTime : lastNegativeFeedbackTime;
    if (counted && GameManager::StateIs(GameState::Play)) total += points;
    const float now = EngineClock();
    // Points gathered since the last decision wait for the next change after the interval.
    if (now - last <= kFeedbackInterval) return;
    // If a loss is shown at 10.0, a loss of 4 at 10.2 only adds to the total; one of 2.5 at 10.6
    // brings it to 6.5 and shows "-7". Rounding up keeps a small total such as 0.2 from reading as
    // 0.
    if (total > 0) {
        PlayerManager* roster = Roster();
        Entity* e = GetEntity();
        if (roster && e) {
            const std::string text = (positive ? "+" : "-") + std::to_string(static_cast<long long>(std::ceil(total)));
            if (positive)
                roster->DisplayFeedback(e->CenterPoint(), text, feedbackSubtitle, feedbackOffsetY, roster->positiveFeedbackColor, 1.5f,
                                        nullptr, false, true);
            else
                roster->DisplayFeedback(e->CenterPoint(), text, feedbackSubtitle, feedbackOffsetY, roster->negativeFeedbackColor,
                                        feedbackScale, roster->lifeIcon, false, true);
        }
    }
    // The interval restarts and the total is dropped even when no label could be shown, so old
    // points do not turn up in a later one.
    last = now;
    total = 0;
}

void GaugeManager::DisplayNoMoreFeedback() {
    if (!displayFeedback || title.IsEmpty() || noMoreFeedback.IsEmpty()) return;
    PlayerManager* roster = Roster();
    Entity* e = GetEntity();
    if (!roster || !e) return;
    // The colour is applied to both texts by FormatText, while the label itself is given white.
    const engine::Color color = roster->negativeFeedbackColor;
    roster->DisplayFeedback(e->CenterPoint(), Toolbox::FormatText(title.ToString(), color, color),
                            Toolbox::FormatText(noMoreFeedback.ToString(), color, color), feedbackOffsetY, engine::Color::White(), 1,
                            nullptr, false, true);
}

}  // namespace morvex
