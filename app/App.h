#pragma once
// App: the process around the World. Windowed, it owns the SDL window and GL
// context and steps the world on the real clock once per displayed frame;
// headless, it steps the world on a manual clock at 1/60 s per frame as fast
// as it can (CI, soak runs).

#include <cstdint>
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
};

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
