#pragma once
// Assert: for programmer errors only (a broken invariant, a call the contract
// forbids), never for bad input, which is logged and falls back instead.
// A failed assertion logs its sentence with the caller's file and line; debug
// builds then abort, release builds go on.
//
//   engine::Assert(IsValid(s), "SetState takes one of the GameState values");

#include <source_location>

namespace engine {

void Assert(bool condition, const char* sentence, std::source_location where = std::source_location::current());

}  // namespace engine
