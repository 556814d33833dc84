/*
 * Moves a shown fill towards its target each frame and redraws the bar as it changes. Both OnFrame
 * and SetCurrentFill pass through ShowFill, which draws and raises the event.
 */
#include "game/ui/Filler.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace morvex {

void Filler::Describe(engine::TypeBuilder<Filler>& t) {
    t.Field("currentFill", &Filler::currentFill);
    t.Field("targetFill", &Filler::targetFill);
    t.Field("speed", &Filler::speed);
    t.Field("fillTransform", &Filler::fillTransform);
    t.Field("fullWidth", &Filler::fullWidth);
}

// Draws directly, as ShowFill would skip a value equal to the authored currentFill.
void Filler::OnWake() { Draw(); }

void Filler::Draw() {
    if (engine::Object* bar = fillTransform.Get()) {
        engine::Transform& t = bar->GetTransform();
        t.SetLocalScale({fullWidth * currentFill, t.LocalScale().y, t.LocalScale().z});
    }
}

void Filler::TargetFill(float fill) { targetFill = std::clamp(fill, 0.0f, 1.0f); }

void Filler::SetCurrentFill(float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    targetFill = fill;
    ShowFill(fill);
}

void Filler::ShowFill(float fill) {
    if (fill == currentFill) return;
    currentFill = fill;
    Draw();
    onFillUpdate.Invoke(fill);
}

void Filler::OnFrame() {
    if (currentFill == targetFill) return;
    float step = speed * engine::Time::UnscaledDeltaTime();
    // Min and max stop the step at the target: from 0.95 towards 1 with a step of 0.1, the result
    // is exactly 1.
    float next = currentFill < targetFill ? std::min(targetFill, currentFill + step) : std::max(targetFill, currentFill - step);
    ShowFill(next);
}

}  // namespace morvex
