#pragma once
// Unicode: normalisation and general categories, through utf8proc. Texts are
// UTF-8; invalid input is passed through Utf8 first, so it never fails.
// Pure functions; thread-safe.

#include <string>
#include <string_view>

namespace engine {

class Unicode {
public:
    // Canonical decomposition (form D) and canonical composition (form C).
    static std::string Decompose(std::string_view text);
    static std::string Compose(std::string_view text);
    // Unicode general category, as its two-letter name ("Lu", "Mn", "Nd"...).
    static const char* Category(char32_t c);
    static bool IsNonSpacingMark(char32_t c);
    // Form D, every non-spacing mark (Mn) dropped, then form C: "é" gives "e".
    static std::string RemoveNonSpacingMarks(std::string_view text);
};

}  // namespace engine
