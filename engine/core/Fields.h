#pragma once
// Fields: the serialised fields of a registered type (Type.h), one line each.
// One list drives content loading and saving (engine/content), cloning with
// reference remapping, and the debug inspector.
//
//   void GaugeManager::Describe(engine::TypeBuilder<GaugeManager>& t) {
//       t.Base<Component>();
//       t.Field("gaugeName", &GaugeManager::gaugeName);
//       t.Field("baseMax", &GaugeManager::baseMax);
//       t.Field("parent", &GaugeManager::parent);   // a Ref, remapped when cloned
//   }
//
// Field value types, and how content writes them:
//   bool, int, float, double, std::string           JSON scalars
//   enums with an EnumNames<E> table                  "Name" (a number also reads)
//   Vector2/3/4, Quaternion, Color                    [x, y, ...] or {"x":..} / {"r":..}
//   AnimationCurve, Curve3                            [[t, v, in, out], ...] / {"x":..,"y":..,"z":..}
//   std::vector<V>, std::deque<V>, std::list<V>       [ ... ]
//   records: structs with a static Describe(RecordBuilder<R>&)   { "field": ... }
//   Ref<Object>, Ref<C> for a component type C        {"ref": id} (an id of the same file),
//                                                     {"template": "path"}, or null
//   Asset<T>, a table or other resource by path       "path" (a record T loads
//                                                     from its JSON; other types
//                                                     through a loader of Resources)
//   std::shared_ptr<T> of a ContentAsset T            "path", as an Asset; written
//     (sprites, materials, textures)                  as the value's own path
// A field is read through the address of a member, so base-class members
// register in the base's Describe and are found through TypeInfo::base.
//
// Enum names, once per enum, beside the enum:
//   template <> struct engine::EnumNames<morvex::GameState> {
//       static constexpr engine::EnumName<morvex::GameState> values[] = {
//           {"Startup", morvex::GameState::Startup}, {"Menu", morvex::GameState::Menu}};
//   };
//
// Descriptors are built once per value type and never change; they hold no
// game state, so there is nothing to reset between tests.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {

enum class FieldKind {
    Bool, Int, Float, Double, String, Enum,
    Vector2, Vector3, Vector4, Quaternion, Color, Curve, Curve3,
    List, Record, ObjectRef, ComponentRef, Asset,
};
const char* FieldKindName(FieldKind kind);

// ---------------------------------------------------------------------------
// enums by name

template <class E>
struct EnumName {
    const char* name;
    E value;
};
// Specialise with `static constexpr EnumName<E> values[] = {...};`.
template <class E>
struct EnumNames;

struct EnumEntry {
    std::string name;
    int64_t value;
};

// ---------------------------------------------------------------------------
// assets by path

// A resource held by path (a table, a controller, a clip...). Content gives the
// path; the loader resolves it through Resources (engine/content). A path that
// does not resolve leaves `value` null and is reported when loaded.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<const T> value;

    const T* Get() const { return value.get(); }
    const T* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

// A shared resource that remembers the content path it was loaded from
// (sprites, materials, textures: engine/render/RenderAssets.h), "" when made
// in code. A std::shared_ptr<T> of one is a field content names by path like
// an Asset; the path travels inside the value, so code that assigns the
// pointer keeps working and a value made in code saves as null.
template <class T>
concept ContentAsset = requires(const T& t) {
    { t.ContentPath() } -> std::same_as<const std::string&>;
};

// ---------------------------------------------------------------------------
// descriptors

struct FieldInfo;

// What a value is and the few type-erased operations the loader, the saver and
// the cloner need. Addresses are of the value itself.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string name;  // "int", "List<float>", the enum's or record's name
    void (*assign)(void* dst, const void* src) = nullptr;

    // Enum
    std::vector<EnumEntry> enumValues;
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
    const EnumEntry* EnumByName(std::string_view n) const;
    const EnumEntry* EnumByValue(int64_t v) const;

    // List
    const FieldType* element = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;

    // Record (its fields take the record's own address as owner). A record
    // whose authored form differs from its live form converts in these two:
    // afterRead runs once its fields are read, beforeWrite before they are
    // written (it may rebuild the authored fields, so they must be mutable).
    std::vector<std::shared_ptr<FieldInfo>> fields;
    std::function<void(void*)> afterRead;
    std::function<void(const void*)> beforeWrite;

    // ObjectRef / ComponentRef: `target` is the component type asked for
    // (typeid(Object) for object refs). setRef refuses (false) a component of
    // another type.
    std::type_index target = typeid(void);
    Trackable* (*getRef)(const void*) = nullptr;  // Object* or Component*
    bool (*setRef)(void*, Trackable*) = nullptr;
    Object* (*refObject)(const void*) = nullptr;  // the object holding the target

    // Asset: `target` is the asset type; for a record asset `element` is its
    // record type and makeValue makes an empty one to read into.
    const std::string& (*assetPath)(const void*) = nullptr;
    std::shared_ptr<void> (*makeValue)() = nullptr;
    void (*setAsset)(void*, std::string path, std::shared_ptr<const void> value) = nullptr;
};

