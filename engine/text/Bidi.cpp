/*
 * Turns a logical text into display order in three stages. Arabic vowel marks are dropped and each
 * placeholder is folded into a single neutral character; FriBidi then assigns levels, joins,
 * shapes and reorders arrays that run parallel to that folded text; finally the placeholders are
 * put back whole at the places the reordering gave them. If FriBidi fails, the caller gets its own
 * text back unchanged. The UTF-8 overload wraps the code-point one, and the small queries at the
 * end ask FriBidi about one character at a time.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kPlaceholderMark = 0xFFFC;  // a neutral stand-in, resolved by its neighbours

bool IsArabicBlock(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Both tests are needed: marks of other scripts, such as Hebrew points, are non-spacing too but
// stay in the text.
bool IsVowelMark(char32_t c) { return IsArabicBlock(c) && Unicode::IsNonSpacingMark(c); }

// Length of a "{digits}" or "{digits:...}" placeholder starting at i, or 0.
size_t PlaceholderLength(std::u32string_view s, size_t i) {
    // Reads s[i] unchecked, so i must be inside the text. "{0:N2}" gives 6, while "{}", "{x}" and
    // an unclosed "{12" give 0 and are treated as ordinary characters.
    if (s[i] != U'{') return 0;
    size_t j = i + 1;
    while (j < s.size() && s[j] >= U'0' && s[j] <= U'9') ++j;
    if (j == i + 1) return 0;
    if (j < s.size() && s[j] == U':')
        while (j < s.size() && s[j] != U'}' && s[j] != U'{' && s[j] != U'\n') ++j;
    if (j >= s.size() || s[j] != U'}') return 0;
    return j - i + 1;
}

}  // namespace

std::u32string Bidi::ToDisplayOrder(std::u32string_view logical) {
    // Drop vowel marks and fold placeholders into one neutral mark each.
    std::u32string text;
    std::vector<std::u32string> placeholders;
    text.reserve(logical.size());
    for (size_t i = 0; i < logical.size();) {
        if (size_t n = PlaceholderLength(logical, i)) {
            placeholders.emplace_back(logical.substr(i, n));
            text.push_back(kPlaceholderMark);
            i += n;
            continue;
        }
        if (!IsVowelMark(logical[i])) text.push_back(logical[i]);
        ++i;
    }
    if (text.empty()) return text;

    const auto len = static_cast<FriBidiStrIndex>(text.size());
    // Shaping and reordering overwrite str, so text keeps the logical characters for the lookups
    // in the last loop.
    std::vector<FriBidiChar> str(text.begin(), text.end());
    std::vector<FriBidiCharType> types(len);
    std::vector<FriBidiBracketType> brackets(len);
    std::vector<FriBidiLevel> levels(len);
    std::vector<FriBidiArabicProp> joining(len);
    std::vector<FriBidiStrIndex> map(len);
    // Starts as the identity; reordering permutes it along with str, so map[v] ends as the index
    // in text of the character shown at position v.
    for (FriBidiStrIndex i = 0; i < len; ++i) map[i] = i;

    // The order matters: bracket types are derived from the bidi types, and the levels from both.
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return std::u32string(logical);
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Refines the joining data in place from each letter's neighbours; shaping then uses it to
    // choose the letter forms.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // Presentation forms and ligatures, but no mirroring (see the header).
    fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), len, joining.data(),
                  str.data());
    if (!fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(), str.data(), map.data()))
        return std::u32string(logical);

    // Placeholders were numbered in logical order; the map says where each went.
    std::vector<int> placeholderIndex(len, -1);
    // With one right-to-left letter X, "X{0}{1}" folds to three characters and gives indices -1,
    // 0, 1. The reversed map is 2, 1, 0, so the output is "{1}{0}X".
    for (int i = 0, k = 0; i < len; ++i)
        if (text[i] == kPlaceholderMark) placeholderIndex[i] = k++;

    std::u32string out;
    out.reserve(text.size() + 8);
    for (FriBidiStrIndex v = 0; v < len; ++v) {
        const FriBidiChar c = str[v];
        if (c == FRIBIDI_CHAR_FILL) continue;  // the second half of a ligature
        const int k = placeholderIndex[map[v]];
        if (k >= 0 && text[map[v]] == kPlaceholderMark)
            out += placeholders[k];
        else
            out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

std::string Bidi::ToDisplayOrder(std::string_view logicalUtf8) {
    return Utf8::Encode(ToDisplayOrder(Utf8::Decode(logicalUtf8)));
}

// Arabic-Indic digits have class AN, so they give false here and true in IsLeftToRightOrDigit.
bool Bidi::IsRightToLeftLetter(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
}

bool Bidi::IsLeftToRightOrDigit(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN;
}

char32_t Bidi::Mirror(char32_t c) {
    FriBidiChar mirrored = c;
    if (fribidi_get_mirror_char(c, &mirrored)) return static_cast<char32_t>(mirrored);
    return c;
}

}  // namespace engine
