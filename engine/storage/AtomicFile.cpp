/*
 * Replaces files by building the new content under a temporary name and renaming it into place,
 * and reads whole files up to a limit. Each write is one Attempt, whose members record what exists
 * at that moment (open descriptor, temporary name, backup link), so that Fail can undo just that
 * much. The injected fault is the shared state: it is picked up by TakeFault before the Attempt
 * starts and then travels with the write. Aside names are a separate path, used to set a file or
 * some bytes next to the original.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/UniqueId.h"

namespace engine {

namespace {
AtomicFile::Fault fault;
// Atomic because writes may run on several threads; the fault itself has no lock and belongs to
// the thread that asks for the writes.
std::atomic<int> injectedFailures = 0;
StaticReset resetFault{"AtomicFile", [] {
                           fault = {};
                           injectedFailures = 0;
                       }};

// RandomSuffix and IsTemporaryOf share this length and alphabet; if they disagreed, leftovers
// would no longer be recognised.
constexpr size_t kSuffixLength = 8;
constexpr char kSuffixAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Call it straight after the failing call, before anything else can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// One write call may take only part of the data: if 4 of 10 bytes are accepted, the loop goes on
// with the remaining 6. An interrupted call is simply repeated.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which open would refuse; "." names the same
    // folder.
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// False (with the reason) when the folder could not be synced.
bool SyncFolder(const std::filesystem::path& file, std::string& why) {
    // A rename changes the folder's entries, not the file's data, so the folder needs an fsync of
    // its own.
    int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open the folder: " + ErrnoText();
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // The reason is taken before close, which may overwrite errno.
    if (!ok) why = "cannot sync the folder: " + ErrnoText();
    ::close(fd);
    return ok;
}

// For callers whose work is already done and who would not act on a failed sync.
void SyncFolder(const std::filesystem::path& file) {
    std::string ignored;
    SyncFolder(file, ignored);
}

std::string RandomSuffix() {
    uint8_t bytes[kSuffixLength];
    UniqueId::Fill(bytes);
    std::string suffix;
    // The minus one leaves out the string's terminating null, so 36 characters remain: byte 200
    // gives index 20, "u".
    for (uint8_t b : bytes) suffix += kSuffixAlphabet[b % (sizeof kSuffixAlphabet - 1)];
    return suffix;
}

// A name "<path>.tmp-XXXXXXXX" that was free a moment ago; `make` claims it
// (O_EXCL, link) and fails with EEXIST when another got there first.
template <class Make>
std::filesystem::path ClaimTemporaryName(const std::filesystem::path& path, Make make) {
    // Only a name collision leads to another try. Any other error ends the loop at once with an
    // empty path and errno still set by `make`, which is what Run reports.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = AtomicFile::TemporaryPrefix(path);
        candidate += RandomSuffix();
        if (make(candidate)) return candidate;
        if (errno != EEXIST) return {};
    }
    return {};
}

// The exact length and alphabet keep unrelated files alive: "a.tmp-notes" has the right prefix for
// "a" but only five characters after it, so it is not deleted.
bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::strchr(kSuffixAlphabet, name[i])) return false;
    return true;
}

// Temporary files of `path` left by a crash (never links' targets: unlink removes the link).
void RemoveLeftovers(const std::filesystem::path& path) {
    // Every match is unlinked, including a temporary file still being written, which is why each
    // path may have only one writer at a time.
    const std::string prefix = AtomicFile::TemporaryPrefix(path).filename().string();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        std::string name = entry.path().filename().string();
        if (IsTemporaryOf(name, prefix)) ::unlink(entry.path().c_str());
    }
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

// One write under way: the temporary file, the link that holds the previous
// file, and what to undo when a step fails.
class Attempt {
public:
    using Step = AtomicFile::Step;
    Attempt(const std::filesystem::path& path, const std::optional<AtomicFile::Fault>& f) : path_(path), fault_(f) {}

    bool Run(std::string_view bytes) {
        struct stat st{};
        // lstat looks at the link itself, where stat would follow it and hide that the path is
        // one.
        const bool existed = ::lstat(path_.c_str(), &st) == 0;
        if (existed && S_ISLNK(st.st_mode)) {
            Log::Error("AtomicFile: " + path_.string() + " is a symbolic link; it is not replaced and the previous file is kept");
            return false;
        }

        if (Injected(Step::Create)) return Fail(InjectedAt(Step::Create));
        // The callback also leaves the new descriptor in fd_, which the following steps and Fail
        // use.
        tmp_ = ClaimTemporaryName(path_, [&](const std::filesystem::path& name) {
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            return fd_ >= 0;
        });
        if (tmp_.empty()) return Fail("cannot create a temporary file: " + ErrnoText());

        // A write fault first puts down its partial bytes, so with `leaveTemporary` the file left
        // behind is truncated as after a real crash.
        const bool writeFault = Injected(Step::Write);
        const size_t toWrite = writeFault ? BytesBeforeFault(bytes.size()) : bytes.size();
        if (!WriteAll(fd_, bytes.data(), toWrite)) return Fail(ErrnoText());
        if (writeFault) return Fail("injected fault after " + std::to_string(toWrite) + " bytes");

        if (Injected(Step::Sync)) return Fail(InjectedAt(Step::Sync));
        // The data must reach the disk before the rename; otherwise a power cut could leave the
        // final name on a file with missing content.
        if (::fsync(fd_) != 0) return Fail(ErrnoText());

        const bool closeFault = Injected(Step::Close);
        const int closed = ::close(fd_);
        // Cleared before either check, so that Fail does not close the same descriptor number
        // again.
        fd_ = -1;
        if (closeFault) return Fail(InjectedAt(Step::Close));
        if (closed != 0) return Fail(ErrnoText());

        // A second link keeps the previous file until the folder is synced;
        // where links cannot be made the write goes on without that way back.
        if (existed)
            previous_ = ClaimTemporaryName(path_, [&](const std::filesystem::path& name) {
                return ::link(path_.c_str(), name.c_str()) == 0;
            });

        if (Injected(Step::Rename)) return Fail(InjectedAt(Step::Rename));
        // rename swaps the name in one step: a reader opening the path gets either the whole old
        // file or the whole new one.
        if (std::rename(tmp_.c_str(), path_.c_str()) != 0) return Fail("cannot rename: " + ErrnoText());
        // The temporary name is gone after the rename, so a later Fail has nothing to unlink.
        tmp_.clear();

        std::string why;
        if (Injected(Step::SyncFolder))
            why = InjectedAt(Step::SyncFolder);
        else if (SyncFolder(path_, why))
            return Done();
        return PutPreviousBack(existed, why);
    }

private:
    // True when the injected fault is at `step` (and counts it).
    bool Injected(Step step) {
        if (!fault_) return false;
        // A byte count wins over `at`, and a fault with neither means the write step.
        Step at = fault_->failAfterBytes >= 0 ? Step::Write : fault_->at.value_or(Step::Write);
        if (at != step) return false;
        ++injectedFailures;
        // From here Fail leaves the temporary file where it is.
        crashed_ = fault_->leaveTemporary;
        return true;
    }
    static std::string InjectedAt(Step step) { return std::string("injected fault at ") + AtomicFile::StepName(step); }
    size_t BytesBeforeFault(size_t size) const {
        // A limit of 100 on 40 bytes writes all 40, and the step still fails afterwards; without a
        // limit nothing is written.
        return fault_->failAfterBytes < 0 ? 0 : std::min(size, static_cast<size_t>(fault_->failAfterBytes));
    }

    bool Done() {
        // The folder is synced by now, so the way back is no longer needed.
        if (!previous_.empty()) ::unlink(previous_.c_str());
        RemoveLeftovers(path_);
        return true;
    }

    bool Fail(const std::string& why) {
        Log::Error("AtomicFile: writing " + path_.string() + " failed (" + why + "); the previous file is kept");
        if (fd_ >= 0) ::close(fd_);
        if (!crashed_ && !tmp_.empty()) ::unlink(tmp_.c_str());
        // This removes only the second name; the previous file's data stays reachable through the
        // path.
        if (!previous_.empty()) ::unlink(previous_.c_str());
        return false;
    }

    // The rename happened but may not last: go back to the previous file (or to none).
    bool PutPreviousBack(bool existed, const std::string& why) {
        // With a previous file, its backup link is renamed over the new one; without one, the new
        // file is deleted so the path is missing again. If the backup link could not be made,
        // there is no way back and the new file stays.
        bool back = existed ? !previous_.empty() && std::rename(previous_.c_str(), path_.c_str()) == 0
                            : ::unlink(path_.c_str()) == 0;
        if (!back) {
            Log::Error("AtomicFile: writing " + path_.string() + " failed (" + why +
                       "); the new file is in place but may not survive a power cut");
            if (!previous_.empty()) ::unlink(previous_.c_str());
            return false;
        }
        // The backup name was used up by the rename, so Fail must not try to unlink it.
        previous_.clear();
        SyncFolder(path_);
        return Fail(why);
    }

    // Both are references to the caller's arguments, so an Attempt must not outlive the call that
    // made it.
    const std::filesystem::path& path_;
    const std::optional<AtomicFile::Fault>& fault_;
    std::filesystem::path tmp_;
    std::filesystem::path previous_;
    int fd_ = -1;
    bool crashed_ = false;
};
}  // namespace

const char* AtomicFile::StepName(Step step) {
    switch (step) {
        case Step::Create: return "creating the temporary file";
        case Step::Write: return "writing";
        case Step::Sync: return "fsync";
        case Step::Close: return "closing";
        case Step::Rename: return "renaming";
        case Step::SyncFolder: return "syncing the folder";
    }
    return "?";
}

std::filesystem::path AtomicFile::TemporaryPrefix(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    // += extends the file name itself, where /= would name a child inside it.
    tmp += ".tmp-";
    return tmp;
}

std::optional<AtomicFile::Fault> AtomicFile::TakeFault() {
    bool active = (fault.failAfterBytes >= 0 || fault.at) && fault.writes != 0;
    if (!active) return std::nullopt;
    // With writes = 2, two calls return the fault and the third finds 0 and returns nothing; a
    // negative count is never lowered, so it lasts until cleared.
    if (fault.writes > 0) --fault.writes;
    return fault;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) { return Write(path, bytes, TakeFault()); }

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, const std::optional<Fault>& f) {
    return Attempt(path, f).Run(bytes);
}

ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so a pipe planted in place of the file cannot hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary answer and is not logged.
        if (errno == ENOENT) return ReadStatus::Missing;
        Log::Error("AtomicFile: cannot open " + path.string() + ": " + ErrnoText());
        return ReadStatus::Failed;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    // Checking the open descriptor, not the path, ensures that the file examined is the one read;
    // folders and pipes are refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Error("AtomicFile: " + path.string() + " is not a readable file");
        return ReadStatus::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return ReadStatus::TooLarge;
    // Never more than one byte past the limit, even from a file that grows while it is read.
    const size_t cap = maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1;
    // The extra byte leaves room to meet the end without growing: a 10-byte file gets 11, the
    // first read fills 10 and the next returns 0.
    bytes.resize(std::min(cap, static_cast<size_t>(st.st_size) + 1));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // A full buffer at the cap means the file has passed the limit, so reading stops and
            // the check below refuses it.
            if (done >= cap) break;
            bytes.resize(std::min(cap, 2 * done + 4096));
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Error("AtomicFile: reading " + path.string() + " failed: " + ErrnoText());
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes) {
        bytes.clear();
        return ReadStatus::TooLarge;
    }
    // Cuts off the unused part of the buffer.
    bytes.resize(done);
    return ReadStatus::Ok;
}

bool AtomicFile::Remove(const std::filesystem::path& path) {
    RemoveLeftovers(path);
    std::error_code ec;
    // A file that was not there sets no error, so removing it counts as success, and the folder is
    // synced only when something was deleted.
    bool removed = std::filesystem::remove(path, ec);
    if (ec) {
        Log::Error("AtomicFile: cannot delete " + path.string() + ": " + ec.message());
        return false;
    }
    if (removed) SyncFolder(path);
    return true;
}

std::filesystem::path AtomicFile::AsideName(const std::filesystem::path& path, std::string_view reason) {
    std::string base = path.string() + "." + std::string(reason) + "-" + LocalStamp();
    std::filesystem::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view reason) {
    std::filesystem::path aside = AsideName(path, reason);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("AtomicFile: cannot move " + path.string() + " aside: " + ErrnoText());
        return {};
    }
    SyncFolder(path);
    return aside;
}

std::filesystem::path AtomicFile::WriteAside(const std::filesystem::path& path, std::string_view reason, std::string_view bytes) {
    std::filesystem::path aside = AsideName(path, reason);
    // This goes through the public Write, so it has the same all-or-nothing steps and also uses up
    // an injected fault.
    if (!Write(aside, bytes)) return {};
    return aside;
}

void AtomicFile::InjectFault(const Fault& f) { fault = f; }
void AtomicFile::ClearFault() { fault = {}; }
int AtomicFile::InjectedFailures() { return injectedFailures; }

}  // namespace engine
