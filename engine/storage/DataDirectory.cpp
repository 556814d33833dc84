/*
 * Chooses the data folder, taking the environment variable before the preference path, and creates
 * it if needed.
 */
#include "engine/storage/DataDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path PreferencePath() {
    // SDL_GetPrefPath needs no SDL_Init; the answer never changes in a run.
    static const std::filesystem::path path = [] {
        std::filesystem::path result;
        // SDL allocates this string, so it is copied into the path and released with SDL_free.
        if (char* pref = SDL_GetPrefPath("Corvalden", "Morvex")) {
            result = pref;
            SDL_free(pref);
        } else {
            result = std::filesystem::current_path() / "morvex-data";
            Log::Warning(std::string("DataDirectory: no preference path (") + SDL_GetError() + "), using " + result.string());
        }
        return result;
    }();
    return path;
}
}  // namespace

std::filesystem::path DataDirectory::Path() {
    std::filesystem::path path;
    const char* env = std::getenv("MORVEX_DATA_DIR");
    if (env && *env)
        path = env;
    else
        path = PreferencePath();
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        // The error_code overload reports failure without throwing; the path is returned even
        // then, so callers meet the problem when they open a file.
        std::filesystem::create_directories(path, ec);
        if (ec) Log::Error("DataDirectory: cannot create " + path.string() + ": " + ec.message());
    }
    return path;
}

}  // namespace engine
