#include "engine/content/ContentPump.h"

#include <vector>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::detail {

namespace {

struct State {
    std::vector<std::function<bool()>> tasks;
    World* world = nullptr;
    int systemId = 0;
    int64_t lastFrame = -1;
};

State& S() {
    static State s;
    return s;
}

StaticReset reset{"ContentPump", [] { S() = State{}; }};

void Run() {
    auto& s = S();
    // A second pump on the same world (after a reset mid-world) must not step twice.
    if (s.lastFrame == Time::FrameCount()) return;
    s.lastFrame = Time::FrameCount();
    auto tasks = std::move(s.tasks);
    s.tasks.clear();
    std::vector<std::function<bool()>> keep;
    for (auto& task : tasks)
        if (task()) keep.push_back(std::move(task));
    // Tasks added while stepping run from the next frame on, after the old ones.
    for (auto& t : S().tasks) keep.push_back(std::move(t));
    S().tasks = std::move(keep);
}

}  // namespace

void ContentPump::Add(std::function<bool()> step) {
    auto& s = S();
    World* world = World::Current();
    if (world && s.world != world) {
        s.world = world;
        s.systemId = world->AddSystem(SystemPhase::Input, Run);
    }
    s.tasks.push_back(std::move(step));
}

int ContentPump::Pending() { return static_cast<int>(S().tasks.size()); }

}  // namespace engine::detail
