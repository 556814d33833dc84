#include "game/core/FSM.h"

namespace morvex {

void FSM::pushState(State state) { stack.push_back(std::move(state)); }

void FSM::popState() {
    if (!stack.empty()) stack.pop_back();
}

void FSM::Update(engine::Object* gameObject) {
    if (stack.empty() || !stack.back()) return;
    // A copy: the state may pop itself (or push) while it runs.
    State top = stack.back();
    top(*this, gameObject);
}

}  // namespace morvex
