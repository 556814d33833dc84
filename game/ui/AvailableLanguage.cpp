/*
 * Converts between languages and their names through one table indexed by the language's number,
 * so both directions share the same spelling.
 */
#include "game/ui/AvailableLanguage.h"

#include <array>

namespace morvex {

namespace {
// The order must follow the enum: German is 4 and sits at index 4. Entry 0 is a filler, since
// numbering starts at 1.
constexpr std::array<std::string_view, kAvailableLanguageCount + 1> kNames = {
    "",        "English", "French",  "Italian", "German", "Spanish",    "ChineseSimplified", "ChineseTraditional",
    "Japanese", "Korean", "Russian", "Turkish", "Arabic", "Portuguese", "Dutch"};
}  // namespace

std::string_view AvailableLanguageName(AvailableLanguage language) {
    const auto i = static_cast<int32_t>(language);
    return i >= 1 && i <= kAvailableLanguageCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<AvailableLanguage> AvailableLanguageFromName(std::string_view name) {
    for (int i = 1; i <= kAvailableLanguageCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<AvailableLanguage>(i);
    return std::nullopt;
}

}  // namespace morvex
