#include "engine/input/SettingsKeyValueStore.h"

#include "engine/storage/SettingsStore.h"

namespace engine::input {

std::optional<std::string> SettingsKeyValueStore::GetString(std::string_view key) const {
    if (!SettingsStore::HasKey(key)) return std::nullopt;
    std::string value = SettingsStore::GetString(key);
    if (value.empty()) return std::nullopt;
    return value;
}

void SettingsKeyValueStore::SetString(std::string_view key, std::string_view value) { SettingsStore::SetString(key, value); }

// The remap screen asks whether the keys were kept: it waits for the answer
// (a menu action, never during play).
bool SettingsKeyValueStore::Save() { return SettingsStore::Save().Wait(); }

}  // namespace engine::input
