#pragma once
// Transform: an object's place. Local position, rotation and scale are fields;
// world values are derived through the parent chain, and the world setters
// write the local values that give them.
//
// World values are cached. The local fields are written directly all over the
// game, so a write cannot raise a flag: a cache is stale when the local values
// differ from the ones it was built from (a compare, not a rebuild), or when
// the parent's cache changed since (each rebuild takes a new version number,
// which dirties every child's cache), or when the parent changed. A read
// therefore checks the chain up to the root but rebuilds only what moved.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    // Accessors of the local values. New code goes through these, so that the
    // fields can become private behind a dirty flag without touching callers.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) { localPosition = p; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion r) { localRotation = r; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) { localScale = s; }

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

    // Cached: valid until the next change of this transform or a parent.
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;

    Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

private:
    // Brings the cache up to date; returns it.
    const Transform& Validate() const;

    Object* owner_;
    // cache ---------------------------------------------------------------
    mutable Vector3 builtPosition_{0, 0, 0};
    mutable Quaternion builtRotation_{1, 0, 0, 0};
    mutable Vector3 builtScale_{1, 1, 1};
    mutable const Transform* builtParent_ = nullptr;
    mutable uint64_t builtParentVersion_ = 0;
    mutable uint64_t version_ = 0;  // 0: never built
    mutable bool inverseValid_ = false;
    mutable glm::mat4 localToWorld_{1};
    mutable glm::mat4 worldToLocal_{1};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1, 1, 1};
};

}  // namespace engine
