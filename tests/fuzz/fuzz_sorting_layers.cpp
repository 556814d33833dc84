// Fuzzes the sorting layer file reader (content/render/sorting_layers.json):
// the bytes are the file. A list that loads must hold "Default", give every
// layer its place as id, and read back by name and by id. Whatever the
// bytes, nothing may crash.

#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/SortingLayers.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SortingLayers;
    engine::Statics::ResetAll();
    const auto path = fuzz::ScratchDir("sorting-layers") / "sorting_layers.json";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!SortingLayers::LoadFile(path.string())) return 0;
    fuzz::Check(SortingLayers::IsValid(SortingLayers::DefaultID()));
    fuzz::Check(SortingLayers::IDToName(SortingLayers::DefaultID()) == "Default");
    int id = 0;
    for (const engine::SortingLayer& layer : SortingLayers::All()) {
        fuzz::Check(layer.id == id++);
        fuzz::Check(SortingLayers::NameToID(layer.name) == layer.id);
        fuzz::Check(SortingLayers::IDToName(layer.id) == layer.name);
    }
    fuzz::Check(!SortingLayers::IsValid(id) && !SortingLayers::IsValid(-1));
    return 0;
}
