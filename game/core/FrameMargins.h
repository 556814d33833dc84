#pragma once
// FrameMargins: a layout guide for whoever lays out a screen; it hides its
// own object as soon as it wakes, so it is never seen in the game.

#include "engine/core/Component.h"
#include "engine/core/Type.h"

namespace morvex {

class FrameMargins : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FrameMargins>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
