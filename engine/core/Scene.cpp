/*
 * Keeps a scene's objects in one list sorted by serial_, where erasing leaves a null that the
 * listings skip until Compact squeezes the nulls out.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

std::vector<Object*> Scene::Roots() const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o && !o->Parent() && !o->destroyed_) out.push_back(o);
    return out;
}

std::vector<Object*> Scene::Objects() const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o && !o->destroyed_) out.push_back(o);
    return out;
}

void Scene::Insert(Object* object) {
    object->scene_ = this;
    if (objects_.empty() || objects_.back() == nullptr || objects_.back()->serial_ < object->serial_) {
        objects_.push_back(object);
        return;
    }
    // The binary search below reads serial_ through every pointer it probes, so the nulls must go
    // first.
    Compact();
    auto it = std::lower_bound(objects_.begin(), objects_.end(), object,
                               [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
    objects_.insert(it, object);
}

void Scene::Erase(Object* object) {
    // Newest objects die most often (pools, effects): search from the back.
    auto it = std::find(objects_.rbegin(), objects_.rend(), object);
    if (it == objects_.rend()) return;
    *it = nullptr;
    ++holes_;
    // Compacts only once more than 64 nulls make up over half the list: 65 in 129 slots do, 65 in
    // 130 do not.
    if (holes_ > 64 && holes_ * 2 > static_cast<int>(objects_.size())) Compact();
}

void Scene::Compact() {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    holes_ = 0;
}

}  // namespace engine
