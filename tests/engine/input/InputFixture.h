/*
 * Gives the input tests a ready chain from scripted source to raw input to the controller-input
 * service, along with short look-ups for players, actions and maps. A test pushes events into the
 * source and calls Frame, after which the results can be read from the players.
 */
#pragma once
// The smallest world with raw input on a scripted source and the
// controller-input service on the shipped content.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/ControllerInput.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/support/TestWorld.h"

namespace engine::input::test {

inline std::filesystem::path ContentInputFolder() { return std::filesystem::path(MORVEX_SOURCE_DIR) / "content" / "input"; }

inline InputContent ShippedContent() {
    auto content = InputContent::LoadFolder(ContentInputFolder());
    EXPECT_TRUE(content.has_value());
    // A failed load is recorded by the check above, and empty content lets the test go on to
    // report it.
    return content.value_or(InputContent{});
}

struct RawFixture {
    engine::test::TestWorld w;
    ScriptedInputSource source;
    RawInput raw{w.world, source};

    // One frame of 1/50 s: exactly one fixed step per frame.
    void Frame(int frames = 1) { w.Step(0.02, frames); }
};

// The world and raw input sit in the base class because bases are built first, and the service's
// constructor needs both.
struct InputFixture : RawFixture {
    explicit InputFixture(ControllerInputSettings settings = {}) : input(w.world, raw, ShippedContent(), settings) {}
    ControllerInput input;

    InputPlayer& Player(int id) { return *input.GetPlayer(id); }
    int ActionId(const char* name) {
        const InputAction* a = input.FindAction(name);
        EXPECT_NE(a, nullptr) << name;
        return a ? a->id : -1;
    }
    ControllerMap& KeyboardMap(int player = 0) {
        return *Player(player).GetMap(ControllerType::Keyboard, 0, input.CategoryId("Default"), input.LayoutId("Default"));
    }
    int Pad(const char* name = "Xbox Wireless Controller", GamepadType type = GamepadType::XboxOne) {
        int id = source.ConnectGamepad(name, type);
        // The pad is seen by the service only after a frame, so one is stepped before the id is
        // returned.
        Frame();
        return id;
    }
};

}  // namespace engine::input::test
