#pragma once
// App: the process around the World. Windowed, it owns the SDL window and GL
// context and steps the world on the real clock once per displayed frame;
// headless, it steps the world on a manual clock at 1/60 s per frame as fast
// as it can (CI, soak runs). A windowed run that plays an input script steps
// the same manual clock as a headless one, however slow the drawing, with
// the null audio device (whose voices keep that clock) and the window held
// at the script's screen size, so one script plays the same road in both.
//
// The window opens at 1280 x 720, or at the largest 16:9 size that fits the
// display it opens on; it is resizable, and the stored full-screen setting
// (the desktop's full screen) reaches it when the settings apply. Alt+Enter
// (Ctrl+Cmd+F on macOS) flips that setting and stores it; the game never
// sees the keys.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/Game.h"

namespace morvex {

struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;  // quit after this many frames
    std::string dataDir;            // overrides MORVEX_DATA_DIR when set
    std::string inputScript;        // headless: scripted input, events per frame
    std::string screenshot;         // windowed: the last frame (--frames, 1 by default) saved as a PNG here
    // Not on the command line: called after each frame's step with the
    // frame's number (1 for the first), for tests that watch the game.
    std::function<void(int64_t frame)> afterFrame;
};

// The size the window opens at on a display whose usable area is
// usableWidth x usableHeight (0 x 0: unknown, the default size).
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize FittingWindowSize(int usableWidth, int usableHeight);

// The game cannot start: the data directory cannot be made or written, or the
// first scene did not load. README's table lists every exit code.
constexpr int kExitCannotStart = 3;

enum class ParseResult { Run, Help, Error };

// Fills `options` from the command line; on Error, `error` says why.
ParseResult ParseOptions(int argc, char** argv, AppOptions& options, std::string& error);
const char* UsageText();

class App {
public:
    explicit App(AppOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

private:
    int RunHeadless();
    int RunWindowed();
    // False, with one line, when the data directory cannot be made or written.
    bool OpenDataDirectory();
    // True, with one line, once the game's start-up has failed.
    static bool StartFailed(const GameStart& start);

    AppOptions options_;
};

}  // namespace morvex
