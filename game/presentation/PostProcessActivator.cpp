/*
 * Polls one global switch and copies it to two components, so a change takes effect on the next
 * frame without an event.
 */
#include "game/presentation/PostProcessActivator.h"

#include "engine/core/Fields.h"
#include "game/core/GameParameters.h"

namespace morvex {

void PostProcessActivator::OnEnable() {
    if (GameParameters::HasInstance())
        if (GameParameters* parameters = GameParameters::Instance()) {
            Apply(parameters->usePostProcessing);
            return;
        }
    // Reached only without parameters; OnFrame then leaves this off state alone until they exist.
    Apply(false);
}

void PostProcessActivator::OnFrame() {
    if (!GameParameters::HasInstance()) return;
    if (GameParameters* parameters = GameParameters::Instance()) Apply(parameters->usePostProcessing);
}

void PostProcessActivator::Apply(bool on) {
    // Unset references are skipped, and the comparison keeps the per-frame call from switching a
    // component that already matches.
    for (engine::Component* c : {postProcess.Get(), layer.Get()})
        if (c && c->IsEnabled() != on) c->SetEnabled(on);
}

void PostProcessActivator::Describe(engine::TypeBuilder<PostProcessActivator>& t) {
    t.Field("checkParametersInUpdate", &PostProcessActivator::checkParametersInUpdate);
    t.Field("postProcess", &PostProcessActivator::postProcess);
    t.Field("layer", &PostProcessActivator::layer);
}

}  // namespace morvex
