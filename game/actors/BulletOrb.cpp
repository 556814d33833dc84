/*
 * Drives a pooled bullet by joining its entity, its orb and the orb's impact through events.
 * Enabling subscribes and schedules a fallback launch, which does nothing if a target has been set
 * in the meantime. In flight, freeze and time-scale events both write the orb's generalFactor,
 * with the frozen state taking precedence. A hit on the target or a destroying selection kills the
 * entity, and its death event then spawns the effect, stops the trajectory and calls the callback.
 * A selection can instead turn the bullet round and keep it alive.
 */
#include "game/actors/BulletOrb.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/base/Toolbox.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

void BulletOrb::Describe(engine::TypeBuilder<BulletOrb>& t) {
    t.Base<Drop>();
    t.Field("orb", &BulletOrb::orb);
    t.Field("mainColor", &BulletOrb::mainColor);
    t.Field("secondaryColor", &BulletOrb::secondaryColor);
    t.Field("impactRadius", &BulletOrb::impactRadius);
    t.Field("repelToEnemy", &BulletOrb::repelToEnemy);
    t.Field("deformer", &BulletOrb::deformer);
    t.Field("deathFX", &BulletOrb::deathFX);
    t.Field("isRepelledWhenSelected", &BulletOrb::isRepelledWhenSelected);
    t.Field("repelSpeedFactor", &BulletOrb::repelSpeedFactor);
    t.Field("maxRepels", &BulletOrb::maxRepels);
    t.Method("GoToPlayerAfterWhile", &BulletOrb::GoToPlayerAfterWhile);
}

// ---------------------------------------------------------------------------
// hooks

void BulletOrb::OnEnable() {
    Orb* o = orb.Get();
    Entity* e = entity.Get();
    if (o && e) o->delayBeforeDespawn = e->despawnAfterDelay;
    Drop::OnEnable();
    timeScale = e ? e->GetObject()->GetComponent<TimeScaleManager>() : nullptr;
    Impact* impact = o ? o->impact.Get() : nullptr;
    if (!impact) engine::Log::Warning(Name() + ": a bullet whose orb carries no impact deals nothing");
    // The radius is written on each enable, so the value authored on the bullet replaces the one
    // on the impact's collider.
    if (auto* c = impact ? impact->GetComponent<engine::CircleCollider2D>() : nullptr) c->SetRadius(impactRadius);
    Listen(true);
    repelCount = -1;
    Invoke("GoToPlayerAfterWhile", launchWait);
}

void BulletOrb::OnDisable() {
    Drop::OnDisable();
    Listen(false);
}

void BulletOrb::Listen(bool on) {
    Orb* o = orb.Get();
    Impact* impact = o ? o->impact.Get() : nullptr;
    Entity* e = entity.Get();
    TimeScaleManager* gauge = timeScale.Get();
    // Removed first in any case: a second enable adds nothing.
    if (impact) impact->onHitboxEnter.Remove(this, &BulletOrb::OnHitboxEnter);
    if (e) {
        e->onDeathEvent.Remove(this, &BulletOrb::OnDeathEvent);
        // One handler serves both events, as it reads the entity's current state instead of
        // relying on which event came.
        e->onFreezeEvent.Remove(this, &BulletOrb::OnFreezeEvent);
        e->onUnfreezeEvent.Remove(this, &BulletOrb::OnFreezeEvent);
    }
    if (gauge) gauge->onUpdate.Remove(this, &BulletOrb::OnTimeScaleUpdate);
    if (!on) return;
    if (impact) impact->onHitboxEnter.Add(this, &BulletOrb::OnHitboxEnter);
    if (e) {
        e->onDeathEvent.Add(this, &BulletOrb::OnDeathEvent);
        e->onFreezeEvent.Add(this, &BulletOrb::OnFreezeEvent);
        e->onUnfreezeEvent.Add(this, &BulletOrb::OnFreezeEvent);
    }
    if (gauge) gauge->onUpdate.Add(this, &BulletOrb::OnTimeScaleUpdate);
}

void BulletOrb::OnFrame() {
    engine::SpriteRenderer* d = deformer.Get();
    const Orb* o = orb.Get();
    Entity* e = entity.Get();
    Body* b = e ? e->body() : nullptr;
    // Without a deformer the body sprite is not tinted either: both colours are set together or
    // not at all.
    if (!d || !o || !b) return;
    if (engine::SpriteRenderer* s = b->sprite.Get()) s->color = o->orbColor;
    // The body's state colour is added on top of the orb's, so a state tint shows on the deformer
    // while the sprite keeps the plain orb colour.
    d->color = o->orbColor + b->stateColor;
}

// ---------------------------------------------------------------------------
// sender and launch

Player* BulletOrb::MainPlayer() {
    return PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
}

Entity* BulletOrb::MainPlayerEntity() {
    Player* main = MainPlayer();
    return main ? main->entity.Get() : nullptr;
}

// Hands over colour, enemies and tags. The impact's own sender is not written here; RepelBullet
// reads that one to tell whether the bullet is already the player's.
void BulletOrb::SetSender(Entity* sender) {
    Entity* e = entity.Get();
    if (!sender || !e) return;
    UpdateColors(sender->mainColor);
    e->SetEnemiesTags(sender->EnemiesTags());
    // A copy, so adding "Bullet" does not alter the sender's own list.
    std::vector<std::string> tags = sender->Tags();
    tags.emplace_back("Bullet");
    e->SetTags(tags);
}

