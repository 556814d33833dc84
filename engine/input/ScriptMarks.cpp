/*
 * Passes named marks to listeners and holds two replaceable hooks, a state probe and a
 * world-to-screen projection. All of it shares one static State, created on first use, and every
 * call runs synchronously in the caller.
 */
#include "engine/input/ScriptMarks.h"

#include "engine/core/Statics.h"

namespace engine::input {

namespace {

struct Listener {
    // Serves only as an identity to compare; it is never dereferenced.
    const void* owner;
    std::function<void(std::string_view)> call;
};

struct State {
    std::vector<Listener> listeners;
    std::function<void(StateFields&)> probe;
    std::function<std::optional<Vector2>(Vector2)> aim;
};

State& Marks() {
    static State state;
    // The game's hooks go with the game; listeners belong to live sources, which remove themselves.
    static StaticReset reset{"ScriptMarks", [] {
                                 state.probe = nullptr;
                                 state.aim = nullptr;
                             }};
    return state;
}

}  // namespace

bool ScriptMarks::Listening() { return !Marks().listeners.empty(); }

void ScriptMarks::Raise(std::string_view name) {
    State& s = Marks();
    if (s.listeners.empty()) return;
    // A listener may add or remove listeners: call the ones there when the mark came.
    const std::vector<Listener> now = s.listeners;
    for (const Listener& l : now) l.call(name);
}

void ScriptMarks::Listen(const void* owner, std::function<void(std::string_view)> listener) {
    // Keeps one listener per owner: listening again replaces the old one and moves it to the end
    // of the call order.
    Unlisten(owner);
    Marks().listeners.push_back({owner, std::move(listener)});
}

void ScriptMarks::Unlisten(const void* owner) { std::erase_if(Marks().listeners, [owner](const Listener& l) { return l.owner == owner; }); }

void ScriptMarks::SetStateProbe(std::function<void(StateFields&)> probe) { Marks().probe = std::move(probe); }

bool ScriptMarks::ProbeState(StateFields& out) {
    // Cleared even without a probe, so no fields from an earlier call remain.
    out.clear();
    if (!Marks().probe) return false;
    Marks().probe(out);
    return true;
}

void ScriptMarks::SetAimProjection(std::function<std::optional<Vector2>(Vector2)> worldToScreen) { Marks().aim = std::move(worldToScreen); }

std::optional<Vector2> ScriptMarks::WorldToScreen(Vector2 world) {
    if (!Marks().aim) return std::nullopt;
    return Marks().aim(world);
}

}  // namespace engine::input
