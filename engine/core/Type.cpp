/*
 * Keeps one TypeInfo per registered component type, found by content name or by C++ type. Register
 * creates the entry; FindMethod and IsA walk its base links upward.
 */
#include "engine/core/Type.h"

#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

namespace {
// byName owns the entries and byType points at them; each is allocated on its own, so its address
// stays put as the maps grow.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // The nearest type wins, so a derived method hides a base one of the same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& Types::Register(std::string name, std::type_index type) {
    auto& r = Reg();
    // A repeat for the same type keeps the first entry and ignores the new name.
    if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    r.byName[name] = std::move(info);
    r.byType[type] = raw;
    return *raw;
}

const TypeInfo* Types::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Types::Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* Types::Of(const Component& c) { return Find(std::type_index(typeid(c))); }

// Sorted by name, since byName is an ordered map.
std::vector<const TypeInfo*> Types::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Reg().byName) all.push_back(info.get());
    return all;
}

}  // namespace engine
