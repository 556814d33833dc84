#pragma once
// Type registry: every component type registers once, under a stable name that
// content files use (never an RTTI-mangled name), with a factory and the
// methods that content may call by name (delayed calls, animation events,
// buttons). Serialised fields register through the same TypeBuilder (see
// Fields.h when content loading is present).
//
//   void Entity::Describe(engine::TypeBuilder<Entity>& t) {
//       t.Base<ExtendedBehaviour>();
//       t.Method("Die", &Entity::Die);
//       t.Method("AnimationEvent", &Entity::AnimationEvent);   // takes a string
//   }
//   engine::RegisterType<Entity>("Entity");   // once, at start-up
//
// A type that is not registered still works as a component; it just cannot be
// named by content or called by method name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Object;
struct FieldInfo;  // defined with content loading

// The optional argument of a call by name (animation events carry one).
using MethodArg = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

// Where a content check reports: the field (or "" for the component) and what is wrong.
using ContentErrorSink = std::function<void(std::string_view field, std::string_view message)>;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;  // null for abstract types
    const TypeInfo* base = nullptr;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::vector<std::shared_ptr<FieldInfo>> fields;
    // Run on each component of the type once a content file's references are
    // resolved, before anything wakes; every error refuses the file.
    std::function<void(const Component&, const ContentErrorSink&)> contentCheck;

    // Looks in this type, then its bases.
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

class Types {
public:
    static TypeInfo& Register(std::string name, std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& c);
    static std::vector<const TypeInfo*> All();
};

namespace detail {
template <class T, class Arg>
void CallWith(T& self, void (T::*m)(Arg), const MethodArg& a) {
    using A = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<A, int>) {
        if (auto* v = std::get_if<int>(&a)) return (self.*m)(*v);
        if (auto* f = std::get_if<float>(&a)) return (self.*m)(static_cast<int>(*f));
        return (self.*m)(0);
    } else if constexpr (std::is_same_v<A, float>) {
        if (auto* v = std::get_if<float>(&a)) return (self.*m)(*v);
        if (auto* i = std::get_if<int>(&a)) return (self.*m)(static_cast<float>(*i));
        return (self.*m)(0.0f);
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* v = std::get_if<int>(&a)) return (self.*m)(*v != 0);
        return (self.*m)(false);
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* v = std::get_if<std::string>(&a)) return (self.*m)(*v);
        return (self.*m)(std::string());
    } else if constexpr (std::is_same_v<A, MethodArg>) {
        return (self.*m)(a);
    } else {
        static_assert(std::is_same_v<A, Ref<Object>>, "methods by name take nothing, int, float, bool, string, an object or a MethodArg");
        if (auto* v = std::get_if<Ref<Object>>(&a)) return (self.*m)(*v);
        return (self.*m)(Ref<Object>());
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& Info() { return info_; }

    template <class B>
    void Base() {
        info_.base = Types::Find(typeid(B));
        // Registered after its base, a type silently loses every field the base registers.
        Assert(info_.base != nullptr, "a type's base is registered before the type (RegisterType order)");
    }

    void Method(std::string name, void (T::*m)()) {
        info_.methods[name] = {name, [m](Component& c, const MethodArg&) { (static_cast<T&>(c).*m)(); }};
    }
    template <class Arg>
    void Method(std::string name, void (T::*m)(Arg)) {
        info_.methods[name] = {name, [m](Component& c, const MethodArg& a) { detail::CallWith(static_cast<T&>(c), m, a); }};
    }

    // A check of authored data the loader runs (see TypeInfo::contentCheck).
    void ContentCheck(void (T::*m)(const ContentErrorSink&) const) {
        info_.contentCheck = [m](const Component& c, const ContentErrorSink& error) { (static_cast<const T&>(c).*m)(error); };
    }

    // A serialised field, one line each; defined in Fields.h (include it where
    // Describe is written).
    template <class V, class C>
    void Field(std::string name, V C::*member);

private:
    TypeInfo& info_;
};

// Registers T under `name`. T's static Describe(TypeBuilder<T>&) is called
// when present. Register bases before derived types. Calling it again for the
// same type returns the existing entry.
template <class T>
TypeInfo& RegisterType(std::string name) {
    if (auto* existing = Types::Find(typeid(T))) return const_cast<TypeInfo&>(*existing);
    TypeInfo& info = Types::Register(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return info;
}

}  // namespace engine
