#pragma once
// AvailableLanguage: the game's languages. A language's number is also the
// column of its text in every row of the localisation table; there is no 0.
// Languages are stored and matched by name, exactly as written here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvex {

enum class AvailableLanguage : int32_t {
    English = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    ChineseSimplified = 6,
    ChineseTraditional = 7,
    Japanese = 8,
    Korean = 9,
    Russian = 10,
    Turkish = 11,
    Arabic = 12,
    Portuguese = 13,
    Dutch = 14,
};

inline constexpr int kAvailableLanguageCount = 14;

// "English"...; empty for a number that is no language.
std::string_view AvailableLanguageName(AvailableLanguage language);
// Exact, case-sensitive match of a name.
std::optional<AvailableLanguage> AvailableLanguageFromName(std::string_view name);

}  // namespace morvex
