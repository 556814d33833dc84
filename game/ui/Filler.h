#pragma once
// Filler: an animated fill from 0 to 1 (a loading bar, a gauge). TargetFill
// sets where the fill goes; each frame the shown fill moves towards it by
// `speed` per second of unscaled time. SetCurrentFill shows a value at once.
// Values are clamped to 0..1. onFillUpdate fires whenever the shown fill
// changes, with the new value. The fill is drawn by scaling `fillTransform`
// (a bar sprite pivoted on its left end) to fullWidth x fill along x.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Filler : public engine::Component {
public:
    void TargetFill(float fill);
    float TargetFill() const { return targetFill; }
    void SetCurrentFill(float fill);
    float CurrentFill() const { return currentFill; }

    // events --------------------------------------------------------------
    engine::Event<float> onFillUpdate;

    // fields --------------------------------------------------------------
    float currentFill = 0;
    float targetFill = 0;
    float speed = 1;  // fill per second while animating
    engine::Ref<engine::Object> fillTransform;
    float fullWidth = 1;

    static void Describe(engine::TypeBuilder<Filler>& t);

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    void ShowFill(float fill);
    void Draw();
};

}  // namespace morvex
