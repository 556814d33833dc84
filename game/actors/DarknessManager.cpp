/*
 * Turns changes of a darkness gauge into what its entity shows and suffers: animator light,
 * hit-box layer, stun, chaining and death. The gain, loss, full and depleted hooks let the base
 * act first and then read the amount. OnDepleted prepares the entity, OnFrame does the killing,
 * and the entity's death or despawn refills the gauge for its next life.
 */
#include "game/actors/DarknessManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/player/ChainManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

void DarknessManager::Describe(engine::TypeBuilder<DarknessManager>& t) {
    t.Base<GaugeManager>();
    t.Field("litLayer", &DarknessManager::litLayer);
    t.Field("darkLayer", &DarknessManager::darkLayer);
    t.Field("isObstacle", &DarknessManager::isObstacle);
    t.Field("hitAnimationOnCollision", &DarknessManager::hitAnimationOnCollision);
    t.Field("chainable", &DarknessManager::chainable);
    t.Field("killedWhenDepleted", &DarknessManager::killedWhenDepleted);
}

void DarknessManager::UpdateHitboxLayer() {
    // The layer is worked out from the current amount, so this must run after the amount or
    // isObstacle changes. OnDecreased has no need of it: a loss that leaves some darkness keeps
    // the layer, and one that leaves none is handled by OnDepleted.
    if (HitBox* h = GetHitBox()) h->GetObject()->layer = isObstacle && amount > 0 ? darkLayer : litLayer;
}

float DarknessManager::LightLevel() {
    const float max = Max();
    // An amount of 1 out of 4 gives 0.75. The test on max avoids a division by zero, and the clamp
    // covers an amount above the maximum.
    return max > 0 ? std::clamp(1 - amount / max, 0.f, 1.f) : 1.f;
}

void DarknessManager::SetLightLevel(float value) {
    Entity* e = GetEntity();
    if (engine::Animator* anim = e ? e->animator() : nullptr) anim->SetFloat("LightLevel", value);
}

void DarknessManager::OnEnable() {
    GaugeManager::OnEnable();
    if (Entity* e = GetEntity()) {
        // Remembered so that OnDisable unsubscribes from the very entity subscribed to here,
        // whatever GetEntity returns by then. Removing before adding keeps one subscription per
        // event when the gauge is enabled again.
        listened_ = e;
        e->onDeathEvent.Remove(this, &DarknessManager::OnEntityDeath);
        e->onDeathEvent.Add(this, &DarknessManager::OnEntityDeath);
        e->onDespawnEvent.Remove(this, &DarknessManager::OnEntityDespawn);
        e->onDespawnEvent.Add(this, &DarknessManager::OnEntityDespawn);
        e->onFreezeEvent.Remove(this, &DarknessManager::OnEntityFreezeChange);
        e->onFreezeEvent.Add(this, &DarknessManager::OnEntityFreezeChange);
        e->onUnfreezeEvent.Remove(this, &DarknessManager::OnEntityFreezeChange);
        e->onUnfreezeEvent.Add(this, &DarknessManager::OnEntityFreezeChange);
    }
    UpdateHitboxLayer();
}

void DarknessManager::OnDisable() {
    GaugeManager::OnDisable();
    // The despawn subscription stays: OnEntityDespawn takes it.
    if (Entity* e = listened_.Get()) {
        e->onDeathEvent.Remove(this, &DarknessManager::OnEntityDeath);
        e->onFreezeEvent.Remove(this, &DarknessManager::OnEntityFreezeChange);
        e->onUnfreezeEvent.Remove(this, &DarknessManager::OnEntityFreezeChange);
    }
}

void DarknessManager::Reset() {
    GaugeManager::Reset();
    SetLightLevel(0);
    UpdateHitboxLayer();
}

void DarknessManager::CopyFrom(const GaugeManager& gauge, bool scale) {
    GaugeManager::CopyFrom(gauge, scale);
    auto* d = dynamic_cast<const DarknessManager*>(&gauge);
    // Any kind of gauge may be the source; one that is not a DarknessManager passes on just what
    // the base copies.
    if (!d) return;
    chainable = d->chainable;
    hitAnimationOnCollision = d->hitAnimationOnCollision;
    hurtWhenEmpty = d->hurtWhenEmpty;
    killedWhenDepleted = d->killedWhenDepleted;
    litLayer = d->litLayer;
    darkLayer = d->darkLayer;
}

void DarknessManager::OnEntityDespawn(Entity* e) {
    // OnDisable leaves this subscription in place, so the handler drops it itself. It then runs
    // the death steps, because an entity can despawn without having died.
    if (e) e->onDespawnEvent.Remove(this, &DarknessManager::OnEntityDespawn);
    OnEntityDeath(e);
}

void DarknessManager::OnEntityDeath(Entity* e) {
    if (!e) return;
    SetLightLevel(0);
    UpdateHitboxLayer();
    SetAmount(Max());
}

void DarknessManager::OnDecreased(float lost, Entity* sender) {
    GaugeManager::OnDecreased(lost, sender);
    if (hitAnimationOnCollision && !isHurt) {
        if (Entity* e = GetEntity()) e->Stun(true, 1);
        isHurt = true;
    }
    SetLightLevel(LightLevel());
}

void DarknessManager::OnIncreased(float gained, Entity* sender) {
    GaugeManager::OnIncreased(gained, sender);
    SetLightLevel(LightLevel());
    isHurt = false;
    UpdateHitboxLayer();
    // The amount already includes the gain, so amount - gained is the value before it. Going from
    // 0 to 1 gives 0 and unchains the entity; going from 0.4 to 0.5 gives 0.4 and leaves the
    // chains alone.
    if (chainable && amount - gained <= 0 && ChainManager::HasInstance())
        if (ChainManager* chains = ChainManager::Instance()) chains->UnchainEntity(GetEntity());
}

void DarknessManager::OnFull(Entity* sender) {
    GaugeManager::OnFull(sender);
    SetLightLevel(0);
}

void DarknessManager::OnDepleted(Entity* sender) {
    GaugeManager::OnDepleted(sender);
    UpdateHitboxLayer();
    Entity* e = GetEntity();
    // A gauge with a parent stops after its layer: the freeze, light, despawn and chain steps
    // belong to the root gauge.
    if (parent || !e) return;
    e->preventFreezing = true;
    SetLightLevel(1);
    e->preventAutoDespawn = true;
    if (killedWhenDepleted && chainable)
        if (ChainManager* chains = ChainManager::Instance()) chains->ChainEntity(sender, e, true, false);
}

void DarknessManager::OnFrame() {
    Entity* e = GetEntity();
    // Tested each frame rather than inside OnDepleted, so a gauge that is at 0 without that hook
    // having run is caught too. The IsDead test prevents a second kill while the amount is still
    // 0.
    if (amount <= 0 && e && !e->IsDead() && !parent && killedWhenDepleted) {
        Entity* by = nullptr;
        if (PlayerManager::HasInstance())
            if (PlayerManager* players = PlayerManager::Instance(); players && players->mainPlayer) by = players->mainPlayer->entity.Get();
        e->GetKilledBy(by);
    }
    GaugeManager::OnFrame();
}

}  // namespace morvex
