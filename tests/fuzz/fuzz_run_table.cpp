// Fuzzes the reading of a run table (FuzzRunTable.h): any bytes, read or
// refused, then its phases and waves asked.

#include <cstdint>
#include <string_view>

#include "game/Game.h"
#include "tests/fuzz/FuzzRunTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    morvex::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzRunTable(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
