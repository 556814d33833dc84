/*
 * Limits an angle to 0 to 360 degrees and writes it to the sprite material's "_Angle" value.
 */
#include "game/ui/CircleMask.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

void CircleMask::Describe(engine::TypeBuilder<CircleMask>&) {}

void CircleMask::Angle(float degrees) {
    const float angle = std::isfinite(degrees) ? (degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees)) : 0;
    // 400 and then 500 both become 360, so the second call does nothing. applied_ lets the first
    // call through whatever angle_ holds.
    if (applied_ && angle == angle_) return;
    angle_ = angle;
    applied_ = true;
    if (engine::SpriteRenderer* r = GetObject()->GetComponent<engine::SpriteRenderer>())
        if (engine::Material* m = r->GetMaterial()) m->SetFloat("_Angle", angle_);
}

}  // namespace morvex
