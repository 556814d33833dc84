#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------------------
// construction

World::World(Clock* clock) : clock_(clock), delayed_(std::make_unique<DelayedCalls>()) {
    if (!clock_) {
        ownClock_ = std::make_unique<RealClock>();
        clock_ = ownClock_.get();
    }
    startClock_ = lastClock_ = clock_->Now();
    routines_.world_ = this;
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", nextSceneOrder_++, true)));
    current_ = this;
}

World::~World() {
    quitting_ = true;
    // Tear down scene by scene, newest first, running the usual hooks. The
    // hooks may create or unload scenes and objects: work on a snapshot, keep
    // every Scene alive until the end, and go round until nothing is left.
    ++iterationDepth_;
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Scene*> scenes;
        for (auto& s : scenes_) scenes.push_back(s.get());
        bool any = false;
        for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
            for (Object* root : (*it)->Roots()) {
                any = true;
                DestroyNow(*root);
            }
        if (!any) break;
    }
    routines_.StopEverything();
    delayed_->Clear();
    iterationDepth_ = 0;
    objects_.clear();
    if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------------------
// the frame (Frame.h)

void World::Step() {
    World* previous = current_;
    current_ = this;
    double now = clock_->Now();
    double unscaled = std::max(0.0, now - lastClock_);
    lastClock_ = now;

    auto& v = Time::v_;
    ++v.frameCount;
    v.unscaledDeltaTime = static_cast<float>(unscaled);
    v.deltaTime = static_cast<float>(std::min<double>(unscaled, Time::MaximumDeltaTime) * v.timeScale);
    v.time += v.deltaTime;
    v.unscaledTime += unscaled;
    v.realtime = now - startClock_;

    ++iterationDepth_;

    phase_ = FramePhase::Input;
    RunSystems(SystemPhase::Input);
    auto events = std::move(appEvents_);
    appEvents_.clear();
    for (auto& e : events) e();

    phase_ = FramePhase::Fixed;
    RunFixedSteps(v.deltaTime);

    phase_ = FramePhase::Start;
    RunStarts();

    phase_ = FramePhase::Frame;
    ForEachRunning(Component::kFrameList, [](Component& c) { c.OnFrame(); });

    phase_ = FramePhase::Routines;
    routines_.ResumeFrame();

    phase_ = FramePhase::Delayed;
    delayed_->RunDue();

    phase_ = FramePhase::Late;
    ForEachRunning(Component::kLateList, [](Component& c) { c.OnLateFrame(); });
    RunSystems(SystemPhase::Late);

    phase_ = FramePhase::Render;
    RunSystems(SystemPhase::Render);

    phase_ = FramePhase::End;
    routines_.ResumeEndOfFrame();
    FlushDestroys();
    RunSystems(SystemPhase::EndFrame);

    --iterationDepth_;
    phase_ = FramePhase::None;
    FreeDead();
    if (previous && previous != this) current_ = previous;
}

