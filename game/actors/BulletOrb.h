#pragma once
// BulletOrb: a monster bullet. A pooled entity that flies as an Orb carrying
// the Impact with the damages of the skill that fired it, and a Drop: the
// player's light selects it by draining its darkness.
//
// One life:
//   enable    the orb's life time is the entity's despawnAfterDelay; the
//             drop's enable; listens to the impact's hit boxes, the entity's
//             death, freeze and unfreeze and its time-scale gauge; nobody
//             launching it within 0.01 s sends it to the main player
//   flying    the orb's time runs at the gauge's fill (amount / max), and
//             stands still while the entity is frozen
//   hit       touching the hit box of its target kills it 0.01 s later (the
//             impact deals the damage)
//   selected  destroyed (a bonus for the main player, the entity dies, the
//             orb fades with "Die"), or with isRepelledWhenSelected sent back
//   death     deathFX where it died, the flight stops, BulletDeathCallback
// Without a main player entity nothing is ever sent to it, and a selection
// counts no bonus.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/actors/Drop.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace morvex {

class HitBox;
class Orb;
class Recyclable;
class TimeScaleManager;

class BulletOrb : public Drop {
public:
    static constexpr float launchWait = 0.01f;  // for a skill to launch it
    static constexpr float dieAfterHit = 0.01f;

    // authored ------------------------------------------------------------------
    engine::Ref<Orb> orb;  // must carry an impact
    engine::Color mainColor = engine::Color::Black();
    engine::Color secondaryColor = engine::Color::White();
    float impactRadius = 0.01f;
    bool repelToEnemy = false;  // a repel turns it against its former sender
    engine::Ref<engine::SpriteRenderer> deformer;  // optional, tinted every frame
    engine::Ref<Recyclable> deathFX;               // optional SpecialFX template
    bool isRepelledWhenSelected = false;
    float repelSpeedFactor = 0.2f;  // set by the launching spell
    int repelCount = -1;            // -1 on every enable
    int maxRepels = 0;              // set by the launching spell

    // live ------------------------------------------------------------------------
    engine::Ref<TimeScaleManager> timeScale;  // the entity's, found on enable
    std::function<void()> BulletDeathCallback;

    // Colours from the sender, its tags and enemies plus "Bullet". Null: nothing.
    void SetSender(Entity* sender);
    void UpdateColors(engine::Color orbColor);
    // Turns the bullet round; with repelToEnemy, back to its sender as the
    // main player's. Nothing when it already is the player's, or there is none.
    void RepelBullet();
    void SetBulletDeathCallback(std::function<void()> deathAction) { BulletDeathCallback = std::move(deathAction); }
    // Nobody launched it: off to the main player's centre, if there is one.
    void GoToPlayerAfterWhile();

    void OnSelected(GaugeManager* gauge) override;

    // handlers --------------------------------------------------------------------
    void OnHitboxEnter(HitBox* hitbox);
    void OnDeathEvent(Entity* dead);
    void OnFreezeEvent(Entity* frozen);
    void OnTimeScaleUpdate(GaugeManager* gauge, float previous);

    static void Describe(engine::TypeBuilder<BulletOrb>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Routine StartDying(float time);
    static Player* MainPlayer();
    static Entity* MainPlayerEntity();
    void Listen(bool on);
};

}  // namespace morvex
