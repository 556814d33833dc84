/*
 * Keeps the single list of sorting layers, whose ids are positions in it. The loaders, from
 * content, a JSON value or a file, end in Set, which filters the names into a new list and swaps
 * it in whole, so input refused earlier leaves the current list alone. IDToName indexes by id,
 * while NameToID and DefaultID search by name.
 */
#include "engine/render/SortingLayers.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
// A function static, so the list is ready even when first asked for during another file's static
// initialization.
std::vector<SortingLayer>& Layers() {
    static std::vector<SortingLayer> layers{{0, "Default"}};
    return layers;
}
StaticReset resetLayers{"SortingLayers", [] { Layers() = {{0, "Default"}}; }};
// The content table's shape.
struct SortingLayersTable {
    std::vector<std::string> sortingLayers;
    static void Describe(RecordBuilder<SortingLayersTable>& r) {
        r.Name("SortingLayersTable");
        r.Field("sortingLayers", &SortingLayersTable::sortingLayers);
    }
};
}  // namespace

bool SortingLayers::LoadFromContent(std::string_view path) {
    auto table = Resources::Load<SortingLayersTable>(path);
    if (!table) return false;
    Set(table->sortingLayers);
    return true;
}

const std::vector<SortingLayer>& SortingLayers::All() { return Layers(); }

void SortingLayers::Set(const std::vector<std::string>& names) {
    std::vector<SortingLayer> out;
    // Looks at the list built so far, so it catches repeats within the names as well as a
    // "Default" added up front.
    auto has = [&out](std::string_view n) {
        for (auto& l : out)
            if (l.name == n) return true;
        return false;
    };
    bool hasDefault = false;
    for (auto& n : names) hasDefault = hasDefault || n == "Default";
    if (!hasDefault) {
        Log::Warning("SortingLayers: no \"Default\" layer in the list, added it first");
        out.push_back({0, "Default"});
    }
    for (auto& n : names) {
        if (n.empty() || has(n)) {
            Log::Warning("SortingLayers: skipped an empty or repeated layer name \"" + n + "\"");
            continue;
        }
        // The id comes from the output's size, not the input position, so skipped names leave no
        // gap and IDToName can index directly. "Background", "Default", "Background" gives
        // Background 0 and Default 1.
        out.push_back({static_cast<int>(out.size()), n});
    }
    Layers() = std::move(out);
}

bool SortingLayers::Load(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("sortingLayers") || !json["sortingLayers"].is_array()) {
        Log::Error("SortingLayers: expected {\"sortingLayers\": [names]}, kept the current list");
        return false;
    }
    std::vector<std::string> names;
    // All names are gathered before Set runs, so a bad entry halfway through changes nothing.
    for (auto& n : json["sortingLayers"]) {
        if (!n.is_string()) {
            Log::Error("SortingLayers: a layer name is not a string, kept the current list");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    Set(names);
    return true;
}

bool SortingLayers::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("SortingLayers: cannot open " + path);
        return false;
    }
    // The false turns exceptions off: malformed text yields a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("SortingLayers: " + path + " is not valid JSON");
        return false;
    }
    return Load(json);
}

int SortingLayers::NameToID(std::string_view name) {
    for (auto& l : Layers())
        if (l.name == name) return l.id;
    Log::Warning("SortingLayers: no layer named \"" + std::string(name) + "\"");
    return -1;
}

// The range check also covers an id kept from an earlier, longer list, which gives an empty name.
std::string SortingLayers::IDToName(int id) { return IsValid(id) ? Layers()[id].name : std::string(); }

bool SortingLayers::IsValid(int id) { return id >= 0 && id < static_cast<int>(Layers().size()); }

// Not necessarily 0, since a list may place other layers before "Default".
int SortingLayers::DefaultID() {
    for (auto& l : Layers())
        if (l.name == "Default") return l.id;
    return 0;
}

}  // namespace engine
