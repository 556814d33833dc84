#pragma once
// The stable name of a game type: its registered name (engine/core/Type.h),
// or, for a type not registered yet, its C++ name without the namespace.

#include <string>
#include <typeinfo>

#include "engine/core/Type.h"

namespace morvex {

std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    if (const engine::TypeInfo* info = engine::Types::Find(typeid(T))) return info->name;
    return DemangledName(typeid(T));
}

}  // namespace morvex
