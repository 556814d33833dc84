#pragma once
// HitBox: the hurt area of an entity, a component beside a 2D trigger whose
// object carries the tag "HitBox". Impacts find hit boxes by that tag, read
// their entity and `invincible` flag, and tell them when they start and stop
// touching.
//
// - Disabled: the entity loses its fact "Attacked" at once.
// - With a disc: the disc is hidden while enabled, and every light repel of
//   the player (LightRepel::onActive) shows it at full alpha and fades it
//   out over hitboxFadeDuration of game time, at the end of each frame; a
//   new repel restarts the fade. Without a disc, repels change nothing.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace morvex {

class Entity;
class Impact;

class HitBox : public ExtendedBehaviour {
public:
    static constexpr const char* tagName = "HitBox";
    static constexpr float hitboxFadeDuration = 1;

    // authored ------------------------------------------------------------------
    engine::Ref<Entity> entity;
    engine::Ref<engine::SpriteRenderer> disc;  // optional
    bool invincible = false;  // impacts ignore it: no start, no damage
    bool colliding = false;   // flying into the living entity collides with it

    // events ----------------------------------------------------------------------
    engine::Event<HitBox*, Impact*> onImpactStart;
    engine::Event<HitBox*, Impact*> onImpactStop;

    // The hit box's entity applies the impact.
    void ApplyImpactsFrom(Impact* impact);
    void StartImpact(Impact* impact) { onImpactStart.Invoke(this, impact); }
    void StopImpact(Impact* impact) { onImpactStop.Invoke(this, impact); }

    static void Describe(engine::TypeBuilder<HitBox>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLightRepel();
    engine::Routine FadeDisc();
};

}  // namespace morvex
