#pragma once
// RemapStore: keeps the keyboard bindings players remapped, through a
// KeyValueStore (the settings store in the game), one string per player and
// keyboard map under "InputRemap.Player<id>.Keyboard.<category>.<layout>".
// The value is JSON: {"version": 1, "bindings": [{"action": "Up", "key": "W",
// "side": "Positive", "invert": false, "modifiers": 0, "enabled": true}, ...]}.
//
// - Save() writes every player's keyboard maps, then asks the store to save.
// - Load() replaces a keyboard map's bindings with the stored ones. A value
//   that is not such JSON, or whose every entry names an unknown action or
//   key, is logged and leaves the map as it was; single bad entries are
//   skipped with a warning. Stored entries name actions and keys, never
//   ids, so they survive content edits.
// ControllerInput::SetUserDataStore() plugs one in and loads it.

#include <string>
#include <string_view>

namespace engine::input {

class ControllerInput;
class ControllerMap;
class KeyValueStore;

class RemapStore {
public:
    RemapStore(ControllerInput& service, KeyValueStore& store) : service_(&service), store_(&store) {}

    bool Save();
    // Returns how many maps were restored from the store.
    int Load();

    static std::string KeyFor(int playerId, std::string_view category, std::string_view layout);
    std::string Serialize(const ControllerMap& map) const;
    // False (and the map untouched) when `text` cannot be used.
    bool Restore(ControllerMap& map, std::string_view text, std::string_view key) const;

private:
    ControllerInput* service_;
    KeyValueStore* store_;
};

}  // namespace engine::input
