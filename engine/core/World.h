#pragma once
// World: owns the scenes, their objects, the routine scheduler and the delayed
// calls, and runs the frame (Frame.h). One world is current at a time (the
// app's, or a test's); World::Current() reaches it.
//
// Destroy() is deferred to the end of the frame and idempotent; Refs read null
// once it has happened. DestroyImmediate() is for tooling and teardown: it
// runs the same hooks at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Frame.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class World {
public:
    // `clock` is not owned; null gives the world its own real clock.
    explicit World(Clock* clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }
    void MakeCurrent() { current_ = this; }

    // frame ---------------------------------------------------------------
    // Runs one frame: reads the clock once, then the nine phases.
    void Step();
    FramePhase Phase() const { return phase_; }
    int64_t FrameCount() const { return Time::FrameCount(); }
    // Fixed steps run per frame at most this many times (a long frame drops the rest).
    int maxFixedStepsPerFrame = 8;

    // Plug-in points for engine modules (input, physics, rendering). Returns
    // an id for RemoveSystem. Systems run in the order added; one added or
    // removed while its phase runs takes effect from that phase's next run.
    int AddSystem(SystemPhase phase, std::function<void()> run);
    void RemoveSystem(int id);

    // Application events: queued, dispatched in phase 1 to every woken
    // component of active objects.
    void PostApplicationPause(bool paused);
    void PostApplicationFocus(bool focused);
    // Calls the quit hook on every woken component now and marks the world quitting.
    void Quit();
    bool IsQuitting() const { return quitting_; }
    // Set by Quit(); the app's loop ends when it reads true.
    bool QuitRequested() const { return quitRequested_; }

    // scenes --------------------------------------------------------------
    Scene& PersistentScene() { return *scenes_.front(); }
    Scene& CreateScene(std::string name);
    // A scene that FindScene, Scenes, ActiveScene, Find and FindObject(s)OfType
    // skip and whose components never run (content keeps templates in one,
    // under an inactive holder). Unloaded like any other scene.
    Scene& CreateHiddenScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    // The scene new objects go to (the first non-persistent scene unless set).
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    std::vector<Scene*> Scenes() const;
    // Destroys every object of the scene at once and removes it.
    void UnloadScene(Scene& scene);

    // objects -------------------------------------------------------------
    // New root object in `scene` (the active scene when null).
    Object* CreateObject(std::string name, Scene* scene = nullptr);
    // New object under `parent`, in the parent's scene.
    Object* CreateChild(Object& parent, std::string name);
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);
    void DestroyImmediate(Component* component);
    // Moves a root object (and its tree) to the persistent scene.
    void DontDestroyOnLoad(Object* object);

    // First object with that name, in scene order (active ones only).
    Object* Find(std::string_view name) const;
    // First component of type T on an active object, in scene order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // services ------------------------------------------------------------
    RoutineScheduler& Routines() { return routines_; }
    class DelayedCalls& Delayed() { return *delayed_; }
    Clock& GetClock() { return *clock_; }

    // Every live component in frame order (cached; rebuilt after changes).
    // A scan of everything: per-frame work visits a Live list instead.
    const std::vector<Component*>& OrderedComponents();

    // The enabled, active members of kind T (ComponentList.h), in frame
    // order, for one visit:  for (Camera* c : world.Live<Camera>()) ...
    template <class T>
    ComponentList::Visit<T> Live() {
        return ComponentList::Visit<T>(List(ComponentListId<T>()));
    }
    ComponentList& List(int id);

private:
    friend class Object;
    friend class Component;

    void RunFixedSteps(double scaledDelta);
    void RunStarts();
    // Runs `hook` over running list `list` (Component::kFrameList...).
    template <class F>
    void ForEachRunning(int list, F&& hook);
    void RunSystems(SystemPhase phase);
    void FlushDestroys();
    void FreeDead();
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void MarkStructureChanged() { orderDirty_ = true; }

    // list membership (ComponentList.h)
    void JoinLists(Component& c);
    void LeaveLists(Component& c);
    void JoinRunning(Component& c);
    void MovedScene(Object& root);  // re-sorts the tree's members

    // activation plumbing (used by Object and Component)
    void Activate(Object& object);     // object became active in hierarchy
    void Deactivate(Object& object);   // object became inactive in hierarchy
    void ActivateOne(Object& object);
    void DeactivateOne(Object& object, const Object& root);
    void WakeAndEnable(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);

    static inline World* current_ = nullptr;

    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    double startClock_ = 0;
    double lastClock_ = 0;
    double fixedAccumulator_ = 0;
    FramePhase phase_ = FramePhase::None;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    int nextSceneOrder_ = 0;
    uint64_t nextSerial_ = 1;

    std::vector<std::unique_ptr<Object>> objects_;  // every object, alive or dead-not-freed
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;  // the starts being run
    int iterationDepth_ = 0;
    bool hasDead_ = false;

    bool orderDirty_ = true;
    std::shared_ptr<std::vector<Component*>> order_;

    struct System {
        int id;  // 0 once removed
        SystemPhase phase;
        std::function<void()> run;
    };
    std::vector<std::unique_ptr<System>> systems_;
    int nextSystemId_ = 1;
    int runningSystems_ = 0;
    bool systemsRemoved_ = false;

    std::vector<std::unique_ptr<ComponentList>> lists_;  // by list id; 0-2 run the hooks
    // Pending visits of Activate/Deactivate (object, its parent when queued).
    std::vector<std::pair<Object*, Object*>> activationStack_;

    std::vector<std::function<void()>> appEvents_;
    bool quitting_ = false;
    bool quitRequested_ = false;

    RoutineScheduler routines_;
    std::unique_ptr<class DelayedCalls> delayed_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& scene : scenes_) {
        if (scene->hidden_) continue;
        for (Object* o : scene->objects_)
            if (o && !o->destroyed_ && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& scene : scenes_) {
        if (scene->hidden_) continue;
        for (Object* o : scene->objects_)
            if (o && !o->destroyed_ && (includeInactive || o->ActiveInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
