#pragma once
// SaveFile: one save file, a set of typed values by key held in memory.
// Opened from the data directory by SaveFileStore::Open (then Flush() writes
// it back as NAME.dat), or built from raw bytes (FromRawBytes: such a file
// has no name and is never written).
//
// Stored form: a JSON object whose members are {"type": T, "value": V}, with
// T one of "int", "long", "float", "bool", "string", "int[]", "string[]",
// "record" (a JSON object: the game's own serialised records). The raw bytes
// of an empty file are the JSON text {} (Base64 "e30=").
//
// - Load<T>(key, default) gives the default for a missing key and, with a
//   warning, for a key that holds another type. T is one of int, int64_t,
//   float, bool, std::string, std::vector<int>, std::vector<std::string>.
// - A float that is not finite is stored as 0, with a warning.
// - Flush() writes only when something changed, atomically (AtomicFile), on
//   the writer thread (FileWriter): it returns a PendingWrite at once. On
//   failure the write is logged and the changes are kept for the next flush.
//   Content past MaxFileBytes is not written (logged, a failure).
// - KeepAside(reason) copies what the file holds now to
//   "NAME.dat.<reason>-<date>" and empties the file, so the next flush
//   cannot write over what was set aside. It waits for that copy to be
//   written (a recovery step at load, never during play).
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PendingWrite.h"

namespace engine {

class SaveFile {
public:
    enum class Type { Int, Long, Float, Bool, String, IntList, StringList, Record };
    static const char* TypeName(Type type);

    SaveFile() = default;  // an empty in-memory file
    // A file built from raw bytes (the JSON text of a save file). Bytes that
    // are not a save file give an empty file and a warning.
    static SaveFile FromRawBytes(std::string_view bytes);

    // identity ------------------------------------------------------------
    // The base name (without ".dat"); empty for an in-memory file.
    const std::string& Name() const { return name_; }
    bool IsInMemoryOnly() const { return path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }

    // values --------------------------------------------------------------
    void Save(std::string_view key, int value);
    void Save(std::string_view key, int64_t value);
    void Save(std::string_view key, float value);
    void Save(std::string_view key, bool value);
    void Save(std::string_view key, std::string_view value);
    void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, const std::string& value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, const std::vector<int>& value);
    void Save(std::string_view key, const std::vector<std::string>& value);
    // `record` must be a JSON object; anything else is refused with a warning.
    void SaveRecord(std::string_view key, nlohmann::json record);

    template <class T>
    T Load(std::string_view key, T defaultValue) const;
    // The record under `key`; nullopt when absent or of another type.
    std::optional<nlohmann::json> LoadRecord(std::string_view key) const;

    bool HasKey(std::string_view key) const { return values_.contains(key); }
    std::optional<Type> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;
    size_t Count() const { return values_.size(); }
    void Clear();

    // storage -------------------------------------------------------------
    // The file as Flush() writes it: compact JSON, "{}" when empty.
    std::string RawBytes() const;
    // Queues a write of NAME.dat when changed (FileWriter) and returns at
    // once; a flush with nothing new returns the last write's outcome. Refused
    // (nothing written) for an in-memory file and for changes to a file that
    // could not be read; fails for content past MaxFileBytes and for a failed
    // write, whose changes the next flush writes again.
    PendingWrite Flush();
    bool IsDirty() const { return dirty_ || lastWrite_.Failed(); }
    // False when the stored file exists but could be neither read nor set
    // aside: such a file is never written over.
    bool IsWritable() const { return writable_; }
    // Copies the present content aside and empties the file. Returns the
    // aside path, empty when it could not be written (then the file stops
    // being writable, so nothing is lost).
    std::filesystem::path KeepAside(std::string_view reason);

    static constexpr int MaxDepth = 32;               // nesting allowed in a stored file
    static constexpr size_t MaxFileBytes = 4 << 20;  // size allowed for a stored file, read or written

private:
    friend class SaveFileStore;
    struct Entry {
        Type type;
        std::shared_ptr<const nlohmann::json> value;  // never changed once stored: a flush shares it
    };
    using Values = std::map<std::string, Entry, std::less<>>;
    static std::string Serialize(const Values& values);
    // Reads `bytes` into this file; false (with the reason) when they are not a save file.
    bool Parse(std::string_view bytes, std::string& why);
    void Put(std::string_view key, Type type, nlohmann::json value);
    const Entry* Find(std::string_view key, Type wanted) const;

    std::string name_;
    std::filesystem::path path_;
    Values values_;
    bool dirty_ = false;
    bool writable_ = true;
    PendingWrite lastWrite_;
    // Values replaced since the last flush, let go with it on the writer thread.
    static constexpr size_t kMaxRetired = 8;
    std::vector<std::shared_ptr<const nlohmann::json>> retired_;
};

}  // namespace engine
