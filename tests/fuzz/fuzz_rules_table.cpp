// Fuzzes the reading of a wave rules table (FuzzRulesTable.h): any bytes,
// read or refused, then listened to and stopped.

#include <cstdint>
#include <string_view>

#include "game/Game.h"
#include "tests/fuzz/FuzzRulesTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    morvex::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzRulesTable(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
