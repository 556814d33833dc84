#pragma once
// SortingLayers: the named layers renderers sort by, in drawing order (the
// first is drawn first, behind the others). A layer's id is its place in the
// list; "Default" is always there and is where renderers start. The list is
// content ("sortingLayers": ["Default", "Background", ...]); until content
// is loaded only "Default" exists; the app loads it at start-up. Renderers keep an id, so loading another
// list changes what an id means: load once, at start-up.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
};

class SortingLayers {
public:
    static const std::vector<SortingLayer>& All();
    // Takes {"sortingLayers": [names...]}. Empty or repeated names are
    // skipped with a warning; a list without "Default" gets it first. False
    // (list unchanged) when the shape is wrong.
    static bool Load(const nlohmann::json& json);
    static bool LoadFile(const std::string& path);
    // Through the content's resources (engine/content): the table at `path`
    // ("render/sorting_layers" in the default game). False, list unchanged,
    // when it does not load.
    static bool LoadFromContent(std::string_view path = "render/sorting_layers");
    static void Set(const std::vector<std::string>& names);

    // -1 for an unknown name (and a warning).
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    static int DefaultID();
};

}  // namespace engine
