#pragma once
// ExtendedBehaviour: a component with cancellable delayed calls keyed by the
// callback itself. Invoking an action that is already pending replaces it, so
// `Invoke(&Skill::End, 1)` then `Invoke(&Skill::End, 2)` calls End once, 2 s
// later. Waits are game time (frozen at time scale 0) and run as routines of
// this component, so they stop when its object is deactivated.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace morvex {

// A callback without arguments, identified by its target object and method:
// two Actions naming the same method on the same object are the same key.
struct Action {
    std::string key;
    std::function<void()> call;

    template <class O>
    static Action Of(O* target, void (O::*method)()) {
        std::string k(reinterpret_cast<const char*>(&target), sizeof(target));
        k.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return {std::move(k), [target, method] { (target->*method)(); }};
    }
    // A named callback: the name is the identity.
    static Action Named(const void* target, std::string name, std::function<void()> call) {
        std::string k(reinterpret_cast<const char*>(&target), sizeof(target));
        return {k + "#" + name, std::move(call)};
    }
};

class ExtendedBehaviour : public engine::Component {
public:
    using engine::Component::CancelInvoke;
    using engine::Component::Invoke;

    // Cancels a pending call of the action, then, when this component is
    // active and enabled, schedules it after `delay` seconds of game time.
    // Returns the routine's handle, or an empty one when nothing was scheduled.
    virtual engine::RoutineHandle Invoke(const Action& action, float delay);
    virtual void CancelInvoke(const Action& action);
    virtual void CancelInvoke(const engine::RoutineHandle& handle);
    virtual void CancelAllInvokes();
    bool IsInvokePending(const Action& action) const { return invokeCoroutines.count(action.key) > 0; }
    bool invokeCoroutinesEmpty() const { return invokeCoroutines.empty(); }

    template <class O>
    engine::RoutineHandle Invoke(void (O::*method)(), float delay) {
        return Invoke(Action::Of(static_cast<O*>(this), method), delay);
    }
    template <class O>
    void CancelInvoke(void (O::*method)()) {
        CancelInvoke(Action::Of(static_cast<O*>(this), method));
    }
    template <class O>
    bool IsInvokePending(void (O::*method)()) const {
        return IsInvokePending(Action::Of(static_cast<O*>(const_cast<ExtendedBehaviour*>(this)), method));
    }

protected:
    // The routine Invoke starts: waits `delay` game seconds, calls the action,
    // then forgets its entry (only its own: the action may have re-invoked itself).
    virtual engine::Routine InvokeCoroutine(Action action, float delay, uint64_t ticket);

    struct Pending {
        engine::RoutineHandle handle;
        uint64_t ticket = 0;
    };
    // One entry per pending call. Not cleaned on disable: an entry whose
    // routine was stopped stays until the action is invoked or cancelled again.
    std::map<std::string, Pending> invokeCoroutines;

private:
    uint64_t nextTicket_ = 1;
};

}  // namespace morvex
