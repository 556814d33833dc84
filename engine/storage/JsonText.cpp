/*
 * Scans, parses and prints JSON text; ParseObject runs WithinDepth over the raw characters before
 * nlohmann sees them, and reports failure without throwing.
 */
#include "engine/storage/JsonText.h"

namespace engine {

// Brackets inside strings do not count, hence the tracking of quotes and backslashes: with
// maxDepth 1, {"a":"["} passes and {"a":[]} fails at the '['.
bool JsonText::WithinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // Stray closers can take depth below zero; in ParseObject such malformed text is
                // left to the parser.
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

std::string JsonText::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> JsonText::ParseObject(std::string_view text, int maxDepth, std::string& why) {
    if (!WithinDepth(text, maxDepth)) {
        why = "nested too deep";
        return std::nullopt;
    }
    // The final false turns exceptions off: bad text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return root;
}

}  // namespace engine
