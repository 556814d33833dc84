#pragma once
// SettingsKeyValueStore: the remap store's KeyValueStore on the game's
// stored settings (engine/storage/SettingsStore.h), so remapped keys live
// in settings.json with the other settings and survive restarts.

#include "engine/input/KeyValueStore.h"

namespace engine::input {

class SettingsKeyValueStore final : public KeyValueStore {
public:
    // A key that holds no string (missing, or another type) reads as nullopt.
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Save() override;
};

}  // namespace engine::input