void World::RunFixedSteps(double scaledDelta) {
    auto& v = Time::v_;
    fixedAccumulator_ += scaledDelta;
    int steps = 0;
    // The tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (Time::Reached(fixedAccumulator_, v.fixedDeltaTime)) {
        if (steps == maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= v.fixedDeltaTime;
        ++steps;
        ++v.fixedStepCount;
        v.inFixedStep = true;
        ForEachRunning(Component::kFixedList, [](Component& c) { c.OnFixedStep(); });
        RunSystems(SystemPhase::Physics);
        routines_.ResumeFixedStep();
        v.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::RunStarts() {
    // Starts may enable more components: those start in this same phase.
    // Both buffers are kept, so starting components every frame allocates nothing.
    while (!pendingStarts_.empty()) {
        std::vector<Component*>& batch = startBatch_;
        batch.swap(pendingStarts_);
        pendingStarts_.clear();
        std::erase_if(batch, [](Component* c) { return !c->IsAlive(); });
        std::sort(batch.begin(), batch.end(), Component::FrameOrderLess);
        for (Component* c : batch) {
            if (!c->IsAlive()) continue;
            c->pendingStart_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;  // re-queued when enabled again
            c->started_ = true;
            c->OnStart();
            if (c->enabledCalled_ && !c->destroyed_) JoinRunning(*c);
        }
    }
    startBatch_.clear();
}

template <class F>
void World::ForEachRunning(int list, F&& hook) {
    ++iterationDepth_;
    // A running list holds started, enabled components on active objects;
    // one that leaves mid-phase reads null, one that joins waits a phase.
    // One whose hook turns out to be the empty default leaves for good.
    ComponentList& members = List(list);
    for (Component* c : ComponentList::Visit<Component>(members)) {
        hook(*c);
        if ((c->idleHooks_ >> list) & 1u && c->lists_[list].index != -1) members.Leave(*c, list);
    }
    --iterationDepth_;
}

const std::vector<Component*>& World::OrderedComponents() {
    if (orderDirty_ || !order_) {
        auto list = std::make_shared<std::vector<Component*>>();
        list->reserve(order_ ? order_->size() + 16 : 64);
        for (auto& scene : scenes_) {
            if (scene->hidden_) continue;  // never runs
            for (Object* o : scene->objects_)
                if (o && !o->destroyed_)
                    for (auto& c : o->components_)
                        if (!c->destroyed_) list->push_back(c.get());
        }
        order_ = std::move(list);
        orderDirty_ = false;
    }
    return *order_;
}

void World::RunSystems(SystemPhase phase) {
    // By index over stable entries: a system may add systems (they wait for
    // the next run) or remove one (it is skipped, and erased afterwards).
    ++runningSystems_;
    const size_t count = systems_.size();
    for (size_t i = 0; i < count; ++i) {
        System& s = *systems_[i];
        if (s.id != 0 && s.phase == phase && s.run) s.run();
    }
    if (--runningSystems_ == 0 && systemsRemoved_) {
        std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->id == 0; });
        systemsRemoved_ = false;
    }
}

int World::AddSystem(SystemPhase phase, std::function<void()> run) {
    int id = nextSystemId_++;
    systems_.push_back(std::make_unique<System>(System{id, phase, std::move(run)}));
    return id;
}

void World::RemoveSystem(int id) {
    for (auto& s : systems_)
        if (s->id == id) {
            s->id = 0;
            systemsRemoved_ = true;
        }
    if (runningSystems_ == 0 && systemsRemoved_) {
        std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->id == 0; });
        systemsRemoved_ = false;
    }
}

// ---------------------------------------------------------------------------
// component lists (ComponentList.h)

ComponentList& World::List(int id) {
    if (static_cast<size_t>(id) >= lists_.size()) lists_.resize(static_cast<size_t>(id) + 1);
    auto& list = lists_[static_cast<size_t>(id)];
    if (!list) {
        list = std::make_unique<ComponentList>();
        list->id_ = id;
    }
    return *list;
}

void World::JoinLists(Component& c) {
    if (c.object_->scene_ && c.object_->scene_->hidden_) return;  // templates never run
    for (int i = Component::kRunningLists; i < c.listCount_; ++i)
        if (c.lists_[i].index == -1) List(c.lists_[i].list).Join(c, i);
    if (c.started_) JoinRunning(c);
}

void World::JoinRunning(Component& c) {
    if (c.object_->scene_ && c.object_->scene_->hidden_) return;
    for (int i = 0; i < Component::kRunningLists; ++i)
        if (c.lists_[i].index == -1 && !((c.idleHooks_ >> i) & 1u)) List(i).Join(c, i);
}

void World::LeaveLists(Component& c) {
    for (int i = 0; i < c.listCount_; ++i)
        if (c.lists_[i].index != -1) List(c.lists_[i].list).Leave(c, i);
}

void World::MovedScene(Object& root) {
    // A new scene is a new place in frame order (or a hidden scene): leave
    // and join again, which sorts the members in where they now belong.
    root.ForEachPreOrder([this](Object& o) {
        for (auto& c : o.components_) {
            LeaveLists(*c);
            if (c->enabledCalled_ && !c->destroyed_) JoinLists(*c);
        }
    });
}

