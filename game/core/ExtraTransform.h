#pragma once
// ExtraTransform: drives its object's local rotation about z from fields an
// animation can drive. Every frame while `active`: the x and y angles stay,
// z becomes rotationZ (+ rotationOffsetZ when activeOffset), in degrees.

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class ExtraTransform : public engine::Component {
public:
    float rotationZ = 0;
    float rotationOffsetZ = 0;
    bool active = false;
    bool activeOffset = false;

    static void Describe(engine::TypeBuilder<ExtraTransform>& t);

protected:
    void OnFrame() override;
};

}  // namespace morvex
