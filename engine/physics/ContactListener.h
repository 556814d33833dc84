#pragma once
// ContactListener: the contact hooks of a component. A component that also
// derives from ContactListener hears the contacts of the colliders of its
// object, and of the colliders attached to the body on its object.
//
//   class Pickup : public engine::Component, public engine::ContactListener {
//       void OnTriggerEnter(engine::Collider& other) override { ... }
//   };
//
// When they arrive (the fixed step itself is in Frame.h, phase 2):
// - Collision begin: once per fixed step in which two solid colliders start to
//   touch, right after the Box2D step.
// - Collision stay: in every later fixed step in which they still touch, after
//   the begins of that step (one call per collider pair, whatever its pieces).
// - Trigger enter / stay / exit: after the collision calls, from our own
//   overlap pass: enter in the first fixed step two colliders overlap, stay in
//   every later one, exit in the first one they no longer do.
// - Exit also comes at once, outside the fixed step, when one of the two
//   colliders is disabled, destroyed, changes its shape through its setters or
//   switches between trigger and solid, and when its object is deactivated.
// A collider that goes away (destroyed, or its object deactivated or
// destroyed) is not heard going by its own object; the other side is told.
// A world being torn down tells nobody.
// Only active and enabled components hear them. `other` and the Collision's
// pointers are valid for the call only; keep a Ref<Collider> to hold one.
// Handlers may move, enable, disable or destroy anything. A handler that ends
// a contact while its enter or stay is going out (the usual pickup disables
// what it touched) cuts that call short: the listeners not reached yet hear
// only its exit, and nobody hears the contact again after its exit.
// Stays go only to listeners that hear them: a type that leaves
// OnTriggerStay empty hears one and then no more (the empty default notes
// it, so an override never calls it), and one whose stays do nothing in some
// states says so in WantsTriggerStay. Contacts between colliders whose sides
// hold no listener at all are not kept: a listener added to such a side
// hears its contacts as new ones (enter) from the next step.

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionBegin(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) { staysIdle_ = true; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // False while a stay would do nothing (asked as each stay goes out).
    virtual bool WantsTriggerStay() const { return true; }

    // Whether stays may ever reach it, and whether one goes to it now.
    bool MayHearTriggerStay() const { return !staysIdle_; }
    bool HearsTriggerStay() const { return !staysIdle_ && WantsTriggerStay(); }

private:
    bool staysIdle_ = false;
};

}  // namespace engine
