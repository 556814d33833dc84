#pragma once
// BuffExplosion: the pooled burst a BuffRadiusSkill spawns around its caster,
// an area whose Impact carries the buff, sent by the caster. It counts its
// elapsed time in game time scaled by the game's time scale; Stop, called by
// the burst's own animation, sends it back to the pool once its duration has
// passed and does nothing before.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Entity;
class Impact;

class BuffExplosion : public engine::Component {
public:
    engine::Ref<Impact> impact;
    float elapsedTime = 0;
    float duration = 1;

    // Scaled uniformly by `scale`, the clock back to 0, the impact sent by `entity`.
    void StartExplosion(Entity* entity, float duration, float scale);
    void Stop();

    static void Describe(engine::TypeBuilder<BuffExplosion>& t);

protected:
    void OnFrame() override;
};

}  // namespace morvex
