/*
 * Holds the settings of the whole process in one State, read from disk the first time a call needs
 * it. Every public call reaches it through Loaded(), so there is no separate opening step. Setters
 * and deletions only change memory and mark it dirty; Save() turns everything into text on the
 * calling thread and queues the write. Types are told apart by how the JSON is written, with no
 * type names stored.
 */
#include "engine/core/JsonInt.h"
#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct State {
    bool loaded = false;
    bool writable = true;  // false when the file exists but could not be read
    bool dirty = false;
    std::map<std::string, Value, std::less<>> values;
    PendingWrite lastWrite;
};
State state;
// Going back to a default State drops unsaved changes and clears `loaded`, so the next access
// reads the file again.
StaticReset resetSettings{"SettingsStore", [] { state = State{}; }};

std::filesystem::path FilePath() { return DataDirectory::Path() / SettingsStore::FileName; }

// Parses the stored text; false when it is not a settings object.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    // The root object takes one level. {"a":[1]} passes the depth check and is refused below with
    // its key named, while {"a":[[1]]} reaches depth 3 and is "nested too deep".
    std::optional<nlohmann::json> root = JsonText::ParseObject(text, 2, why);
    if (!root) return false;
    for (auto& [key, v] : root->items()) {
        // The spelling decides the type: 1 becomes an int and 1.0 a float. GetFloat on a key
        // stored as 1 therefore gives the default.
        if (v.is_number_integer()) {
            std::optional<int> n = JsonInt(v);
            if (!n) {
                why = "\"" + key + "\" is out of the int range";
                return false;
            }
            out[key] = *n;
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Tested after narrowing, so a double too large for a float is refused.
            if (!std::isfinite(static_cast<float>(d))) {
                why = "\"" + key + "\" is not a finite float";
                return false;
            }
            out[key] = static_cast<float>(d);
        } else if (v.is_string()) {
            out[key] = v.get<std::string>();
        } else {
            why = "\"" + key + "\" is neither int, float nor string";
            return false;
        }
    }
    return true;
}

State& Loaded() {
    if (state.loaded) return state;
    // Set before the read, so a file that is missing or bad is dealt with and logged once, not on
    // every access.
    state.loaded = true;
    std::filesystem::path path = FilePath();
    // After a reset a write from the earlier State may still be queued; without the wait its
    // content would be missed.
    FileWriter::WaitFor(path);
    std::string text;
    switch (AtomicFile::Read(path, text, SettingsStore::MaxFileBytes)) {
        case ReadStatus::Missing:
            return state;
        case ReadStatus::TooLarge: {
            std::filesystem::path aside = AtomicFile::MoveAside(path, "too-large");
            state.writable = !aside.empty();
            Log::Error("SettingsStore: " + path.string() + " is larger than " + std::to_string(SettingsStore::MaxFileBytes) +
                       " bytes; " + (aside.empty() ? "it could not be set aside, settings will not be saved over it"
                                                   : "kept aside as " + aside.filename().string() + ", starting with no settings"));
            return state;
        }
        case ReadStatus::Failed:
            state.writable = false;
            Log::Error("SettingsStore: " + path.string() + " cannot be read; settings will not be saved over it");
            return state;
        case ReadStatus::Ok:
            break;
    }
    std::string why;
    if (Parse(text, state.values, why)) return state;
    // Parse fills the map as it goes, so the entries before the bad one are still there and must
    // go.
    state.values.clear();
    std::filesystem::path aside = AtomicFile::MoveAside(path, "corrupt");
    if (aside.empty()) {
        state.writable = false;
        Log::Error("SettingsStore: " + path.string() + " cannot be read (" + why +
                   ") nor set aside; settings will not be saved over it");
    } else {
        Log::Error("SettingsStore: " + path.string() + " cannot be read (" + why + "); kept aside as " +
                   aside.filename().string() + ", starting with no settings");
    }
    return state;
}

// The type must match exactly: no conversion between int and float, and a mismatch gives the
// default without a warning.
template <class T>
T Get(std::string_view key, T defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    // Variants are equal only when they hold the same alternative, so replacing int 1 with float 1
    // counts as a change.
    if (it != s.values.end() && it->second == value) return;
    s.values.insert_or_assign(std::string(key), std::move(value));
    s.dirty = true;
}
}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float SettingsStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    // Keeps the previous value. A NaN would be written as null, which Parse refuses, and the whole
    // settings file would be set aside as corrupt at the next load.
    if (!std::isfinite(value)) {
        Log::Warning("SettingsStore: \"" + std::string(key) + "\" refused a float that is not finite");
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

// The file itself stays; the next Save() writes an empty object over it.
void SettingsStore::DeleteAll() {
    auto& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

PendingWrite SettingsStore::Save() {
    auto& s = Loaded();
    // Has to precede the dirty test, or the failed outcome would be returned for good with no new
    // attempt. Since every write holds all the settings, one retry covers whatever was lost.
    if (s.lastWrite.Failed()) s.dirty = true;  // what the failed write held is still to be written
    if (!s.dirty) return s.lastWrite;
    if (!s.writable) {
        Log::Error("SettingsStore: not saving over " + FilePath().string() + ", which could not be read");
        // dirty stays set, so each later Save() with these changes is refused and logged again.
        return PendingWrite::Refused();
    }
    nlohmann::json root = nlohmann::json::object();
    for (auto& entry : s.values) {
        const std::string& key = entry.first;
        // A float keeps its decimal point in the text, 2 being written as 2.0, so Parse reads it
        // back as a float and not as an int.
        std::visit([&](auto& v) { root[key] = v; }, entry.second);
    }
    std::string text = JsonText::Dump(root, 1);
    // The size is checked before anything is queued, so the caller sees this refusal at once.
    // dirty remains set, and a later Save() succeeds in queuing once the settings have shrunk.
    if (text.size() > MaxFileBytes) {
        // A start-up would refuse it: keep the previous file instead.
        Log::Error("SettingsStore: the settings come to " + std::to_string(text.size()) + " bytes, past the " +
                   std::to_string(MaxFileBytes) + " a start-up reads; not saved");
        return PendingWrite::Refused();
    }
    s.lastWrite = FileWriter::Write(FilePath(), std::move(text));
    // Cleared when the write is queued, not when it ends; a failure is picked up through lastWrite
    // by the next Save().
    s.dirty = false;
    return s.lastWrite;
}

}  // namespace engine
