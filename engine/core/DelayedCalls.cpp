/*
 * Stores calls under a rising sequence number, each with an absolute due time on its own clock.
 * RunDue first collects what is due and then runs it, looking each call up again because earlier
 * ones may change the map.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
double Now(TimeBase base) { return base == TimeBase::Game ? Time::GameTime() : Time::RealtimeSinceStartup(); }
}  // namespace

uint64_t DelayedCalls::Schedule(Component& owner, std::string key, std::function<void()> call, double delay, TimeBase base) {
    uint64_t seq = nextSeq_++;
    // A negative delay counts as 0, so the call is due at the next RunDue.
    calls_.emplace(seq, Call{seq, &owner, owner.Token(), std::move(key), std::move(call), Now(base) + std::max(0.0, delay), base});
    return seq;
}

void DelayedCalls::Cancel(const Component& owner, std::string_view key) {
    // Removes every match, including several Invoke requests for one method.
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &owner && kv.second.key == key; });
}

void DelayedCalls::CancelAll(const Component& owner) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &owner; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view key) const {
    for (auto& [seq, c] : calls_)
        if (c.owner == &owner && c.key == key && c.life->alive) return true;
    return false;
}

bool DelayedCalls::IsPending(const Component& owner) const {
    for (auto& [seq, c] : calls_)
        if (c.owner == &owner && c.life->alive) return true;
    return false;
}

void DelayedCalls::RunDue() {
    if (calls_.empty()) return;
    struct Due {
        double due;
        uint64_t seq;
    };
    // Holds sequence numbers rather than iterators, which a cancel could invalidate. A call
    // scheduled while these run is not in the list and waits for the next RunDue, even with delay
    // 0.
    std::vector<Due> due;
    for (auto& [seq, c] : calls_)
        if (Time::Reached(Now(c.base), c.due)) due.push_back({c.due, seq});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (const Due& d : due) {
        // An earlier call may have cancelled this one.
        auto it = calls_.find(d.seq);
        if (it == calls_.end()) continue;
        // Taken out of the map before it runs, so the call can cancel or reschedule its own key
        // without destroying the function being executed.
        Call call = std::move(it->second);
        calls_.erase(it);
        if (!call.life->alive) continue;
        // A standard exception is logged here, so the remaining due calls still run.
        try {
            call.call();
        } catch (const std::exception& e) {
            Log::Error("Delayed call " + call.key + " failed: " + e.what());
        }
    }
    // Drop calls of components destroyed meanwhile.
    std::erase_if(calls_, [](const auto& kv) { return !kv.second.life->alive; });
}

}  // namespace engine
