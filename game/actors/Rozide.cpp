/*
 * Moves the flying boss up and down, turns its shield and answers contacts and death for as long
 * as it is enabled. Enabling resets the float, spawns two hidden flashes and subscribes the
 * handlers; disabling undoes the subscriptions and hands the flashes back, so each pooled life
 * starts afresh. Between the two, frames drive the float and the mirroring, while sensor events
 * show flashes and push the player. The handlers share the flash references and the cached flying
 * skill, which may be empty, so they check them before use.
 */
#include "game/actors/Rozide.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/actors/Entity.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"
#include "game/core/Sensor.h"
#include "game/player/FlyingSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

namespace {

constexpr float kDespawnAfterDeath = 1;
// Added on body contact and removed when it ends; both calls must use this same key or the mark
// would stay on the state.
constexpr const char* kCollision = "Collision";

}  // namespace

void Rozide::Describe(engine::TypeBuilder<Rozide>& t) {
    t.Field("entity", &Rozide::entity);
    t.Field("shield", &Rozide::shield);
    t.Field("hitbox", &Rozide::hitbox);
    t.Field("shieldSensor", &Rozide::shieldSensor);
    t.Field("hitboxSensor", &Rozide::hitboxSensor);
    t.Field("floatingSpeed", &Rozide::floatingSpeed);
    t.Field("floatingAmplitude", &Rozide::floatingAmplitude);
    t.Field("shieldOffset", &Rozide::shieldOffset);
    t.Field("shieldParent", &Rozide::shieldParent);
    // OnDeath arms the call by this name and OnDisable cancels it by the same one, so the three
    // strings must agree.
    t.Method("Despawn", &Rozide::Despawn);
}

// ---------------------------------------------------------------------------
// life

void Rozide::OnEnable() {
    // Phase and applied offset are cleared together: the sine of 0 is 0, so the first frame of a
    // life starts from the present height without a jump.
    floatingValue = 0;
    floatingOffset_ = 0;
    SpawnEffects();
    Listen(true);
    // The cached skill may belong to an earlier player character, so each life drops it and looks
    // again.
    playerFlyingSkill = nullptr;
    PlayerFlyingSkill();
}

void Rozide::OnDisable() {
    // Both flashes go back to the pool with the boss; the next life spawns its own.
    for (engine::Ref<SpecialFX>* flash : {&shieldFX, &hitboxFX}) {
        if (SpecialFX* fx = flash->Get()) fx->Despawn();
        *flash = nullptr;
    }
    Listen(false);
    // A death's despawn belongs to the life that armed it.
    engine::Component::CancelInvoke("Despawn");
}

void Rozide::SpawnEffects() {
    const float scale = BossScale();
    // A flash that is still held is kept, not spawned twice. New ones are clear and hidden until
    // Flash shows them.
    if (!shieldFX && shield)
        if ((shieldFX = SpecialFX::Spawn(shield.Get(), shieldParent.Get(), scale, engine::Color::Clear()))) shieldFX->Hide();
    Entity* e = entity.Get();
    HitBox* area = e ? e->hitbox.Get() : nullptr;
    if (!hitboxFX && hitbox && area)
        if ((hitboxFX = SpecialFX::Spawn(hitbox.Get(), area->GetObject(), scale, engine::Color::Clear()))) hitboxFX->Hide();
}

// Each handler is removed before it is added, so enabling twice in a row does not make one contact
// count twice. With false only the removal happens.
void Rozide::Listen(bool listen) {
    if (Entity* e = entity.Get()) {
        e->onDeathEvent.Remove(this, &Rozide::OnDeath);
        if (listen) e->onDeathEvent.Add(this, &Rozide::OnDeath);
    }
    if (Sensor* s = shieldSensor.Get()) {
        s->onTriggerEnter.Remove(this, &Rozide::OnShieldEnter);
        if (listen) s->onTriggerEnter.Add(this, &Rozide::OnShieldEnter);
    }
    if (Sensor* s = hitboxSensor.Get()) {
        s->onTriggerEnter.Remove(this, &Rozide::OnBodyEnter);
        s->onTriggerExit.Remove(this, &Rozide::OnBodyExit);
        if (listen) {
            s->onTriggerEnter.Add(this, &Rozide::OnBodyEnter);
            s->onTriggerExit.Add(this, &Rozide::OnBodyExit);
        }
    }
}

void Rozide::Despawn() {
    if (Entity* e = entity.Get()) e->Despawn(true);
}

void Rozide::OnDeath(Entity*) {
    // A repeated death restarts the delay instead of leaving two despawns pending.
    engine::Component::CancelInvoke("Despawn");
    Invoke("Despawn", kDespawnAfterDeath);
}

// ---------------------------------------------------------------------------
// every frame

void Rozide::OnFrame() {
    Float();
    MirrorShield();
}

