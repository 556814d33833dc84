#pragma once
// DarknessManager: the darkness of a monster, drop or bonus ("Darkness"),
// which the player's light drains. Its "LightLevel" on the entity's animator
// runs from 0 (dark) to 1 (lit).
//
// The light on a monster: each decrease may stun it once (with
// hitAnimationOnCollision, again only after a gain) and lights it in
// proportion; at 0 the root gauge keeps the entity from freezing and from
// despawning by itself and, when killedWhenDepleted and chainable, hands it
// to the chain manager chained to the damage's sender (no sender: it dies at
// once). From the next frame on an empty, living monster is killed by the
// main player's entity (uncredited when there is none). Its death or despawn
// refills the gauge, which takes it out of its chain.
//
// Hit-box layer: the gauge's hit box sits on darkLayer while isObstacle is
// set and darkness is left, else on litLayer.
//
// The despawn subscription outlives the gauge's own disable, since a pooled
// entity is deactivated before it raises onDespawnEvent; it is taken once per
// life and made again when the gauge is enabled.

#include "game/actors/GaugeManager.h"

namespace morvex {

class DarknessManager : public GaugeManager {
public:
    struct Property {
        static constexpr const char* darkness = "Darkness";
    };

    int litLayer = 0;
    int darkLayer = 0;
    bool isObstacle = false;
    bool hitAnimationOnCollision = false;
    bool chainable = true;
    bool killedWhenDepleted = true;

    DarknessManager() {
        gaugeName = Property::darkness;
        baseMax = 1;
        baseRecoveryRate = 0.1f;
        recoveryIsOn = true;
    }

    void UpdateHitboxLayer();
    void Reset() override;
    void CopyFrom(const GaugeManager& gauge, bool scale = true) override;
    // 0 dark, 1 lit; 1 for a maximum of 0.
    float LightLevel();

    static void Describe(engine::TypeBuilder<DarknessManager>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnIncreased(float gained, Entity* sender) override;
    void OnDecreased(float lost, Entity* sender) override;
    void OnFull(Entity* sender) override;
    void OnDepleted(Entity* sender) override;

private:
    void SetLightLevel(float value);
    void OnEntityDeath(Entity* e);
    void OnEntityDespawn(Entity* e);
    void OnEntityFreezeChange(Entity*) { UpdateHitboxLayer(); }

    bool isHurt = false;
    engine::Ref<Entity> listened_;  // the entity whose death, freeze and despawn it hears
};

}  // namespace morvex
