#pragma once
// SaveSlotTexts: the texts a save-slot button shows, computed apart from the
// button so they can be checked without a menu: the last save date in a
// culture's general date and time form, the play time, the progression.

#include <string>
#include <string_view>

namespace morvex {

class SaveSlotTexts {
public:
    SaveSlotTexts() = delete;

    // `dateText` is the record's last save date as decimal text
    // (yyyyMMddHHmmss). "0" (never saved) gives the empty text; so does a text
    // that is not a date (logged). The form is the culture's short date, a
    // blank and its time with seconds ("12/27/2026 3:04:05 PM" in en-US).
    // An unknown culture name falls back to en-US (logged).
    static std::string LastSave(std::string_view dateText, std::string_view cultureName);

    // Whole hours (days are not folded away: 25 h shows as 25) and minutes of
    // `lifeTime` seconds: "1H 02M" for English, French and Spanish, "1:02"
    // otherwise. A negative or non-finite time shows as zero.
    static std::string PlayTime(float lifeTime, int language);

    // The progression rounded to a whole number, then "%".
    static std::string Progression(float progression);
};

}  // namespace morvex
