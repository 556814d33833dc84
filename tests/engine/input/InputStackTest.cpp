/*
 * Checks the assembled input stack: scripted playback, saving of remapped keys, and start-up
 * without content. Each test builds the stack on a world, steps that world and reads the result
 * through the service or raw input.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputStack.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::input::test {
namespace {

TEST(InputStack, AHeadlessStackPlaysItsScriptThroughTheService) {
    engine::test::TestWorld w;
    auto script = w.dataDir.Path() / "input.json";
    std::ofstream(script) << R"({"frames": [{"frame": 1, "events": [{"type": "KeyDown", "key": "Return"}]}]})";
    auto input = InputStack::Scripted(w.world, ContentInputFolder(), script);
    ASSERT_NE(input->Script(), nullptr);
    EXPECT_EQ(input->SdlSource(), nullptr);
    EXPECT_FALSE(input->HandleEvent(SDL_Event{}));
    // Script frames count from 0, so this first step plays frame 0, which has no events. The key
    // arrives with the second step.
    w.Step(0.02);
    EXPECT_FALSE(input->Controllers().GetPlayer(0)->GetButton("Validate"));
    w.Step(0.02);
    EXPECT_TRUE(input->Controllers().GetPlayer(0)->GetButtonDown("Validate"));
    EXPECT_EQ(ControllerInput::Current(), &input->Controllers());
    EXPECT_EQ(RawInput::Current(), &input->Raw());
    // Destroying the stack must clear both Current pointers and unhook it from the world, or the
    // step below would call into freed objects.
    input.reset();
    EXPECT_EQ(ControllerInput::Current(), nullptr);
    EXPECT_EQ(RawInput::Current(), nullptr);
    w.Step(0.02);  // nothing left plugged into the world
}

TEST(InputStack, RemappedKeysLastInTheStoredSettings) {
    engine::test::TestWorld w;
    auto input = InputStack::Scripted(w.world, ContentInputFolder());
    EXPECT_EQ(input->Controllers().UserDataStore(), &input->Remaps());
    ControllerInput& service = input->Controllers();
    ControllerMap& map = *service.GetPlayer(0)->GetMap(ControllerType::Keyboard, 0, 0, 0);
    InputBinding b;
    b.actionId = service.FindAction("Validate")->id;
    b.elementIndex = static_cast<int>(KeyCode::G);
    ASSERT_GT(map.ReplaceOrCreateBinding(b), 0);
    // Saving is explicit here, and it must come before the stack that owns the store is destroyed.
    ASSERT_TRUE(input->Remaps().Save());
    EXPECT_TRUE(std::filesystem::exists(w.dataDir.Path() / SettingsStore::FileName));
    input.reset();

    engine::test::ResetAllStatics();  // forget the settings in memory: they come back from the file
    auto again = InputStack::Scripted(w.world, ContentInputFolder());
    again->Script()->Push(InputEvent::KeyDown(KeyCode::G));
    w.Step(0.02);
    // G drives Validate only through the saved binding, which the new stack has to load and apply
    // by itself.
    EXPECT_TRUE(again->Controllers().GetPlayer(0)->GetButton("Validate"));
}

TEST(InputStack, MissingContentLeavesInputWithoutActions) {
    engine::test::TestWorld w;
    auto input = InputStack::Scripted(w.world, w.dataDir.Path() / "nothing");
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "Input content not loaded"));
    EXPECT_TRUE(input->Controllers().Actions().empty());
    input->Script()->Push(InputEvent::KeyDown(KeyCode::W));
    w.Step(0.02);
    // Raw input works without content. Only the layer that turns keys into actions has nothing to
    // offer.
    EXPECT_TRUE(input->Raw().GetKey(KeyCode::W));
    EXPECT_FALSE(input->Controllers().GetPlayer(0)->GetButton("Up"));
}

}  // namespace
}  // namespace engine::input::test
