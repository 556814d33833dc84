#pragma once
// ImpactCollider: a short-lived 3D trigger sphere (an end-on capsule) with a
// lifespan, a count of accepted contacts and two events. Create() builds its
// object with the capsule and a kinematic body; the caller subscribes.
//
// - A contact is offered to onTrigger while fewer than maxCollisions (0: no
//   limit) were counted; it counts when the last listener answers true.
// - Every frame a lifespan of 0 or more runs down on scaled time; at 0 or
//   below (so a lifespan of 0 lasts one frame), or past maxCollisions, the
//   collider raises onDestroy, drops its listeners and destroys its object.
//   A negative lifespan never runs out.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class CapsuleCollider3D;
class Rigidbody3D;
}  // namespace engine

namespace morvex {

enum class ImpactLevel : int32_t { normal = 0, medium = 1, high = 2 };

class ImpactCollider : public engine::Component, public engine::ContactListener {
public:
    ImpactLevel level = ImpactLevel::normal;
    int maxCollisions = 20;  // 0: no limit
    int collisions = 0;
    engine::Ref<engine::CapsuleCollider3D> capsule;
    engine::Ref<engine::Rigidbody3D> body;

    // The answer of the last listener says whether the contact counts.
    using TriggerHandler = std::function<bool(ImpactCollider*, engine::Collider&)>;
    void AddTrigger(TriggerHandler handler) { onTrigger_.push_back(std::move(handler)); }
    void ClearTriggers() { onTrigger_.clear(); }
    engine::Event<ImpactCollider*> onDestroy;

    static ImpactCollider* Create(engine::Vector3 point, float radius, ImpactLevel level, float lifespan = 0, int maxCollisions = 20);

    static void Describe(engine::TypeBuilder<ImpactCollider>& t) { t.Field("maxCollisions", &ImpactCollider::maxCollisions); }

    float radius() const;
    float lifespan() const { return lifespan_; }
    void SetLifespan(float value) { lifespan_ = value; }

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void DestroySelf();

    std::vector<TriggerHandler> onTrigger_;
    float lifespan_ = 0;
};

}  // namespace morvex