// One serialised field. The owner is the Component* of a component field, or
// the record's address for a record field.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* owner)> address;

    void* Address(void* owner) const { return address(owner); }
    const void* Address(const void* owner) const { return address(const_cast<void*>(owner)); }
};

// Every field of a type, base types first.
std::vector<const FieldInfo*> AllFields(const TypeInfo& type);
const FieldInfo* FindField(const TypeInfo& type, std::string_view name);

// Copies every registered field of `src` into `dst` (same type), then passes
// each reference found in `dst` through `remap`, which returns the new target
// (or the old one to keep it). Used by cloning.
using RefRemap = std::function<Trackable*(Trackable* target)>;
void CopyFields(const TypeInfo& type, const Component& src, Component& dst, const RefRemap& remap);
// Visits every reference held (directly, in lists or in records) by the value.
void ForEachRef(const FieldType& type, void* value, const std::function<void(const FieldType& refType, void* ref)>& visit);

template <class R>
class RecordBuilder;

template <class V>
const FieldType& FieldTypeOf();

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {
    using Element = V;
};
template <class V, class A>
struct IsVector<std::deque<V, A>> : std::true_type {
    using Element = V;
};
// Lists keep their elements in place as they grow (pools point into them).
template <class V, class A>
struct IsVector<std::list<V, A>> : std::true_type {
    using Element = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class V>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class R>
concept Describable = requires(RecordBuilder<R>& b) { R::Describe(b); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class V>
void Assign(void* d, const void* s) {
    *static_cast<V*>(d) = *static_cast<const V*>(s);
}

template <class V>
FieldType MakeFieldType();

}  // namespace detail

template <class V>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType<V>();
    return type;
}

// Builds a record's field list: `static void Describe(engine::RecordBuilder<R>& r)`.
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(FieldType& type) : type_(type) {}
    template <class V, class C>
        requires std::is_base_of_v<C, R>
    void Field(std::string name, V C::*member) {
        auto info = std::make_shared<FieldInfo>();
        info->name = std::move(name);
        info->type = &FieldTypeOf<V>();
        info->address = [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); };
        type_.fields.push_back(std::move(info));
    }
    void Name(std::string name) { type_.name = std::move(name); }
    // `r.Convert(&R::OnAfterDeserialize, &R::OnBeforeSerialize)`: the live form
    // is rebuilt after reading and the authored form before writing.
    void Convert(void (R::*afterRead)(), void (R::*beforeWrite)() const) {
        type_.afterRead = [afterRead](void* v) { (static_cast<R*>(v)->*afterRead)(); };
        type_.beforeWrite = [beforeWrite](const void* v) { (static_cast<const R*>(v)->*beforeWrite)(); };
    }

private:
    FieldType& type_;
};

template <class T>
template <class V, class C>
void TypeBuilder<T>::Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a field must be a member of the type or of a base");
    auto info = std::make_shared<FieldInfo>();
    info->name = std::move(name);
    info->type = &FieldTypeOf<V>();
    info->address = [member](void* owner) -> void* {
        return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
    };
    info_.fields.push_back(std::move(info));
}

