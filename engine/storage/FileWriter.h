#pragma once
// FileWriter: the one thread that writes the stores' files, so the fsync and
// rename of an atomic write never hold up a frame (a save at a wave's end
// costs the main thread only the copy of what it saves).
//
// - Write(path, bytes) queues an AtomicFile::Write and returns at once. The
//   writes run one at a time in the order they were asked for, so each file's
//   writes land in order and the previous file stays whole until the rename.
//   The fault injected for tests when Write is called goes with the write.
// - A failure is logged on the writer thread (AtomicFile's error line) and
//   reaches the caller through the returned PendingWrite.
// - WaitFor(path) returns once no write of `path` is queued or under way: the
//   stores call it before they read, look for, delete or set aside a file.
// - WaitAll() returns once every queued write has finished; Shutdown() also
//   ends the thread (the next Write starts it again). The app calls Shutdown()
//   on its way out, so quitting never loses a queued write; the statics reset
//   waits for the queue. The thread is also joined at process exit.
// - Hold (tests): while a Hold lives no further write starts, so a test can
//   look at the disk with writes queued. Waiting on a held write never returns.
// Call from the main thread.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/PendingWrite.h"

namespace engine {

class FileWriter {
public:
    static PendingWrite Write(const std::filesystem::path& path, std::string bytes);
    // `make` runs on the writer thread and gives the bytes; nullopt writes
    // nothing and counts as a failure (which `make` logs).
    using Maker = std::function<std::optional<std::string>()>;
    static PendingWrite Write(const std::filesystem::path& path, Maker make);

    static void WaitFor(const std::filesystem::path& path);
    static void WaitAll();
    static void Shutdown();

    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

private:
    struct Job;
    struct Writer;
    static Writer& TheWriter();
};

}  // namespace engine
