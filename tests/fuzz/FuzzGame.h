#pragma once
// The shared start of the targets that fuzz game records read from JSON.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "tests/fuzz/FuzzScratch.h"

namespace fuzz {

// For LLVMFuzzerInitialize: the target's data in its own scratch folder, no
// log on stderr, the game's types registered.
inline void StartGameFuzzing(std::string_view name) {
    setenv("MORVEX_DATA_DIR", ScratchDir(name).c_str(), 1);
    engine::Log::SetStderr(false);
    morvex::RegisterGameTypes();
}

// The input as JSON, with the process's statics and clock back at their
// start; discarded (nothing reset) when the bytes are not JSON.
inline nlohmann::json FreshJsonInput(const uint8_t* data, size_t size) {
    nlohmann::json json = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (json.is_discarded()) return json;
    engine::Statics::ResetAll();
    engine::Time::Reset();
    return json;
}

}  // namespace fuzz
