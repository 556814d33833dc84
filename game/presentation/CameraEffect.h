#pragma once
// CameraEffect: the bloom, last-stand and blur values of a level camera rig.
// They drive no image effect; pausing, menus and runs set them.

#include "engine/core/Component.h"

namespace morvex {

class CameraEffect : public engine::Component {
public:
    // Pausing blurs the picture behind the pause page; nothing is drawn differently.
    void SetBlur(bool enable, bool transition = true) {
        (void)enable;
        (void)transition;
    }
    void CopyFrom(const CameraEffect&) {}
};

}  // namespace morvex
