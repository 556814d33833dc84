#pragma once
// Drop: the collectible side of an entity placed in the world (rewards,
// crystals, souls, spells, lives, bombs, totems, returned bullets). The
// entity beside it carries a darkness gauge; the drop is selected when that
// gauge is emptied, by the player's light or at once by the touch of a
// hostile hit box on its sensor. Each kind of drop is a subclass that gives
// its effect from the virtual steps below.
//
// One life (only while a game manager exists; without one it neither
// listens nor blinks):
//   enable    listens to the sensor, the entity's death and despawn and the
//             darkness running out; rim clear; takes the main player; starts
//             the countdown; ApplyEffects 0.01 s later
//   countdown with a despawnAfterDelay d above 0 the entity's own timed
//             despawn is suspended: wait clamp(d - 3, 0.5, d + 0.5) s of play
//             (frame time x the entity's global time scale, only in Play),
//             sound "Special", blink the rim white 0.05 s / clear 0.075 s for
//             3 s (held, rim clear, while the entity is frozen), despawn
//   selected  the darkness ran out: routines stopped, onSelected, camera shake
//   despawn   onDespawn, once per life; the subscription ends there, so it
//             outlives the drop's own disable (the entity is deactivated
//             before it raises its despawn event)
// However often a life enables the drop, and whatever a subclass's enable
// does around the base one, the entity's despawn is heard once.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class CameraShake;
class DarknessManager;
class Entity;
class GaugeManager;
class Player;
class Sensor;

class Drop : public engine::Component {
public:
    static constexpr float blinkDuration = 3;
    static constexpr float whiteDuration = 0.05f;  // rim white
    static constexpr float clearDuration = 0.075f;  // rim clear, between two whites
    static constexpr float frozenCheckInterval = 0.25f;

    // authored ------------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<CameraShake> shakeOnSelection;  // optional
    engine::Ref<Sensor> sensor;                 // optional: the pickup area
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;    // tinted with the entity's main colour
    std::vector<engine::Ref<engine::ParticleSystem>> particles;  // started in its secondary colour

    // live ------------------------------------------------------------------------
    engine::Ref<Player> player;  // the main player, taken on enable
    float remainingTime = 0;       // seconds left before the despawn
    engine::Ref<DarknessManager> darkness;
    engine::RoutineHandle blinkRoutine;

    // events ----------------------------------------------------------------------
    engine::Event<Drop*> onSelected;
    engine::Event<Drop*> onDespawn;
    engine::Event<Drop*, Entity*> onAppliedToEntity;

    // steps a kind of drop overrides ----------------------------------------------
    // Tints the sprites and the particles' start colour from the entity.
    virtual void ApplyEffects();
    virtual void RemoveEffects() {}
    // Stops hearing the entity's despawn; raises onDespawn.
    virtual void OnDespawn(Entity* despawned);
    // The entity's pending sounds are dropped.
    virtual void OnDeath(Entity* dead);
    // The darkness ran out: the blink stops, onSelected, the camera shake.
    virtual void OnSelected(GaugeManager* gauge);
    // Raises onAppliedToEntity.
    virtual void ApplyToEntity(Entity* target);
    // Stops the running countdown (a drop disabled and enabled again keeps
    // its routines, so a second enable must not start a second one); with a
    // despawnAfterDelay above 0,
    // suspends the entity's own timed despawn and starts a new one.
    virtual void PrepareBlinkAndDespawn();
    // The countdown: wait, sound, blink, despawn. Resumed at the end of frames.
    virtual engine::Routine BlinkAndDespawnCoroutine();

    // A hostile hit box (its entity counts the drop's among its enemies, and
    // is not the drop's own) empties a drop that still has darkness, with a
    // "Light" damage it sends: that selects the drop.
    void OnSensorEnter(Sensor* from, engine::Collider2D* other);

    static void Describe(engine::TypeBuilder<Drop>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetRimColor(bool white);
    void ListenToDespawn(Entity* e);
    void OnEntityReset(Entity* e);
};

}  // namespace morvex
