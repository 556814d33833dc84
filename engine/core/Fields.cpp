/*
 * Walks the field descriptors of registered types to look up, list and copy values. CopyFields
 * takes its list from AllFields, then runs ForEachRef over each copied value to find the
 * references to retarget. The returned pointers point into the descriptors, so they last only as
 * long as those do.
 */
#include "engine/core/Fields.h"

#include <algorithm>

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Vector4: return "Vector4";
        case FieldKind::Quaternion: return "Quaternion";
        case FieldKind::Color: return "Color";
        case FieldKind::Curve: return "AnimationCurve";
        case FieldKind::Curve3: return "Curve3";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::Asset: return "asset";
    }
    return "?";
}

const EnumEntry* FieldType::EnumByName(std::string_view n) const {
    for (const auto& e : enumValues)
        if (e.name == n) return &e;
    return nullptr;
}

// When two names share a value, the earlier table entry wins.
const EnumEntry* FieldType::EnumByValue(int64_t v) const {
    for (const auto& e : enumValues)
        if (e.value == v) return &e;
    return nullptr;
}

std::vector<const FieldInfo*> AllFields(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    // The chain runs from derived to base, so it is walked backwards below: for C : B : A the
    // fields come out as A's, B's, C's.
    for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(f.get());
    return out;
}

// Searches the derived type first, so its field hides a base field of the same name, while
// AllFields returns both.
const FieldInfo* FindField(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
            if (f->name == name) return f.get();
    return nullptr;
}

void ForEachRef(const FieldType& type, void* value, const std::function<void(const FieldType&, void*)>& visit) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: visit(type, value); break;
        case FieldKind::List: {
            // The size is read once, so `visit` must not shrink the list.
            size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i) ForEachRef(*type.element, type.listAt(value, i), visit);
            break;
        }
        case FieldKind::Record:
            // A record's fields are addressed from the record itself, not from the component that
            // holds it.
            for (const auto& f : type.fields) ForEachRef(*f->type, f->Address(value), visit);
            break;
        default: break;
    }
}

void CopyFields(const TypeInfo& type, const Component& src, Component& dst, const RefRemap& remap) {
    // Owners are passed as Component*, the form every field accessor expects.
    const void* from = static_cast<const Component*>(&src);
    void* to = static_cast<Component*>(&dst);
    for (const FieldInfo* f : AllFields(type)) {
        void* d = f->Address(to);
        // The copy comes first, so the references below are read and changed in `dst` alone.
        f->type->assign(d, f->Address(from));
        // With an empty `remap`, `dst` keeps pointing at the same targets as `src`.
        if (!remap) continue;
        ForEachRef(*f->type, d, [&](const FieldType& refType, void* ref) {
            Trackable* old = refType.getRef(ref);
            // Null references stay null and never reach `remap`.
            if (!old) return;
            Trackable* now = remap(old);
            // A remapped target of the wrong type keeps the old one.
            if (now != old && !refType.setRef(ref, now)) refType.setRef(ref, old);
        });
    }
}

}  // namespace engine
