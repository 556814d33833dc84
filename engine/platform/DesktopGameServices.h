#pragma once
// DesktopGameServices: the game services this machine can have. Signing in
// reads the local user's id from "game-services.json" in the data directory,
// or makes one ("local-" and 32 hex digits from the system's entropy, so no
// two installs share one: engine/core/UniqueId.h) and writes it there, and
// logs that no platform service was reached. The id is empty until the first
// sign-in. A stored id of any well-formed shape is kept (1 to 128 letters,
// digits, '-', '_', '.' or ':'); a file that cannot be read, or that holds no
// such id, is set aside (AtomicFile::MoveAside) and a new id is made.

#include "engine/platform/GameServices.h"

namespace engine::platform {

class DesktopGameServices : public GameServices {
public:
    void SignIn(std::function<void(bool success)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? userId_ : std::string(); }

    static constexpr const char* FileName = "game-services.json";

private:
    std::string ReadOrMakeId();
    bool signedIn_ = false;
    std::string userId_;
};

}  // namespace engine::platform
