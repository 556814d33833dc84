/*
 * Numbers the states from 0 to 6 without gaps, which lets IsValid test a value by its two ends.
 */
#pragma once
// The game's states. Their names are what the state-change log line prints.

#include <cstdint>
#include <string_view>

namespace morvex {

enum class GameState : int32_t { Startup = 0, Menu = 1, Play = 2, Pause = 3, Spectator = 4, Cutscene = 5, GameOver = 6 };

// A state added after GameOver needs a new upper bound here.
constexpr bool IsValid(GameState s) { return s >= GameState::Startup && s <= GameState::GameOver; }

constexpr std::string_view ToString(GameState s) {
    switch (s) {
        case GameState::Startup: return "Startup";
        case GameState::Menu: return "Menu";
        case GameState::Play: return "Play";
        case GameState::Pause: return "Pause";
        case GameState::Spectator: return "Spectator";
        case GameState::Cutscene: return "Cutscene";
        case GameState::GameOver: return "GameOver";
    }
    // Reached by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

}  // namespace morvex
