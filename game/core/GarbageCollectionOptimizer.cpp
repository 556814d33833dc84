/*
 * Asks glibc to trim its heap; with other C libraries only the counter moves, on the same frames.
 */
#include "game/core/GarbageCollectionOptimizer.h"

#include "engine/core/Time.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace morvex {

void GarbageCollectionOptimizer::OnFrame() {
    if (engine::Time::FrameCount() % kFrameInterval != 0) return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++collections;
}

}  // namespace morvex
