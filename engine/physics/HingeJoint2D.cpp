/*
 * Registers the joint with the 2D scene while enabled and reports its anchor in world space. The
 * scene, a friend class, handles scene_ and joint_; this code only reads them.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::OnEnable() {
    World* world = GetWorld();
    if (!world) return;
    // Cleared on each enable, so a joint that still cannot be made may warn again.
    warned_ = false;
    PhysicsWorld::Of(*world).Scene(PhysicsDimension::Two).AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    if (scene_) scene_->RemoveJoint(*this);
}

Vector2 HingeJoint2D::WorldAnchor() const {
    if (joint_) {
        b2Vec2 a = joint_->GetAnchorA();
        return {a.x, a.y};
    }
    // With no live joint, the anchor comes from the object's transform, taken at local z 0.
    Vector3 p = GetObject()->GetTransform().TransformPoint({anchor.x, anchor.y, 0});
    return {p.x, p.y};
}

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& t) {
    t.Field("connectedBody", &HingeJoint2D::connectedBody);
    t.Field("anchor", &HingeJoint2D::anchor);
    t.Field("connectedAnchor", &HingeJoint2D::connectedAnchor);
    t.Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
}

}  // namespace engine
