#pragma once
// Scene: a named set of objects, loaded additively. The World keeps scenes in
// creation order; the persistent scene (objects kept across loads) is always
// first. Objects of a scene are kept in creation order. Building a scene from
// code: World::CreateScene, then create objects in it.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

class Scene {
public:
    const std::string& Name() const { return name_; }
    bool IsPersistent() const { return persistent_; }
    bool IsLoaded() const { return loaded_; }
    // Hidden scenes (World::CreateHiddenScene) hold content templates: no
    // lookup sees them and nothing in them runs.
    bool IsHidden() const { return hidden_; }
    int Order() const { return order_; }
    World& GetWorld() const { return *world_; }

    // Root objects in creation order.
    std::vector<Object*> Roots() const;
    // Every live object of the scene, in creation order.
    std::vector<Object*> Objects() const;
    int ObjectCount() const { return static_cast<int>(objects_.size()) - holes_; }

private:
    friend class World;
    friend class Object;
    Scene(World& world, std::string name, int order, bool persistent)
        : world_(&world), name_(std::move(name)), order_(order), persistent_(persistent) {}

    void Insert(Object* object);  // keeps creation order
    void Erase(Object* object);
    void Compact();

    World* world_;
    std::string name_;
    int order_;
    bool persistent_;
    bool loaded_ = true;
    bool hidden_ = false;
    std::vector<Object*> objects_;  // may hold nulls (erased), compacted lazily
    int holes_ = 0;
};

}  // namespace engine
