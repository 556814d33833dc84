/*
 * Hands a spawned explosion's damage settings to the Impact it carries.
 */
#include "game/presentation/BombExplosionFX.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"

namespace morvex {

void BombExplosionFX::SetImpactValues(Entity* sender, const std::vector<Damage>& damages, bool friendlyFire, bool areaDamage) {
    Impact* i = impact.Get();
    // Without an impact the effect still plays; the warning names the object so its setup can be
    // found.
    if (!i) {
        engine::Log::Warning(GetObject()->Path() + ": explosion effect without an impact, it deals no damage");
        return;
    }
    i->sender = sender;
    // The explosion keeps its own damages, so later changes to the caller's list do not alter
    // them.
    i->damages = Damage::Copy(damages);
    i->friendlyfire = friendlyFire;
    i->areaDamage = areaDamage;
    i->enemiesTags.clear();
}

void BombExplosionFX::Describe(engine::TypeBuilder<BombExplosionFX>& t) {
    t.Base<SpecialFX>();
    t.Field("impact", &BombExplosionFX::impact);
    t.Field("explosionColor", &BombExplosionFX::explosionColor);
}

}  // namespace morvex
