#pragma once
// Totem: a standing drop that carries an area-buff skill (BuffAreaSkill on
// its own object) and buffs, or locks, one ally at a time: the last one its
// impact touched within the last 0.2 s of engine time.
//
// - Enable (only while a game manager exists): the drop's enable, without
//   its pickup sensor; the impact's damages are heard; the particles go back
//   under the totem, not emitting, and fx goes off; the countdown restarts.
// - ApplyEffects (0.01 s after enable): the drop's colouring; the entity's
//   impact takes copies of the skill's damages, scaled to its areaScale.
// - An ally (not an enemy of the totem's entity) the impact hands damages to
//   becomes the buffed one at once, locked when the skill says so, the
//   particles on it and fx on; the previous one loses the effect first.
// - Every frame: an ally untouched for more than 0.2 s loses the effect
//   (unlocked); the totem despawns once it has counted more than
//   despawnAfterDelay seconds of frame time since its enable, or when the
//   drop's countdown ends, whichever comes first.
// - Disabled or despawned while it buffs an ally: the ally loses the effect.

#include <vector>

#include "engine/core/Ref.h"
#include "game/actors/Damage.h"
#include "game/actors/Drop.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

namespace morvex {

class BuffAreaSkill;
class Impact;

class Totem : public Drop {
public:
    static constexpr float buffTimeout = 0.2f;  // engine seconds without a touch

    // authored -----------------------------------------------------------------
    engine::Ref<Impact> impact;
    engine::Ref<engine::ParticleSystem> baseParticle;  // placed on the buffed ally
    engine::Ref<engine::Object> fx;                    // on while an ally is buffed

    // live ---------------------------------------------------------------------
    engine::Ref<Entity> buffedEntity;
    float lastBuffedTime = 0;
    engine::Ref<BuffAreaSkill> buffSkill;  // found on wake
    float despawnDelay = 0;                // the entity's despawnAfterDelay, read on wake
    float elapsedtime = 0;                 // frame time since the last enable

    void ApplyEffects() override;
    void RemoveEffects() override;
    void OnApplyDamages(Entity* target, std::vector<Damage>& damages);
    // Restarts the countdown and the per-frame count.
    void DespawnTotem();
    void PrepareBlinkAndDespawn() override;

    static void Describe(engine::TypeBuilder<Totem>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool LocksAllies() const;
    void SetEmitting(bool on);
};

}  // namespace morvex
