/*
 * Drives the sphere one frame at a time in one of two modes, growing or flying. Growing is tested
 * first, so a launched sphere that is told to grow stops moving until growing ends.
 */
#include "game/presentation/EnergySphere.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace morvex {

void EnergySphere::OnEnable() {
    GetTransform().SetLocalScale(engine::Vector3(initialScale));
    if (engine::Light* l = sphereLight.Get()) l->range = 1.5f;
}

void EnergySphere::Launch(engine::Vector2 directionInPlan) {
    // Needed because OnFrame moves the sphere only while grow is false.
    StopGrowing();
    launched = true;
    // The direction is not normalised, so its length scales the travel: (1, 0) becomes (1, 0,
    // -0.8), about 1.28 units per unit of speed.
    direction = {directionInPlan.x, directionInPlan.y, -0.8f};
    actualSpeed = 0;
}

void EnergySphere::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    if (grow) {
        sizeFactor = engine::Clamp(sizeFactor + growRate * dt, 0, maxSize);
        const float scale = sizeFactor * initialScale;
        GetTransform().SetLocalScale(engine::Vector3(scale));
        // With initialScale 0.1 the range is 3 at size factor 1 and 9 at size factor 3.
        if (engine::Light* l = sphereLight.Get()) l->range = scale * 1.5f * 20;
    } else if (launched) {
        actualSpeed = engine::Clamp(actualSpeed + acceleration * dt, 0, speed);
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + (direction * actualSpeed * dt));
    }
}

void EnergySphere::Describe(engine::TypeBuilder<EnergySphere>& t) {
    t.Field("initialScale", &EnergySphere::initialScale);
    t.Field("sizeFactor", &EnergySphere::sizeFactor);
    t.Field("maxSize", &EnergySphere::maxSize);
    t.Field("growRate", &EnergySphere::growRate);
    t.Field("sphereLight", &EnergySphere::sphereLight);
    t.Field("speed", &EnergySphere::speed);
    t.Field("acceleration", &EnergySphere::acceleration);
}

}  // namespace morvex
