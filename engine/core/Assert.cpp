/*
 * Logs before aborting, so a debug build leaves the sentence and the caller's position behind
 * before the process ends.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Assert(bool condition, const char* sentence, std::source_location where) {
    if (condition) return;
    Log::Error(std::string("Assertion failed at ") + where.file_name() + ":" + std::to_string(where.line()) + ": " + sentence);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace engine
