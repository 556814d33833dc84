#pragma once
// Display: what the device tells about the screen beyond its size: the safe
// area, the part of the screen no notch, rounded corner or system bar covers.
// Kept as insets in pixels from each edge, so it holds for any window size;
// the size itself is the render device's (engine/render/Screen.h).
//
// - The desktop backend (Current() when nothing is installed) has no insets:
//   SDL 2 reports no safe area, and a desktop window has no notch.
// - A phone backend, or a test, installs its own with Install().
// - SafeArea(width, height) never returns a negative size: insets wider than
//   the screen leave an empty rectangle at the clamped edge.
// Main thread only.

#include <memory>

namespace engine::platform {

struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A rectangle in screen pixels from the bottom-left corner.
struct SafeAreaRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual ScreenInsets Insets() const { return {}; }

    SafeAreaRect SafeArea(float screenWidth, float screenHeight) const;

    static Display& Current();
    // Takes ownership; null puts the desktop backend back.
    static void Install(std::unique_ptr<Display> backend);
};

// A display whose insets are set by hand: tests, and previews of phone screens.
class FixedDisplay : public Display {
public:
    explicit FixedDisplay(ScreenInsets insets = {}) : insets_(insets) {}
    ScreenInsets Insets() const override { return insets_; }
    void SetInsets(ScreenInsets insets) { insets_ = insets; }

private:
    ScreenInsets insets_;
};

}  // namespace engine::platform
