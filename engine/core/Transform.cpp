#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1), localScale);
    if (Transform* p = Parent()) return p->LocalToWorld() * m;
    return m;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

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

Quaternion Transform::Rotation() const {
    if (Transform* p = Parent()) return p->Rotation() * localRotation;
    return localRotation;
}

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

Vector3 Transform::LossyScale() const {
    if (Transform* p = Parent()) return p->LossyScale() * localScale;
    return localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(LocalToWorld() * glm::vec4(local, 1)); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * glm::vec4(world, 1));
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }

}  // namespace engine
