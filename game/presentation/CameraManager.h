#pragma once
// CameraManager: places the game camera every frame. Only what the core needs
// so far: the camera effects of the current rig, for the pause blur.

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/presentation/CameraEffect.h"

namespace morvex {

class CameraManager : public Singleton<CameraManager> {
public:
    // The effects of the level camera rig in use; empty when it has none.
    std::vector<engine::Ref<CameraEffect>> cameraEffects;

    bool HasCameraEffects() const {
        for (auto& e : cameraEffects)
            if (e) return true;
        return false;
    }
    void SetBlur(bool enable, bool transition = true) {
        for (auto& e : cameraEffects)
            if (e) e->SetBlur(enable, transition);
    }
};

}  // namespace morvex
