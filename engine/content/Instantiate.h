#pragma once
// Instantiate: a deep copy of an object tree — names, tags, layers, own
// active flags, local transforms, components in order with their enabled
// flags and every registered field (Fields.h). References that point inside
// the copied tree are remapped to the copy; references outside it are kept.
//
// The copy is built with its root held inactive and activated last, so wake
// and enable run once, inside this call, after every field is in place
// (parents before children, Component.h). Under an inactive parent, or with
// leaveInactive, nothing wakes.
//
// Only registered component types (Type.h) with a factory can be copied;
// others are left out with a warning naming the object.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

struct InstantiateOptions {
    Object* parent = nullptr;  // null: a root object
    Scene* scene = nullptr;    // for a root: null is the active scene
    std::optional<Vector3> position;     // world space, applied after parenting
    std::optional<Quaternion> rotation;  // world space
    // The copy's root stays inactive; the caller sets its flag (the original's
    // is ActiveSelf()) when it is ready.
    bool leaveInactive = false;
};

// The copy's root, or null (logged) when the original is destroyed.
Object* Instantiate(const Object& original, const InstantiateOptions& options = {});

}  // namespace engine
