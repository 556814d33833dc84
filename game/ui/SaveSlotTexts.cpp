/*
 * Turns raw save-record values into the strings a save slot displays, without touching any menu
 * object. The date text goes through a strict parse into a DateTime, then a pattern built from the
 * culture's short date and time patterns is walked letter by letter to write it out. Play time and
 * progression are plain arithmetic on a float, cleaned of non-finite values before any integer
 * conversion. Nothing is kept between calls.
 */
#include "game/ui/SaveSlotTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/text/Cultures.h"

namespace morvex {

namespace {

constexpr int kEnglish = 1, kFrench = 2, kSpanish = 5;

struct DateTime {
    int year, month, day, hour, minute, second;
};

// Accepts exactly 14 digits, so signs, blanks and separators are refused. `out` is written before
// the range check, so its content means something only when the result is true.
bool ParseDate(std::string_view text, DateTime& out) {
    if (text.size() != 14) return false;
    int v[14];
    for (size_t i = 0; i < 14; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v[i] = text[i] - '0';
    }
    // Reads two adjacent digits as one number: for "20261227150405", two(4) is 12 (month), two(8)
    // is 15 (hour).
    auto two = [&](int at) { return v[at] * 10 + v[at + 1]; };
    out = {v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], two(4), two(6), two(8), two(10), two(12)};
    // Hour, minute and second need no lower bound, since digits alone cannot give a negative
    // value; month and day do, because "00" parses.
    return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31 && out.hour <= 23 && out.minute <= 59 &&
           out.second <= 59;
}

// The AM/PM designators of the cultures whose time pattern has "tt".
std::pair<std::string_view, std::string_view> Designators(std::string_view culture) {
    if (culture == "ko-KR") return {"\uC624\uC804", "\uC624\uD6C4"};
    if (culture == "zh-TW") return {"\u4E0A\u5348", "\u4E0B\u5348"};
    if (culture == "ar-SA") return {"\u0635", "\u0645"};
    return {"AM", "PM"};
}

// The time pattern with seconds after its minutes, as the long time form has them.
std::string WithSeconds(std::string_view pattern) {
    // "h:mm tt" becomes "h:mm:ss tt". The search is case-sensitive, so a month's "MM" is not taken
    // for minutes, and a pattern without "mm" comes back unchanged.
    std::string out(pattern);
    size_t at = out.find("mm");
    if (at != std::string::npos) out.insert(at + 2, ":ss");
    return out;
}

// Pads with leading zeros but never cuts: 5 at width 2 gives "05", 12 at width 1 stays "12".
std::string Padded(int value, size_t width) {
    std::string s = std::to_string(value);
    while (s.size() < width) s.insert(s.begin(), '0');
    return s;
}

// Custom date pattern letters: d, M, y, H, h, m, s in runs, and "tt".
std::string FormatDate(const DateTime& d, std::string_view pattern, std::string_view culture) {
    std::string out;
    // Each pass consumes a whole run of one character, and the run's length is the minimum width:
    // with day 5, "d" gives "5" and "dd" gives "05".
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd': out += Padded(d.day, run); break;
            case 'M': out += Padded(d.month, run); break;
            // One or two letters give the year within its century (2026 as "26"), longer runs the
            // full year.
            case 'y': out += run <= 2 ? Padded(d.year % 100, run) : Padded(d.year, run); break;
            case 'H': out += Padded(d.hour, run); break;
            // On the 12-hour clock both 0 and 12 show as 12, and 15 shows as 3.
            case 'h': out += Padded(d.hour % 12 == 0 ? 12 : d.hour % 12, run); break;
            case 'm': out += Padded(d.minute, run); break;
            case 's': out += Padded(d.second, run); break;
            case 't': {
                auto [am, pm] = Designators(culture);
                out += d.hour < 12 ? am : pm;
                break;
            }
            // Separators and other characters are copied as they stand, the whole run at once.
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace

std::string SaveSlotTexts::LastSave(std::string_view dateText, std::string_view cultureName) {
    if (dateText == "0") return {};
    DateTime date{};
    if (!ParseDate(dateText, date)) {
        engine::Log::Warning("SaveSlotButton: last save date \"" + std::string(dateText) + "\" is not yyyyMMddHHmmss");
        return {};
    }
    const engine::CultureInfo* culture = engine::Cultures::FindByName(cultureName);
    if (!culture) {
        engine::Log::Warning("SaveSlotButton: no culture \"" + std::string(cultureName) + "\", showing the date as en-US");
        culture = engine::Cultures::FindByName("en-US");
    }
    std::string pattern = std::string(culture->shortDatePattern) + " " + WithSeconds(culture->timePattern);
    // The name comes from the culture found, not from the argument, so after a fallback the AM/PM
    // texts match the pattern in use.
    return FormatDate(date, pattern, culture->name);
}

// 3725 seconds give 3725 / 3600 = 1 hour and 3725 / 60 % 60 = 2 minutes, the last 5 seconds being
// dropped. Only the minutes are padded.
std::string SaveSlotTexts::PlayTime(float lifeTime, int language) {
    // Cut to whole seconds; a broken record must not reach an undefined conversion.
    int64_t seconds = std::isfinite(lifeTime) && lifeTime > 0 ? static_cast<int64_t>(std::min(lifeTime, 9.0e15f)) : 0;
    int64_t hours = seconds / 3600;
    int minutes = static_cast<int>(seconds / 60 % 60);
    bool letters = language == kEnglish || language == kFrench || language == kSpanish;
    return std::to_string(hours) + (letters ? "H " : ":") + Padded(minutes, 2) + (letters ? "M" : "");
}

// nearbyint follows the current rounding mode; in the default one halves go to the even number, so
// 12.5 shows as "12%" and 13.5 as "14%".
std::string SaveSlotTexts::Progression(float progression) {
    if (!std::isfinite(progression)) progression = 0;
    return std::to_string(static_cast<long long>(std::nearbyint(progression))) + "%";
}

}  // namespace morvex
