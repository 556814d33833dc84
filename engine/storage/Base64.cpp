/*
 * Converts between bytes and text by packing three bytes into a 24-bit number and cutting it into
 * four 6-bit indexes, or the reverse. The Encode overloads share EncodeRaw; the optional-returning
 * decoders wrap the Decode that fills a string, so the checks live in one place.
 */
#include "engine/storage/Base64.h"

#include <array>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time as the inverse of kAlphabet; -1 marks characters outside it, "=" among
// them.
constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kTable = MakeTable();

std::string EncodeRaw(const unsigned char* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = size - i;
    // One byte left needs two characters and two left need three; the missing low bits are zero.
    // "Hi" becomes indexes 18, 6 and 36, so "SGk=".
    if (rest == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Base64::Encode(std::span<const uint8_t> bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

bool Base64::Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    // At most two trailing "=" count as padding. Others are looked up like normal characters and
    // refused.
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t usable = last ? 4 - padding : 4;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int8_t d = 0;
            // Padded positions add zero bits, so v keeps its 24-bit layout.
            if (k < usable) {
                d = kTable[static_cast<unsigned char>(text[i + k])];
                if (d < 0) {
                    bytes.clear();
                    return false;
                }
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        bytes += static_cast<char>((v >> 16) & 0xFF);
        // Usable characters minus one is the byte count: "SGk=" has three and yields two bytes.
        if (usable > 2) bytes += static_cast<char>((v >> 8) & 0xFF);
        if (usable > 3) bytes += static_cast<char>(v & 0xFF);
    }
    return true;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string bytes;
    if (!Decode(text, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> Base64::DecodeBytes(std::string_view text) {
    std::string bytes;
    if (!Decode(text, bytes)) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace engine
