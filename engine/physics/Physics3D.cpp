/*
 * Forwards static calls to the 3D scene of the current physics world, with zero gravity or empty
 * hits when there is none.
 */
#include "engine/physics/Physics3D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsScene* SolidScene() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->Scene(PhysicsDimension::Three) : nullptr;
}
}  // namespace

Vector3 Physics3D::Gravity() {
    PhysicsScene* s = SolidScene();
    // The scene's gravity has two components, so z always reads back as 0.
    Vector2 g = s ? s->Gravity() : Vector2{0, 0};
    return {g.x, g.y, 0};
}

void Physics3D::SetGravity(Vector3 gravity) {
    if (PhysicsScene* s = SolidScene())
        s->SetGravity({gravity.x, gravity.y});
    else
        Log::Warning("Physics3D: no world to set the gravity of");
}

RaycastHit3D Physics3D::Raycast(const Ray& ray, float distance, uint32_t layerMask) {
    PhysicsScene* s = SolidScene();
    return s ? s->Raycast3D(ray, distance, layerMask) : RaycastHit3D{};
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(const Ray& ray, float distance, uint32_t layerMask) {
    PhysicsScene* s = SolidScene();
    return s ? s->Raycast3DAll(ray, distance, layerMask) : std::vector<RaycastHit3D>{};
}

void Physics3D::SyncTransforms() {
    if (PhysicsScene* s = SolidScene()) s->SyncTransforms();
}

}  // namespace engine
