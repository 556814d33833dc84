#pragma once
// Bomb: a drop that explodes when the player's light selects it; whatever
// its blast kills counts as the player's kill.
//
// - Enable: the drop's enable, then the entity's kills are heard.
// - ApplyEffects (0.01 s after enable): the drop's colouring; the entity's
//   attack area takes copies of its ExplosionSkill's damages, scaled to the
//   skill's explosionScale.
// - Selected (darkness ran out): logs "Bomb OnSelected <id>", stops its
//   routines, attacks ("Attack", whose area is the blast), runs at time
//   scale 1, shakes the camera, flashes the screen in the entity's secondary
//   colour and plays bombExplodeAudio. The drop's onSelected is not raised.
// - A kill of the bomb's entity is raised again as a kill of the main
//   player's entity, the victim listed in `victims` during that call only,
//   so the player's listeners can tell a bomb kill. With no main player
//   entity the kill stays the bomb's own.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/Drop.h"

namespace morvex {

class ExplosionSkill;

class Bomb : public Drop {
public:
    // The entities being credited as bomb kills at this moment.
    static inline std::vector<engine::Ref<Entity>> victims;
    static bool IsVictim(const Entity* e);

    // authored -----------------------------------------------------------------
    engine::Asset<engine::AudioClip> bombExplodeAudio;  // optional

    void ApplyEffects() override;
    void OnSelected(GaugeManager* gauge) override;
    void OnHasKilled(Entity* killer, Entity* victim);
    // Despawns the entity at once (an animation event).
    void DieAndDespawn();
    // Waits `seconds`, then plays "Attack".
    engine::Routine AttackAnimation(float seconds);

    static void Describe(engine::TypeBuilder<Bomb>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ExplosionSkill* Explosion() const;
    void ListenToKills(bool on);
};

}  // namespace morvex
