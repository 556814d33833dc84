#pragma once
// LifeDrop: a drop whose darkness starts full whatever the template says; it
// is otherwise a plain Drop. healthGain and creditsGain are what it is worth,
// for whoever rewards its pick-up.

#include "game/actors/Drop.h"

namespace morvex {

class LifeDrop : public Drop {
public:
    float healthGain = 1;
    int creditsGain = 1;

    static void Describe(engine::TypeBuilder<LifeDrop>& t);

protected:
    void OnEnable() override;
};

}  // namespace morvex
