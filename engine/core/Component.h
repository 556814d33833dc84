#pragma once
// Component: the unit of behaviour on an Object.
//
// Lifecycle (the frame order itself is in Frame.h):
//  1. Wake: once, when the component is first on an active object (inside the
//     call that adds it, activates its object or instantiates it, so the caller
//     sees it done). Runs even when the component is disabled.
//  2. Enable: after wake, and whenever it becomes active and enabled again;
//     synchronous, like wake.
//  3. Start: once, in the next start phase after its first enable.
//  4. Frame / late frame / fixed step: every frame (fixed: every fixed step)
//     while active and enabled, once started. A type that leaves one of them
//     empty is asked once and then skipped: the empty default notes it. So
//     an override never calls the base hook (Component::OnFrame()).
//  5. Disable: synchronous, when it stops being active and enabled
//     (SetEnabled(false), its object or a parent deactivated, or destroyed).
//     Deactivating its object also stops its routines.
//  6. Destroy: when the component or its object is really destroyed (end of
//     frame for Destroy()), only if it had woken.
// Application pause/focus/quit hooks reach every woken component.
//
// Components are owned by their Object; hold other components through Ref<T>.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {

class Object;
class Transform;
class World;

enum class TimeBase { Game, Real };

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // identity ------------------------------------------------------------
    Object* GetObject() const { return object_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    World* GetWorld() const;
    // Registered type name, or "Component" when the type is not registered.
    std::string TypeName() const;

    // state ---------------------------------------------------------------
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;
    bool HasWoken() const { return woken_; }
    bool HasStarted() const { return started_; }

    // lookups (forwarded to the object) -------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // routines (Routine.h) ------------------------------------------------
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    int RoutineCount() const { return static_cast<int>(routines_.size()); }

    // delayed calls -------------------------------------------------------
    // By registered method name (Type.h). Re-requesting a pending method adds
    // a second call, as the engine's Invoke does; callers that want one
    // cancel first. Logs and returns false for an unknown method.
    // Delayed calls survive deactivation; cancel them in OnDisable if not.
    bool Invoke(std::string_view method, float delay, TimeBase base = TimeBase::Game);
    bool Invoke(std::string_view method, float delay, const MethodArg& arg, TimeBase base = TimeBase::Game);
    // By key, with the call given here. A pending call of the same key is
    // replaced.
    void InvokeKey(std::string key, std::function<void()> call, float delay, TimeBase base = TimeBase::Game);
    void CancelInvoke(std::string_view methodOrKey);
    void CancelInvoke();  // every pending call of this component
    bool IsInvoking(std::string_view methodOrKey) const;
    bool IsInvoking() const;
    // Calls a registered method now; false (and a log line) when unknown.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

protected:
    // hooks ---------------------------------------------------------------
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() { idleHooks_ |= 1u << kFrameList; }
    virtual void OnLateFrame() { idleHooks_ |= 1u << kLateList; }
    virtual void OnFixedStep() { idleHooks_ |= 1u << kFixedList; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // lists (ComponentList.h) -----------------------------------------------
    // Makes this component a member of kind T's list of its world while it is
    // enabled and active. Call from the constructor of the type that visits
    // as T (Renderer, Camera, Light...); at most three kinds per component.
    template <class T>
    void JoinList() {
        AddListSlot(ComponentListId<T>());
    }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;
    friend class ComponentList;

    struct ListSlot {
        int list = 0;    // the list's id; slots 0-2 are the world's running lists
        int index = -1;  // where this sits in that list: -1 not a member
    };
    // The running lists, by the hook they run (list id = slot).
    static constexpr int kFrameList = 0, kLateList = 1, kFixedList = 2, kRunningLists = 3;
    static constexpr int kMaxLists = kRunningLists + 3;
    void AddListSlot(int list);
    ListSlot* SlotIn(int list);
    // Scene order, then object creation order, then component order.
    static bool FrameOrderLess(const Component* a, const Component* b);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingStart_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    uint8_t listCount_ = kRunningLists;
    uint8_t idleHooks_ = 0;  // bit per running list whose hook is the empty default
    uint32_t orderInObject_ = 0;  // component order on the object
    ListSlot lists_[kMaxLists] = {{kFrameList, -1}, {kLateList, -1}, {kFixedList, -1}};
    std::vector<RoutineState*> routines_;
};

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_ ? object_->GetComponentInParent<T>() : nullptr;
}
}  // namespace engine
