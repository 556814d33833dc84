#pragma once
// Rigidbody: a Box2D body in the x-y plane for the physics of its dimension
// (Rigidbody2D, Rigidbody3D). The colliders of its object and of children
// without a body of their own move with it.
//
// - Exists in the simulation while enabled on an active object; its pose is
//   read from the transform when created, then whenever the transform was
//   moved by anyone but the physics (a teleport, velocity kept).
// - After each fixed step the physics writes kinematic and dynamic bodies'
//   positions (x, y; z kept) and rotations about z back to their transforms.
// - Static: never moves by itself. Kinematic: moves by its velocity, pushes
//   dynamic bodies, is not pushed. Dynamic: moved by gravity, forces and
//   contacts.
// - Units: world units, seconds, degrees (angular velocity in degrees/s).
// - The fields are what content sets; once enabled, use the setters.
// Gravity is set per physics (Physics2D::SetGravity, Physics3D::SetGravity)
// and is zero until set.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;
struct BodyBinding;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    PhysicsDimension Dimension() const { return dimension_; }

    // kind ------------------------------------------------------------------
    BodyType GetBodyType() const { return bodyType; }
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    // The kinematic switch: true makes the body kinematic, false dynamic.
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // mass and damping ------------------------------------------------------
    float Mass() const { return mass; }
    // Refused (warning, unchanged) unless finite and above zero.
    void SetMass(float value);
    float Drag() const { return drag; }  // linear damping per second
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    // motion ----------------------------------------------------------------
    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // See ForceMode (PhysicsTypes.h). Ignored by static bodies; kinematic ones
    // take velocity changes only.
    void AddForce(Vector2 force, ForceMode mode);
    // The body's position as the physics last saw it (its transform's x-y
    // before it is first simulated).
    Vector2 Position() const;

    // True while the body exists in the simulation.
    bool IsSimulated() const;
    uint32_t PhysicsId() const;

    static void Describe(TypeBuilder<Rigidbody>& t);

protected:
    explicit Rigidbody(PhysicsDimension dimension);
    void OnEnable() override;
    void OnDisable() override;

    // fields ----------------------------------------------------------------
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool freezeRotation = false;
    Vector2 velocity{0, 0};     // the starting velocity, and the velocity while not simulated
    float angularVelocity = 0;  // degrees per second, likewise

private:
    friend class PhysicsScene;
    void Apply();
    PhysicsDimension dimension_;
    std::unique_ptr<BodyBinding> binding_;
};

// A body of the 2D physics.
class Rigidbody2D : public Rigidbody {
public:
    Rigidbody2D() : Rigidbody(PhysicsDimension::Two) {}
    static void Describe(TypeBuilder<Rigidbody2D>& t) { t.Base<Rigidbody>(); }
};

// A body of the 3D physics, moving in the x-y plane: vectors given in 3D lose
// their z, and read back with z = 0.
class Rigidbody3D : public Rigidbody {
public:
    Rigidbody3D() : Rigidbody(PhysicsDimension::Three) {}

    using Rigidbody::AddForce;
    using Rigidbody::SetVelocity;
    Vector3 Velocity3D() const {
        Vector2 v = Velocity();
        return {v.x, v.y, 0};
    }
    void SetVelocity(Vector3 value) { SetVelocity(Vector2{value.x, value.y}); }
    void AddForce(Vector3 force, ForceMode mode) { AddForce(Vector2{force.x, force.y}, mode); }

    static void Describe(TypeBuilder<Rigidbody3D>& t) { t.Base<Rigidbody>(); }
};

}  // namespace engine
