#pragma once
// DataDirectory: the one folder where the game keeps what it writes (stored
// settings, save files, the log). `MORVEX_DATA_DIR` when it is set and not
// empty (tests point it at a temporary directory); otherwise SDL's preference
// path for the organisation "Corvalden" and the app "Morvex"; when SDL cannot
// give one, "morvex-data" under the working directory.
//
// Resolved at every call, so a change of the environment variable is seen by
// the next store that opens a file. The folder is created when missing.

#include <filesystem>

namespace engine {

class DataDirectory {
public:
    static std::filesystem::path Path();
};

}  // namespace engine
