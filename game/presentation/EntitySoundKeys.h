#pragma once
// Sound types of entities: named, with integer ids, read from the resource
// "Entities/EntitySoundsKeys". Entity code asks for a type by name (GetId) or
// by id; a name no key has gives 0, and so does everything without the data.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace morvex {

struct EntitySoundKey {
    std::string name;
    int id = 0;
    static void Describe(engine::RecordBuilder<EntitySoundKey>& r);
};

struct EntitySoundKeysData {
    static constexpr const char* filename = "Entities/EntitySoundsKeys";
    std::vector<EntitySoundKey> keys;
    std::vector<std::string> names;  // each key name once, rebuilt by UpdateKeys

    // Keys with id 0 get a fresh one; names are listed once each.
    void UpdateKeys();
    const EntitySoundKey* GetSoundKeyByName(const std::string& name) const;
    static int GetUniqId();
    static void Describe(engine::RecordBuilder<EntitySoundKeysData>& r);
};

class EntitySoundKeys {
public:
    static int GetId(const std::string& name);
    static std::vector<EntitySoundKey> keys();
    // 0 then every key's id; empty without data.
    static std::vector<int> GetIdsPopup();
    // "(Select sound type)" then every key's name; empty without data.
    static std::vector<std::string> GetOptionsPopup();

    // The loaded data (a private copy: UpdateKeys writes ids into it).
    static inline std::shared_ptr<EntitySoundKeysData> data;

private:
    static void CheckPressets();
};

}  // namespace morvex
