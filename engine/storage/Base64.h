#pragma once
// Base64: the standard encoding of RFC 4648 (alphabet A-Z a-z 0-9 + /, "="
// padding to a multiple of four characters). Bytes are carried in
// std::string or std::vector<uint8_t>.
//
// Decoding is strict: text whose length is not a multiple of four, that holds
// a character outside the alphabet (white space included) or padding
// anywhere but at the end is refused (false / nullopt), never half-decoded.
// The empty text decodes to no bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    static std::string Encode(std::span<const uint8_t> bytes);

    static bool Decode(std::string_view text, std::string& bytes);
    static std::optional<std::string> Decode(std::string_view text);
    static std::optional<std::vector<uint8_t>> DecodeBytes(std::string_view text);
};

}  // namespace engine
