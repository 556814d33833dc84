#include "engine/physics/PhysicsWorld.h"

#include <unordered_map>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Weak: the World's system owns each PhysicsWorld, so a dead world's entry
// reads expired even if a new World takes its address.
std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>>& Registry() {
    static std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>> map;
    return map;
}
// A live entry belongs to a live World, which owns it: only dead ones go.
const StaticReset kReset{"PhysicsWorld", [] { std::erase_if(Registry(), [](const auto& e) { return e.second.expired(); }); }};
}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    auto& map = Registry();
    if (auto it = map.find(&world); it != map.end())
        if (auto live = it->second.lock()) return *live;
    auto made = std::make_shared<PhysicsWorld>(world);
    map[&world] = made;
    world.AddSystem(SystemPhase::Physics, [made] { made->FixedStep(); });
    return *made;
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), flat_(*this, PhysicsDimension::Two), solid_(*this, PhysicsDimension::Three) {}

void PhysicsWorld::FixedStep() {
    float dt = Time::FixedDeltaTime();
    flat_.Step(dt);
    solid_.Step(dt);
}

}  // namespace engine
