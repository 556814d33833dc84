/*
 * Overwrites one local Euler angle of its object each frame from the component's fields.
 */
#include "game/core/ExtraTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace morvex {

void ExtraTransform::OnFrame() {
    if (!active) return;
    engine::Transform& t = GetTransform();
    engine::Vector3 angles = t.LocalEulerAngles();
    // Set outright, not added to the old angle, so nothing accumulates: 30 with an offset of 15
    // gives 45 every frame.
    angles.z = rotationZ + (activeOffset ? rotationOffsetZ : 0.0f);
    t.SetLocalEulerAngles(angles);
}

void ExtraTransform::Describe(engine::TypeBuilder<ExtraTransform>& t) {
    t.Field("rotationZ", &ExtraTransform::rotationZ);
    t.Field("rotationOffsetZ", &ExtraTransform::rotationOffsetZ);
    t.Field("active", &ExtraTransform::active);
    t.Field("activeOffset", &ExtraTransform::activeOffset);
}

}  // namespace morvex
