#pragma once
// SaveFileStore: the save files of the data directory, each "NAME.dat".
//
// - Open(name) reads NAME.dat into a SaveFile (an empty one when there is no
//   such file). A file that cannot be read (not JSON, truncated, an entry of
//   an unknown or wrong type, nested too deep) is logged as an error, moved
//   aside as "NAME.dat.corrupt-<date>" and opened empty: a later flush writes
//   a fresh NAME.dat and the corrupt copy stays whole beside it. A file
//   larger than SaveFile::MaxFileBytes is not read at all: it is logged, set
//   aside as "NAME.dat.too-large-<date>" and opened empty the same way.
// - Names are plain file names: letters, digits, '.', '_', '-' and '%', not
//   starting with '.', at most 200 characters. Any other name is refused
//   (logged) and gives an in-memory file that is never written, so no name
//   can reach outside the data directory.
// Each call first waits for the file's queued writes (FileWriter), so it sees
// what was flushed. Main thread only.

#include <filesystem>
#include <string_view>

#include "engine/storage/SaveFile.h"

namespace engine {

class SaveFileStore {
public:
    static SaveFile Open(std::string_view name);
    static bool Exists(std::string_view name);
    // Removes NAME.dat (and a temporary file left by a crash); true when it is gone.
    static bool Delete(std::string_view name);
    // Removes every NAME.dat of the data directory; the count removed.
    // Files set aside as corrupt are kept.
    static int DeleteAll();

    static bool IsValidName(std::string_view name);
    static std::filesystem::path PathOf(std::string_view name);
    static constexpr const char* Extension = ".dat";
};

}  // namespace engine
