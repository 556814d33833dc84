#pragma once
// LocalizationData: the current font's writing direction, which inline text
// codes must follow. The language table itself comes later; until then the
// direction is set directly. Starts left to right.

namespace morvex {

class LocalizationData {
public:
    static bool IsCurrentFontRightToLeft();
    // Set when the language (and so the font) changes.
    static void SetCurrentFontRightToLeft(bool rightToLeft);
};

}  // namespace morvex
