#pragma once
// Utf8: code-point helpers for the UTF-8 texts the whole game carries.
// Decoding never fails: a byte sequence that is not valid UTF-8 (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, a cut
// sequence) gives U+FFFD for each bad byte, so outside text can never make a
// caller index past its end.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    // Appends one code point (invalid ones as U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points Decode would give.
    static size_t Length(std::string_view text);
    // Reads the code point at `pos` and moves `pos` past it.
    static char32_t Next(std::string_view text, size_t& pos);
};

}  // namespace engine
