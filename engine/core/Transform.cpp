/*
 * Derives world matrices, rotations and scales from local values through the parent chain, and
 * caches them. Local setters go through Write, which on a real change has MarkDirty stamp a new
 * version and dirty the subtree. Validate rebuilds a dirty transform when it is read, parents
 * first. World setters convert their argument into the parent's space and end in the local
 * setters.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
// Shared by every transform, so a stamp is never given out twice.
uint64_t nextVersion = 0;  // main thread only, like every transform
}  // namespace

void Transform::MarkDirty() {
    // Stamped even when already dirty: a dirty root reports version_ without rebuilding, so a
    // second write must still show.
    version_ = ++nextVersion;
    if (dirty_) return;
    dirty_ = true;
    for (Object* child : owner_->Children()) {
        Transform& t = child->GetTransform();
        if (!t.dirty_) t.MarkDirty();
    }
}

template <class V>
void Transform::Write(V& local, const V& value) {
    if (value == local) return;  // an equal write leaves the caches standing
    local = value;
    MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) { Write(localPosition_, p); }
void Transform::SetLocalRotation(Quaternion r) { Write(localRotation_, r); }
void Transform::SetLocalScale(Vector3 s) { Write(localScale_, s); }

const Transform& Transform::Validate() const {
    if (!dirty_) return *this;
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), local (1, 0, 0) lands at (7, 0, 0).
    const glm::mat4 local =
        glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    if (const Transform* p = Parent()) {
        // Cleaning the parent first also keeps the rule that a clean transform has no dirty
        // parent, on which MarkDirty's early stop rests.
        p->Validate();
        localToWorld_ = p->localToWorld_ * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        lossyScale_ = p->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
    inverseValid_ = false;
    return *this;
}

uint64_t Transform::DirtyVersion() const {
    // A root's own writes always move its version on, so it need not be
    // rebuilt for it; one below a parent is, so that a later write above
    // reaches it (the walk stops at dirty transforms).
    if (!owner_->Parent()) return version_;
    return Validate().version_;
}

const glm::mat4& Transform::LocalToWorld() const { return Validate().localToWorld_; }

const glm::mat4& Transform::WorldToLocal() const {
    Validate();
    if (!inverseValid_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseValid_ = true;
    }
    return worldToLocal_;
}

// Needs only the parent's matrix, so this transform stays dirty if it was.
Vector3 Transform::Position() const {
    if (Transform* p = Parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

// With an unrotated parent at x = 5 and scale 2, world x = 11 is stored as local x = 3.
void Transform::SetPosition(Vector3 world) {
    if (Transform* p = Parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

Quaternion Transform::Rotation() const { return Validate().worldRotation_; }

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion world) {
    if (Transform* p = Parent())
        SetLocalRotation(glm::inverse(p->Rotation()) * world);
    else
        SetLocalRotation(world);
}

Vector3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(EulerDegrees(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }

Vector3 Transform::LossyScale() const { return Validate().lossyScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * glm::vec4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * glm::vec4(world, 1));
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }

}  // namespace engine
