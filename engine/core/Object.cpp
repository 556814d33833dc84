/*
 * Keeps the scene tree consistent while objects are switched on or off, moved between parents or
 * given components. Parent and child links live on both sides, and an effective active flag is
 * cached on each object, so changing the tree means updating the links, the flag and the cached
 * transform before the World hears of it. SetActive and SetParent compare the effective state
 * before and after, and call the World only when it flipped. Lookups walk the same links and leave
 * them untouched.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

Object::~Object() = default;

void Object::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag instead of walking up, so the parent must be up to date
    // first. The recursion below ensures this by storing the flag before visiting the children.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below depends on more than this flag
    activeInHierarchy_ = now;
    for (Object* child : children_) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    // Under an inactive parent, activeSelf_ changes but the effective state is false both before
    // and after, so the World is not called.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool now = ActiveInHierarchy();
    if (!was && now)
        world_->Activate(*this);
    else if (was && !now)
        world_->Deactivate(*this);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        // For "a/b" the first pass matches "a" and leaves "b"; the second searches the children of
        // "a". Only the first live match is followed, with no backtracking to a later sibling of
        // the same name.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : current->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and therefore gives null, as does a name that isn't
    // found.
    return const_cast<Object*>(current == this ? nullptr : current);
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Object*>{};
    if (!parent_) {
        if (!scene_) return 0;
        auto roots = scene_->Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;  // roots keep creation order
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts the remaining siblings: with four children, 9
    // becomes 3, which appends.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    world_->MarkStructureChanged();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (destroyed_ || parent == parent_) return;
    // IsChildOf counts the object itself, so parenting an object to itself is refused here too.
    if (parent && (parent->destroyed_ || parent->IsChildOf(this))) {
        Log::Error("Cannot parent '" + Path() + "' under '" + parent->Path() + "': it would make a cycle");
        return;
    }
    // World values depend on the parent chain, so they are read before the links change.
    Vector3 pos = transform_.Position();
    Quaternion rot = transform_.Rotation();
    Vector3 scale = transform_.LossyScale();
    bool was = ActiveInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    transform_.MarkDirty();
    RefreshActiveInHierarchy();
    if (parent) {
        parent->children_.push_back(this);
        if (parent->scene_ != scene_) {
            Scene* target = parent->scene_;
            ForEachPreOrder([target](Object& o) {
                o.scene_->Erase(&o);
                target->Insert(&o);
            });
            world_->MovedScene(*this);
        }
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // Divides the parent's scale out per axis: world scale 6 under a parent scaled 2 gives
        // local 3. An axis where the parent is 0 keeps the world value, avoiding a division by
        // zero.
        Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3(1);
        transform_.SetLocalScale(Vector3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                         parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                         parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    world_->MarkStructureChanged();
    // Compared last, so activation runs with links, scene and transform already settled. A move
    // between two active parents triggers neither call.
    bool now = ActiveInHierarchy();
    if (!was && now)
        world_->Activate(*this);
    else if (was && !now)
        world_->Deactivate(*this);
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (destroyed_) {
        Log::Error("Cannot add a component to destroyed object '" + name + "'");
        return nullptr;
    }
    // Taken before the move below empties the unique_ptr.
    Component* c = component.get();
    c->object_ = this;
    c->orderInObject_ = nextComponentOrder_++;
    ++componentsVersion_;
    components_.push_back(std::move(component));
    world_->MarkStructureChanged();
    if (ActiveInHierarchy()) world_->WakeAndEnable(*c);
    return c;
}

int Object::IndexOf(const Component* c) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

void Object::ForEachPreOrder(const std::function<void(Object&)>& fn) {
    fn(*this);
    // Copy: the callback may reparent or create children.
    auto kids = children_;
    for (Object* c : kids) c->ForEachPreOrder(fn);
}

}  // namespace engine