// ---------------------------------------------------------------------------
// application events

void World::PostApplicationPause(bool paused) {
    appEvents_.push_back([this, paused] {
        for (Component* c : std::vector<Component*>(OrderedComponents()))
            if (c->IsAlive() && c->woken_ && c->object_->ActiveInHierarchy()) c->OnApplicationPause(paused);
    });
}

void World::PostApplicationFocus(bool focused) {
    appEvents_.push_back([this, focused] {
        for (Component* c : std::vector<Component*>(OrderedComponents()))
            if (c->IsAlive() && c->woken_ && c->object_->ActiveInHierarchy()) c->OnApplicationFocus(focused);
    });
}

void World::Quit() {
    if (quitting_) return;
    quitting_ = true;
    quitRequested_ = true;
    Log::Info("Application quitting");
    for (Component* c : std::vector<Component*>(OrderedComponents()))
        if (c->IsAlive() && c->woken_ && c->object_->ActiveInHierarchy()) c->OnApplicationQuit();
}

// ---------------------------------------------------------------------------
// scenes

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), nextSceneOrder_++, false)));
    MarkStructureChanged();
    return *scenes_.back();
}

Scene& World::CreateHiddenScene(std::string name) {
    Scene& scene = CreateScene(std::move(name));
    scene.hidden_ = true;
    return scene;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name && !s->hidden_) return s.get();
    return nullptr;
}

Scene& World::ActiveScene() {
    if (activeScene_) return *activeScene_;
    for (auto& s : scenes_)
        if (!s->persistent_ && !s->hidden_) return *(activeScene_ = s.get());
    return *(activeScene_ = &CreateScene("Untitled"));
}

void World::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (!s->hidden_) out.push_back(s.get());
    return out;
}

void World::UnloadScene(Scene& scene) {
    if (scene.persistent_) {
        Log::Error("The persistent scene cannot be unloaded");
        return;
    }
    for (Object* root : scene.Roots()) DestroyNow(*root);
    scene.loaded_ = false;
    if (activeScene_ == &scene) activeScene_ = nullptr;
    // Objects keep a pointer to their scene until freed: keep the Scene alive
    // until then by freeing it with the dead objects.
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == &scene) {
            FreeDead();
            if (iterationDepth_ == 0) {
                scenes_.erase(it);
            } else {
                // Mid-frame: the Scene object stays as an empty, unloaded entry
                // until the world ends (its name is cleared so lookups miss it).
                scene.name_.clear();
            }
            break;
        }
    MarkStructureChanged();
}

// ---------------------------------------------------------------------------
// objects

Object* World::CreateObject(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : ActiveScene();
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    object->serial_ = nextSerial_++;
    Object* raw = object.get();
    objects_.push_back(std::move(object));
    target.Insert(raw);
    MarkStructureChanged();
    return raw;
}

Object* World::CreateChild(Object& parent, std::string name) {
    Object* o = CreateObject(std::move(name), parent.scene_);
    o->SetParent(&parent, false);
    return o;
}

void World::Destroy(Object* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->destroyPending_) return;
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(*object);
    FreeDead();
}

void World::DestroyImmediate(Component* component) {
    if (component) DestroyNow(*component);
    FreeDead();
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed_) return;
    Object* root = object->Root();
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; moving the root '" + root->name + "'");
    Scene& persistent = PersistentScene();
    if (root->scene_ == &persistent) return;
    root->ForEachPreOrder([&](Object& o) {
        o.scene_->Erase(&o);
        persistent.Insert(&o);
    });
    MovedScene(*root);
    MarkStructureChanged();
}

