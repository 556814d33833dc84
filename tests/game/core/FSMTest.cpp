/*
 * Checks a stack-based state machine whose states are callables that may push and pop while they
 * run, and the helpers that turn an angle into a unit vector.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "game/base/Toolbox.h"
#include "game/core/FSM.h"
#include "game/core/Vector2Extension.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(FSM, RunsTheTopStateWithTheMachineAndTheObject) {
    engine::test::TestWorld w;
    engine::Object* owner = w.world.CreateObject("Owner");
    std::string trace;
    FSM fsm;
    fsm.Update(owner);  // empty: nothing
    fsm.popState();     // empty: nothing
    FSM::State attack = [&](FSM& m, engine::Object* o) {
        trace += "attack(" + o->name + ") ";
        m.popState();  // done: back to what was below, from inside itself
    };
    FSM::State idle = [&](FSM& m, engine::Object*) {
        trace += "idle ";
        // "idle " has 5 characters, so the first run pushes attack; by the second run the trace is
        // longer than 8 and idle stays on top.
        if (trace.size() < 8) m.pushState(attack);
    };
    fsm.pushState(idle);
    for (int i = 0; i < 4; ++i) fsm.Update(owner);
    EXPECT_EQ(trace, "idle attack(Owner) idle idle ");
    EXPECT_EQ(fsm.stack.size(), 1u);
}

TEST(Vector2Extension, AnglesToUnitVectorsAsToolboxDoes) {
    for (float deg : {0.0f, 30.0f, 90.0f, 180.0f, -45.0f, 725.0f}) {
        SCOPED_TRACE(deg);
        engine::Vector2 v = Vector2Extension::DegreeToVector2(deg);
        EXPECT_EQ(v, Toolbox::DegreeToVector2(deg));
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-6f);
        // Compared exactly, so both paths must multiply by the same float for pi / 180.
        EXPECT_EQ(Vector2Extension::RadianToVector2(deg * 0.017453292f), v);
    }
    EXPECT_NEAR(Vector2Extension::DegreeToVector2(90).y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace morvex
