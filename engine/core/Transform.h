#pragma once
// Transform: an object's place. Local position, rotation and scale are read
// and written through accessors; world values are derived through the parent
// chain, and the world setters write the local values that give them.
//
// World values are cached behind a dirty flag. A write of a local value (one
// that changes it) marks the transform and its subtree dirty, stopping at
// transforms already dirty: a dirty transform's children are always dirty,
// so the walk only visits what was clean. So does a change of parent. A read
// of a clean transform is O(1); a dirty one rebuilds from its parent, which
// it brings up to date first.
//
// Version() changes whenever the world values may have changed since they
// were last read, so a system that keeps what it saw (physics) can tell
// whether to look again without comparing the values.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    // local values -----------------------------------------------------------
    // Copies, const so that `t.LocalPosition() = p` does not compile (it
    // would write a temporary); write through the setters.
    const Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    const Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    const Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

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

    // Changes with every change of the world values since they were last read.
    uint64_t Version() const { return dirty_ ? DirtyVersion() : version_; }

private:
    friend class Object;  // marks a transform dirty when its parent changes
    friend class World;

    // Brings the cache up to date; returns it.
    const Transform& Validate() const;
    uint64_t DirtyVersion() const;
    // A local value changed: this transform has new world values, and so has
    // every clean transform below it.
    void MarkDirty();
    template <class V>
    void Write(V& local, const V& value);

    Object* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // cache ---------------------------------------------------------------
    mutable bool dirty_ = true;
    mutable bool inverseValid_ = false;
    uint64_t version_ = 0;
    mutable glm::mat4 localToWorld_{1};
    mutable glm::mat4 worldToLocal_{1};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1, 1, 1};
};

}  // namespace engine
