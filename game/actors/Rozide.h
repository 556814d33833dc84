#pragma once
// Rozide: the body of the flying boss, beside its Entity. While the mover
// moves freely the boss floats: a sine of floatingAmplitude over the path
// the mover gives it (applied as an offset that follows the phase, so it
// never drifts from that path, whatever the frame rate). Its shield holder
// is mirrored with the facing. Two Sensors report contacts:
// - the shield's: an enemy attack (a collider whose Impact's sender is an
//   enemy of the boss) or the player character (a collider under an object
//   named "Dudoz") counts an impact and flashes the shield; the character is
//   also pushed away from the boss's centre (its FlyingSkill's Repel);
// - the body's: an enemy attack shows the hurt effect until it leaves; the
//   character writes "Collision" on the boss's state while it touches, and
//   is pushed away.
// Without a main player character nothing is pushed. The boss despawns 1 s
// after its death; that call belongs to the life that armed it (a despawn
// by other means cancels it).
//
// KickstartRozide: starts the boss's mover 3 s after its first frame.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Object;
}  // namespace engine

namespace morvex {

class Entity;
class FlyingSkill;
class Recyclable;
class Sensor;
class SpecialFX;

class Rozide : public engine::Component {
public:
    // authored -----------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<Recyclable> shield;  // SpecialFX template: the shield flash
    engine::Ref<Recyclable> hitbox;  // SpecialFX template: the hurt flash on the body
    engine::Ref<Sensor> shieldSensor;
    engine::Ref<Sensor> hitboxSensor;
    float floatingSpeed = 1;        // radians per second
    float floatingAmplitude = 0.5f;  // world units
    engine::Vector3 shieldOffset{-1, -1, 0};  // the shield holder's place while facing left
    engine::Ref<engine::Object> shieldParent;

    // live -----------------------------------------------------------------------
    float floatingValue = 0;
    engine::Ref<SpecialFX> shieldFX;
    engine::Ref<SpecialFX> hitboxFX;
    engine::Ref<FlyingSkill> playerFlyingSkill;
    int shieldImpactCount = 0;

    // Despawns the boss at once; reached by the delayed "Despawn".
    void Despawn();

    static void Describe(engine::TypeBuilder<Rozide>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Listen(bool listen);
    void Float();
    void MirrorShield();
    void SpawnEffects();
    // The main player character's flying skill, looked for again when missing.
    FlyingSkill* PlayerFlyingSkill();
    void Push();
    void Flash(SpecialFX* fx, engine::Object* under);
    bool IsEnemyAttack(engine::Collider2D* other);
    static bool IsPlayer(engine::Collider2D* other);
    float BossScale() const;

    void OnShieldEnter(Sensor* sensor, engine::Collider2D* other);
    void OnShieldExit(Sensor* sensor, engine::Collider2D* other);  // kept, never subscribed
    void OnBodyEnter(Sensor* sensor, engine::Collider2D* other);
    void OnBodyExit(Sensor* sensor, engine::Collider2D* other);
    void OnDeath(Entity* source);

    float floatingOffset_ = 0;  // the height the float adds now
    uint64_t hitboxFXLife_ = 0;  // the pooled life the hurt effect was spawned in
};

class KickstartRozide : public engine::Component {
public:
    // Resumes the mover on this object.
    void Kickstart();

    static void Describe(engine::TypeBuilder<KickstartRozide>& t);

protected:
    void OnStart() override;
};

}  // namespace morvex
