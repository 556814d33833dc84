// Fuzzes the remap store's reader: the bytes are the stored value of player
// 0's keyboard map, loaded as the game loads it at start-up, then used for a
// few frames of keys. A map that took the value must write back to a value
// that restores to the same map.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyValueStore.h"
#include "engine/input/RemapStore.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartInputFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::input;
    fuzz::InputWorld in;
    fuzz::MemoryStore store;
    store.values[RemapStore::KeyFor(0, "Default", "Default")] = std::string(reinterpret_cast<const char*>(data), size);
    RemapStore remaps(in.service, store);
    in.service.SetUserDataStore(&remaps);  // loads the stored maps

    InputPlayer* player = in.service.GetPlayer(0);
    if (!player) return 0;
    ControllerMap* map =
        player->GetMap(ControllerType::Keyboard, 0, in.service.CategoryId("Default"), in.service.LayoutId("Default"));
    if (!map) return 0;
    const std::string once = remaps.Serialize(*map);
    fuzz::Check(remaps.Restore(*map, once, "written back") || map->Bindings().empty());
    fuzz::Check(remaps.Serialize(*map) == once);

    in.source.At(0, InputEvent::KeyDown(KeyCode::W));
    in.source.At(1, InputEvent::KeyDown(KeyCode::LeftShift));
    in.source.At(2, InputEvent::KeyUp(KeyCode::W));
    in.Frames(4, [&] {
        for (const InputAction& action : fuzz::ShippedInput().actions) {
            (void)player->GetButton(action.id);
            (void)player->GetAxis(action.id);
        }
    });
    return 0;
}
