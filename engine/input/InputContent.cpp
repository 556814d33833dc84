/*
 * Turns JSON text into actions, categories, layouts and maps of bindings whose names are already
 * resolved to ids and element numbers. LoadFolder drives the load: LoadActions fills the name
 * lists first, then AddMap looks its names up in them, so a map added earlier would find nothing.
 * Both build their result in locals and store it as the last step, so a refused text leaves the
 * content as it was. Parse errors come back as values to test, not exceptions, and end in a log
 * line and a false or empty result.
 */
#include "engine/input/InputContent.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputController.h"

namespace engine::input {

namespace {

using nlohmann::json;

// A value of the wrong type counts as missing, so "layout": 3 reads as the fallback. An empty
// string that is present is returned as it is, not replaced.
std::string Str(const json& o, const char* key, std::string fallback = {}) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The order read is kept because a name's position becomes its id. On failure `out` may hold the
// names read so far, so callers pass a scratch list.
bool ReadNames(const json& doc, const char* key, std::vector<std::string>& out, std::string_view source) {
    out.clear();
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->empty()) {
        Log::Error(std::string(source) + ": \"" + key + "\" must be a list of names");
        return false;
    }
    for (const json& n : *it) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            Log::Error(std::string(source) + ": every entry of \"" + key + "\" must be a name");
            return false;
        }
        std::string name = n.get<std::string>();
        if (std::find(out.begin(), out.end(), name) != out.end()) {
            Log::Error(std::string(source) + ": \"" + name + "\" is listed twice in \"" + key + "\"");
            return false;
        }
        out.push_back(std::move(name));
    }
    return true;
}

// An empty file gives an empty string, not nullopt, and is then refused by the JSON parse. Binary
// mode keeps the bytes unchanged.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The pointer goes into `actions` and dangles once LoadActions replaces that list, so bindings
// store the id instead.
const InputAction* InputContent::FindAction(std::string_view name) const {
    for (const InputAction& a : actions)
        if (a.name == name) return &a;
    return nullptr;
}

// With categories ["Default", "Menu"], "Menu" is one step from the start and gives 1.
int InputContent::CategoryId(std::string_view name) const {
    auto it = std::find(categories.begin(), categories.end(), name);
    return it == categories.end() ? -1 : static_cast<int>(it - categories.begin());
}

int InputContent::LayoutId(std::string_view name) const {
    auto it = std::find(layouts.begin(), layouts.end(), name);
    return it == layouts.end() ? -1 : static_cast<int>(it - layouts.begin());
}

// Replaces the three lists together but leaves `maps` alone; maps already added keep the ids they
// were resolved to, so actions have to be loaded before maps.
bool InputContent::LoadActions(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off: bad syntax yields a discarded value, tested on the
    // next line.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(std::string(source) + ": not a JSON object, no input actions loaded");
        return false;
    }
    std::vector<std::string> cats, lays;
    if (!ReadNames(doc, "categories", cats, source) || !ReadNames(doc, "layouts", lays, source)) return false;
    auto list = doc.find("actions");
    if (list == doc.end() || !list->is_array()) {
        Log::Error(std::string(source) + ": \"actions\" must be a list");
        return false;
    }
    std::vector<InputAction> read;
    std::set<int> ids;
    std::set<std::string> names;
    for (const json& a : *list) {
        InputAction action;
        auto id = a.is_object() ? a.find("id") : a.end();
        // The range is tested on 64 bits before the value is narrowed to int, so 3000000000 is
        // refused instead of wrapping. 12.0 is refused too, being a float to the parser.
        if (!a.is_object() || id == a.end() || !id->is_number_integer() || id->get<int64_t>() < 0 ||
            id->get<int64_t>() > 1000000) {
            Log::Error(std::string(source) + ": every action needs a whole-number id from 0");
            return false;
        }
        action.id = id->get<int>();
        action.name = Str(a, "name");
        std::string type = Str(a, "type", "Button");
        if (action.name.empty() || (type != "Button" && type != "Axis")) {
            Log::Error(std::string(source) + ": action " + std::to_string(action.id) +
                       " needs a name and a type Button or Axis");
            return false;
        }
        if (!ids.insert(action.id).second || !names.insert(action.name).second) {
            Log::Error(std::string(source) + ": action " + action.name + " (id " + std::to_string(action.id) +
                       ") repeats an id or a name");
            return false;
        }
        action.type = type == "Axis" ? InputActionType::Axis : InputActionType::Button;
        // Without its own text an action shows its name; the side names have no such fallback and
        // stay empty.
        action.descriptiveName = Str(a, "descriptiveName", action.name);
        action.positiveDescriptiveName = Str(a, "positiveName");
        action.negativeDescriptiveName = Str(a, "negativeName");
        read.push_back(std::move(action));
    }
    // Reached only when all entries passed, so one bad action keeps the whole previous set in
    // place.
    actions = std::move(read);
    categories = std::move(cats);
    layouts = std::move(lays);
    return true;
}

