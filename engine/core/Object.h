#pragma once
// Object: a node of a scene: name, tag, layer, own and effective active flags,
// parent and ordered children, a Transform and an ordered list of components.
// Objects are owned by their World; create them with World::CreateObject (or
// by instantiating content) and end them with World::Destroy. Hold them
// through Ref<Object>.
//
// Activation: SetActive(true) wakes and enables, synchronously and parent
// before child, every component that becomes active; SetActive(false)
// disables them (children too) and stops their routines. The lifecycle of a
// component is in Component.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class Object : public Trackable {
public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // identity ------------------------------------------------------------
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }
    uint64_t Serial() const { return serial_; }  // creation order, unique per world
    World* GetWorld() const { return world_; }
    Scene* GetScene() const { return scene_; }

    // activity ------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active (a cached flag, kept by SetActive
    // and SetParent); false once destroyed.
    bool ActiveInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);
    // True from Destroy() until the object is gone.
    bool IsDestroyPending() const { return destroyPending_; }

    // hierarchy -----------------------------------------------------------
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Object* Parent() const { return parent_; }
    Object* Root();
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // A direct child by name, or a path of names joined by "/".
    Object* Find(std::string_view path) const;
    // Reparents (null: becomes a root of its scene). With worldPositionStays
    // the world position, rotation and scale are kept. Refuses cycles.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Object* ancestor) const;
    std::string Path() const;  // "root/child/this", for log lines

    // components ----------------------------------------------------------
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
    }
    // Takes ownership; wakes and enables it now when the object is active.
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    int IndexOf(const Component* c) const;
    // Changes whenever a component is added to or removed from this object,
    // for callers that cache what they found on it.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    // First component that is a T (T or derived), skipping destroyed ones.
    template <class T>
    T* GetComponent() const;
    // First component whose dynamic type is exactly T.
    template <class T>
    T* GetComponentExact() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInParent() const;

private:
    friend class World;
    friend class Scene;
    Object(World& world, std::string name);

    void ForEachPreOrder(const std::function<void(Object&)>& fn);
    bool Visible(bool includeInactive) const { return includeInactive || ActiveInHierarchy(); }
    // Recomputes the cached flag here and, where it changed, below.
    void RefreshActiveInHierarchy();

    World* world_;
    Scene* scene_ = nullptr;
    uint64_t serial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t nextComponentOrder_ = 0;
    uint32_t componentsVersion_ = 0;
    Transform transform_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

namespace detail {
inline bool Usable(const Component& c);
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (detail::Usable(*c))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentExact() const {
    for (auto& c : components_) {
        const Component& component = *c;
        if (detail::Usable(component) && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (detail::Usable(*c))
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!Visible(includeInactive)) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!Visible(includeInactive)) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Object* child : children_)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInParent() const {
    std::vector<T*> out;
    for (const Object* o = this; o; o = o->parent_)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

namespace detail {
inline bool Usable(const Component& c) { return c.IsAlive(); }
}

}  // namespace engine
