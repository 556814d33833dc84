#pragma once
// CircleMask: the radial mask of a cooldown ring. Angle (0 to 360, clamped)
// is written to the "_Angle" value of its sprite renderer's own material,
// only when it changes (buttons set it every frame).

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class CircleMask : public engine::Component {
public:
    float Angle() const { return angle_; }
    void Angle(float degrees);

    static void Describe(engine::TypeBuilder<CircleMask>& t);

private:
    float angle_ = 360;
    bool applied_ = false;
};

}  // namespace morvex
