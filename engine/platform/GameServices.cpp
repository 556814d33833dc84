#include "engine/platform/GameServices.h"

#include "engine/core/Statics.h"
#include "engine/platform/DesktopGameServices.h"

namespace engine::platform {

namespace {
std::unique_ptr<GameServices>& Installed() {
    static std::unique_ptr<GameServices> backend;
    static StaticReset reset{"platform.GameServices", [] { backend.reset(); }};
    return backend;
}
}  // namespace

GameServices& GameServices::Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_unique<DesktopGameServices>();
    return *installed;
}

void GameServices::Install(std::unique_ptr<GameServices> backend) { Installed() = std::move(backend); }

}  // namespace engine::platform