void BulletOrb::UpdateColors(engine::Color orbColor) {
    if (Orb* o = orb.Get()) o->SetColors(mainColor, secondaryColor, orbColor, 1);
}

void BulletOrb::GoToPlayerAfterWhile() {
    Entity* e = entity.Get();
    // Switched off even when a skill has already launched the bullet: the orb moves it, and an
    // active mover would compete for the position.
    if (NavMover* m = e ? e->mover.Get() : nullptr) m->SetEnabled(false);
    Orb* o = orb.Get();
    if (!o || o->hasTarget) return;
    Entity* player = MainPlayerEntity();
    engine::Object* aim = player ? player->CenterPoint() : nullptr;
    if (!aim) return;
    o->GetToTarget(aim, nullptr, o->duration, {0, 0, 0}, 0);
}

// ---------------------------------------------------------------------------
// selection and repel

void BulletOrb::OnSelected(GaugeManager* gauge) {
    Entity* e = entity.Get();
    if (!e) return;
    // A repelled bullet returns before Drop::OnSelected, so it neither counts as a bonus nor dies
    // here. It is unfrozen and reset first, so that it flies on from a fresh state.
    if (isRepelledWhenSelected) {
        e->Unfreeze(0);
        e->Reset();
        e->GetObject()->tag = "Untagged";
        RepelBullet();
        return;
    }
    Drop::OnSelected(gauge);
    // The bonus is the player's character's: none without one.
    if (Player* main = MainPlayer(); main && main->entity) ++main->bonusCount;
    e->Die(true);
    if (Orb* o = orb.Get()) o->FadeOut(true, "Die");
}

void BulletOrb::RepelBullet() {
    Orb* o = orb.Get();
    OrbTrajectory* trajectory = o ? o->trajectory.Get() : nullptr;
    if (!trajectory) return;
    // Opposite of the present heading: an angle of 30 becomes 210 before clamping.
    float angle = Toolbox::ClampAngle(trajectory->GetAngleToTarget() + 180);
    if (repelToEnemy) {
        Entity* player = MainPlayerEntity();
        Impact* impact = o->impact.Get();
        // Leaves before any change, so a bullet that is already the player's gains no speed and
        // keeps its rotation.
        if (!player || !impact || impact->sender.Get() == player) return;
        SetSender(player);
        trajectory->RepelToSender(player);
        PrepareBlinkAndDespawn();
        // Read again after RepelToSender, replacing the reversed angle computed above.
        angle = Toolbox::ClampAngle(trajectory->GetAngleToTarget());
    }
    // Adds up over repels: three of them leave the factor 0.3 higher.
    trajectory->speedFactor += 0.1f;
    trajectory->precision = 0.5f;
    // Spreads the rotation over a quarter turn: an angle of 210 ends up between 120 and 210.
    const float z = angle + engine::Random::Global().Range(-90.0f, 0.0f);
    GetTransform().SetRotation(engine::EulerDegrees({0, 0, z}));
}

// ---------------------------------------------------------------------------
// handlers

void BulletOrb::OnHitboxEnter(HitBox* hitbox) {
    const Orb* o = orb.Get();
    Entity* hit = hitbox ? hitbox->entity.Get() : nullptr;
    engine::Object* aim = o ? o->target.Get() : nullptr;
    // Compares centre points because the orb aims at an entity's centre object, not at the entity.
    // Brushing another entity on the way does not kill the bullet.
    if (!hit || !aim || hit->centerPoint.Get() != aim) return;
    StartRoutine(StartDying(dieAfterHit));
}

engine::Routine BulletOrb::StartDying(float time) {
    co_await engine::WaitSeconds{time};
    // Fetched after the wait, as the entity may be gone by then.
    if (Entity* e = entity.Get()) e->Die(true);
}

void BulletOrb::OnDeathEvent(Entity*) {
    if (Recyclable* fx = deathFX.Get()) {
        if (SpecialFX* shown = SpecialFX::Spawn(fx, GetObject(), GetTransform().LocalScale().x, engine::Color::Clear()))
            shown->SetParent(nullptr, false);
    }
    if (Orb* o = orb.Get())
        if (OrbTrajectory* t = o->trajectory.Get()) t->StopAllRoutines();
    if (BulletDeathCallback) BulletDeathCallback();
}

void BulletOrb::OnFreezeEvent(Entity* e) {
    // Frozen gives 0, which halts the orb's time; anything else, a null entity included, gives 1.
    if (Orb* o = orb.Get()) o->generalFactor = e && e->IsFrozen() ? 0.0f : 1.0f;
}

void BulletOrb::OnTimeScaleUpdate(GaugeManager* gauge, float) {
    Entity* e = entity.Get();
    Orb* o = orb.Get();
    // A gauge update during a freeze is ignored, or it would set the bullet moving again.
    if (!gauge || !o || (e && e->IsFrozen())) return;
    const float max = gauge->Max();
    // A gauge at 3 of 4 runs the orb at 0.75; a maximum of 0 stops it instead of dividing by zero.
    o->generalFactor = max > 0 ? gauge->Amount() / max : 0.0f;
}

}  // namespace morvex
