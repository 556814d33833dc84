#pragma once
// ShockwaveSpikeFX: one spike of a Rozoze shockwave (ShockwaveBehaviour.h),
// a pooled one-shot effect (SpecialFX.h) with its own attack area. It shows
// one of its looks, chosen at random each time it is enabled, tilted at
// random within minMaxAngle. The travelling spikes hurt nobody; the final
// one carries the skill's damages.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Damage.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

class Entity;
class Impact;

class ShockwaveSpikeFX : public SpecialFX {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<Impact> impact;
    std::vector<engine::Ref<engine::SpriteRenderer>> spikes;  // the looks a spike may take
    engine::Vector2 minMaxAngle{0, 0};                        // tilt range, degrees

    // live --------------------------------------------------------------------
    engine::Ref<engine::SpriteRenderer> body;  // the look shown
    engine::Ref<Entity> shockwave;             // the shockwave that spawned it

    // Arms the attack area (a copy of `damages`, no enemy tags of its own),
    // follows the shockwave's despawn, and tilts the spike.
    void SetImpactValues(Entity* sender, const std::vector<Damage>& damages, bool friendlyFire, bool areaDamage,
                         Entity* shockwaveEntity);
    // The shockwave despawned: only stops listening to it.
    void OnDeath(Entity* source);

    static void Describe(engine::TypeBuilder<ShockwaveSpikeFX>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ListenToShockwave(bool listen);
};

}  // namespace morvex
