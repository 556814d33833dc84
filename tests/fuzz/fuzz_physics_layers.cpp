// Fuzzes the physics layer file reader (content/physics/layers.json): the
// bytes are the file. A table that loads is read back the ways the game
// reads it: names both ways, masks, the whole collision matrix, which must
// stay symmetric. Whatever the bytes, nothing may crash.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PhysicsLayers;
    PhysicsLayers::Reset();
    const auto path = fuzz::ScratchDir("physics-layers") / "layers.json";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!PhysicsLayers::LoadFile(path)) return 0;
    for (int a = -1; a <= PhysicsLayers::kCount; ++a) {
        const std::string name = PhysicsLayers::LayerToName(a);
        if (!name.empty()) {
            fuzz::Check(PhysicsLayers::NameToLayer(name) >= 0);
            (void)PhysicsLayers::GetMask({name, "Default", "no such layer"});
        }
        for (int b = -1; b <= PhysicsLayers::kCount; ++b) fuzz::Check(PhysicsLayers::Collides(a, b) == PhysicsLayers::Collides(b, a));
    }
    return 0;
}
