#pragma once
// The scratch folder of one fuzzing process: made fresh at first use (in
// memory when the system has /dev/shm), removed when the process exits, so
// the processes of libFuzzer's -jobs and -workers never share a file.

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

inline std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}

// `name` names the target in the folder's name, for whoever finds one left by a crash.
inline const std::filesystem::path& ScratchDir(std::string_view name) {
    std::filesystem::path& dir = ScratchPath();
    if (!dir.empty()) return dir;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("morvex-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchPath(), ignored);
    });
    return dir;
}

// Replaces the file's bytes (parent folders made as needed).
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A property every input must keep; a broken one is a crash libFuzzer keeps.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
