/*
 * Describes the controller's fields and re-aims a hit in place, refusing other targets before it
 * changes anything.
 */
#include "game/input/TouchController.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsLayers.h"

namespace morvex {

void TouchController::Describe(engine::TypeBuilder<TouchController>& t) {
    t.Base<Controller>();
    t.Field("touchInput", &TouchController::touchInput);
}

bool TouchController::CorrectRaycastHit(InputHit& hit) {
    engine::Object* target = hit.target.Get();
    if (!target || !target->CompareTag("BackTrigger")) return false;
    engine::Ray ray{hit.point, target->GetTransform().Up()};
    // Only hit3D is replaced, by a miss as well; target, point and collider3D keep the values of
    // the first hit.
    hit.hit3D = engine::Physics3D::Raycast(ray, engine::Physics3D::kInfinity,
                                           engine::PhysicsLayers::GetMask({"Interactive Surface"}));
    return true;
}

}  // namespace morvex
