#pragma once
// GameServices: the platform's game services as far as the game needs them
// now: signing the local user in, whether that user is signed in, and the
// user's id (it names the daily backups of the profile). Achievements and
// leaderboards join this interface when the game uses them.
//
// Installed once by the app (or a test); Current() falls back to the desktop
// backend (DesktopGameServices), which keeps a local id in the data directory.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

class GameServices {
public:
    virtual ~GameServices() = default;

    // Starts the sign-in; `done(success)` runs when it has ended (on the
    // desktop at once, inside this call). `done` may be empty.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in local user's id; empty while nobody is signed in.
    virtual std::string LocalUserId() const = 0;

    static GameServices& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<GameServices> backend);
};

}  // namespace engine::platform
