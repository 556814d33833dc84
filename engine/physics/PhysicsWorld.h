#pragma once
// PhysicsWorld: the two physics (2D and 3D) of one engine World. Made on
// first use, when the first collider, body or joint is enabled or a query or
// setting asks for it; it then steps both physics (2D first) on
// World::AddSystem(SystemPhase::Physics), once per fixed step after the
// fixed-step hooks (Frame.h). It lives as long as its World: the system it
// registers holds it, and the World frees its systems after its objects.

#include <memory>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class World;

class PhysicsWorld {
public:
    // The physics of `world`, made now when it has none.
    static PhysicsWorld& Of(World& world);
    // The physics of World::Current(); null when there is no current world.
    static PhysicsWorld* Current();

    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsScene& Scene(PhysicsDimension dimension) { return dimension == PhysicsDimension::Two ? flat_ : solid_; }
    World& GetWorld() const { return world_; }

    // One fixed step of both physics; the registered system calls it.
    void FixedStep();

    // Ids of colliders and bodies: unique in this world, in enabling order.
    uint32_t NextId() { return ++lastId_; }

private:
    World& world_;
    uint32_t lastId_ = 0;
    PhysicsScene flat_;
    PhysicsScene solid_;
};

}  // namespace engine
