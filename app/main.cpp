/*
 * Turns the command line into a run of the app and its result into the exit code. Help ends with 0
 * and bad options with 2, before any data directory or window is touched; an escaping
 * std::exception is logged and ends with 1.
 */
#include <SDL.h>  // brings SDL_main where a platform needs it

#include <cstdio>
#include <exception>
#include <string>

#include "app/App.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    morvex::AppOptions options;
    std::string error;
    switch (morvex::ParseOptions(argc, argv, options, error)) {
        case morvex::ParseResult::Help:
            std::fputs(morvex::UsageText(), stdout);
            return 0;
        case morvex::ParseResult::Error:
            std::fprintf(stderr, "morvex: %s\n%s", error.c_str(), morvex::UsageText());
            return 2;
        case morvex::ParseResult::Run:
            break;
    }
    try {
        return morvex::App(std::move(options)).Run();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("fatal: ") + e.what());
        return 1;
    }
}
