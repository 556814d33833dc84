/*
 * Keeps typed values in a sorted map and turns them to and from JSON text. The Save overloads and
 * SaveRecord all go through Put, which swaps in a new immutable value and marks the file dirty;
 * Load and LoadRecord go through Find, which checks the type. Flush hands a copy of the map to the
 * writer thread, and that copy shares the JSON values, so no code here may change a stored value
 * in place. A failed write shows up only later, through lastWrite_, which Flush consults before it
 * trusts dirty_. Parse accepts a whole file or nothing.
 */
#include "engine/storage/SaveFile.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {
using json = nlohmann::json;

// TypeFromName searches this list, so a Type left out of it could be saved but would be refused as
// unknown by Parse.
constexpr SaveFile::Type kTypes[] = {SaveFile::Type::Int,    SaveFile::Type::Long,    SaveFile::Type::Float,
                                     SaveFile::Type::Bool,   SaveFile::Type::String,  SaveFile::Type::IntList,
                                     SaveFile::Type::StringList, SaveFile::Type::Record};

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind is
// compared in its own type: 2147483648 fails the first test, -2147483649 the second. A number
// written 5.0 is a float and fails at once.
bool IsInt32(const json& v) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// Only an unsigned value can be out of range here: 9223372036854775808 is one past the largest
// int64_t and is refused.
bool IsInt64(const json& v) {
    if (!v.is_number_integer()) return false;
    return !v.is_number_unsigned() || v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
}

bool Matches(SaveFile::Type type, const json& v) {
    switch (type) {
        case SaveFile::Type::Int:
            return IsInt32(v);
        case SaveFile::Type::Long:
            return IsInt64(v);
        case SaveFile::Type::Float:
            // Whole numbers count as floats too, so 3 is accepted. Finiteness is tested after
            // narrowing, which refuses 1e39 although it is finite as a double.
            return v.is_number() && std::isfinite(static_cast<float>(v.get<double>()));
        case SaveFile::Type::Bool:
            return v.is_boolean();
        case SaveFile::Type::String:
            return v.is_string();
        case SaveFile::Type::IntList:
            if (!v.is_array()) return false;
            for (auto& e : v)
                if (!IsInt32(e)) return false;
            return true;
        case SaveFile::Type::StringList:
            if (!v.is_array()) return false;
            for (auto& e : v)
                if (!e.is_string()) return false;
            return true;
        case SaveFile::Type::Record:
            return v.is_object();
    }
    return false;
}

std::optional<SaveFile::Type> TypeFromName(const std::string& name) {
    for (auto t : kTypes)
        if (name == SaveFile::TypeName(t)) return t;
    return std::nullopt;
}

template <class T>
constexpr SaveFile::Type TypeOfValue() {
    if constexpr (std::is_same_v<T, int>) return SaveFile::Type::Int;
    if constexpr (std::is_same_v<T, int64_t>) return SaveFile::Type::Long;
    if constexpr (std::is_same_v<T, float>) return SaveFile::Type::Float;
    if constexpr (std::is_same_v<T, bool>) return SaveFile::Type::Bool;
    if constexpr (std::is_same_v<T, std::string>) return SaveFile::Type::String;
    if constexpr (std::is_same_v<T, std::vector<int>>) return SaveFile::Type::IntList;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) return SaveFile::Type::StringList;
}
}  // namespace

const char* SaveFile::TypeName(Type type) {
    switch (type) {
        case Type::Int: return "int";
        case Type::Long: return "long";
        case Type::Float: return "float";
        case Type::Bool: return "bool";
        case Type::String: return "string";
        case Type::IntList: return "int[]";
        case Type::StringList: return "string[]";
        case Type::Record: return "record";
    }
    return "?";
}

SaveFile SaveFile::FromRawBytes(std::string_view bytes) {
    SaveFile file;
    std::string why;
    // Parse leaves no values behind when it fails, so the file is already empty here; with path_
    // unset, Flush will refuse it.
    if (!file.Parse(bytes, why)) Log::Warning("SaveFile: raw data is not a save file (" + why + "); using an empty file");
    file.dirty_ = false;
    return file;
}

