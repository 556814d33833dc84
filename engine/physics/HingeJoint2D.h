#pragma once
// HingeJoint2D: pins the Rigidbody2D of its object to another body (or to a
// fixed point of the world) so that they turn about one shared point, on
// Box2D's revolute joint. It holds while enabled on an active object and both
// bodies are simulated; disabling it lets the bodies go, enabling it again
// pins them where they are then.
//
// `anchor` is in the object's local space; `connectedAnchor` in the
// connected body's local space, or in world space without one. With
// `autoConfigureConnectedAnchor` (the default) the connected anchor is placed
// under the anchor each time the joint is made.
// The joint does nothing (with a warning when made) on an object without a
// Rigidbody2D.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/physics/Rigidbody.h"

class b2Joint;

namespace engine {

class PhysicsScene;

class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    // True while the joint holds in the simulation.
    bool IsConnected() const { return joint_ != nullptr; }
    // The world point of the anchor on this body.
    Vector2 WorldAnchor() const;

    static void Describe(TypeBuilder<HingeJoint2D>& t);

    // fields (read when the joint is made) ------------------------------------
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor{0, 0};
    Vector2 connectedAnchor{0, 0};
    bool autoConfigureConnectedAnchor = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    PhysicsScene* scene_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool warned_ = false;
};

}  // namespace engine
