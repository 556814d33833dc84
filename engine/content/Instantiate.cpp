#include "engine/content/Instantiate.h"

#include <set>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace engine {

namespace {

struct CloneJob {
    std::unordered_map<Trackable*, Trackable*> map;
    std::vector<std::pair<const Component*, Component*>> components;
    std::set<std::string> skipped;
};

void CopyIdentity(const Object& from, Object& to) {
    to.tag = from.tag;
    to.layer = from.layer;
    const Transform& t = from.GetTransform();
    Transform& d = to.GetTransform();
    d.SetLocalPosition(t.LocalPosition());
    d.SetLocalRotation(t.LocalRotation());
    d.SetLocalScale(t.LocalScale());
}

void CopyComponents(const Object& from, Object& to, CloneJob& job) {
    for (const auto& c : from.Components()) {
        if (!c->IsAlive()) continue;
        const Component& component = *c;
        const TypeInfo* type = Types::Of(component);
        if (!type || !type->factory) {
            job.skipped.insert(type ? type->name : std::string(typeid(component).name()));
            continue;
        }
        std::unique_ptr<Component> copy = type->factory();
        copy->SetEnabled(c->IsEnabled());
        Component* added = to.AddComponent(std::move(copy));
        if (!added) continue;
        job.map[const_cast<Component*>(c.get())] = added;
        job.components.push_back({c.get(), added});
    }
}

void CopyChildren(const Object& from, Object& to, World& world, CloneJob& job) {
    for (Object* child : from.Children()) {
        if (!child->IsAlive() || child->IsDestroyPending()) continue;
        Object* copy = world.CreateChild(to, child->name);
        CopyIdentity(*child, *copy);
        copy->SetActive(child->ActiveSelf());  // the root is held inactive: nothing runs
        job.map[child] = copy;
        CopyComponents(*child, *copy, job);
        CopyChildren(*child, *copy, world, job);
    }
}

}  // namespace

Object* Instantiate(const Object& original, const InstantiateOptions& options) {
    if (!original.IsAlive() || original.IsDestroyPending()) {
        Log::Error("Cannot instantiate '" + original.name + "': it is destroyed");
        return nullptr;
    }
    World& world = *original.GetWorld();
    if (options.parent && !options.parent->IsAlive()) {
        Log::Error("Cannot instantiate '" + original.name + "' under a destroyed parent");
        return nullptr;
    }
    Object* root = options.parent ? world.CreateChild(*options.parent, original.name)
                                  : world.CreateObject(original.name, options.scene);
    root->SetActive(false);
    CopyIdentity(original, *root);
    if (options.position) root->GetTransform().SetPosition(*options.position);
    if (options.rotation) root->GetTransform().SetRotation(*options.rotation);

    CloneJob job;
    job.map[const_cast<Object*>(&original)] = root;
    CopyComponents(original, *root, job);
    CopyChildren(original, *root, world, job);

    auto remap = [&job](Trackable* target) -> Trackable* {
        auto it = job.map.find(target);
        return it == job.map.end() ? target : it->second;
    };
    for (auto& [from, to] : job.components) CopyFields(*Types::Of(*from), *from, *to, remap);

    for (const auto& name : job.skipped)
        Log::Warning("Instantiate '" + original.Path() + "': a component of unregistered type " + name + " was left out");
    if (!options.leaveInactive) root->SetActive(original.ActiveSelf());
    return root;
}

}  // namespace engine
