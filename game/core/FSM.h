#pragma once
// FSM: a stack state machine. A state is a callable given the machine and a
// scene object; the machine's owner calls Update with the object, which runs
// the state on top of the stack. States may push and pop while they run.

#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace morvex {

class FSM {
public:
    using State = std::function<void(FSM&, engine::Object*)>;

    void pushState(State state);
    // Nothing when the stack is empty.
    void popState();
    // Runs the top state with (this machine, `gameObject`); nothing when empty.
    void Update(engine::Object* gameObject);

    std::vector<State> stack;
};

}  // namespace morvex
