#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
AtomicFile::Fault fault;
int injectedFailures = 0;
StaticReset resetFault{"AtomicFile", [] {
                           fault = {};
                           injectedFailures = 0;
                       }};

std::string ErrnoText() { return std::strerror(errno); }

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

void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}
}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path tmp = TemporaryPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("AtomicFile: cannot create " + tmp.string() + ": " + ErrnoText());
        return false;
    }

    bool faulted = fault.failAfterBytes >= 0 && fault.writes != 0;
    size_t toWrite = bytes.size();
    if (faulted && static_cast<uint64_t>(fault.failAfterBytes) < toWrite) toWrite = static_cast<size_t>(fault.failAfterBytes);
    bool ok = WriteAll(fd, bytes.data(), toWrite);
    std::string why = ok ? "" : ErrnoText();
    if (ok && faulted) {
        ok = false;
        why = "injected fault after " + std::to_string(toWrite) + " bytes";
        ++injectedFailures;
        if (fault.writes > 0) --fault.writes;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Log::Error("AtomicFile: writing " + path.string() + " failed (" + why + "); the previous file is kept");
        if (!(faulted && fault.leaveTemporary)) ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("AtomicFile: cannot replace " + path.string() + ": " + ErrnoText() + "; the previous file is kept");
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return ReadStatus::Missing;
    if (ec || !std::filesystem::is_regular_file(status)) {
        Log::Error("AtomicFile: " + path.string() + " is not a readable file");
        return ReadStatus::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AtomicFile: cannot open " + path.string() + ": " + ErrnoText());
        return ReadStatus::Failed;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("AtomicFile: reading " + path.string() + " failed");
        bytes.clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

bool AtomicFile::Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(TemporaryPath(path), ec);
    ec.clear();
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
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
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
    if (!Write(aside, bytes)) return {};
    return aside;
}

void AtomicFile::InjectFault(const Fault& f) { fault = f; }
void AtomicFile::ClearFault() { fault = {}; }
int AtomicFile::InjectedFailures() { return injectedFailures; }

}  // namespace engine
