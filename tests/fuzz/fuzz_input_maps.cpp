// Fuzzes the input map reader: the bytes are the actions file (first byte
// even) or one more map beside the shipped ones (odd), read as
// InputContent reads content/input/, then handed to the controller-input
// service, which builds every player's maps from them and plays a few
// frames of keys, mouse and a gamepad. Whatever the bytes, nothing may crash.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

namespace {
std::vector<std::pair<std::string, std::string>> shippedMaps;  // file name, text
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartInputFuzzing();
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Root() / "input/maps")) {
        std::ifstream in(entry.path(), std::ios::binary);
        shippedMaps.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::input;
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    InputContent content;
    if (data[0] % 2 == 0) {
        if (!content.LoadActions(bytes, "actions.json")) return 0;
        for (const auto& [name, text] : shippedMaps) content.AddMap(text, name);  // checked against the new actions
    } else {
        content = fuzz::ShippedInput();
        if (!content.AddMap(bytes, "maps/fuzz.json")) return 0;
    }

    fuzz::InputWorld in(content);
    in.source.ConnectGamepad("Fuzz Pad");
    in.source.At(1, InputEvent::KeyDown(KeyCode::W));
    in.source.At(1, InputEvent::GamepadButtonDown(0, GamepadButton::South));
    in.source.At(2, InputEvent::MouseButtonDown(0, {3, 4}));
    in.source.At(2, InputEvent::GamepadAxisMotion(0, GamepadAxis::LeftX, -0.8f));
    in.source.At(3, InputEvent::KeyUp(KeyCode::W));
    in.Frames(5, [&] {
        for (InputPlayer* player : in.service.Players())
            for (const InputAction& action : content.actions) {
                (void)player->GetButton(action.id);
                (void)player->GetAxis(action.id);
            }
    });
    return 0;
}
