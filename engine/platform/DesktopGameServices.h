#pragma once
// DesktopGameServices: the game services this machine can have. Signing in
// reads the local user's id from "game-services.json" in the data directory,
// or makes one ("local-" and 32 hex digits from the system's entropy, so no
// two installs share one: engine/core/UniqueId.h) and writes it there, and
// logs that no platform service was reached. The id is empty until the first
// sign-in. A stored id of any well-formed shape is kept (1 to 128 letters,
// digits, '-', '_', '.' or ':'); a file that cannot be read, or that holds no
// such id, is set aside (AtomicFile::MoveAside) and a new id is made.
//
// Leaderboards live in the same file, under "leaderboards": per identifier,
// each user id's best score. Nobody has friends here, so a friends query
// answers the local user's own score alone; a global query answers every
// stored score, best first (ties keep the lower user id first). Queries and
// submissions need a signed-in user; a submission keeps the better of the
// stored and the new score. A stored entry that is not a whole number is
// skipped.

#include "engine/platform/GameServices.h"

namespace engine::platform {

class DesktopGameServices : public GameServices {
public:
    void SignIn(std::function<void(bool success)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? userId_ : std::string(); }
    void LoadScores(const std::string& leaderboardId, LeaderboardUserScope users, LeaderboardTimeScope time,
                    std::function<void(const LeaderboardResult&)> done) override;
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     std::function<void(bool success, const std::string& error)> done) override;

    static constexpr const char* FileName = "game-services.json";

private:
    std::string ReadOrMakeId();
    bool signedIn_ = false;
    std::string userId_;
};

}  // namespace engine::platform
