#pragma once
// Bidi: display order for right-to-left texts, through FriBidi.
//
// ToDisplayOrder takes a text in logical order (as typed and stored) and
// gives it in display order: the characters in the order they appear on
// screen read from left to right, the whole text taken as one line with a
// right-to-left base direction. So:
//  - Arabic letters become their joined presentation forms (initial, medial,
//    final, isolated), lam-alef pairs one ligature;
//  - Arabic vowel marks (the non-spacing marks of the Arabic blocks) are
//    dropped, and Western digits stay Western digits;
//  - runs of digits and of left-to-right letters keep their reading order;
//  - a text of several lines has its first line last;
//  - brackets keep the character they were stored as (no mirroring), so
//    markup pairs such as "[" ... "]" still pair up once the text is reversed;
//  - a placeholder "{n}" or "{n:format}" stays whole and readable, so it can
//    be filled after the conversion.
// A text mesh flagged right to left reverses such a text before laying it out
// from the right edge (TextMesh.h). Pure function; thread-safe.

#include <string>
#include <string_view>

namespace engine {

class Bidi {
public:
    static std::u32string ToDisplayOrder(std::u32string_view logical);
    static std::string ToDisplayOrder(std::string_view logicalUtf8);

    // True for letters of right-to-left scripts (bidi classes R and AL).
    static bool IsRightToLeftLetter(char32_t c);
    // True for left-to-right letters and for digits (bidi classes L, EN, AN).
    static bool IsLeftToRightOrDigit(char32_t c);
    // The mirrored glyph of a bracket-like character ("(" gives ")"), or the
    // character itself.
    static char32_t Mirror(char32_t c);
};

}  // namespace engine
