/*
 * Checks Base64 encoding and strict decoding against known pairs, round trips and malformed texts.
 */
#include <gtest/gtest.h>

#include "engine/storage/Base64.h"

using engine::Base64;

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // Three bytes give four characters, so "foo" needs no padding, "fo" leaves one "=" and "f"
    // leaves two.
    constexpr Case kCases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
                               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"{}", "e30="}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Base64::Encode(std::string_view(c.bytes)), c.text);
        auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<uint8_t> bytes;
    // Counting down from 255 puts high bytes first, so even the short prefixes use the end of the
    // alphabet: FF FE FD gives the sextets 63, 63, 59, 61, which is "//79".
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(255 - i));
    // The lengths leave remainders of 1, 2 and 0 when divided by three, one for each form of
    // padding.
    for (size_t len : {size_t(1), size_t(2), size_t(3), size_t(255), size_t(256)}) {
        SCOPED_TRACE(len);
        std::span<const uint8_t> part(bytes.data(), len);
        std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        auto back = Base64::DecodeBytes(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, std::vector<uint8_t>(part.begin(), part.end()));
    }
    EXPECT_EQ(Base64::Encode(std::span<const uint8_t>(bytes.data(), 3)), "//79");
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    struct Case {
        const char* name;
        const char* text;
    };
    // "Zm 9" is four characters long, so the blank itself has to be refused and not the length.
    constexpr Case kCases[] = {
        {"length not a multiple of four", "Zm9"},  {"missing padding", "Zg"},       {"padding in the middle", "Zg==Zm9v"},
        {"three padding characters", "Z==="},      {"only padding", "===="},        {"line break", "Zm9v\nZm9v"},
        {"blank", "Zm 9"},                         {"URL alphabet", "-_-_"},        {"padding first", "=Zm9"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so the check below proves that a refusal clears it.
        std::string out = "untouched";
        EXPECT_FALSE(Base64::Decode(c.text, out));
        EXPECT_TRUE(out.empty()) << "a refused text must not leave half-decoded bytes";
        EXPECT_FALSE(Base64::Decode(c.text).has_value());
    }
}
