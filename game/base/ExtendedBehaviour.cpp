/*
 * Runs each delayed call as a routine and records it in a map under the action's key, where the
 * cancel methods find its handle to stop it. Every scheduled call gets a fresh ticket, so a call
 * that finishes or starts late can tell its own entry from a newer one under the same key.
 */
#include "game/base/ExtendedBehaviour.h"

namespace morvex {

engine::RoutineHandle ExtendedBehaviour::Invoke(const Action& action, float delay) {
    CancelInvoke(action);
    if (!IsActiveAndEnabled()) return {};
    uint64_t ticket = nextTicket_++;
    // Record before starting: a zero-length wait still resumes next frame, but
    // the entry must exist whatever the routine does first.
    invokeCoroutines[action.key] = Pending{{}, ticket};
    engine::RoutineHandle handle = StartRoutine(InvokeCoroutine(action, delay, ticket));
    auto it = invokeCoroutines.find(action.key);
    if (it != invokeCoroutines.end() && it->second.ticket == ticket) it->second.handle = handle;
    return handle;
}

void ExtendedBehaviour::CancelInvoke(const Action& action) {
    auto it = invokeCoroutines.find(action.key);
    if (it == invokeCoroutines.end()) return;
    // Copied out because erase destroys the entry that holds it.
    engine::RoutineHandle handle = it->second.handle;
    invokeCoroutines.erase(it);
    handle.Stop();
}

void ExtendedBehaviour::CancelInvoke(const engine::RoutineHandle& handle) {
    // An entry holds an empty handle until its routine has started, so id 0 must not be searched
    // for.
    if (handle.Id() == 0) return;
    for (auto it = invokeCoroutines.begin(); it != invokeCoroutines.end(); ++it)
        if (it->second.handle.Id() == handle.Id()) {
            engine::RoutineHandle h = it->second.handle;
            invokeCoroutines.erase(it);
            h.Stop();
            return;
        }
}

void ExtendedBehaviour::CancelAllInvokes() {
    // Moved out first, so the loop does not depend on the member map while routines stop.
    auto pending = std::move(invokeCoroutines);
    invokeCoroutines.clear();
    for (auto& [key, p] : pending) p.handle.Stop();
}

engine::Routine ExtendedBehaviour::InvokeCoroutine(Action action, float delay, uint64_t ticket) {
    co_await engine::WaitSeconds{delay};
    action.call();
    auto it = invokeCoroutines.find(action.key);
    if (it != invokeCoroutines.end() && it->second.ticket == ticket) invokeCoroutines.erase(it);
}

}  // namespace morvex
