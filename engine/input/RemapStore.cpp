/*
 * Writes players' keyboard bindings to a key-value store as JSON text and reads them back. Save()
 * and Load() walk the same players and keyboard maps and build each key through KeyFor(), so a
 * value is found again only while the player id, category name and layout name are unchanged.
 * Serialize() and Restore() convert a single map and must agree on the field names. Restore()
 * gathers the bindings first and touches the map last, so a rejected value costs the player
 * nothing.
 */
#include "engine/input/RemapStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/KeyValueStore.h"

namespace engine::input {

namespace {
using nlohmann::json;
constexpr int kVersion = 1;
}  // namespace

std::string RemapStore::KeyFor(int playerId, std::string_view category, std::string_view layout) {
    return "InputRemap.Player" + std::to_string(playerId) + ".Keyboard." + std::string(category) + "." +
           std::string(layout);
}

std::string RemapStore::Serialize(const ControllerMap& map) const {
    json list = json::array();
    for (const InputBinding& b : map.Bindings()) {
        const InputAction* action = service_->FindAction(b.actionId);
        // Bindings whose action the service no longer knows, and those that are not buttons, are
        // left out of the text.
        if (!action || b.elementType != ElementType::Button) continue;
        list.push_back({{"action", action->name},
                        {"key", std::string(KeyCodeName(b.keyCode()))},
                        {"side", b.pole == Pole::Positive ? "Positive" : "Negative"},
                        {"invert", b.invert},
                        {"modifiers", b.modifierKeys},
                        {"enabled", b.enabled}});
    }
    return json{{"version", kVersion}, {"bindings", list}}.dump();
}

bool RemapStore::Restore(ControllerMap& map, std::string_view text, std::string_view key) const {
    const std::string where = "Remapped keys under " + std::string(key);
    // With exceptions turned off, malformed text gives a discarded value, which the check below
    // catches.
    json doc = json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("bindings") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::Error(where + " not loaded: not a list of bindings, the default keys stay");
        return false;
    }
    std::vector<InputBinding> read;
    for (const json& e : *list) {
        // A missing field, a field of another type and an entry that is not an object all come
        // back as an empty string, so reading never throws.
        auto str = [&](const char* k) {
            auto it = e.is_object() ? e.find(k) : e.end();
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string{};
        };
        const InputAction* action = service_->FindAction(str("action"));
        auto code = KeyCodeFromName(str("key"));
        if (!action || !code || *code == KeyCode::None) {
            Log::Warning(where + ": a binding of \"" + str("action") + "\" to \"" + str("key") + "\" skipped");
            continue;
        }
        InputBinding b;
        b.actionId = action->id;
        b.elementType = ElementType::Button;
        // For a keyboard the element index is the key's number: "W" is stored as 119.
        b.elementIndex = static_cast<int>(*code);
        // Any side other than "Negative", even a missing one, counts as Positive.
        b.pole = str("side") == "Negative" ? Pole::Negative : Pole::Positive;
        if (auto it = e.find("invert"); it != e.end() && it->is_boolean()) b.invert = it->get<bool>();
        if (auto it = e.find("enabled"); it != e.end() && it->is_boolean()) b.enabled = it->get<bool>();
        // Keeps the low four bits, so 19 becomes 3. Negative or fractional numbers leave the
        // default.
        if (auto it = e.find("modifiers"); it != e.end() && it->is_number_unsigned())
            b.modifierKeys = static_cast<uint8_t>(it->get<unsigned>() & 0x0F);
        read.push_back(b);
    }
    // An empty stored list is valid and leaves the map without bindings; only a list whose entries
    // all failed is refused.
    if (read.empty() && !list->empty()) {
        Log::Error(where + " not loaded: no binding could be read, the default keys stay");
        return false;
    }
    // From here on nothing can be refused, so the old bindings may go.
    map.ClearBindings();
    for (const InputBinding& b : read) map.ReplaceOrCreateBinding(b);
    return true;
}

bool RemapStore::Save() {
    for (InputPlayer* player : service_->Players()) {
        for (ControllerMap* map : player->GetMaps(ControllerType::Keyboard, 0)) {
            // Category and layout ids serve as indices into the service's lists; the names found
            // there go into the key.
            const std::string key =
                KeyFor(player->id(), service_->Categories()[map->categoryId()], service_->Layouts()[map->layoutId()]);
            store_->SetString(key, Serialize(*map));
        }
    }
    // One save after all maps are set. If it fails, the new strings have already been handed to
    // the store.
    if (!store_->Save()) {
        Log::Error("Remapped keys could not be saved");
        return false;
    }
    return true;
}

int RemapStore::Load() {
    int restored = 0;
    for (InputPlayer* player : service_->Players()) {
        for (ControllerMap* map : player->GetMaps(ControllerType::Keyboard, 0)) {
            const std::string key =
                KeyFor(player->id(), service_->Categories()[map->categoryId()], service_->Layouts()[map->layoutId()]);
            auto text = store_->GetString(key);
            // A map with no stored text keeps its bindings and is not counted, and neither is one
            // whose text is refused.
            if (text && !text->empty() && Restore(*map, *text, key)) ++restored;
        }
    }
    return restored;
}

}  // namespace engine::input
