#pragma once
// BombExplosionFX: a one-shot effect (SpecialFX.h) whose object carries an
// Impact, so the explosion itself deals damage. The exploding skills fill the
// impact right after spawning it; `explosionColor` is the colour of the screen
// flash they show when it goes off.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/actors/Damage.h"
#include "game/actors/Impact.h"
#include "game/presentation/SpecialFX.h"

namespace morvex {

class Entity;

class BombExplosionFX : public SpecialFX {
public:
    engine::Ref<Impact> impact;  // on the effect's object
    engine::Color explosionColor = engine::Color::White();

    // The sender, a deep copy of the damages, the two flags; the enemy tags
    // are cleared so the impact's enemies are the sender's.
    void SetImpactValues(Entity* sender, const std::vector<Damage>& damages, bool friendlyFire, bool areaDamage);

    static void Describe(engine::TypeBuilder<BombExplosionFX>& t);
};

}  // namespace morvex
