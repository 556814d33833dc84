#pragma once
// UseAGlVideoDriver: before a test or benchmark opens a GL window, picks an
// SDL video driver that has OpenGL (SDL's "dummy" has none): the X server when
// there is a display, else SDL's offscreen EGL driver. Starts SDL's video once.

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::test {

inline void UseAGlVideoDriver() {
    static const bool started = [] {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* display = std::getenv("DISPLAY");
        if (!driver || std::string(driver) == "dummy") setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    (void)started;
}

}  // namespace engine::test
