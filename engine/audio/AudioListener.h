#pragma once
// AudioListener: marks the ears of the game, usually on the camera (or the
// audio camera that glides between cameras). The first enabled listener's
// world position reaches the device once per frame (AudioSystem.h); with
// none the listener stays where it was last (the origin at start).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Enabled listeners, in enable order.
    static const std::vector<AudioListener*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
