/*
 * Looks up sound type ids by name in a table loaded on first use and kept for later calls. Each
 * public query goes through CheckPressets, which loads the table and brings ids and names up to
 * date, so the query then reads finished keys. When the resource doesn't load, `data` stays null,
 * queries give 0 or an empty list, and the next query tries the load again.
 */
#include "game/presentation/EntitySoundKeys.h"

#include <algorithm>
#include <cstring>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

namespace morvex {

namespace {
engine::StaticReset resetKeys{"EntitySoundKeys.data", [] { EntitySoundKeys::data.reset(); }};
}

void EntitySoundKey::Describe(engine::RecordBuilder<EntitySoundKey>& r) {
    r.Field("name", &EntitySoundKey::name);
    r.Field("id", &EntitySoundKey::id);
}

void EntitySoundKeysData::Describe(engine::RecordBuilder<EntitySoundKeysData>& r) { r.Field("keys", &EntitySoundKeysData::keys); }

int EntitySoundKeysData::GetUniqId() {
    // The hash of a new GUID: any int, never 0 (0 means "no id").
    auto guid = engine::Random::Global().NewGuid();
    // The four 32-bit words are XORed together. Words 5, 5, 0, 0 would cancel to 0, and the return
    // line then gives 1.
    int32_t h = 0;
    for (int i = 0; i < 16; i += 4) {
        int32_t part;
        std::memcpy(&part, guid.data() + i, 4);
        h ^= part;
    }
    return h == 0 ? 1 : h;
}

void EntitySoundKeysData::UpdateKeys() {
    names.clear();
    // Ids already set are kept; a name used by two keys enters `names` once, at its first place.
    for (auto& key : keys) {
        if (key.id == 0) key.id = GetUniqId();
        if (std::find(names.begin(), names.end(), key.name) == names.end()) names.push_back(key.name);
    }
}

const EntitySoundKey* EntitySoundKeysData::GetSoundKeyByName(const std::string& name) const {
    // With repeated names the first key in list order wins. The pointer goes into `keys` and holds
    // only until that vector changes.
    for (auto& key : keys)
        if (key.name == name) return &key;
    return nullptr;
}

void EntitySoundKeys::CheckPressets() {
    if (!data) {
        if (auto loaded = engine::Resources::Load<EntitySoundKeysData>(EntitySoundKeysData::filename))
            data = std::make_shared<EntitySoundKeysData>(*loaded);
        if (data) data->UpdateKeys();
    }
    // Runs on every query, so a key put into `data` with id 0 has an id before it is read.
    if (data) data->UpdateKeys();
}

int EntitySoundKeys::GetId(const std::string& name) {
    CheckPressets();
    if (!data) return 0;
    const EntitySoundKey* key = data->GetSoundKeyByName(name);
    return key ? key->id : 0;
}

std::vector<EntitySoundKey> EntitySoundKeys::keys() {
    CheckPressets();
    return data ? data->keys : std::vector<EntitySoundKey>{};
}

std::vector<int> EntitySoundKeys::GetIdsPopup() {
    CheckPressets();
    if (!data) return {};
    std::vector<int> ids{0};
    for (auto& key : data->keys) ids.push_back(key.id);
    return ids;
}

std::vector<std::string> EntitySoundKeys::GetOptionsPopup() {
    CheckPressets();
    if (!data) return {};
    std::vector<std::string> options{"(Select sound type)"};
    // Reads `keys`, not the deduplicated `names`, so option i stays in step with entry i of
    // GetIdsPopup.
    for (auto& key : data->keys) options.push_back(key.name);
    return options;
}

}  // namespace morvex
