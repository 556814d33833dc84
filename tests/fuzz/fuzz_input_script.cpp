// Fuzzes the input script reader (`morvex --headless --input-script`): the
// bytes are a script, read from memory or, one input in sixteen, from a file
// (the size limit), then played for a few frames through raw input and the
// controller-input service on the shipped maps. Whatever the bytes, nothing
// may crash and a script loads at most what it holds.

#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartInputFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::input;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::InputWorld in;
    int events = 0;
    if (size > 0 && data[0] % 16 == 0) {
        const auto path = fuzz::ScratchDir("input-script") / "script.json";
        fuzz::WriteFile(path, bytes);
        events = in.source.LoadScriptFile(path);
    } else {
        events = in.source.LoadScript(bytes);
    }
    fuzz::Check(events >= 0 && static_cast<size_t>(events) <= size);
    in.Frames(8, [&] {
        (void)Input::AnyKey();
        (void)Input::MousePosition();
        for (int i = 0; i < Input::TouchCount(); ++i) (void)Input::GetTouch(i);
        for (InputPlayer* player : in.service.Players()) {
            (void)player->GetButton("Validate");
            (void)player->GetAxis("AimHorizontal");
        }
    });
    return 0;
}
