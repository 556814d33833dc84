/*
 * Turns the current display's insets into a safe rectangle, with one replaceable backend and a
 * plain Display as the fallback.
 */
#include "engine/platform/Display.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine::platform {

namespace {
std::unique_ptr<Display>& Installed() {
    static std::unique_ptr<Display> backend;
    static StaticReset reset{"platform.Display", [] { backend.reset(); }};
    return backend;
}

// NaN also becomes 0, as it fails the comparison.
float NonNegative(float v) { return v > 0 ? v : 0; }
}  // namespace

SafeAreaRect Display::SafeArea(float screenWidth, float screenHeight) const {
    const ScreenInsets in = Insets();
    const float w = NonNegative(screenWidth), h = NonNegative(screenHeight);
    SafeAreaRect r;
    // On a screen 1000 wide, insets of 100 left and 50 right give x 100, width 850; a left inset
    // of 1200 gives x 1000, width 0.
    r.x = std::min(NonNegative(in.left), w);
    r.y = std::min(NonNegative(in.bottom), h);
    r.width = NonNegative(w - r.x - NonNegative(in.right));
    r.height = NonNegative(h - r.y - NonNegative(in.top));
    return r;
}

// The fallback never enters the slot, so references to it outlive Install; those to a replaced
// backend do not.
Display& Display::Current() {
    static Display desktop;
    auto& installed = Installed();
    return installed ? *installed : desktop;
}

void Display::Install(std::unique_ptr<Display> backend) { Installed() = std::move(backend); }

}  // namespace engine::platform
