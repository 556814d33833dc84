#pragma once
// Cultures: the fixed number and date conventions of the game's languages.
// The table never reads the host locale, so a save, a score or a test prints
// the same on every machine. Separators are UTF-8 strings (French groups with
// U+202F, Russian with U+00A0). Patterns use the usual letters: d/M/y for
// dates, H (24 h) / h (12 h) / m for times, tt for the AM/PM designator.
// The current culture starts as en-US.

#include <span>
#include <string_view>

namespace engine {

struct CultureInfo {
    int language = 0;                // the game's language number, English = 1
    std::string_view name;           // "en-US"
    std::string_view groupSeparator; // between groups of three digits
    std::string_view decimalSeparator;
    std::string_view shortDatePattern;
    std::string_view timePattern;    // hours and minutes
};

class Cultures {
public:
    // Every culture, by language number (1..14).
    static std::span<const CultureInfo> All();
    // nullptr when unknown.
    static const CultureInfo* FindByLanguage(int language);
    // Case-insensitive ("fr-fr" finds "fr-FR"); nullptr when unknown.
    static const CultureInfo* FindByName(std::string_view name);

    static const CultureInfo& Current();
    // False (with a warning, current culture kept) when unknown.
    static bool SetCurrent(int language);
    static bool SetCurrent(std::string_view name);
};

}  // namespace engine