// Faults in the map itself return false, while a faulty binding costs only that binding. True can
// therefore mean a map with fewer bindings than the text lists, or with none.
bool InputContent::AddMap(std::string_view text, std::string_view source) {
    const std::string where(source);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where + ": not a JSON object, map refused");
        return false;
    }
    MapDefinition map;
    std::string controller = Str(doc, "controller");
    if (controller == "Keyboard")
        map.controllerType = ControllerType::Keyboard;
    else if (controller == "Mouse")
        map.controllerType = ControllerType::Mouse;
    else if (controller == "Joystick")
        map.controllerType = ControllerType::Joystick;
    else {
        Log::Error(where + ": \"controller\" must be Keyboard, Mouse or Joystick, map refused");
        return false;
    }
    std::string category = Str(doc, "category", "Default"), layout = Str(doc, "layout", "Default");
    // The fallback "Default" gets no special treatment: it must be in the loaded lists like any
    // other name.
    map.categoryId = CategoryId(category);
    map.layoutId = LayoutId(layout);
    if (map.categoryId < 0 || map.layoutId < 0) {
        Log::Error(where + ": unknown category \"" + category + "\" or layout \"" + layout + "\", map refused");
        return false;
    }
    // Controller, category and layout together are the key of a map, and the first one added keeps
    // the place.
    for (const MapDefinition& m : maps) {
        if (m.controllerType == map.controllerType && m.categoryId == map.categoryId && m.layoutId == map.layoutId) {
            Log::Error(where + ": a " + controller + " map for " + category + "/" + layout +
                       " is already loaded, map refused");
            return false;
        }
    }
    if (auto e = doc.find("enabled"); e != doc.end() && e->is_boolean()) map.enabled = e->get<bool>();

    auto list = doc.find("bindings");
    if (list == doc.end() || !list->is_array()) {
        Log::Error(where + ": \"bindings\" must be a list, map refused");
        return false;
    }
    // Counts from 1 and includes skipped entries, so the number in a warning is the entry's place
    // in the file.
    int index = 0;
    for (const json& b : *list) {
        ++index;
        const std::string entry = where + ": binding " + std::to_string(index);
        if (!b.is_object()) {
            Log::Warning(entry + " skipped, not an object");
            continue;
        }
        const InputAction* action = FindAction(Str(b, "action"));
        if (!action) {
            Log::Warning(entry + " skipped, unknown action \"" + Str(b, "action") + "\"");
            continue;
        }
        // The name is looked up among the elements of this map's controller, so "W" resolves in a
        // Keyboard map and is skipped in a Mouse map.
        auto element = InputController::FindElement(map.controllerType, Str(b, "element"));
        if (!element) {
            Log::Warning(entry + " skipped, the " + controller + " has no element \"" + Str(b, "element") + "\"");
            continue;
        }
        InputBinding binding;
        binding.actionId = action->id;
        binding.elementType = element->first;
        binding.elementIndex = element->second;
        // Side picks the end of the action that is driven, range the part of the element that is
        // read. For "Left" on "Left Stick X" with range Negative, the side falls back to Positive:
        // the stick's left half presses the action.
        std::string side = Str(b, "side", "Positive"), range = Str(b, "range", "Full");
        if ((side != "Positive" && side != "Negative") || (range != "Full" && range != "Positive" && range != "Negative")) {
            Log::Warning(entry + " skipped, side must be Positive or Negative and range Full, Positive or Negative");
            continue;
        }
        binding.pole = side == "Negative" ? Pole::Negative : Pole::Positive;
        binding.range = range == "Positive" ? AxisRange::Positive : range == "Negative" ? AxisRange::Negative : AxisRange::Full;
        if (auto inv = b.find("invert"); inv != b.end() && inv->is_boolean()) binding.invert = inv->get<bool>();
        // Fields not set above keep their defaults: id -1, no modifier keys, enabled, and empty
        // names.
        map.bindings.push_back(binding);
    }
    maps.push_back(std::move(map));
    return true;
}

// Only a missing or refused actions file makes the load fail. The result of AddMap is not used, so
// one refused map does not stop the others.
std::optional<InputContent> InputContent::LoadFolder(const std::filesystem::path& folder) {
    InputContent content;
    auto actionsText = ReadFile(folder / "actions.json");
    if (!actionsText) {
        Log::Error("Input content not loaded: cannot read " + (folder / "actions.json").string());
        return std::nullopt;
    }
    if (!content.LoadActions(*actionsText, (folder / "actions.json").string())) return std::nullopt;

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code passed in, a missing maps folder gives an empty iteration instead of an
    // exception, and the content simply has no maps.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "maps", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting settles which of two maps with the same key is
    // loaded first and so kept, on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = ReadFile(file);
        if (!text) {
            Log::Error("Input map not loaded: cannot read " + file.string());
            continue;
        }
        content.AddMap(*text, file.string());
    }
    return content;
}

}  // namespace engine::input
