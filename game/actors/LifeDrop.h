#pragma once
// LifeDrop: a drop whose darkness starts full whatever the template says; it
// is otherwise a plain Drop. healthGain and creditsGain are what it is worth,
// for whoever rewards its pick-up.
//
// Full on enable and again after the entity's reset, which a pooled life
// runs after the enable and which restores the authored amount.

#include "game/actors/Drop.h"

namespace morvex {

class LifeDrop : public Drop {
public:
    float healthGain = 1;
    int creditsGain = 1;

    static void Describe(engine::TypeBuilder<LifeDrop>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillDarkness(Entity* = nullptr);
};

}  // namespace morvex
