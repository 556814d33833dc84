#pragma once
// LocalizationData: the localisation table, one data asset reached through
// Entity() (SingletonDataAsset.h): one row per text key (ExcelData), one font
// entry per language (FontData), and the current language, stored by name in
// the settings store under CURRENT_LANGUAGE_SAVE_KEY. Changing the language
// stores it and raises OnUpdateLocalizer, which every localiser listens to.
// Rows and font entries are authored data, read-only while the game runs.
//
// Texts (GetLocalizedText):
//  - the first row whose cell 0 is the key's name; none: the error
//    "No data found.(Key : <key>, DataName : <table>)" and "(Null)";
//  - cell n for language n, or the row's last cell when the row is shorter
//    (the English text of an English-only row, the key's name of a row that
//    holds only the key); an empty cell is an empty text.
//
// Right-to-left languages (a font entry marked rightToLeft), the contract
// every caller relies on: their texts come back in DISPLAY ORDER, not as
// stored. The characters are in the order they appear on screen, read left
// to right, the whole text taken as one line: so a text of several lines has
// its first line last, a text's first sentence is its last one, with its
// full stop before it. Arabic letters are in their joined presentation
// forms, lam-alef as one ligature; vowel marks are dropped; Western digits
// stay and read left to right; brackets keep their stored character; "{0}"
// and the other placeholders stay whole, so Toolbox::FormatString fills them
// as in any language. Helpers that cut texts take the last sentence and the
// last line for these languages, and inline colour codes written into them
// are reversed (Toolbox::GetColorCode); a text mesh flagged right to left
// reverses the text before laying it out (engine/render/TextMesh.h), which
// turns both back. Texts of other languages come back exactly as stored.
//
// Loading: FindAssets() reads content/localisation/table.json (rows, and the
// table's "name") and fonts.json (font entries). The stored language is read
// once, at the table's initialisation; the system language (the default when
// nothing is stored) comes from systemLanguageName.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/ui/AvailableLanguage.h"
#include "game/ui/ExcelData.h"
#include "game/ui/LocalizedTextKey.h"
#include "game/ui/SingletonDataAsset.h"

namespace morvex {

class LocalizationData : public SingletonDataAsset<LocalizationData> {
public:
    static constexpr const char* CURRENT_LANGUAGE_SAVE_KEY = "UNI_LOCALIZATION_CURRENT_LANGUAGE_SAVE_KEY";

    LocalizationData();

    // data ------------------------------------------------------------------
    std::string name = "LocalizationData";  // the asset's name, for log lines
    bool debug = false;                     // authoring flag; the game never reads it
    std::vector<FontData> FontDataList;
    std::vector<ExcelData> ExcelDataList;
    static const std::vector<std::string> emptyList;

    // Raised by UpdateLocalizer; holds one empty handler from the start.
    engine::Event<> OnUpdateLocalizer;

    // language ----------------------------------------------------------------
    AvailableLanguage CurrentLanguage() const { return _currentLanguage; }
    static AvailableLanguage DefaultLanguage() { return AvailableLanguage::English; }
    void Init() override;
    static bool IsAvailableLanguage(std::string_view languageName);
    // Sets, stores (even when it is the same language) and refreshes every
    // localiser. `remember` false shows the language for now and keeps the
    // stored one (the start-up's English until the user's settings apply).
    void ChangeLanguage(AvailableLanguage newLanguage, bool remember = true);
    void UpdateLocalizer();

    // texts -------------------------------------------------------------------
    const ExcelData* GetExcelData(std::string_view keyName) const;
    const std::vector<std::string>& GetAllText(LocalizedTextKey key) const;
    std::string GetLocalizedText(LocalizedTextKey key) const;

    // fonts and direction -------------------------------------------------------
    bool IsRightToLeft(AvailableLanguage language) const;
    // The current language's direction, from the loaded table (no table yet:
    // left to right). SetCurrentFontRightToLeft forces the answer, whatever
    // the table says, until the statics are reset (tests of text helpers).
    static bool IsCurrentFontRightToLeft();
    static void SetCurrentFontRightToLeft(bool rightToLeft);
    std::string GetFont(AvailableLanguage language) const;
    std::string GetFont2D(AvailableLanguage language) const;
    float GetFontWithFactor(AvailableLanguage language) const;
    // The current language's font, else English's.
    std::string GetLocalizedFont() const;
    std::string GetLocalizedFont2D() const;
    // The current language's factor: English's when it is exactly 0, 1 when negative.
    float GetFontWithFactor() const;
    void SetFont(AvailableLanguage language, const std::string& font);
    void SetFont2D(AvailableLanguage language, const std::string& font);

    // loading -------------------------------------------------------------------
    // {"name": ..., "rows": [["Key", "English", "French", ...], ...]} and
    // {"fonts": [{"Language": "Arabic", "Font": ..., "Font2D": ..., "rightToLeft": true, "withFactor": 1.1}]}.
    // Null with `why` set when a shape is wrong; rows without cells are skipped.
    static std::shared_ptr<LocalizationData> FromJson(const nlohmann::json& table, const nlohmann::json& fonts,
                                                      std::string* why);
    static std::vector<std::shared_ptr<LocalizationData>> FindAssets();

    // The device's language as the platform names it ("English", "French",
    // "ChineseSimplified"...); tests set their own. Reset with the statics.
    static std::function<std::string()> systemLanguageName;
    static std::string DeviceLanguageName();

private:
    const FontData* FirstFontEntry(AvailableLanguage language) const;

    AvailableLanguage _currentLanguage = AvailableLanguage::English;
};

}  // namespace morvex
