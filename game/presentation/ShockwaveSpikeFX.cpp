/*
 * Picks and tilts one look of a pooled spike and arms its attack area. Enabling chooses the look;
 * SetImpactValues then supplies the damage, the tilt and the shockwave to follow. The despawn
 * subscription is held on the entity in `shockwave`, and is dropped when that entity despawns,
 * when the spike is disabled or when another shockwave is set.
 */
#include "game/presentation/ShockwaveSpikeFX.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"

namespace morvex {

void ShockwaveSpikeFX::Describe(engine::TypeBuilder<ShockwaveSpikeFX>& t) {
    t.Base<SpecialFX>();
    t.Field("impact", &ShockwaveSpikeFX::impact);
    t.Field("spikes", &ShockwaveSpikeFX::spikes);
    t.Field("minMaxAngle", &ShockwaveSpikeFX::minMaxAngle);
}

void ShockwaveSpikeFX::OnWake() {
    if (!spikes.empty()) body = spikes.front();
}

void ShockwaveSpikeFX::OnEnable() {
    SpecialFX::OnEnable();
    if (spikes.empty()) return;
    // A reused spike may still show its previous look, so all are switched off before one is
    // chosen.
    for (const auto& look : spikes)
        if (engine::SpriteRenderer* r = look.Get()) r->SetEnabled(false);
    // With three looks this asks for Range(0, 3) and relies on the upper bound being excluded,
    // since index 3 would be past the end.
    body = spikes[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(spikes.size())))];
    if (engine::SpriteRenderer* r = body.Get()) r->SetEnabled(true);
}

void ShockwaveSpikeFX::OnDisable() {
    SpecialFX::OnDisable();
    ListenToShockwave(false);
}

void ShockwaveSpikeFX::ListenToShockwave(bool listen) {
    Entity* e = shockwave.Get();
    if (!e) return;
    // Removing first keeps a repeated call from subscribing twice.
    e->onDespawnEvent.Remove(this, &ShockwaveSpikeFX::OnDeath);
    if (listen) e->onDespawnEvent.Add(this, &ShockwaveSpikeFX::OnDeath);
}

void ShockwaveSpikeFX::SetImpactValues(Entity* sender, const std::vector<Damage>& damages, bool friendlyFire, bool areaDamage,
                                       Entity* shockwaveEntity) {
    if (Impact* area = impact.Get()) {
        area->sender = sender;
        area->damages = damages;
        area->friendlyfire = friendlyFire;
        area->areaDamage = areaDamage;
        area->enemiesTags.clear();
    }
    // Must run before `shockwave` is overwritten, because ListenToShockwave works on the entity
    // held there and could no longer reach the old one.
    ListenToShockwave(false);
    shockwave = shockwaveEntity;
    ListenToShockwave(true);
    const float angle = engine::Random::Global().Range(minMaxAngle.x, minMaxAngle.y);
    GetTransform().SetLocalRotation(engine::EulerDegrees({0, 0, angle}));
}

void ShockwaveSpikeFX::OnDeath(Entity*) { ListenToShockwave(false); }

}  // namespace morvex
