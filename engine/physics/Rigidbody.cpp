/*
 * Keeps a body's settings in the component and passes them on to Box2D while a body exists. Most
 * setters store the field and then call Apply, which has the scene update the body; velocities are
 * written to the body directly. Motion getters prefer the live body and fall back to the field or
 * the transform. A binding can exist before there is a body, so having one does not prove the body
 * is simulated.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null both without a binding and with a binding that has no body yet, so callers need one test.
b2Body* Simulated(const std::unique_ptr<BodyBinding>& b) { return b ? b->body : nullptr; }
}  // namespace

Rigidbody::Rigidbody(PhysicsDimension dimension) : dimension_(dimension) {}
// Defined here because the header only declares BodyBinding, and unique_ptr needs the complete
// type to delete it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    World* world = GetWorld();
    if (!world) return;
    PhysicsWorld::Of(*world).Scene(dimension_).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (binding_ && binding_->scene) binding_->scene->RemoveBody(*this);
}

void Rigidbody::Apply() {
    if (binding_ && binding_->scene) binding_->scene->ApplyBodySettings(*this);
}

bool Rigidbody::IsSimulated() const { return Simulated(binding_) != nullptr; }
// NextId counts up before returning, so its first id is 1 and 0 can mean none.
uint32_t Rigidbody::PhysicsId() const { return binding_ ? binding_->id : 0; }

void Rigidbody::SetBodyType(BodyType type) {
    if (type == bodyType) return;
    bodyType = type;
    Apply();
}

void Rigidbody::SetMass(float value) {
    if (!std::isfinite(value) || value <= 0) {
        Log::Warning("Rigidbody on " + GetObject()->Path() + ": mass " + std::to_string(value) +
                     " refused, it must be above zero; kept " + std::to_string(mass));
        return;
    }
    mass = value;
    // Set before Apply, so the scene call made there already sees the flag.
    if (binding_) binding_->massDirty = true;
    Apply();
}

void Rigidbody::SetDrag(float value) {
    // Negative damping becomes zero without a warning, unlike a bad mass.
    drag = value < 0 ? 0 : value;
    Apply();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value < 0 ? 0 : value;
    Apply();
}

void Rigidbody::SetGravityScale(float value) {
    gravityScale = value;
    Apply();
}

void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation = value;
    Apply();
}

Vector2 Rigidbody::Velocity() const {
    if (b2Body* b = Simulated(binding_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity;
}

void Rigidbody::SetVelocity(Vector2 value) {
    // Stored even while simulated, though Velocity() then reads the body instead.
    velocity = value;
    if (b2Body* b = Simulated(binding_)) {
        b->SetLinearVelocity({value.x, value.y});
        // A zero velocity does not wake a sleeping body.
        if (value != Vector2{0, 0}) b->SetAwake(true);
    }
}

float Rigidbody::AngularVelocity() const {
    if (b2Body* b = Simulated(binding_)) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (b2Body* b = Simulated(binding_)) {
        // Box2D works in radians: 180 degrees per second is passed as about 3.14.
        b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (degreesPerSecond != 0) b->SetAwake(true);
    }
}

void Rigidbody::AddForce(Vector2 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
        Log::Warning("Rigidbody on " + GetObject()->Path() + ": a force that is not finite was ignored");
        return;
    }
    if (bodyType == BodyType::Static) return;
    switch (mode) {
        case ForceMode::VelocityChange:
            // Builds on the live velocity: (3,0) plus (2,0) gives (5,0).
            SetVelocity(Velocity() + force);
            break;
        case ForceMode::Acceleration:
            if (bodyType != BodyType::Dynamic) return;
            // A force may arrive before the body is first enabled; the binding is made early to
            // hold it.
            if (!binding_) binding_ = std::make_unique<BodyBinding>();
            // Calls add up: (1,0) and then (2,0) raise the pending value by (3,0).
            binding_->pendingAcceleration += force;
            break;
    }
}

Vector2 Rigidbody::Position() const {
    if (b2Body* b = Simulated(binding_)) return {b->GetPosition().x, b->GetPosition().y};
    Vector3 p = GetObject()->GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    // Only content settings are listed: the dimension comes from the subclass constructor, and the
    // binding is run-time state.
    t.Field("bodyType", &Rigidbody::bodyType);
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("gravityScale", &Rigidbody::gravityScale);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
    t.Field("velocity", &Rigidbody::velocity);
    t.Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace engine
