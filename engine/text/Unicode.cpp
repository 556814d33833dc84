/*
 * Wraps utf8proc's normalisation and category lookups. Compose and Decompose share one helper that
 * cleans the input, and RemoveNonSpacingMarks chains both around a filter.
 */
#include "engine/text/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

std::string Map(std::string_view text, int options) {
    // utf8proc refuses invalid UTF-8: clean it first so it never fails.
    const std::string clean = Utf8::Encode(Utf8::Decode(text));
    utf8proc_uint8_t* out = nullptr;
    const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()),
                                            static_cast<utf8proc_ssize_t>(clean.size()), &out,
                                            static_cast<utf8proc_option_t>(options | UTF8PROC_STABLE));
    // A failure gives the cleaned text, valid UTF-8 but not normalised. Freeing a null pointer
    // does nothing.
    if (n < 0 || !out) {
        std::free(out);
        return clean;
    }
    // The buffer was allocated by utf8proc with malloc, so it is copied by length and then
    // released with free.
    std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    return result;
}

}  // namespace

std::string Unicode::Decompose(std::string_view text) { return Map(text, UTF8PROC_DECOMPOSE); }

std::string Unicode::Compose(std::string_view text) { return Map(text, UTF8PROC_COMPOSE); }

const char* Unicode::Category(char32_t c) {
    return utf8proc_category_string(static_cast<utf8proc_int32_t>(c));
}

bool Unicode::IsNonSpacingMark(char32_t c) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_MN;
}

std::string Unicode::RemoveNonSpacingMarks(std::string_view text) {
    // A precomposed U+00E9 is a letter, not a mark; only decomposition splits it into U+0065 and
    // U+0301, whose second part can be dropped.
    const std::u32string decomposed = Utf8::Decode(Decompose(text));
    std::u32string kept;
    kept.reserve(decomposed.size());
    for (char32_t c : decomposed)
        if (!IsNonSpacingMark(c)) kept.push_back(c);
    return Compose(Utf8::Encode(kept));
}

}  // namespace engine
