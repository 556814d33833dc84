#pragma once
// ExcelData: one row of the localisation table. Cell 0 is the key's name,
// cell n the text in the language numbered n (AvailableLanguage). A row may
// be shorter than the number of languages.
// FontData: one font entry of a language. A font is named by its file
// ("DejaVuSans.ttf", found by engine::Font::Find); empty is none.

#include <string>
#include <vector>

#include "game/ui/AvailableLanguage.h"

namespace morvex {

struct ExcelData {
    std::vector<std::string> DataList;
};

struct FontData {
    AvailableLanguage Language = AvailableLanguage::English;
    std::string Font;    // the engine's interface text
    std::string Font2D;  // the 2D text meshes
    bool rightToLeft = false;
    float withFactor = 1;  // the language's size factor, applied to word-wrap widths

    FontData() = default;
    // With an interface font, or (font2D) with a 2D font; left to right, factor 1.
    FontData(AvailableLanguage language, std::string font, bool font2D = false)
        : Language(language), Font(font2D ? std::string() : font), Font2D(font2D ? font : std::string()) {}
};

}  // namespace morvex
