#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
uint64_t nextVersion = 0;  // main thread only, like every transform
}

const Transform& Transform::Validate() const {
    const Transform* p = Parent();
    const uint64_t parentVersion = p ? p->Validate().version_ : 0;
    if (version_ != 0 && p == builtParent_ && parentVersion == builtParentVersion_ && localPosition == builtPosition_ &&
        localRotation == builtRotation_ && localScale == builtScale_)
        return *this;
    const glm::mat4 local =
        glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1), localScale);
    if (p) {
        localToWorld_ = p->localToWorld_ * local;
        worldRotation_ = p->worldRotation_ * localRotation;
        lossyScale_ = p->lossyScale_ * localScale;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation;
        lossyScale_ = localScale;
    }
    builtPosition_ = localPosition;
    builtRotation_ = localRotation;
    builtScale_ = localScale;
    builtParent_ = p;
    builtParentVersion_ = parentVersion;
    version_ = ++nextVersion;
    inverseValid_ = false;
    return *this;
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

Vector3 Transform::Position() const {
    if (Transform* p = Parent()) return p->TransformPoint(localPosition);
    return localPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = Parent())
        localPosition = p->InverseTransformPoint(world);
    else
        localPosition = world;
}

Quaternion Transform::Rotation() const { return Validate().worldRotation_; }

void Transform::SetRotation(Quaternion world) {
    if (Transform* p = Parent())
        localRotation = glm::inverse(p->Rotation()) * world;
    else
        localRotation = world;
}

Vector3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(EulerDegrees(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { localRotation = EulerDegrees(degrees); }

Vector3 Transform::LossyScale() const { return Validate().lossyScale_; }

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * glm::vec4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * glm::vec4(world, 1));
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }

}  // namespace engine