// Any bad entry rejects the whole file: bad() fills `why` and drops the entries read so far, so a
// caller never sees half a file. dirty_ is left alone, since what was just read needs no writing
// back.
bool SaveFile::Parse(std::string_view bytes, std::string& why) {
    values_.clear();
    std::optional<json> root = JsonText::ParseObject(bytes, MaxDepth, why);
    if (!root) return false;
    for (auto item : root->items()) {
        const std::string key = item.key();
        json& entry = item.value();
        auto bad = [&](const std::string& what) {
            why = "\"" + key + "\" " + what;
            values_.clear();
            return false;
        };
        // The size test together with both contains() calls means exactly these two members; an
        // extra member is refused as well.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
            return bad("is not a typed value");
        const json& typeName = entry["type"];
        std::optional<Type> type = typeName.is_string() ? TypeFromName(typeName.get<std::string>()) : std::nullopt;
        if (!type) return bad("has an unknown type");
        json& value = entry["value"];
        if (!Matches(*type, value)) return bad(std::string("does not hold a valid ") + TypeName(*type));
        // The value is moved out of the parsed tree, which saves a deep copy of each record;
        // `root` is not read for it again.
        values_.insert_or_assign(key, Entry{*type, std::make_shared<const json>(std::move(value))});
    }
    return true;
}

// Storing an equal value leaves dirty_ alone and so causes no write. The type is compared as well
// because JSON numbers compare across kinds: 3 equals 3.0, and without that test changing a key
// from Int to Float would be lost. At most kMaxRetired replaced values are held for the next
// flush; an in-memory file holds none, as it has no flush to release them.
void SaveFile::Put(std::string_view key, Type type, json value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == type && *it->second.value == value) return;
    // A replaced record was last read by the writer thread: freeing it there
    // spares the main thread a walk over memory another core holds.
    if (it != values_.end() && !IsInMemoryOnly() && retired_.size() < kMaxRetired) retired_.push_back(std::move(it->second.value));
    // A fresh shared value replaces the old pointer. Writing into the old JSON instead would race
    // with a queued write that is still turning it into text.
    values_.insert_or_assign(std::string(key), Entry{type, std::make_shared<const json>(std::move(value))});
    dirty_ = true;
}

void SaveFile::Save(std::string_view key, int value) { Put(key, Type::Int, value); }
void SaveFile::Save(std::string_view key, int64_t value) { Put(key, Type::Long, value); }
void SaveFile::Save(std::string_view key, bool value) { Put(key, Type::Bool, value); }
void SaveFile::Save(std::string_view key, std::string_view value) { Put(key, Type::String, std::string(value)); }
void SaveFile::Save(std::string_view key, const std::vector<int>& value) { Put(key, Type::IntList, value); }
void SaveFile::Save(std::string_view key, const std::vector<std::string>& value) { Put(key, Type::StringList, value); }

void SaveFile::Save(std::string_view key, float value) {
    // nlohmann writes NaN and infinity as null, which Matches refuses for a float, so one such
    // value would make the whole file unreadable at the next Open.
    if (!std::isfinite(value)) {
        Log::Warning("SaveFile " + name_ + ": \"" + std::string(key) + "\" is not a finite float; 0 is stored");
        value = 0;
    }
    Put(key, Type::Float, value);
}

void SaveFile::SaveRecord(std::string_view key, json record) {
    if (!record.is_object()) {
        Log::Warning("SaveFile " + name_ + ": \"" + std::string(key) + "\" is not a record; not stored");
        return;
    }
    Put(key, Type::Record, std::move(record));
}

// The pointer leads into values_ and holds only until that entry is replaced or erased. A missing
// key is silent; a wrong type is logged.
const SaveFile::Entry* SaveFile::Find(std::string_view key, Type wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.type != wanted) {
        Log::Warning("SaveFile " + name_ + ": \"" + std::string(key) + "\" holds a " + TypeName(it->second.type) +
                     ", not a " + TypeName(wanted) + "; the default is used");
        return nullptr;
    }
    return &it->second;
}

template <class T>
T SaveFile::Load(std::string_view key, T defaultValue) const {
    const Entry* e = Find(key, TypeOfValue<T>());
    if (!e) return defaultValue;
    if constexpr (std::is_same_v<T, float>)
        return static_cast<float>(e->value->get<double>());
    else
        return e->value->get<T>();
}

