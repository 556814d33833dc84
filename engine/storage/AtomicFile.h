#pragma once
// AtomicFile: whole-file reads and all-or-nothing writes, the only way the
// stores touch the disk.
//
// Write(path, bytes): the bytes go to "<path>.tmp", which is flushed to disk
// (fsync) and renamed over <path>; the folder is synced so the rename itself
// survives a power cut. A failure at any step (or a crash: the temporary file
// is simply left behind and overwritten by the next write) leaves <path>
// exactly as it was. Failures are logged as errors and return false.
//
// MoveAside(path, reason) renames an unreadable file to
// "<path>.<reason>-<yyyyMMddHHmmss>" (local time; "-2", "-3", ... when that
// name is taken) so nothing ever writes over it.
//
// Fault injection, for tests: InjectFault makes the following writes stop
// after `failAfterBytes` bytes of the temporary file and fail as a full disk
// would; with `leaveTemporary` the half-written temporary file stays, as a
// crash would leave it. ClearFault (and the statics reset) ends it.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed };

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // Missing when there is no such file; Failed when it exists and cannot be read.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes);
    static bool Remove(const std::filesystem::path& path);

    // Renames `path` aside; returns the new path, empty when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);
    // Writes `bytes` to a fresh aside name of `path` (the file itself is left alone).
    static std::filesystem::path WriteAside(const std::filesystem::path& path, std::string_view reason, std::string_view bytes);

    struct Fault {
        int64_t failAfterBytes = -1;  // -1: no fault
        bool leaveTemporary = false;  // behave as a crash mid-write
        int writes = -1;              // number of writes to fail; -1: every one
    };
    static void InjectFault(const Fault& fault);
    static void ClearFault();
    // Writes that failed through an injected fault since the last reset.
    static int InjectedFailures();

    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);

private:
    static std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view reason);
};

}  // namespace engine
