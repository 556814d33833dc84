#pragma once
// JsonText: the guards every stored JSON text goes through.
// - WithinDepth: true when no array or object in `text` nests deeper than
//   `maxDepth` (checked before parsing, so a hostile file cannot exhaust the
//   stack of the parser or of a later dump).
// - ParseObject: the depth guard, then the parse; the JSON object, or nothing
//   with `why` set ("nested too deep", "not JSON", "not a JSON object").
// - Dump: never throws; text that is not valid UTF-8 is written with
//   replacement characters instead.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    static bool WithinDepth(std::string_view text, int maxDepth);
    static std::optional<nlohmann::json> ParseObject(std::string_view text, int maxDepth, std::string& why);
    static std::string Dump(const nlohmann::json& value, int indent = -1);
};

}  // namespace engine