// Load's body is in this .cpp, so other files can link only to the types instantiated here. A new
// one also needs a branch in TypeOfValue and an overload of Save.
template int SaveFile::Load<int>(std::string_view, int) const;
template int64_t SaveFile::Load<int64_t>(std::string_view, int64_t) const;
template float SaveFile::Load<float>(std::string_view, float) const;
template bool SaveFile::Load<bool>(std::string_view, bool) const;
template std::string SaveFile::Load<std::string>(std::string_view, std::string) const;
template std::vector<int> SaveFile::Load<std::vector<int>>(std::string_view, std::vector<int>) const;
template std::vector<std::string> SaveFile::Load<std::vector<std::string>>(std::string_view, std::vector<std::string>) const;

// Returns a deep copy, so the caller may edit it freely; SaveRecord must be called for the change
// to be kept.
std::optional<json> SaveFile::LoadRecord(std::string_view key) const {
    const Entry* e = Find(key, Type::Record);
    if (!e) return std::nullopt;
    return *e->value;
}

std::optional<SaveFile::Type> SaveFile::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.type;
}

void SaveFile::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [key, entry] : values_) keys.push_back(key);
    return keys;
}

void SaveFile::Clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string SaveFile::RawBytes() const { return Serialize(values_); }

// Static and given its values, so the writer thread can run it without touching the SaveFile. One
// Int entry hp holding 7 gives {"hp":{"type":"int","value":7}}; entries come out in key order.
std::string SaveFile::Serialize(const Values& values) {
    // Written piece by piece: building one JSON object first would copy every record.
    std::string out = "{";
    bool first = true;
    for (auto& [key, entry] : values) {
        if (!first) out += ',';
        first = false;
        // Dump quotes the key and escapes what needs it; the type names are fixed plain text and
        // go in as they are.
        out += JsonText::Dump(json(key));
        out += R"(:{"type":")";
        out += TypeName(entry.type);
        out += R"(","value":)";
        out += JsonText::Dump(*entry.value);
        out += '}';
    }
    out += '}';
    return out;
}

PendingWrite SaveFile::Flush() {
    if (IsInMemoryOnly()) return PendingWrite::Refused();
    // Must come before the dirty_ test, or a failed write would be returned again and never
    // retried. A write still pending does not count as failed. Queuing over it is fine, as each
    // write holds all the values.
    if (lastWrite_.Failed()) dirty_ = true;  // the changes the failed write held are still to be written
    if (!dirty_) return lastWrite_;
    if (!writable_) {
        Log::Error("SaveFile: not writing over " + path_.string() + ", which could not be read");
        return PendingWrite::Refused();
    }
    // The values are shared, never changed in place: the writer thread turns
    // this copy into text while the game goes on.
    lastWrite_ = FileWriter::Write(path_, [values = values_, name = name_, retired = std::move(retired_)]() -> std::optional<std::string> {
        std::string bytes = Serialize(values);
        // The size is known only on the writer thread, so the caller learns of it through the
        // PendingWrite. nullopt counts as a failure, so each later Flush tries again until the
        // content fits.
        if (bytes.size() <= MaxFileBytes) return bytes;
        // The next start would refuse it: keep the previous file instead.
        Log::Error("SaveFile " + name + ": " + std::to_string(bytes.size()) + " bytes, past the " +
                   std::to_string(MaxFileBytes) + " a start reads; not written");
        return std::nullopt;
    });
    // A moved-from vector is valid but its content is unspecified; clear() makes it surely empty.
    retired_.clear();
    dirty_ = false;
    return lastWrite_;
}

std::filesystem::path SaveFile::KeepAside(std::string_view reason) {
    if (IsInMemoryOnly()) return {};
    // What goes aside is the content in memory, unsaved changes included, not a copy of the file
    // on disk.
    std::filesystem::path aside = AtomicFile::WriteAside(path_, reason, RawBytes());
    if (aside.empty()) {
        // The values stay in memory, but from now on Flush refuses to write any change.
        writable_ = false;
        Log::Error("SaveFile " + name_ + ": could not be kept aside; it will not be written over");
        return {};
    }
    Log::Warning("SaveFile " + name_ + ": kept aside as " + aside.filename().string());
    // Comes after the copy has succeeded. If there were values this sets dirty_, so the next Flush
    // replaces NAME.dat with an empty file.
    Clear();
    return aside;
}

}  // namespace engine
