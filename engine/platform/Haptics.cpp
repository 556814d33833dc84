/*
 * Holds the one haptics backend and makes the logging desktop one when Current() finds none.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine::platform {

namespace {
std::unique_ptr<Haptics>& Backend() {
    static std::unique_ptr<Haptics> backend;
    return backend;
}
// Backend() builds its static on first call, so the callback can rely on it whatever the
// initialisation order.
StaticReset resetBackend{"Haptics", [] { Backend().reset(); }};
}  // namespace

void DesktopHaptics::Play(int kind) { Log::Info("Haptic pulse: " + std::to_string(kind)); }

Haptics& Haptics::Current() {
    auto& b = Backend();
    if (!b) b = std::make_unique<DesktopHaptics>();
    return *b;
}

void Haptics::Install(std::unique_ptr<Haptics> backend) { Backend() = std::move(backend); }

}  // namespace engine::platform
