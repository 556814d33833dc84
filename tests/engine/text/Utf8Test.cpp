/*
 * Checks UTF-8 decoding and encoding, then the Unicode helpers that decompose, compose, classify
 * and strip marks. Malformed input is never an error here: it turns into U+FFFD, whose UTF-8 bytes
 * are EF BF BD.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Unicode.h"

namespace engine {
namespace {

// In these cases each byte of a malformed sequence gives its own U+FFFD: the cut E2 82 gives two
// and F4 90 80 80 gives four. The literal holding the stray byte is split because the b would
// otherwise be read as part of the hex escape.
TEST(Utf8Test, DecodeCases) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    } cases[] = {
        {"ascii", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"cut sequence keeps what follows", "\xE2\x82", U"\uFFFD\uFFFD"},
        {"overlong form", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints);
        // Length counts code points, not bytes, and must agree with Decode on malformed text too.
        EXPECT_EQ(Utf8::Length(c.bytes), c.codePoints.size());
    }
}

TEST(Utf8Test, EncodeRoundTripsAndRefusesSurrogates) {
    const std::u32string text = U"a\u00E9\u0628\U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A lone surrogate has no valid UTF-8 form, so it is encoded as U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
}

TEST(UnicodeTest, NormalisationAndMarks) {
    struct Case {
        const char* name;
        std::string text;
        std::string withoutMarks;
    } cases[] = {
        {"composed accents", "\xC3\xA9t\xC3\xA9", "ete"},                  // été
        {"decomposed accent", "e\xCC\x81", "e"},                            // e + combining acute
        {"cedilla and tilde", "\xC3\xA7\xC3\xB1", "cn"},                    // çñ
        {"arabic vowel marks", "\xD8\xA8\xD9\x8E", "\xD8\xA8"},             // beh + fatha
        {"plain text unchanged", "Light", "Light"},
        {"invalid bytes are cleaned, not refused", "a\xFF", "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accents go whether they are separate marks or part of a composed letter: C3 A9 and e
        // followed by CC 81 both end as a plain e.
        EXPECT_EQ(Unicode::RemoveNonSpacingMarks(c.text), c.withoutMarks);
    }
    EXPECT_EQ(Unicode::Decompose("\xC3\xA9"), "e\xCC\x81");
    EXPECT_EQ(Unicode::Compose("e\xCC\x81"), "\xC3\xA9");
    EXPECT_STREQ(Unicode::Category(U'A'), "Lu");
    EXPECT_STREQ(Unicode::Category(0x0301), "Mn");
    EXPECT_TRUE(Unicode::IsNonSpacingMark(0x064E));
}

}  // namespace
}  // namespace engine
