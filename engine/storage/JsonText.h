#pragma once
// JsonText: the two guards every stored JSON text goes through.
// - WithinDepth: true when no array or object in `text` nests deeper than
//   `maxDepth` (checked before parsing, so a hostile file cannot exhaust the
//   stack of the parser or of a later dump).
// - Dump: never throws; text that is not valid UTF-8 is written with
//   replacement characters instead.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    static bool WithinDepth(std::string_view text, int maxDepth);
    static std::string Dump(const nlohmann::json& value, int indent = -1);
};

}  // namespace engine
