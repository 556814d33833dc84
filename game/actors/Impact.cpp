/*
 * Turns trigger contacts into damages for the entities behind hit boxes. A contact goes through
 * ImpactWith to the hit box and on to its entity, which is expected to ask CanAffect and then
 * GetDamages, in that order. Single-hit impacts act on enter, over-time ones on stay. The affected
 * list and the impacts count carry the state between contacts until Reset, which OnFrame calls
 * after a quiet spell.
 */
#include "game/actors/Impact.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"

namespace morvex {

namespace {

// The hit box behind a collider, when the collider stands for one.
HitBox* HitBoxOf(engine::Collider& other) {
    engine::Object* o = other.GetObject();
    // The tag is checked before the component is looked up; the result can still be null when a
    // tagged object has no HitBox.
    if (o->tag != HitBox::tagName) return nullptr;
    return o->GetComponent<HitBox>();
}

constexpr float kResetDelay = 2;

}  // namespace

void Impact::Describe(engine::TypeBuilder<Impact>& t) {
    t.Field("sender", &Impact::sender);
    t.Field("target", &Impact::target);
    t.Field("enemiesTags", &Impact::enemiesTags);
    t.Field("damages", &Impact::damages);
    t.Field("sharedImpact", &Impact::sharedImpact);
    t.Field("areaDamage", &Impact::areaDamage);
    t.Field("maxImpacts", &Impact::maxImpacts);
    t.Field("friendlyfire", &Impact::friendlyfire);
    t.Field("impactsOverTime", &Impact::impactsOverTime);
}

void Impact::Reset() {
    impacts = 0;
    affected.clear();
    // Starts from the shared impact's record, so entities it already holds stay excluded after
    // this reset. The shared list itself is not cleared.
    if (Impact* shared = sharedImpact.Get()) affected = shared->affected;
}

void Impact::SetGlobalFactor(float factor) {
    for (Damage& d : damages) d.factor = factor;
}

bool Impact::IsAffected(Entity* entity) const {
    return std::any_of(affected.begin(), affected.end(), [entity](const engine::Ref<Entity>& e) { return e.Get() == entity; });
}

// More than a query: a positive answer also restarts the quiet time that OnFrame measures.
bool Impact::CanAffect(Entity* entity) {
    if (!IsEnabled() || !entity || entity == sender.Get()) return false;
    const bool already = IsAffected(entity);
    // impacts counts hand-outs, and over-time ones record no entity. A limit of 3 is therefore
    // used up after three damaging steps, even on a single entity, unless a shared record already
    // holds it.
    if (maxImpacts != 0 && impacts >= maxImpacts && !already) return false;
    // The target needs no enemy test. With areaDamage off nobody else qualifies, not even with
    // friendlyfire.
    const bool qualifies = entity == target.Get() || (areaDamage && (friendlyfire || IsEnemyWith(entity)));
    if (!qualifies || (!impactsOverTime && already)) return false;
    elapsedTimeBeforeReset = 0;
    return true;
}

bool Impact::IsEnemyWith(Entity* entity) {
    Entity* s = sender.Get();
    // Without a sender there is nobody to ask about enemies, so the tags decide even when the list
    // is empty.
    if (!s || !enemiesTags.empty()) return entity->HasTag(enemiesTags);
    return s->IsEnemyWith(entity);
}

void Impact::GetDamages(Entity* entity, std::vector<Damage>& result) {
    ++impacts;
    if (!impactsOverTime) {
        affected.emplace_back(entity);
        // Other impacts with the same sharedImpact take this entry over at their next Reset, not
        // at once.
        if (Impact* shared = sharedImpact.Get()) shared->affected.emplace_back(entity);
        if (onAffect) onAffect(static_cast<int>(affected.size()));
    }
    GetDamages(result);
    // The callback gets the caller's own buffer and can change the damages before they are used.
    if (!result.empty() && onDamages) onDamages(entity, result);
}

void Impact::GetDamages(std::vector<Damage>& result) {
    const float now = static_cast<float>(engine::Time::GameTime());
    result.clear();
    result.reserve(damages.size());
    for (const Damage& d : damages) {
        Damage& copy = result.emplace_back(d);
        copy.sender = sender;
        copy.time = now;
        // Only a damage without a duration becomes one over time: in an over-time impact, one with
        // duration 3 is handed out with the flag off.
        copy.damageOverTime = impactsOverTime && d.duration == 0;
    }
}

void Impact::ApplyLerp(const Impact& a, const Impact& b, float t) {
    areaDamage = b.areaDamage;
    friendlyfire = b.friendlyfire;
    impactsOverTime = b.impactsOverTime;
    maxImpacts = b.maxImpacts;
    // Damage::Lerp over b's list: past a's count it copies b's records whole.
    std::vector<Damage> blended = Damage::Copy(b.damages);
    // With two damages in a and three in b, the first two are blended and the third stays b's
    // copy. If a is the longer one, its surplus is dropped.
    for (size_t i = 0; i < blended.size() && i < a.damages.size(); ++i) blended[i] = Damage::Lerp(&a.damages[i], b.damages[i], t);
    // Moved in last, so a or b may be this very impact.
    damages = std::move(blended);
}

void Impact::ImpactWith(HitBox* hitbox) { hitbox->ApplyImpactsFrom(this); }

void Impact::CopyFrom(const Impact& impact) {
    damages = Damage::Copy(impact.damages);
    enemiesTags = impact.enemiesTags;
    areaDamage = impact.areaDamage;
    friendlyfire = impact.friendlyfire;
    impactsOverTime = impact.impactsOverTime;
    maxImpacts = impact.maxImpacts;
    Reset();
}

void Impact::RefreshAttacked(Entity* entity) {
    // Removed and added again, so that the state's listeners see a change.
    WorldState& state = entity->CurrentState();
    state.Remove(Property::attacked);
    state.Add(Property::attacked);
}

void Impact::OnTriggerEnter(engine::Collider& other) {
    HitBox* hitbox = HitBoxOf(other);
    Entity* entity = hitbox ? hitbox->entity.Get() : nullptr;
    if (!entity || entity == sender.Get()) return;
    // Listeners of onHitboxEnter, and the damage itself, may destroy this impact; self is tested
    // after each before a member is used again.
    engine::Ref<Impact> self(this);
    onHitboxEnter.Invoke(hitbox);
    if (!self || entity->IsDead() || hitbox->invincible) return;
    if (!impactsOverTime) ImpactWith(hitbox);
    if (!self) return;
    hitbox->StartImpact(this);
    entity->SetLastReceivedImpact(this);
    RefreshAttacked(entity);
}

void Impact::OnTriggerStay(engine::Collider& other) {
    if (!impactsOverTime) return;
    HitBox* hitbox = HitBoxOf(other);
    Entity* entity = hitbox ? hitbox->entity.Get() : nullptr;
    // Asked here as well, so that the fact is refreshed only on steps where the entity can be
    // affected.
    if (!entity || hitbox->invincible || !CanAffect(entity)) return;
    ImpactWith(hitbox);
    RefreshAttacked(entity);
}

void Impact::OnTriggerExit(engine::Collider& other) {
    HitBox* hitbox = HitBoxOf(other);
    Entity* entity = hitbox ? hitbox->entity.Get() : nullptr;
    if (!entity) return;
    entity->CurrentState().Remove(Property::attacked);
    hitbox->StopImpact(this);
}

void Impact::OnFrame() {
    elapsedTimeBeforeReset += engine::Time::DeltaTime();
    // A reset deals nothing by itself: a single-hit impact needs a new enter to hit the same
    // entity again. An over-time impact that has used up maxImpacts refuses everyone, so this
    // clock runs out and its count starts at 0 again.
    if (elapsedTimeBeforeReset <= kResetDelay) return;
    Reset();
    elapsedTimeBeforeReset = 0;
}

}  // namespace morvex
