/*
 * Runs the life cycle shared by an entity's skills: checks, gauge payments, delayed start, actions
 * and the end. Perform reserves costs in the gauges, StartProcess spends them, and End gives back
 * what is still reserved, so each way out of a performance has to pass through End. The
 * isPerforming_ flag ties the parts together: entity events, the time limit and the drain routine
 * all test it before they act. Costs paid over time skip reservations and are taken from the gauge
 * frame by frame. Actions live in a shared list and leave it through their end event or when the
 * list is cleared.
 */
#include "game/actors/Skill.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actors/Entity.h"
#include "game/actors/SkillAction.h"
#include "game/ai/EntityPlanner.h"
#include "game/core/GameManager.h"

namespace morvex {

namespace {

float Now() { return static_cast<float>(engine::Time::GameTime()); }

// The assist mode slows the game down; a scale of 0 or less would make the
// limit endless or negative, so it counts as no assist.
float AssistTimeScale() {
    if (!GameManager::HasInstance()) return 1;
    GameManager* game = GameManager::Instance();
    float scale = game ? game->assistTimeScale : 1;
    return scale > 0 ? scale : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// resources

SkillResource SkillResource::CopyOf(const SkillResource& other) {
    // The gauge and the reservation stay unset because they belong to the source's entity.
    // InitResources binds only resources without a gauge, so a copied gauge would keep paying from
    // the other entity.
    SkillResource r;
    r.name = other.name;
    r.gaugeName = other.gaugeName;
    r.cost = other.cost;
    r.overBounds = other.overBounds;
    r.overTime = other.overTime;
    r.active = other.active;
    return r;
}

void SkillResource::Describe(engine::RecordBuilder<SkillResource>& r) {
    r.Name("SkillResource");
    r.Field("name", &SkillResource::name);
    r.Field("gaugeName", &SkillResource::gaugeName);
    r.Field("cost", &SkillResource::cost);
    r.Field("overBounds", &SkillResource::overBounds);
    r.Field("overTime", &SkillResource::overTime);
    r.Field("active", &SkillResource::active);
}

void Skill::Describe(engine::TypeBuilder<Skill>& t) {
    t.Base<ExtendedBehaviour>();
    t.Field("skillName", &Skill::skillName);
    t.Field("type", &Skill::type);
    t.Field("delay", &Skill::delay);
    t.Field("duration", &Skill::duration);
    t.Field("maxDuration", &Skill::maxDuration);
    t.Field("coolDown", &Skill::coolDown);
    t.Field("mustBeAlive", &Skill::mustBeAlive);
    t.Field("primaryMustBeActive", &Skill::primaryMustBeActive);
    t.Field("endWhenHurt", &Skill::endWhenHurt);
    t.Field("canPerformWhenStun", &Skill::canPerformWhenStun);
    t.Field("isReady", &Skill::isReady);
    t.Field("resources", &Skill::resources);
    t.Field("prefabs", &Skill::prefabs);
    t.Field("powerFactor", &Skill::powerFactor);
    t.Field("maxSimultaneousSkillActions", &Skill::maxSimultaneousSkillActions);
    // These two are the methods this class hands to Invoke as delayed calls.
    t.Method("Interrupt", &Skill::Interrupt);
    t.Method("StartProcessWithEvent", &Skill::StartProcessWithEvent);
    t.ContentCheck(&Skill::CheckContent);
}

void Skill::CheckContent(const engine::ContentErrorSink& error) const {
    // Inactive and free resources are checked too, so a wrong gauge name is reported even where
    // play would not ask for the gauge.
    std::vector<GaugeManager*> gauges = GetObject()->GetComponents<GaugeManager>();
    for (const SkillResource& r : resources) {
        bool found = std::any_of(gauges.begin(), gauges.end(), [&r](GaugeManager* g) { return g->gaugeName == r.gaugeName; });
        if (!found) error("resources", "the skill \"" + skillName + "\" pays in \"" + r.gaugeName + "\", a gauge its entity does not have");
    }
}

// ---------------------------------------------------------------------------
// component life

void Skill::OnWake() {
    // The entity has to be found before InitResources, which does nothing without one.
    entity = GetComponent<Entity>();
    InitResources();
    if (!planner) planner = GetComponent<EntityPlanner>();
}

void Skill::OnEnable() {
    isPerforming_ = false;
    ListenToEntity(true);
}

void Skill::OnDisable() {
    // Stopping comes first, so the done event is raised and the reservations go back before the
    // skill lets go of its entity.
    if (isPerforming_) Stop();
    ListenToEntity(false);
}

void Skill::OnDestroy() {
    // Actions hear the entity and spawned objects without a life check.
    ClearAllSkillActions();
    ListenToAnimationEvents(false);
}

void Skill::ListenToEntity(bool listen) {
    Entity* e = entity.Get();
    if (!e) return;
    // Removing before adding keeps one listener per event, even when this is called twice with
    // true.
    e->onReset.Remove(this, &Skill::OnReset);
    e->onDespawnEvent.Remove(this, &Skill::OnEntityDies);
    e->onDeathEvent.Remove(this, &Skill::OnEntityDies);
    e->onHurtEvent.Remove(this, &Skill::OnEntityIsHurt);
    if (!listen) return;
    e->onReset.Add(this, &Skill::OnReset);
    e->onDespawnEvent.Add(this, &Skill::OnEntityDies);
    e->onDeathEvent.Add(this, &Skill::OnEntityDies);
    e->onHurtEvent.Add(this, &Skill::OnEntityIsHurt);
}

void Skill::ListenToAnimationEvents(bool listen) {
    Entity* e = entity.Get();
    // End asks to stop listening even when nothing was performing; the flag turns such repeated
    // calls into no-ops.
    if (listen == subscribedToCharacterEvents) return;
    subscribedToCharacterEvents = listen;
    if (!e) return;
    if (listen)
        e->onAnimationEvent.Add(this, &Skill::OnAnimationEvent);
    else
        e->onAnimationEvent.Remove(this, &Skill::OnAnimationEvent);
}

// ---------------------------------------------------------------------------
// queries

bool Skill::CanBePerformed() {
    Entity* e = entity.Get();
    if (!e || !e->GetObject()->ActiveInHierarchy()) return false;
    const bool stun = e->IsStun();
    const bool dead = e->IsDead();
    const bool hasResources = HasAllResources();
    if (stun && !canPerformWhenStun) return false;
    if (!IsEnabled()) return false;
    if (RemainingCooldown() > 0) return false;
    if (mustBeAlive && dead) return false;
    // During a performance the answer is yes only once "InterruptibleEvent" has come. Perform
    // stops a running performance before it asks, so this case serves callers that ask beforehand.
    return isPerforming_ ? hasResources && interruptible : hasResources;
}

bool Skill::HasAllResources() {
    for (SkillResource& r : resources)
        if (!ResourceCheck(r)) return false;
    return true;
}

bool Skill::ResourceCheck(SkillResource& resource) {
    if (!resource.active || resource.cost <= 0) return true;
    return CanReserve(&resource);
}

bool Skill::CanReserve(SkillResource* resource) {
    if (!resource) return false;
    GaugeManager* g = resource->gauge.Get();
    if (!g) return false;
    // For these two kinds the gauge only has to accept a reservation of 0, whatever the cost. An
    // overBounds resource that fails here can still pass on its full cost below; an overTime one
    // cannot.
    if ((resource->overBounds || resource->overTime) && g->CanReserve(0)) return true;
    // The gauge is asked before overTime is tested, so it hears the full cost even when the answer
    // is already no.
    return g->CanReserve(resource->cost) && !resource->overTime;
}

bool Skill::HasOverTimeResources() const {
    return std::any_of(resources.begin(), resources.end(), [](const SkillResource& r) { return r.overTime; });
}

bool Skill::HasAllResourcesOverTime() {
    for (SkillResource& r : resources)
        if (r.overTime && !ResourceCheck(r)) return false;
    return true;
}

float Skill::ResourcesFillPercent() {
    if (resources.empty()) return 1;
    // With costs 10 and 20 and gauge amounts 5 and 40, the sum is 0.5 + 1 and the result 0.75. A
    // resource without a gauge adds 0 but still counts in the divisor.
    float sum = 0;
    for (SkillResource& r : resources) {
        if (r.cost <= 0) {
            sum += 1;  // nothing to pay: full, not a division by zero
            continue;
        }
        if (GaugeManager* g = r.gauge.Get()) sum += std::clamp(g->Amount() / r.cost, 0.0f, 1.0f);
    }
    return sum / static_cast<float>(resources.size());
}

// With a coolDown of 2 and a last end at 10 s, this gives 1 at 11 s and 0 at 12 s, when
// CanBePerformed lets the skill through again.
float Skill::RemainingCooldown() const { return coolDown - (Now() - lastPerformTime); }

float Skill::CoolDownPercent() const {
    if (coolDown <= 0) return 1;
    // Grows from 0 at the end of a performance to 1 when ready: 0.5 s into a coolDown of 2, 1.5 s
    // remain and the result is 0.25.
    return std::clamp(1 - RemainingCooldown() / coolDown, 0.0f, 1.0f);
}

engine::Object* Skill::GetPrefab(int index) const {
    if (index < 0 || index >= static_cast<int>(prefabs.size())) return nullptr;
    return prefabs[static_cast<size_t>(index)].Get();
}

engine::Vector3 Skill::GetEventPosition() {
    Entity* e = entity.Get();
    engine::Object* center = e ? e->CenterPoint() : nullptr;
    // Without an entity or a centre point the answer is the world origin, which callers cannot
    // tell from a real position.
    return center ? center->GetTransform().Position() : engine::Vector3{0, 0, 0};
}

// ---------------------------------------------------------------------------
// one performance

bool Skill::Perform(bool force) {
    if (isPerforming_) Stop();
    // This also returns old reservations, so the check below sees the gauges with those amounts
    // given back.
    ClearAllSkillActions();
    if (!CanBePerformed() && !force) return false;
    // The limit stretches as the assist mode slows the game: a maxDuration of 3 at a scale of 0.5
    // is armed for 6 s. End drops the call, so it cannot reach a later performance.
    if (maxDuration > 0 && type != Type::Passive) Invoke(&Skill::Interrupt, maxDuration / AssistTimeScale());
    ClearReservedResources();
    ReserveAllResources();
    // The state is complete before the process starts, since with no delay StartProcessWithEvent
    // runs inside this call and may already end the performance.
    isPerforming_ = true;
    interruptible = false;
    ListenToAnimationEvents(true);
    if (delay > 0)
        Invoke(&Skill::StartProcessWithEvent, delay);
    else
        StartProcessWithEvent();
    // If the process has already ended the performance, the routine finds isPerforming_ false and
    // leaves without draining. A forced performance on an inactive or disabled skill gets no drain
    // routine.
    if (HasOverTimeResources() && IsActiveAndEnabled()) StartRoutine(DrainResourcesOverTime());
    isControlledByTouch = false;
    return true;
}

void Skill::End(bool sendDoneEvent) {
    CancelAllInvokes();
    engine::Component::CancelInvoke();
    StopAllRoutines();
    interruptible = true;
    // Everything down to the isPerforming_ test runs for an idle skill too, so calling End on one
    // restarts its cooldown.
    lastPerformTime = Now();
    ClearAllSkillActions();
    ListenToAnimationEvents(false);
    if (!isPerforming_) return;
    // The flag falls before the event, so a listener sees the skill as idle and may perform it
    // again from its handler.
    isPerforming_ = false;
    if (sendDoneEvent) SendDoneEvent();
}

void Skill::Reset() {
    if (isPerforming_) End(true);
    // Forced, because the End just above has restarted the cooldown and would otherwise get the
    // passive skill refused.
    if (type == Type::Passive) Perform(true);
}

void Skill::OnReset(Entity*) { Reset(); }

void Skill::InitResources() {
    Entity* e = entity.Get();
    if (!e) return;
    for (GaugeManager* g : e->GetObject()->GetComponents<GaugeManager>())
        for (SkillResource& r : resources)
            if (!r.gauge && r.gaugeName == g->gaugeName) r.gauge = g;
}

void Skill::StartProcess() { UseAllResourcesAndItems(); }

void Skill::StartProcessWithEvent() {
    StartProcess();
    // Raised after the process, so listeners find the reserved costs already spent, and possibly a
    // performance that has already ended.
    onStartEvent.Invoke(this);
}

void Skill::ReceiveEvent(Skill*) {}

void Skill::UseAllResourcesAndItems() { UseAllReservedResources(); }

void Skill::UseAllReservedResources() {
    for (SkillResource& r : resources) {
        if (!r.active || r.overTime || !r.reservation) continue;
        if (GaugeManager* g = r.gauge.Get()) g->UseReserved(r.reservation.get());
        // Dropping the reservation makes payment happen once: a later "UseResourcesEvent" finds
        // nothing left to spend.
        r.reservation.reset();
    }
}

void Skill::ClearReservedResources() {
    for (SkillResource& r : resources) {
        if (!r.reservation) continue;
        if (GaugeManager* g = r.gauge.Get()) g->CancelReservation(r.reservation.get(), 0);
        r.reservation.reset();
    }
}

void Skill::ReserveAllResources() {
    for (SkillResource& r : resources) {
        r.reservation.reset();
        GaugeManager* g = r.gauge.Get();
        if (r.cost <= 0 || r.overTime || !r.active || !g) continue;
        float available = g->Available();
        // Reserves no more than the gauge has: a cost of 30 with 12 available reserves 12. That
        // happens for overBounds resources and for forced performances; an empty gauge gives no
        // reservation and the skill runs unpaid.
        if (available > 0) r.reservation = g->Reserve(std::min(r.cost, available));
    }
}

engine::Routine Skill::DrainResourcesOverTime() {
    bool hadAllResources = true;
    while (isPerforming_) {
        if (HasAllResourcesOverTime()) {
            hadAllResources = true;
            // The cost is per second: 10 over a frame of 0.02 s takes 0.2 from the gauge.
            for (SkillResource& r : resources)
                if (r.overTime && r.active)
                    if (GaugeManager* g = r.gauge.Get()) g->SetAmount(g->Amount() - r.cost * engine::Time::DeltaTime());
        } else if (hadAllResources) {
            // The flag limits the call to one per exhaustion. When an override lets the
            // performance go on, a refilled gauge sets it again and the next exhaustion is
            // reported too.
            hadAllResources = false;
            OnNoMoreResourcesOverTime();
        }
        co_await engine::EndOfFrame{};
    }
}

void Skill::OnNoMoreResourcesOverTime() { Stop(); }

void Skill::OnEntityIsHurt(Entity*, float) {
    Entity* e = entity.Get();
    // Being hurt is not enough: the entity must also count as attacked, so other damage leaves the
    // performance running.
    if (isPerforming_ && endWhenHurt && e && e->IsAttacked()) Stop();
}

void Skill::OnEntityDies(Entity*) {
    // A skill without mustBeAlive carries on through its entity's death and despawn.
    if (isPerforming_ && mustBeAlive) Stop();
}

void Skill::OnAnimationEvent(Entity*, std::string eventName) {
    if (!isPerforming_) return;
    if (eventName == "EndEvent") End(true);
    else if (eventName == "UseResourcesEvent") UseAllResourcesAndItems();
    else if (eventName == "InterruptibleEvent") interruptible = true;
}

void Skill::Interrupt() {
    // An end reached before the limit needs neither the log line nor a second stop.
    if (!isPerforming_) return;
    Entity* e = entity.Get();
    std::ostringstream line;
    line << "Skill " << GetObject()->name << " (" << (e ? e->GetObject()->name : std::string()) << ") was interrupted after "
         << maxDuration << " seconds";
    engine::Log::Info(line.str());
    Stop();
}

void Skill::SendDoneEvent() {
    if (onDoneEvent.HasListeners()) onDoneEvent.Invoke(this);
}

void Skill::SendFailEvent() {
    if (onFailEvent.HasListeners()) onFailEvent.Invoke(this);
}

void Skill::CopyFrom(Skill& source) {
    if (isPerforming_) Stop();
    // Reservations are held in the resource list, so they must go back to the gauges before the
    // list is replaced below.
    ClearReservedResources();
    endWhenHurt = source.endWhenHurt;
    SetEnabled(source.IsEnabled());
    type = source.type;
    primaryMustBeActive = source.primaryMustBeActive;
    delay = source.delay;
    duration = source.duration;
    prefabs = source.prefabs;
    mustBeAlive = source.mustBeAlive;
    coolDown = source.coolDown;
    resources = CopyResources(source.resources);
    maxDuration = source.maxDuration;
    canPerformWhenStun = source.canPerformWhenStun;
    // The copied resources arrive without gauges and are bound here to this entity's own. This
    // must come before a passive skill performs, or it would have nothing to reserve from.
    InitResources();
    if (type == Type::Passive && GetObject()->ActiveInHierarchy() && IsEnabled()) Perform(true);
}

std::vector<SkillResource> Skill::CopyResources(const std::vector<SkillResource>& list) {
    std::vector<SkillResource> out;
    out.reserve(list.size());
    for (const SkillResource& r : list) out.push_back(SkillResource::CopyOf(r));
    return out;
}

// ---------------------------------------------------------------------------
// actions

void Skill::AddAction(std::shared_ptr<SkillAction> action, engine::Vector3 position) {
    action->Construct(this, position);
    action->isControlledByTouch = isControlledByTouch;
    action->onEnd.Add(this, &Skill::OnSkillActionEnds);
    // The listener and the list entry come before Start, because an action may end inside Start;
    // OnSkillActionEnds then finds it in the list and removes it.
    skillActions.push_back(action);
    action->Start();
}

void Skill::OnSkillActionEnds(SkillAction* action) {
    action->onEnd.Remove(this, &Skill::OnSkillActionEnds);
    RemoveActionSkill(action);
}

void Skill::RemoveActionSkill(SkillAction* action) {
    action->onEnd.Remove(this, &Skill::OnSkillActionEnds);
    // The list may hold the last reference, so the action must not be touched after this line.
    std::erase_if(skillActions, [action](const std::shared_ptr<SkillAction>& a) { return a.get() == action; });
}

void Skill::ClearAllSkillActions() {
    if (!skillActions.empty()) {
        // Each action leaves the list as it ends: walk what was listed at the call.
        std::vector<std::shared_ptr<SkillAction>> listed = skillActions;
        for (const auto& action : listed) {
            // The listener goes first, so ending the action does not call back into
            // OnSkillActionEnds. The copied list keeps the action alive meanwhile.
            action->onEnd.Remove(this, &Skill::OnSkillActionEnds);
            action->End(false);
        }
    }
    // Runs even without actions, since Perform and End count on this method to return the
    // reservations.
    ClearReservedResources();
    skillActions.clear();
}

}  // namespace morvex
