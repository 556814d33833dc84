#pragma once
// Application: what the game asks of the operating system's app lifecycle.
// The desktop backend is the one this machine can have; a phone backend
// implements the same calls. Installed once by the app (or a test); Current()
// falls back to the desktop backend.
//
// - OS(): which family the game runs on (decides e.g. whether a back key exists).
// - BackKeyReleased(): true in the frame the system back key was released.
//   Desktops have no back key: Escape is an ordinary key, not this.
// - MoveTaskToBack(): send the app to the background (a phone's home action);
//   the desktop backend only logs what it would do.

#include <memory>
#include <string>

namespace engine::platform {

enum class OS { Desktop, Android, IOS };

class Application {
public:
    virtual ~Application() = default;
    virtual OS GetOS() const { return OS::Desktop; }
    virtual bool BackKeyReleased() const { return false; }
    virtual void MoveTaskToBack();

    static Application& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<Application> backend);
};

}  // namespace engine::platform
