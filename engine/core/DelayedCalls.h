#pragma once
// DelayedCalls: calls scheduled by components (Component::Invoke and
// InvokeKey), run in phase 6 of the frame (Frame.h) once due. Game-time calls
// are due on the scaled clock, so they freeze while the time scale is 0;
// real-time calls on the real clock. Due calls run in order of due time, then
// of scheduling. A call whose component was destroyed is dropped. Calls
// survive the component's deactivation; whoever wants otherwise cancels.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DelayedCalls {
public:
    uint64_t Schedule(Component& owner, std::string key, std::function<void()> call, double delay, TimeBase base);
    void Cancel(const Component& owner, std::string_view key);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view key) const;
    bool IsPending(const Component& owner) const;
    size_t Count() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

    // Runs every call due now (phase 6).
    void RunDue();

private:
    struct Call {
        uint64_t seq;
        const Component* owner;
        std::shared_ptr<LifeToken> life;
        std::string key;
        std::function<void()> call;
        double due;
        TimeBase base;
    };
    std::map<uint64_t, Call> calls_;  // by scheduling order
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
