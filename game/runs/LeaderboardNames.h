#pragma once
// LeaderboardNames: the game's leaderboard keys. The platform's game services
// turn a key's name into their leaderboard identifier
// (engine::platform::GameServices::LeaderboardIdentifier).

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace morvex {

enum class LeaderboardNames : int32_t { SurvivalMode = 0, FlyingMode = 1 };

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::LeaderboardNames> {
    using T = morvex::LeaderboardNames;
    static constexpr engine::EnumName<T> values[] = {{"SurvivalMode", T::SurvivalMode}, {"FlyingMode", T::FlyingMode}};
};

namespace morvex {
inline std::string LeaderboardKey(LeaderboardNames name) {
    for (const auto& v : engine::EnumNames<LeaderboardNames>::values)
        if (v.value == name) return std::string(v.name);
    return {};
}
}  // namespace morvex
