#pragma once
// SettingsStore: the stored settings, small typed values (int, float,
// string) by key that survive restarts. One JSON object in the data
// directory's "settings.json", read on first use and written by Save().
//
// - A value has the type it was last set with; reading it as another type
//   gives the caller's default (as a missing key does).
// - Changes live in memory until Save(), which queues a write of the whole
//   file (atomic, on the writer thread: FileWriter) and returns at once. A
//   failed write is logged, keeps the previous file whole and leaves the
//   changes for the next Save().
// - A file that cannot be read as settings (not JSON, truncated, a value of
//   another kind) is logged, set aside as "settings.json.corrupt-<date>" and
//   the store starts empty; a file that exists but cannot be opened at all is
//   never written over (Save() refuses).
// - A file larger than MaxFileBytes is not read at all: it is logged, set
//   aside as "settings.json.too-large-<date>" and the store starts empty;
//   Save() refuses (logs, a failure) settings that would come to more.
// - A float that is not finite is refused (logged, the old value kept).
// Main thread only. The statics reset drops what is in memory without saving.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/storage/PendingWrite.h"

namespace engine {

class SettingsStore {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Queues a write of the settings when they changed since the last save;
    // otherwise gives the last write's outcome.
    static PendingWrite Save();

    static constexpr const char* FileName = "settings.json";
    static constexpr size_t MaxFileBytes = 4 << 20;
};

}  // namespace engine
