#pragma once
// Pauses the leak check around work whose leftovers are the system's, not
// ours: Mesa's software driver leaves a few blocks in modules it unloads at
// exit, where no suppression can name them. Does nothing without
// AddressSanitizer (clang and g++ announce it differently). With it, GL
// windows opened while paused run without the driver's submission thread:
// that thread leaves blocks of its own, and a pause covers only the thread
// that asked for it.

#if defined(__SANITIZE_ADDRESS__)
#define MORVEX_TEST_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEX_TEST_WITH_ASAN 1
#endif
#endif

#if defined(MORVEX_TEST_WITH_ASAN)
#include <sanitizer/lsan_interface.h>

#include "engine/render/GlRenderDevice.h"
#endif

namespace engine::test {

inline void PauseLeakCheck() {
#if defined(MORVEX_TEST_WITH_ASAN)
    __lsan_disable();
    GlRenderDevice::UseDriverThread(false);
#endif
}

inline void ResumeLeakCheck() {
#if defined(MORVEX_TEST_WITH_ASAN)
    __lsan_enable();
#endif
}

}  // namespace engine::test

namespace engine::test {

// The pause for a scope: a screenshot test holds one while its window lives.
struct LeakCheckPaused {
    LeakCheckPaused() { PauseLeakCheck(); }
    ~LeakCheckPaused() { ResumeLeakCheck(); }
    LeakCheckPaused(const LeakCheckPaused&) = delete;
    LeakCheckPaused& operator=(const LeakCheckPaused&) = delete;
};

}  // namespace engine::test