Object* World::Find(std::string_view name) const {
    for (auto& scene : scenes_) {
        if (scene->hidden_) continue;
        for (Object* o : scene->objects_)
            if (o && !o->destroyed_ && o->name == name && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

void World::FlushDestroys() {
    // Destroy hooks may destroy more: loop until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components)
            if (c->IsAlive()) DestroyNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : objects)
            if (o->IsAlive()) DestroyNow(*o);
    }
}

void World::DestroyNow(Object& object) {
    if (object.destroyed_) return;
    if (object.ActiveInHierarchy()) Deactivate(object);
    // Routines of inactive objects were stopped when they went inactive; stop
    // any left (started during OnDisable) and run the destroy hooks.
    object.ForEachPreOrder([&](Object& o) {
        if (o.destroyed_) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.destroyed_) continue;
            routines_.StopAll(c);
            if (c.woken_) c.OnDestroy();
            routines_.StopAll(c);
        }
    });
    object.ForEachPreOrder([&](Object& o) {
        if (o.destroyed_) return;
        o.destroyed_ = true;
        for (auto& c : o.components_) {
            c->destroyed_ = true;
            c->MarkDead();
        }
        o.MarkDead();
        if (o.scene_) o.scene_->Erase(&o);
    });
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
        object.transform_.MarkDirty();
    }
    hasDead_ = true;
    MarkStructureChanged();
}

void World::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledCalled_) DisableComponent(c);
    routines_.StopAll(c);
    if (c.woken_) c.OnDestroy();
    routines_.StopAll(c);
    c.destroyed_ = true;
    c.MarkDead();
    ++c.object_->componentsVersion_;
    hasDead_ = true;
    MarkStructureChanged();
}

void World::FreeDead() {
    if (!hasDead_ || iterationDepth_ > 0) return;
    hasDead_ = false;
    std::erase_if(pendingStarts_, [](Component* c) { return !c->IsAlive(); });
    // Dead components of live objects.
    for (auto& o : objects_)
        if (!o->destroyed_) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    // Unparent dead children of dead parents first so destructors touch nothing freed.
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
    order_.reset();
    orderDirty_ = true;
}

// ---------------------------------------------------------------------------
// activation (Component.h lifecycle)

// Both walk the tree parent before child on a shared stack instead of
// recursing over copies of the child lists: hooks may reparent, create or
// destroy children (each list is read when its parent is visited), and may
// activate other trees (a nested walk works above the outer one's entries).

void World::Activate(Object& root) {
    const size_t base = activationStack_.size();
    activationStack_.emplace_back(&root, nullptr);
    while (activationStack_.size() > base) {
        auto [o, parent] = activationStack_.back();
        activationStack_.pop_back();
        if (parent && !parent->ActiveInHierarchy()) continue;
        ActivateOne(*o);
    }
}

void World::ActivateOne(Object& o) {
    // Children that are inactive themselves stay asleep.
    if (o.destroyed_ || !o.activeSelf_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.destroyed_ && o.ActiveInHierarchy()) WakeAndEnable(c);
    }
    for (size_t i = o.children_.size(); i-- > 0;) activationStack_.emplace_back(o.children_[i], &o);
}

void World::Deactivate(Object& root) {
    const size_t base = activationStack_.size();
    activationStack_.emplace_back(&root, nullptr);
    while (activationStack_.size() > base) {
        Object* o = activationStack_.back().first;
        activationStack_.pop_back();
        DeactivateOne(*o, root);
    }
}

void World::DeactivateOne(Object& o, const Object& root) {
    if (o.destroyed_) return;
    // Children that were already inactive were handled when they went inactive.
    if (&o != &root && !o.activeSelf_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (c.enabledCalled_) DisableComponent(c);
        routines_.StopAll(c);
    }
    for (size_t i = o.children_.size(); i-- > 0;) activationStack_.emplace_back(o.children_[i], &o);
}

void World::WakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    if (!c.woken_) {
        c.woken_ = true;
        c.OnWake();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.IsActiveAndEnabled()) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    c.enabledCalled_ = true;
    // Members from before the hook, so a hook that disables again leaves.
    JoinLists(c);
    c.OnEnable();
    if (!c.started_) QueueStart(c);
}

void World::DisableComponent(Component& c) {
    c.enabledCalled_ = false;
    LeaveLists(c);
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStarts_.push_back(&c);
}

}  // namespace engine
