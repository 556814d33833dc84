/*
 * Holds the one installed backend, creating a DesktopGameServices on demand, and gives backends
 * without leaderboards default answers that fail at once.
 */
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
    // The desktop backend goes into the slot itself, so Install or a reset destroys it along with
    // its sign-in state, and the next one made here starts signed out.
    if (!installed) installed = std::make_unique<DesktopGameServices>();
    return *installed;
}

void GameServices::LoadScores(const std::string&, LeaderboardUserScope, LeaderboardTimeScope,
                              std::function<void(const LeaderboardResult&)> done) {
    if (done) done(LeaderboardResult{});
}

void GameServices::ReportScore(const std::string&, int64_t, std::function<void(bool success, const std::string& error)> done) {
    if (done) done(false, "no leaderboards here");
}

void GameServices::Install(std::unique_ptr<GameServices> backend) { Installed() = std::move(backend); }

}  // namespace engine::platform
