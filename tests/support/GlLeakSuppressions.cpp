// Linked as an object into the test binaries that draw through GL: the leak
// checker reads this hook, and Mesa, EGL/GLX, X11 and SDL keep these blocks for
// the process's life. One definition per binary, however many GL tests it has.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL.so\n"
           "leak:libGLdispatch\nleak:libepoxy\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:SDL_\nleak:libSDL2\n";
}
