/*
 * Forwards static calls to the 2D scene of the current physics world. The scene is looked up
 * afresh on each call and no pointer is kept, so a change of current world takes effect at once.
 * Without a world, queries return default results and gravity reads as zero.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null when there is no current world; each caller has to test for it.
PhysicsScene* FlatScene() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->Scene(PhysicsDimension::Two) : nullptr;
}
}  // namespace

Vector2 Physics2D::Gravity() {
    PhysicsScene* s = FlatScene();
    return s ? s->Gravity() : Vector2{0, 0};
}

void Physics2D::SetGravity(Vector2 gravity) {
    // A lost setting would go unnoticed, so this warns, while the queries and SyncTransforms stay
    // silent without a world.
    if (PhysicsScene* s = FlatScene())
        s->SetGravity(gravity);
    else
        Log::Warning("Physics2D: no world to set the gravity of");
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    PhysicsScene* s = FlatScene();
    return s ? s->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    PhysicsScene* s = FlatScene();
    return s ? s->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, uint32_t layerMask) {
    PhysicsScene* s = FlatScene();
    return s ? s->GetRayIntersection(ray, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, uint32_t layerMask) {
    PhysicsScene* s = FlatScene();
    return s ? s->GetRayIntersectionAll(ray, distance, layerMask) : std::vector<RaycastHit2D>{};
}

void Physics2D::SyncTransforms() {
    if (PhysicsScene* s = FlatScene()) s->SyncTransforms();
}

}  // namespace engine
