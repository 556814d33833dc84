/*
 * Carries one shockwave from its spawn point to a fixed point near the target, leaving spikes on
 * the way and a damaging one at the end. A skill must call SetValuesAndEnable first; until then
 * the frame methods do nothing. OnFrame moves the wave, then OnLateFrame places spikes by the
 * share of the way covered and matches them to the wave's colour and time scale. Arrival arms the
 * wave's own death after a short delay. The object is pooled, so delayed calls carry a life number
 * and spikes are checked for ownership before use.
 */
#include "game/actors/ShockwaveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/RozozeShockwaveSkill.h"
#include "game/presentation/ShockwaveSpikeFX.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"

namespace morvex {

namespace {

constexpr float kArrivalDistance = 0.1f;
constexpr float kDieDelay = 0.5f;
constexpr float kDisableNavMoverDelay = 0.01f;

}  // namespace

void ShockwaveBehaviour::Describe(engine::TypeBuilder<ShockwaveBehaviour>& t) {
    t.Field("entity", &ShockwaveBehaviour::entity);
    t.Field("impact", &ShockwaveBehaviour::impact);
    t.Field("nav", &ShockwaveBehaviour::nav);
    t.Field("deathFX", &ShockwaveBehaviour::deathFX);
    t.Method("Die", &ShockwaveBehaviour::Die);
    t.Method("DisableNavMover", &ShockwaveBehaviour::DisableNavMover);
}

// ---------------------------------------------------------------------------
// one life

void ShockwaveBehaviour::OnEnable() {
    // A new number makes every call armed in an earlier life do nothing.
    ++life_;
    Entity* e = entity.Get();
    timescale = e ? e->GetObject()->GetComponent<TimeScaleManager>() : nullptr;
    // Only the references are dropped; spikes of the last life are not despawned here.
    spikes.clear();
    Listen(true);
    hasReachedTarget = false;
    timingCurveTimer = 0;
    // MoveToTarget sets the position itself, so the mover is switched off soon after the wave
    // appears.
    InvokeForThisLife(&ShockwaveBehaviour::DisableNavMover, "DisableNavMover", kDisableNavMoverDelay);
}

void ShockwaveBehaviour::OnDisable() {
    Listen(false);
    CancelLifeCalls();
    // A pooled copy moves again only when a skill sends it.
    skill = nullptr;
}

void ShockwaveBehaviour::Listen(bool listen) {
    if (Impact* area = impact.Get()) {
        area->onHitboxEnter.Remove(this, &ShockwaveBehaviour::OnImpact);
        if (listen) area->onHitboxEnter.Add(this, &ShockwaveBehaviour::OnImpact);
    }
    if (Entity* e = entity.Get()) {
        e->onDeathEvent.Remove(this, &ShockwaveBehaviour::OnDeath);
        if (listen) e->onDeathEvent.Add(this, &ShockwaveBehaviour::OnDeath);
    }
}

void ShockwaveBehaviour::InvokeForThisLife(void (ShockwaveBehaviour::*method)(), const char* name, float delay) {
    // The number is copied when the call is armed. A "Die" armed in life 3 finds life_ at 4 after
    // the object is reused and leaves the new wave alone.
    const uint64_t life = life_;
    Invoke(Action::Named(this, name, [this, method, life] {
               if (life == life_) (this->*method)();
           }),
           delay);
}

void ShockwaveBehaviour::CancelLifeCalls() {
    // The empty actions never run; they only name the calls to cancel.
    CancelInvoke(Action::Named(this, "Die", {}));
    CancelInvoke(Action::Named(this, "DisableNavMover", {}));
}

bool ShockwaveBehaviour::SetValuesAndEnable(RozozeShockwaveSkill* sender) {
    Entity* boss = sender ? sender->entity.Get() : nullptr;
    Entity* aimed = boss ? boss->CurrentTarget() : nullptr;
    // Refuses before anything is written, so a failed call leaves the wave without a new skill or
    // target.
    if (!aimed) return false;
    skill = sender;
    target = aimed;
    const engine::Vector3 from = Position();
    targetPosition = aimed->GetTransform().Position();
    // The wave stops short on the side it comes from. With a target at x 10 and a margin of 0.25
    // it ends at 9.75 coming from x 0, and at 10.25 coming from x 20.
    targetPosition.x += from.x < targetPosition.x ? -sender->targetMargin : sender->targetMargin;
    spikeSpawnTimer = sender->shockwaveDelay;  // the first spike comes at once
    // Measured after the margin is applied, because SpawnDueSpike divides by the full length of
    // the real path.
    distanceToTarget = glm::distance(from, targetPosition);
    // Activation comes last: OnEnable may run inside this call, and it resets only fields that are
    // not set above.
    GetObject()->SetActive(true);
    return true;
}

void ShockwaveBehaviour::OnFrame() {
    Entity* e = entity.Get();
    if (!skill || hasReachedTarget || !e || e->IsDead()) return;
    MoveToTarget();
}

void ShockwaveBehaviour::MoveToTarget() {
    RozozeShockwaveSkill* s = skill.Get();
    Entity* e = entity.Get();
    if (!s || !e) return;
    const engine::Vector3 from = Position();
    const engine::Vector3 toTarget = targetPosition - from;
    const float left = glm::length(toTarget);
    const float step = s->shockwaveSpeed * e->DeltaTime(true, true);
    // The last step lands exactly on the point instead of passing it. This branch also takes a
    // remaining distance of 0, which keeps the division from meeting it.
    GetTransform().SetPosition(left <= step ? targetPosition : from + toTarget * (step / left));
    if (glm::distance(Position(), targetPosition) >= kArrivalDistance) return;
    // Set before the final spike so that OnFrame stops moving the wave and neither the spike nor
    // the delayed death comes twice.
    hasReachedTarget = true;
    SpawnFinalSpike(FlipAt());
    InvokeForThisLife(&ShockwaveBehaviour::Die, "Die", kDieDelay);
}

void ShockwaveBehaviour::OnLateFrame() {
    if (!skill) return;
    SpawnDueSpike();
    TintSpikes();
}

void ShockwaveBehaviour::SpawnDueSpike() {
    RozozeShockwaveSkill* s = skill.Get();
    currentDistanceToTarget = glm::distance(Position(), targetPosition);
    // A wave that starts on its target point has travelled all of its way.
    const float travelled = distanceToTarget > 0 ? (distanceToTarget - currentDistanceToTarget) / distanceToTarget : 1;
    const float c = s->spikeTimingCurve.Evaluate(travelled);
    // The timer counts progress along the curve, not seconds. With a linear curve from 0 to 1 and
    // a delay of 0.2, a spike follows about every fifth of the way, whatever the speed.
    spikeSpawnTimer += c - timingCurveTimer;
    timingCurveTimer = c;
    if (spikeSpawnTimer < s->shockwaveDelay) return;
    // Any excess is dropped, so one frame places at most one spike however far the wave moved.
    spikeSpawnTimer = 0;
    SpawnSpikes(0, FlipAt(), s->spikeScale);
}

void ShockwaveBehaviour::TintSpikes() {
    Entity* e = entity.Get();
    Body* b = e ? e->body() : nullptr;
    engine::SpriteRenderer* sprite = b ? b->sprite.Get() : nullptr;
    TimeScaleManager* ts = timescale.Get();
    // The animation speed is the current share of the maximum: an amount of 0.5 with a maximum of
    // 2 gives 0.25. Without a manager or a positive maximum it is 1.
    const float speed = ts && ts->Max() > 0 ? ts->amount / ts->Max() : 1;
    for (const auto& ref : spikes) {
        ShockwaveSpikeFX* spike = OwnSpike(ref);
        if (!spike) continue;
        if (sprite) spike->SetColor(sprite->color);
        if (engine::Animator* a = spike->animator.Get()) a->SetSpeed(speed);
    }
}

// ---------------------------------------------------------------------------
// spikes

void ShockwaveBehaviour::SpawnSpikes(int index, bool flip, float scale) {
    RozozeShockwaveSkill* s = skill.Get();
    if (!s || index < 0 || static_cast<size_t>(index) >= s->spikePrefabs.size()) return;
    auto* spike = SpecialFX::Spawn<ShockwaveSpikeFX>(s->spikePrefabs[static_cast<size_t>(index)].Get(), nullptr, scale,
                                                     engine::Color::White());
    if (!spike) return;
    // Listed spikes are tinted each frame and despawned if the wave is killed.
    spikes.emplace_back(spike);
    spike->GetTransform().SetPosition(Position());
    Flip(spike->GetTransform(), flip);
    spike->SetImpactValues(s->entity.Get(), {}, false, true, entity.Get());  // travelling spikes hurt nobody
}

void ShockwaveBehaviour::SpawnFinalSpike(bool flip) {
    RozozeShockwaveSkill* s = skill.Get();
    if (!s || s->spikePrefabs.size() < 2) return;
    auto* spike = SpecialFX::Spawn<ShockwaveSpikeFX>(s->spikePrefabs[1].Get(), nullptr, s->finalSpikeScale, engine::Color::White());
    if (!spike) return;
    // The final spike is not put in the list, so TintSpikes never reaches it and its speed has to
    // be set here.
    if (engine::Animator* a = spike->animator.Get()) a->SetSpeed(1);
    spike->GetTransform().SetPosition(targetPosition);
    Flip(spike->GetTransform(), flip);
    spike->SetImpactValues(s->entity.Get(), s->damages, false, true, entity.Get());
}

void ShockwaveBehaviour::Flip(engine::Transform& transform, bool flip) {
    engine::Vector3 scale = transform.LocalScale();
    // Working from the absolute value makes the result independent of the earlier sign, so a
    // reused spike that is already mirrored is not turned back by mistake.
    scale.x = flip ? -std::abs(scale.x) : std::abs(scale.x);
    transform.SetLocalScale(scale);
}

// ---------------------------------------------------------------------------
// ends

void ShockwaveBehaviour::Die() {
    Entity* e = entity.Get();
    if (!e) return;
    // The handler goes first, so this planned end does not run OnDeath: no death effect is shown
    // and the spikes are not told to despawn.
    e->onDeathEvent.Remove(this, &ShockwaveBehaviour::OnDeath);
    e->Die(false);
    e->Despawn(true);
}

void ShockwaveBehaviour::OnDeath(Entity* source) {
    // The effect is spawned at the wave and then detached, so it is no longer under an object that
    // is about to go.
    if (Recyclable* fx = deathFX.Get())
        if (SpecialFX* shown = SpecialFX::Spawn(fx, GetObject(), 1, engine::Color::Clear())) shown->SetParent(nullptr, false);
    DespawnFX(source);
}

void ShockwaveBehaviour::DespawnFX(Entity*) {
    engine::Log::Info("DespawnFX");
    for (const auto& ref : spikes)
        if (ShockwaveSpikeFX* spike = OwnSpike(ref)) spike->DespawnAnimation();
}

void ShockwaveBehaviour::DisableNavMover() {
    if (NavMover* m = nav.Get()) m->SetEnabled(false);
}

void ShockwaveBehaviour::OnImpact(HitBox*) {}

// ---------------------------------------------------------------------------
// helpers

ShockwaveSpikeFX* ShockwaveBehaviour::OwnSpike(const engine::Ref<ShockwaveSpikeFX>& ref) const {
    ShockwaveSpikeFX* spike = ref.Get();
    // A spike that ended went back to the pool and may be another shockwave's by now.
    if (!spike || !spike->GetObject()->ActiveInHierarchy() || spike->shockwave.Get() != entity.Get()) return nullptr;
    return spike;
}

// True while the wave is to the right of its end point, which means it is travelling left; equal
// positions give false.
bool ShockwaveBehaviour::FlipAt() const { return Position().x > targetPosition.x; }

engine::Vector3 ShockwaveBehaviour::Position() const { return GetTransform().Position(); }

}  // namespace morvex
