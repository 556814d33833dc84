/*
 * Hands out the installed backend, or a built-in desktop one when none is installed.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine::platform {

namespace {
std::unique_ptr<Application>& Installed() {
    static std::unique_ptr<Application> backend;
    // Static, so the reset is registered once, on first use; after it runs, Current() returns the
    // desktop object.
    static StaticReset reset{"platform.Application", [] { backend.reset(); }};
    return backend;
}
}  // namespace

void Application::MoveTaskToBack() { Log::Info("Application: would move the task to the background (not on this platform)"); }

Application& Application::Current() {
    static Application desktop;
    auto& installed = Installed();
    return installed ? *installed : desktop;
}

// Destroys the previous backend, so references to it must not be kept.
void Application::Install(std::unique_ptr<Application> backend) { Installed() = std::move(backend); }

}  // namespace engine::platform
