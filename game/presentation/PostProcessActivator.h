#pragma once
// PostProcessActivator: keeps a camera's post-processing on or off as the
// global switch GameParameters::usePostProcessing says: when enabled, and
// every frame while a GameParameters exists (without one, off). The engine
// has no post-processing of its own yet, so `postProcess` and `layer` are
// whichever components on its object stand for the volume and the layer
// (authored); only those whose state differs are switched.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class PostProcessActivator : public engine::Component {
public:
    bool checkParametersInUpdate = false;  // not read
    engine::Ref<engine::Component> postProcess;
    engine::Ref<engine::Component> layer;

    static void Describe(engine::TypeBuilder<PostProcessActivator>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply(bool on);
};

}  // namespace morvex
