#pragma once
// TouchController: the driver of a touch-controlled character. Enabling and
// disabling do only what the base Controller does; it updates no skills.
// CorrectRaycastHit re-aims a hit on a "BackTrigger" object: a 3D ray from the
// hit's point along the target's up vector, without a distance limit, on the
// "Interactive Surface" layer alone, whose result goes into hit3D. Nothing in
// the game calls it yet.

#include "engine/core/Ref.h"
#include "game/input/Controller.h"
#include "game/input/TouchInput.h"

namespace morvex {

class TouchController : public Controller {
public:
    engine::Ref<TouchInput> touchInput;

    virtual void UpdateSkills() {}
    // False unless the hit's target is tagged "BackTrigger"; then true, whether
    // the corrected ray hit anything or not.
    static bool CorrectRaycastHit(InputHit& hit);

    static void Describe(engine::TypeBuilder<TouchController>& t);

protected:
    void OnEnable() override { Controller::OnEnable(); }
    void OnDisable() override { Controller::OnDisable(); }
};

}  // namespace morvex