namespace detail {

template <class V>
FieldType MakeFieldType() {
    FieldType t;
    t.assign = &Assign<V>;
    if constexpr (std::is_same_v<V, bool>) {
        t.kind = FieldKind::Bool, t.name = "bool";
    } else if constexpr (std::is_same_v<V, int>) {
        t.kind = FieldKind::Int, t.name = "int";
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = FieldKind::Float, t.name = "float";
    } else if constexpr (std::is_same_v<V, double>) {
        t.kind = FieldKind::Double, t.name = "double";
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::String, t.name = "string";
    } else if constexpr (std::is_same_v<V, Vector2>) {
        t.kind = FieldKind::Vector2, t.name = "Vector2";
    } else if constexpr (std::is_same_v<V, Vector3>) {
        t.kind = FieldKind::Vector3, t.name = "Vector3";
    } else if constexpr (std::is_same_v<V, Vector4>) {
        t.kind = FieldKind::Vector4, t.name = "Vector4";
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        t.kind = FieldKind::Quaternion, t.name = "Quaternion";
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color, t.name = "Color";
    } else if constexpr (std::is_same_v<V, AnimationCurve>) {
        t.kind = FieldKind::Curve, t.name = "AnimationCurve";
    } else if constexpr (std::is_same_v<V, Curve3>) {
        t.kind = FieldKind::Curve3, t.name = "Curve3";
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enum field needs an engine::EnumNames<E> table (Fields.h)");
        t.kind = FieldKind::Enum, t.name = "enum";
        for (const auto& e : EnumNames<V>::values) t.enumValues.push_back({e.name, static_cast<int64_t>(e.value)});
        t.getEnum = [](const void* p) { return static_cast<int64_t>(*static_cast<const V*>(p)); };
        t.setEnum = [](void* p, int64_t v) { *static_cast<V*>(p) = static_cast<V>(v); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        const FieldType& element = FieldTypeOf<E>();
        t.kind = FieldKind::List, t.name = "List<" + element.name + ">";
        t.element = &element;
        t.listSize = [](const void* p) { return static_cast<const V*>(p)->size(); };
        t.listResize = [](void* p, size_t n) { static_cast<V*>(p)->resize(n); };
        t.listAt = [](void* p, size_t i) -> void* {
            auto& list = *static_cast<V*>(p);
            return &*std::next(list.begin(), static_cast<std::ptrdiff_t>(i));
        };
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        t.getRef = [](const void* p) -> Trackable* { return static_cast<const V*>(p)->Get(); };
        if constexpr (std::is_same_v<Target, Object>) {
            t.kind = FieldKind::ObjectRef, t.name = "Object";
            t.target = typeid(Object);
            t.setRef = [](void* p, Trackable* x) {
                auto* o = dynamic_cast<Object*>(x);
                if (x && !o) return false;
                static_cast<V*>(p)->Reset(o);
                return true;
            };
            t.refObject = [](const void* p) -> Object* { return static_cast<const V*>(p)->Get(); };
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "a Ref field points to an Object or a component");
            t.kind = FieldKind::ComponentRef, t.name = "Ref<component>";
            t.target = typeid(Target);
            t.setRef = [](void* p, Trackable* x) {
                auto* c = dynamic_cast<Target*>(x);
                if (x && !c) return false;
                static_cast<V*>(p)->Reset(c);
                return true;
            };
            t.refObject = [](const void* p) -> Object* {
                auto* c = static_cast<const V*>(p)->Get();
                return c ? c->GetObject() : nullptr;
            };
        }
    } else if constexpr (IsAsset<V>::value) {
        using Target = typename IsAsset<V>::Target;
        t.kind = FieldKind::Asset, t.name = "Asset";
        t.target = typeid(Target);
        t.assetPath = [](const void* p) -> const std::string& { return static_cast<const V*>(p)->path; };
        t.setAsset = [](void* p, std::string path, std::shared_ptr<const void> value) {
            auto* a = static_cast<V*>(p);
            a->path = std::move(path);
            a->value = std::static_pointer_cast<const Target>(value);
        };
        if constexpr (Describable<Target>) {
            t.element = &FieldTypeOf<Target>();
            t.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<Target>()); };
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        using Target = typename IsSharedPtr<V>::Target;
        static_assert(ContentAsset<Target>, "a shared_ptr field holds a ContentAsset (Fields.h): a type with ContentPath()");
        t.kind = FieldKind::Asset, t.name = "Asset";
        t.target = typeid(Target);
        t.assetPath = [](const void* p) -> const std::string& {
            static const std::string none;
            const V& v = *static_cast<const V*>(p);
            return v ? v->ContentPath() : none;
        };
        // Loaders make their values mutable; Resources only hands them out as const.
        t.setAsset = [](void* p, std::string, std::shared_ptr<const void> value) {
            *static_cast<V*>(p) = std::const_pointer_cast<Target>(std::static_pointer_cast<const Target>(value));
        };
    } else {
        static_assert(Describable<V>, "unsupported field type: give the struct a static Describe(engine::RecordBuilder<R>&)");
        t.kind = FieldKind::Record, t.name = "record";
        RecordBuilder<V> builder(t);
        V::Describe(builder);
    }
    return t;
}

}  // namespace detail

}  // namespace engine
