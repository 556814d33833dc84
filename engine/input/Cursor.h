#pragma once
// Cursor: what the game may ask of the mouse pointer. The raw input hands
// these to its source (Input::SetCursor...); the SDL source applies them to the
// window, the scripted one records them for tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::input {

// None: free. Confined: kept inside the window. Locked: held in place and
// hidden; only mouse deltas move (relative mode).
enum class CursorLockMode { None, Confined, Locked };

// An RGBA image (8 bits per channel, rows top to bottom).
struct CursorImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

}  // namespace engine::input
