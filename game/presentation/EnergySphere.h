#pragma once
// EnergySphere: a glowing sphere that grows while asked (up to maxSize, its
// light's range following its scale) and, once launched, accelerates along
// a direction in the plane, sinking towards the camera (z -0.8). Game time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Light.h"

namespace morvex {

class EnergySphere : public engine::Component {
public:
    float initialScale = 0.1f;
    float sizeFactor = 1;
    float maxSize = 3;
    float growRate = 0.1f;  // per second
    engine::Ref<engine::Light> sphereLight;
    float speed = 1;
    float acceleration = 1;
    bool grow = false;
    bool launched = false;
    engine::Vector3 direction{0, 0, 0};
    float actualSpeed = 0;

    void Grow() { grow = true; }
    void StopGrowing() { grow = false; }
    void Launch(engine::Vector2 directionInPlan);

    static void Describe(engine::TypeBuilder<EnergySphere>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace morvex
