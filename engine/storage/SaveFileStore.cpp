/*
 * Maps names to files in the data directory and opens, finds and deletes them. Names are checked
 * with IsValidName before a path is built, and queued writes are waited for before the disk is
 * touched. Open ends in one of three states: a file with its values, an empty writable one, or an
 * empty one barred from writing because the old file is still in place.
 */
#include "engine/storage/SaveFileStore.h"

#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileWriter.h"

namespace engine {

// No separator is allowed, and refusing a leading '.' rules out "..", so the path stays in the
// data directory. The explicit ranges also refuse every non-ASCII byte, whatever the locale.
bool SaveFileStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-' || c == '%';
        if (!ok) return false;
    }
    return true;
}

// Does not check the name; call IsValidName first.
std::filesystem::path SaveFileStore::PathOf(std::string_view name) {
    return DataDirectory::Path() / (std::string(name) + Extension);
}

SaveFile SaveFileStore::Open(std::string_view name) {
    SaveFile file;
    if (!IsValidName(name)) {
        Log::Error("SaveFileStore: \"" + std::string(name) + "\" is not a save file name; using an in-memory file");
        // path_ is still empty, which is what makes this an in-memory file that Flush refuses.
        return file;
    }
    file.name_ = std::string(name);
    file.path_ = PathOf(name);
    FileWriter::WaitFor(file.path_);
    std::string bytes;
    switch (AtomicFile::Read(file.path_, bytes, SaveFile::MaxFileBytes)) {
        case ReadStatus::Missing:
            // Writable but not dirty: NAME.dat is created only by a flush after a value is stored.
            return file;
        case ReadStatus::TooLarge: {
            std::filesystem::path aside = AtomicFile::MoveAside(file.path_, "too-large");
            // Once the old file has moved away its path is free, so writing is allowed again.
            file.writable_ = !aside.empty();
            Log::Error("SaveFileStore: " + file.path_.filename().string() + " is larger than " +
                       std::to_string(SaveFile::MaxFileBytes) + " bytes; " +
                       (aside.empty() ? "it could not be set aside, it will not be written over"
                                      : "kept aside as " + aside.filename().string() + ", opened empty"));
            return file;
        }
        case ReadStatus::Failed:
            file.writable_ = false;
            Log::Error("SaveFileStore: " + file.path_.filename().string() + " cannot be read; it will not be written over");
            return file;
        case ReadStatus::Ok:
            break;
    }
    std::string why;
    if (file.Parse(bytes, why)) return file;
    // Parse has already emptied `file`, so only the bytes on disk are left to deal with.
    std::filesystem::path aside = AtomicFile::MoveAside(file.path_, "corrupt");
    if (aside.empty()) {
        file.writable_ = false;
        Log::Error("SaveFileStore: " + file.path_.filename().string() + " cannot be read (" + why +
                   ") nor set aside; it will not be written over");
    } else {
        Log::Error("SaveFileStore: " + file.path_.filename().string() + " cannot be read (" + why + "); kept aside as " +
                   aside.filename().string() + ", opened empty");
    }
    return file;
}

bool SaveFileStore::Exists(std::string_view name) {
    if (!IsValidName(name)) return false;
    std::filesystem::path path = PathOf(name);
    FileWriter::WaitFor(path);
    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of throwing. A directory of
    // that name is not a save file either.
    return std::filesystem::is_regular_file(path, ec);
}

bool SaveFileStore::Delete(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Error("SaveFileStore: \"" + std::string(name) + "\" is not a save file name; nothing deleted");
        return false;
    }
    std::filesystem::path path = PathOf(name);
    // A write still queued would otherwise land after the removal and bring the file back.
    FileWriter::WaitFor(path);
    return AtomicFile::Remove(path);
}

int SaveFileStore::DeleteAll() {
    FileWriter::WaitAll();
    // Paths are gathered first because removing files during the walk leaves it unspecified what
    // the iterator still visits.
    std::vector<std::filesystem::path> doomed;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(DataDirectory::Path(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string file = entry.path().filename().string();
        size_t ext = std::char_traits<char>::length(Extension);
        // For "slot1.dat" the size is 9 and ext is 4, so the last 4 characters are compared and
        // "slot1" is checked as a name. A bare ".dat" is too short to pass.
        if (file.size() <= ext || file.compare(file.size() - ext, ext, Extension) != 0) continue;
        if (!IsValidName(file.substr(0, file.size() - ext))) continue;
        doomed.push_back(entry.path());
    }
    int count = 0;
    for (auto& path : doomed)
        if (AtomicFile::Remove(path)) ++count;
    return count;
}

}  // namespace engine
