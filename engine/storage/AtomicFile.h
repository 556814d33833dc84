#pragma once
// AtomicFile: whole-file reads and all-or-nothing writes, the only way the
// stores touch the disk.
//
// Write(path, bytes), in steps:
//   1. create a temporary file beside <path>: "<path>.tmp-" and eight random
//      characters, made exclusively (never an existing file, never through a
//      link), readable and writable by this user only;
//   2. write the bytes; 3. fsync; 4. close;
//   5. rename it over <path> (the previous file is held by a second link
//      until step 6 is done);
//   6. sync the folder, so the rename itself survives a power cut.
// A failure at any step leaves <path> exactly as it was: up to the rename
// nothing touched it, and when the folder cannot be synced the previous file
// is put back. A <path> that is a symbolic link is never replaced. Failures
// are logged as errors and return false. A crash leaves at most temporary
// files, which the next write of <path> removes.
// Write runs on any thread; one writer per path (the stores' writes all go
// through FileWriter).
//
// Read(path, bytes, maxBytes): a file larger than maxBytes is not read at
// all (TooLarge; the caller logs and sets it aside).
//
// MoveAside(path, reason) renames an unreadable file to
// "<path>.<reason>-<yyyyMMddHHmmss>" (local time; "-2", "-3", ... when that
// name is taken) so nothing ever writes over it.
//
// Fault injection, for tests: InjectFault makes the following writes fail at
// one step as the system would (the write step after `failAfterBytes` bytes,
// as a full disk). The fault is taken when a write is asked for, so a write
// queued on the FileWriter carries the fault that was in force when it was
// queued. With `leaveTemporary` the temporary file stays, as a crash would
// leave it. ClearFault (and the statics reset) ends it. Inject and clear on
// the thread that asks for the writes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // Missing when there is no such file; Failed when it exists and cannot be
    // read; TooLarge (nothing read) when it holds more than `maxBytes`.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes,
                           size_t maxBytes = std::numeric_limits<size_t>::max());
    // Removes the file and any temporary file a crash left beside it.
    static bool Remove(const std::filesystem::path& path);

    // Renames `path` aside; returns the new path, empty when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);
    // Writes `bytes` to a fresh aside name of `path` (the file itself is left alone).
    static std::filesystem::path WriteAside(const std::filesystem::path& path, std::string_view reason, std::string_view bytes);

    // The steps of a write, in order (see above).
    enum class Step { Create, Write, Sync, Close, Rename, SyncFolder };
    static const char* StepName(Step step);

    struct Fault {
        int64_t failAfterBytes = -1;  // the write step stops after this many bytes; -1: see `at`
        bool leaveTemporary = false;  // behave as a crash mid-write
        int writes = -1;              // number of writes to fail; -1: every one
        std::optional<Step> at = std::nullopt;  // the step that fails (the write step when failAfterBytes is set)
    };
    static void InjectFault(const Fault& fault);
    static void ClearFault();
    // Writes that failed through an injected fault since the last reset.
    static int InjectedFailures();

    // The start of this path's temporary file names, "<path>.tmp-".
    static std::filesystem::path TemporaryPrefix(const std::filesystem::path& path);

private:
    friend class FileWriter;
    // The fault in force for one write asked for now (counted against `writes`).
    static std::optional<Fault> TakeFault();
    static bool Write(const std::filesystem::path& path, std::string_view bytes, const std::optional<Fault>& fault);
    static std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view reason);
};

}  // namespace engine
