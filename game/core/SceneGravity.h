#pragma once
// SceneGravity: a scene's 3D physics gravity, applied when it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

namespace morvex {

class SceneGravity : public engine::Component {
public:
    engine::Vector3 gravity{0, 0, 0};

    static void Describe(engine::TypeBuilder<SceneGravity>& t);

protected:
    void OnEnable() override;
};

}  // namespace morvex
