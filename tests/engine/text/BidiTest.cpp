/*
 * Pins down how text in logical (reading) order becomes display order, with Arabic letters
 * replaced by their joined presentation forms. A table compares whole strings on code points, a
 * second test ties the UTF-8 overload to that form, and the last covers the character helpers.
 */
#include "engine/text/Bidi.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Letters in their isolated, initial, medial and final presentation forms.
constexpr char32_t kBehIsolated = 0xFE8F, kBehInitial = 0xFE91, kBehFinal = 0xFE90;
// Lam followed by alef becomes one code point, so the display text can be shorter than the logical
// text.
constexpr char32_t kLamAlefIsolated = 0xFEFB, kLamAlefFinal = 0xFEFC;
constexpr char32_t kMeemInitial = 0xFEE3;

// Joining is settled by neighbours in reading order and the result is then turned round, so two
// beh show as final, initial. Digit runs keep their order: beh, space, 2026 becomes 2026, space,
// beh. A numbered placeholder such as {0} or {0:N0} moves as one piece, while {x} is reversed to
// }x{. Line order is reversed too, with the newline kept between the lines.
TEST(BidiTest, DisplayOrderCases) {
    struct Case {
        const char* name;
        std::u32string logical;
        std::u32string display;
    } cases[] = {
        {"empty", U"", U""},
        {"latin alone stays in reading order", U"abc", U"abc"},
        {"one letter is isolated", U"\u0628", {kBehIsolated}},
        {"two beh join and swap", U"\u0628\u0628", {kBehFinal, kBehInitial}},
        {"lam alef is one ligature", U"\u0644\u0627", {kLamAlefIsolated}},
        {"lam alef after a joining letter takes its final form", U"\u0645\u0644\u0627", {kLamAlefFinal, kMeemInitial}},
        {"vowel marks are dropped", U"\u0628\u064E\u0628\u0650", {kBehFinal, kBehInitial}},
        {"western digits stay in reading order", U"\u0628 2026", std::u32string(U"2026 ") + kBehIsolated},
        {"first line comes last", U"\u0628\n\u0628\u0628", std::u32string{kBehFinal, kBehInitial, U'\n', kBehIsolated}},
        {"placeholder stays whole", U"\u0628 {0}", std::u32string(U"{0} ") + kBehIsolated},
        {"placeholder with a format stays whole", U"{0:N0} \u0628", std::u32string{kBehIsolated} + U" {0:N0}"},
        {"two placeholders swap places", U"\u0628 {0} \u0628 {1}", std::u32string(U"{1} ") + kBehIsolated + U" {0} " + kBehIsolated},
        {"brackets are not mirrored", U"[\u0628]", std::u32string(U"]") + kBehIsolated + U"["},
        {"a broken brace is plain text", U"\u0628 {x}", std::u32string(U"}x{ ") + kBehIsolated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Encode(Bidi::ToDisplayOrder(c.logical)), Utf8::Encode(c.display));
    }
}

TEST(BidiTest, Utf8FormMatchesCodePointForm) {
    const std::string logical = "\xD8\xA8\xD9\x84\xD8\xA7 12";  // beh lam alef, space, 12
    EXPECT_EQ(Bidi::ToDisplayOrder(logical), Utf8::Encode(Bidi::ToDisplayOrder(Utf8::Decode(logical))));
}

TEST(BidiTest, CharacterClasses) {
    EXPECT_TRUE(Bidi::IsRightToLeftLetter(0x0628));
    // Letters already in presentation form count as right-to-left as well, not just the base
    // letters.
    EXPECT_TRUE(Bidi::IsRightToLeftLetter(kBehIsolated));
    EXPECT_FALSE(Bidi::IsRightToLeftLetter(U'a'));
    EXPECT_TRUE(Bidi::IsLeftToRightOrDigit(U'7'));
    EXPECT_TRUE(Bidi::IsLeftToRightOrDigit(U'x'));
    EXPECT_FALSE(Bidi::IsLeftToRightOrDigit(U' '));
    // Mirror swaps a bracket for its partner and returns other characters unchanged.
    // ToDisplayOrder does not apply it, as the bracket case in the table shows.
    EXPECT_EQ(Bidi::Mirror(U'('), U')');
    EXPECT_EQ(Bidi::Mirror(U']'), U'[');
    EXPECT_EQ(Bidi::Mirror(U'a'), U'a');
}

}  // namespace
}  // namespace engine
