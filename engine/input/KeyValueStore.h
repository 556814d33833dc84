#pragma once
// KeyValueStore: the little the remap store needs of a store of settings:
// strings by key and a save. SettingsKeyValueStore puts it on the game's
// settings store; tests give an in-memory one.

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // nullopt when the key holds no string.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Makes the values last; false when they could not be written.
    virtual bool Save() = 0;
};

}  // namespace engine::input
