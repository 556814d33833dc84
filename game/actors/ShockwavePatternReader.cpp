/*
 * Cuts a pattern's text into steps once, at construction, then hands them out one at a time. Next
 * takes the side from a step's first character, calls the caller's send, and reads the wait from
 * the rest. Whichever of these fails, the step gives no wait and logs one line.
 */
#include "game/actors/ShockwavePatternReader.h"

#include <charconv>

#include "engine/core/Log.h"

namespace morvex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

ShockwavePatternReader::ShockwavePatternReader(std::string_view pattern, int number)
    : steps_(Steps(pattern)), number_(number) {}

std::optional<float> ShockwavePatternReader::Next(const std::function<bool(Side)>& send) {
    if (Done()) return std::nullopt;
    // The index moves on before the step is tried, so a failed step is not repeated by the next
    // call.
    const std::string& step = steps_[next_++];
    const std::optional<Side> side = SideOf(step);
    const bool sent = side && send && send(*side);
    const std::optional<float> seconds = sent ? SecondsOf(step) : std::nullopt;
    if (!seconds) engine::Log::Error(ErrorLine(number_));
    return seconds;
}

std::vector<std::string> ShockwavePatternReader::Steps(std::string_view pattern) {
    // Starting with one string keeps back() valid; "L1,,R2" gives "L1", "" and "R2", and the empty
    // one fails in Next.
    std::vector<std::string> steps(1);
    for (char c : pattern) {
        if (IsBlank(c)) continue;
        if (c == ',')
            steps.emplace_back();
        else
            steps.back().push_back(c);
    }
    return steps;
}

std::optional<ShockwavePatternReader::Side> ShockwavePatternReader::SideOf(std::string_view step) {
    if (step.empty()) return std::nullopt;
    return step.front() == 'L' ? Side::Left : Side::Right;
}

std::optional<float> ShockwavePatternReader::SecondsOf(std::string_view step) {
    const size_t first = step.find_first_not_of("LR");
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view number = step.substr(first, step.find_last_not_of("LR") - first + 1);
    // from_chars never looks at the locale; it takes no leading "+" of its own.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the whole rest: "L1.5s" stops at "s" and gives none, as does a value
    // outside float's range.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::string ShockwavePatternReader::ErrorLine(int number) {
    return "Syntax error in Rozoze shockwave pattern #" + std::to_string(number);
}

}  // namespace morvex