void Rozide::Float() {
    Entity* e = entity.Get();
    NavMover* m = e ? e->mover.Get() : nullptr;
    // While the mover is not free, both the phase and the last offset stay as they are, so
    // floating later resumes at the same height.
    if (!m || !m->FreeMovement()) return;
    floatingValue += floatingSpeed * static_cast<float>(engine::Time::DeltaTime());
    // An offset over the mover's path: adding the sine itself every frame
    // would sum it, drifting by the frame rate.
    const float offset = std::sin(floatingValue) * floatingAmplitude;
    engine::Transform& t = GetTransform();
    // Only the change since the last frame is added. With offsets of 0, 0.3 and 0.2 on successive
    // frames the boss moves by 0.3 and then by -0.1, which leaves it 0.2 above its path.
    t.SetPosition(t.Position() + engine::Vector3(0, offset - floatingOffset_, 0));
    floatingOffset_ = offset;
}

void Rozide::MirrorShield() {
    Entity* e = entity.Get();
    engine::Object* holder = shieldParent.Get();
    if (!e || !holder) return;
    engine::Transform& t = holder->GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    // A scale of exactly 0 counts as facing left.
    const bool facingLeft = e->GetTransform().LocalScale().x <= 0;
    t.SetLocalPosition(facingLeft ? shieldOffset : engine::Vector3(0, 0, 0));
    // The x scale is overwritten with 1 or -1, so a width set on the holder does not last; y and z
    // keep their values.
    t.SetLocalScale({facingLeft ? -1.f : 1.f, scale.y, scale.z});
}

// ---------------------------------------------------------------------------
// contacts

float Rozide::BossScale() const { return GetTransform().LossyScale().x; }

// A missing collider, Impact, sender or entity makes this false, so callers may pass any contact.
bool Rozide::IsEnemyAttack(engine::Collider2D* other) {
    Entity* e = entity.Get();
    Impact* impact = other ? other->GetObject()->GetComponent<Impact>() : nullptr;
    Entity* sender = impact ? impact->GetSender() : nullptr;
    return e && sender && e->IsEnemyWith(sender);
}

// The name is compared on the direct parent only; a collider sitting on the named object itself
// does not match.
bool Rozide::IsPlayer(engine::Collider2D* other) {
    engine::Object* parent = other ? other->GetObject()->Parent() : nullptr;
    return parent && parent->name == "Dudoz";
}

FlyingSkill* Rozide::PlayerFlyingSkill() {
    // The search runs only while no skill is held, and HasInstance is asked before Instance is
    // used.
    if (!playerFlyingSkill && PlayerManager::HasInstance()) {
        PlayerManager* players = PlayerManager::Instance();
        Entity* character = players && players->mainPlayer ? players->mainPlayer->entity.Get() : nullptr;
        playerFlyingSkill = character ? character->GetSkill<FlyingSkill>("") : nullptr;
    }
    return playerFlyingSkill.Get();
}

void Rozide::Push() {
    Entity* e = entity.Get();
    FlyingSkill* flying = PlayerFlyingSkill();
    engine::Object* centre = e ? e->CenterPoint() : nullptr;
    if (flying && centre) flying->Repel(centre->GetTransform().Position(), false);
}

void Rozide::Flash(SpecialFX* fx, engine::Object* under) {
    if (!fx) return;
    fx->Show(under);
    // The scale is read at each showing because the boss may have changed size since the flash was
    // spawned.
    fx->SetScale(BossScale());
}

void Rozide::OnShieldEnter(Sensor*, engine::Collider2D* other) {
    const bool player = IsPlayer(other);
    if (!player && !IsEnemyAttack(other)) return;
    ++shieldImpactCount;
    if (player) Push();
    // The holder is mirrored before the flash appears under it, so the flash takes the side the
    // boss faces now and not that of the last frame.
    MirrorShield();
    Flash(shieldFX.Get(), shieldParent.Get());
}

void Rozide::OnShieldExit(Sensor*, engine::Collider2D* other) {
    if (!IsPlayer(other) && !IsEnemyAttack(other)) return;
    if (--shieldImpactCount > 0) return;
    if (SpecialFX* fx = shieldFX.Get()) fx->End(false);
}

void Rozide::OnBodyEnter(Sensor*, engine::Collider2D* other) {
    // The attack test comes first, so a collider that passes both tests neither marks the state
    // nor pushes. OnBodyExit tests in the same order, which pairs each removal with its addition.
    if (IsEnemyAttack(other)) {
        Entity* e = entity.Get();
        HitBox* area = e ? e->hitbox.Get() : nullptr;
        Flash(hitboxFX.Get(), area ? area->GetObject() : nullptr);
    } else if (IsPlayer(other)) {
        if (Entity* e = entity.Get()) e->CurrentState().Add(kCollision);
        Push();
    }
}

void Rozide::OnBodyExit(Sensor*, engine::Collider2D* other) {
    if (IsEnemyAttack(other)) {
        if (SpecialFX* fx = hitboxFX.Get()) fx->End(false);
    } else if (IsPlayer(other)) {
        if (Entity* e = entity.Get()) e->CurrentState().Remove(kCollision);
    }
}

// ---------------------------------------------------------------------------
// KickstartRozide

void KickstartRozide::Describe(engine::TypeBuilder<KickstartRozide>& t) { t.Method("Kickstart", &KickstartRozide::Kickstart); }

void KickstartRozide::OnStart() { Invoke("Kickstart", 3); }

void KickstartRozide::Kickstart() {
    if (NavMover* m = GetComponent<NavMover>()) m->Resume();
}

}  // namespace morvex
