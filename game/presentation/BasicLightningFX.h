#pragma once
// BasicLightningFX: a scene effect (not pooled) that hides and destroys its
// object when its animation ends (the clip's event calls OnAnimationEnded).

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class BasicLightningFX : public engine::Component {
public:
    void OnAnimationEnded();

    static void Describe(engine::TypeBuilder<BasicLightningFX>& t);
};

}  // namespace morvex
