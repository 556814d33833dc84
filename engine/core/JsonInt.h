#pragma once
// JsonInt: a JSON whole number read as an int, or nothing. Readers of outside
// files refuse a number past the int range instead of letting it wrap onto a
// real value (a frame, a layer, a default).

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// The value when `j` is a JSON integer (signed or unsigned) that fits an int.
inline std::optional<int> JsonInt(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace engine
