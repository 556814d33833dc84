#pragma once
// Transform: an object's place. Local position, rotation and scale are fields;
// world values are derived through the parent chain on every read (no cache),
// and the world setters write the local values that give them.

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Object& GetObject() const { return *owner_; }
    Transform* Parent() const;

    // world space ----------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const;  // degrees
    void SetEulerAngles(Vector3 degrees);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;

    Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

private:
    Object* owner_;
};

}  // namespace engine
