#pragma once
// GameServices: the platform's game services as far as the game needs them
// now: signing the local user in, whether that user is signed in, and the
// user's id (it names the daily backups of the profile); and leaderboards:
// a query of one leaderboard (friends or everyone, all time) answering its
// scores, the local user's own score (id, rank, value) and the number of
// entries, and the submission of a score. Achievements join this interface
// when the game uses them.
//
// Installed once by the app (or a test); Current() falls back to the desktop
// backend (DesktopGameServices), which keeps a local id in the data directory.
// Main thread only.

#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

enum class LeaderboardUserScope { Global = 0, FriendsOnly = 1 };
enum class LeaderboardTimeScope { AllTime = 0 };

struct LeaderboardScore {
    std::string userId;
    int rank = 0;  // 1 is the best
    int64_t value = 0;
};

// The answer to one query. `scores` best first; `localUserScore` empty when
// the local user has no score there; `maxRange` the number of entries.
struct LeaderboardResult {
    bool success = false;
    std::vector<LeaderboardScore> scores;
    std::optional<LeaderboardScore> localUserScore;
    int maxRange = 0;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    // Starts the sign-in; `done(success)` runs when it has ended (on the
    // desktop at once, inside this call). `done` may be empty.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in local user's id; empty while nobody is signed in.
    virtual std::string LocalUserId() const = 0;

    // The platform's identifier of the game's leaderboard key ("SurvivalMode").
    virtual std::string LeaderboardIdentifier(const std::string& key) const { return key; }
    // Loads one leaderboard; `done` runs when the answer is in (on the
    // desktop at once, inside this call). `done` may be empty. A backend
    // without leaderboards answers an unsuccessful, empty result at once.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardUserScope users, LeaderboardTimeScope time,
                            std::function<void(const LeaderboardResult&)> done);
    // Submits the local user's score; a leaderboard keeps each user's best.
    // `done(success, error)` runs when the submission has ended; may be
    // empty. A backend without leaderboards fails at once.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool success, const std::string& error)> done);

    static GameServices& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<GameServices> backend);
};

}  // namespace engine::platform
