/*
 * Loads the table of translated texts and fonts, and answers lookups in the current language.
 * FindAssets reads the content files and FromJson checks them and builds the data; Init then picks
 * the language from the saved setting or the device. ChangeLanguage, SetFont and SetFont2D finish
 * by raising OnUpdateLocalizer, so that listeners can fetch their texts and fonts again. Text
 * lookups find a row by its key and use the language number as the cell index.
 */
#include "game/ui/LocalizationData.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Bidi.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

namespace {
// Empty means no override, so the direction comes from the table; a held false is a real override
// and forces left to right.
std::optional<bool> forcedRightToLeft;
engine::StaticReset resetDirection{"LocalizationData", [] {
                                       forcedRightToLeft.reset();
                                       LocalizationData::systemLanguageName = LocalizationData::DeviceLanguageName;
                                   }};
}  // namespace

const std::vector<std::string> LocalizationData::emptyList;
std::function<std::string()> LocalizationData::systemLanguageName = LocalizationData::DeviceLanguageName;

LocalizationData::LocalizationData() { OnUpdateLocalizer.Add(nullptr, "empty", [] {}); }

// language ---------------------------------------------------------------------

bool LocalizationData::IsAvailableLanguage(std::string_view languageName) {
    return AvailableLanguageFromName(languageName).has_value();
}

// A saved language wins over the device's. A name the game does not know, such as the bare
// "Chinese" from DeviceLanguageName, is replaced by the default language, so the optional
// dereferenced at the end has a value as long as the default's own name can be parsed.
void LocalizationData::Init() {
    const std::string system = systemLanguageName ? systemLanguageName() : std::string();
    std::string stored = engine::SettingsStore::GetString(CURRENT_LANGUAGE_SAVE_KEY, system);
    if (!IsAvailableLanguage(stored)) stored = std::string(AvailableLanguageName(DefaultLanguage()));
    _currentLanguage = *AvailableLanguageFromName(stored);
}

void LocalizationData::ChangeLanguage(AvailableLanguage newLanguage, bool remember) {
    if (AvailableLanguageName(newLanguage).empty()) {
        engine::Log::Warning(name + ": no language numbered " + std::to_string(static_cast<int>(newLanguage)) +
                             ", language unchanged");
        return;
    }
    // The language is set before the event is raised, because listeners that ask for texts during
    // it must get the new one. With remember false the saved setting is untouched, and the next
    // Init goes back to it.
    _currentLanguage = newLanguage;
    if (remember) engine::SettingsStore::SetString(CURRENT_LANGUAGE_SAVE_KEY, AvailableLanguageName(newLanguage));
    UpdateLocalizer();
}

// No authoring tools run the game, so the event is always the way.
void LocalizationData::UpdateLocalizer() { OnUpdateLocalizer.Invoke(); }

// texts ------------------------------------------------------------------------

const ExcelData* LocalizationData::GetExcelData(std::string_view keyName) const {
    // A linear search in which the first row wins when two share a key. The empty check must come
    // first, since cell 0 is read right after it.
    for (const ExcelData& row : ExcelDataList)
        if (!row.DataList.empty() && row.DataList[0] == keyName) return &row;
    return nullptr;
}

// Gives the whole row, key name included, so that the text of language n stays at index n. The
// cells are as stored, without the reordering GetLocalizedText does for right to left languages.
// The reference points into ExcelDataList and lasts only while that list is unchanged.
const std::vector<std::string>& LocalizationData::GetAllText(LocalizedTextKey key) const {
    const ExcelData* row = GetExcelData(TranslatedText::NameOf(key));
    return row ? row->DataList : emptyList;
}

std::string LocalizationData::GetLocalizedText(LocalizedTextKey key) const {
    const std::string keyName = std::string(LocalizedTextKeyName(key));
    // A key without a name is looked up by its number written as text, so key 57 searches for a
    // row whose first cell is "57".
    const ExcelData* row = GetExcelData(keyName.empty() ? std::to_string(static_cast<int>(key)) : keyName);
    if (!row)
        engine::Log::Error("No data found.(Key : " + (keyName.empty() ? std::to_string(static_cast<int>(key)) : keyName) +
                           ", DataName : " + name + ")");
    const std::vector<std::string>& cells = row ? row->DataList : emptyList;
    if (cells.empty()) return "(Null)";
    const int last = static_cast<int>(cells.size()) - 1;
    // Clamping covers rows shorter than the language list. For the cells "PLAY", "Play", "Jouer"
    // the last index is 2, so language 2 and language 5 both give "Jouer". A row that holds only
    // its key gives the key name itself.
    const int index = std::clamp(static_cast<int>(_currentLanguage), 0, last);
    const std::string& text = cells[static_cast<size_t>(index)];
    // The direction comes from this table's own language; the override set by
    // SetCurrentFontRightToLeft plays no part here.
    if (IsRightToLeft(_currentLanguage)) return engine::Bidi::ToDisplayOrder(text);
    return text;
}

// fonts ------------------------------------------------------------------------

const FontData* LocalizationData::FirstFontEntry(AvailableLanguage language) const {
    for (const FontData& f : FontDataList)
        if (f.Language == language) return &f;
    return nullptr;
}

bool LocalizationData::IsRightToLeft(AvailableLanguage language) const {
    const FontData* f = FirstFontEntry(language);
    return f && f->rightToLeft;
}

// The override is asked first, then the table currently held. With neither, the answer is left to
// right.
bool LocalizationData::IsCurrentFontRightToLeft() {
    if (forcedRightToLeft) return *forcedRightToLeft;
    const LocalizationData* table = Held();
    return table && table->IsRightToLeft(table->CurrentLanguage());
}

void LocalizationData::SetCurrentFontRightToLeft(bool rightToLeft) { forcedRightToLeft = rightToLeft; }

std::string LocalizationData::GetFont(AvailableLanguage language) const {
    const FontData* f = FirstFontEntry(language);
    return f ? f->Font : std::string();
}

std::string LocalizationData::GetFont2D(AvailableLanguage language) const {
    const FontData* f = FirstFontEntry(language);
    return f ? f->Font2D : std::string();
}

// 0 stands for a language without a font entry, which lets the overload for the current language
// tell it apart from the usual factor of 1.
float LocalizationData::GetFontWithFactor(AvailableLanguage language) const {
    const FontData* f = FirstFontEntry(language);
    return f ? f->withFactor : 0.0f;
}

std::string LocalizationData::GetLocalizedFont() const {
    std::string font = GetFont(_currentLanguage);
    return font.empty() ? GetFont(AvailableLanguage::English) : font;
}

std::string LocalizationData::GetLocalizedFont2D() const {
    std::string font = GetFont2D(_currentLanguage);
    return font.empty() ? GetFont2D(AvailableLanguage::English) : font;
}

float LocalizationData::GetFontWithFactor() const {
    const float factor = GetFontWithFactor(_currentLanguage);
    // A missing entry and an authored 0 both take the English factor. A negative one, such as -2,
    // becomes 1.
    if (factor == 0.0f) return GetFontWithFactor(AvailableLanguage::English);
    return factor > 0 ? factor : 1.0f;
}

// Changes each entry of the language, though lookups read only the first. A language without an
// entry gets a new one whose Font2D is empty, so GetLocalizedFont2D still falls back to English
// for it.
void LocalizationData::SetFont(AvailableLanguage language, const std::string& font) {
    bool found = false;
    for (FontData& f : FontDataList)
        if (f.Language == language) f.Font = font, found = true;
    if (!found) FontDataList.emplace_back(language, font, false);
    UpdateLocalizer();
}

void LocalizationData::SetFont2D(AvailableLanguage language, const std::string& font) {
    bool found = false;
    for (FontData& f : FontDataList)
        if (f.Language == language) f.Font2D = font, found = true;
    // The true flag stores the name as the 2D font and leaves the interface font empty, so
    // GetLocalizedFont keeps its English fallback.
    if (!found) FontDataList.emplace_back(language, font, true);
    UpdateLocalizer();
}

// loading ----------------------------------------------------------------------

std::shared_ptr<LocalizationData> LocalizationData::FromJson(const nlohmann::json& table, const nlohmann::json& fonts,
                                                             std::string* why) {
    // Each failure returns null through here and drops whatever was built so far, so a caller gets
    // a whole table or none. The reason is written only if the caller asked for it.
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return nullptr;
    };
    if (!table.is_object() || !table.contains("rows") || !table["rows"].is_array())
        return fail("the table needs {\"rows\": [[key, texts...], ...]}");
    auto data = std::make_shared<LocalizationData>();
    if (table.contains("name") && table["name"].is_string()) data->name = table["name"].get<std::string>();
    if (table.contains("debug") && table["debug"].is_boolean()) data->debug = table["debug"].get<bool>();
    int skipped = 0;
    // A row of the wrong kind, or a cell that is not a text, rejects the whole table, while an
    // empty row is only counted and left out.
    for (const auto& row : table["rows"]) {
        if (!row.is_array()) return fail("a row is not a list of texts");
        ExcelData excel;
        for (const auto& cell : row) {
            if (!cell.is_string()) return fail("a cell is not a text");
            excel.DataList.push_back(cell.get<std::string>());
        }
        // A row without cells has no key to be found by: not table data.
        if (excel.DataList.empty()) {
            ++skipped;
            continue;
        }
        data->ExcelDataList.push_back(std::move(excel));
    }
    if (skipped) engine::Log::Warning(data->name + ": skipped " + std::to_string(skipped) + " rows without cells");
    // Null fonts are accepted and leave FontDataList empty: each language then reads left to right
    // and has no font name.
    if (!fonts.is_null()) {
        if (!fonts.is_object() || !fonts.contains("fonts") || !fonts["fonts"].is_array())
            return fail("the fonts need {\"fonts\": [{...}, ...]}");
        for (const auto& f : fonts["fonts"]) {
            if (!f.is_object() || !f.contains("Language") || !f["Language"].is_string())
                return fail("a font entry needs a \"Language\" name");
            auto language = AvailableLanguageFromName(f["Language"].get<std::string>());
            if (!language) return fail("a font entry names no language: " + f["Language"].get<std::string>());
            // Checks an optional key by the test passed in: an absent key is fine, a present one
            // must be of the right kind. This has to come before the value() calls below, which
            // use their default only for an absent key and throw on a value of the wrong type.
            const auto wrongKind = [&f](const char* key, bool (nlohmann::json::*is)() const noexcept) {
                return f.contains(key) && !(f[key].*is)();
            };
            if (wrongKind("Font", &nlohmann::json::is_string) || wrongKind("Font2D", &nlohmann::json::is_string) ||
                wrongKind("rightToLeft", &nlohmann::json::is_boolean) || wrongKind("withFactor", &nlohmann::json::is_number))
                return fail("the font entry of " + f["Language"].get<std::string>() +
                            " needs texts for Font and Font2D, true or false for rightToLeft and a number for withFactor");
            FontData entry;
            entry.Language = *language;
            entry.Font = f.value("Font", std::string());
            entry.Font2D = f.value("Font2D", std::string());
            entry.rightToLeft = f.value("rightToLeft", false);
            entry.withFactor = f.value("withFactor", 1.0f);
            data->FontDataList.push_back(std::move(entry));
        }
    }
    return data;
}

// Gives a list of one table, or an empty list after logging why. The table file is required.
std::vector<std::shared_ptr<LocalizationData>> LocalizationData::FindAssets() {
    std::string error;
    auto tableText = engine::Content::ReadText("localisation/table.json", &error);
    if (!tableText) {
        engine::Log::Error("LocalizationData: cannot read localisation/table.json: " + error);
        return {};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below
    // for both files.
    nlohmann::json table = nlohmann::json::parse(*tableText, nullptr, false);
    // Stays null if the fonts file cannot be read, which FromJson takes as a table without fonts.
    nlohmann::json fonts;
    if (auto fontsText = engine::Content::ReadText("localisation/fonts.json", &error))
        fonts = nlohmann::json::parse(*fontsText, nullptr, false);
    if (table.is_discarded() || fonts.is_discarded()) {
        engine::Log::Error("LocalizationData: localisation/table.json or fonts.json is not valid JSON");
        return {};
    }
    std::string why;
    auto data = FromJson(table, fonts, &why);
    if (!data) {
        engine::Log::Error("LocalizationData: " + why);
        return {};
    }
    return {data};
}

std::string LocalizationData::DeviceLanguageName() {
    // The first preferred locale, named as the game names languages.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language, country;
    if (locales && locales[0].language) {
        language = locales[0].language;
        if (locales[0].country) country = locales[0].country;
    }
    // The language and country were copied into strings above, because SDL's own texts go with
    // this one release.
    SDL_free(locales);
    struct Entry {
        const char* code;
        const char* name;
    };
    static constexpr Entry kNames[] = {{"en", "English"}, {"fr", "French"},   {"it", "Italian"}, {"de", "German"},
                                       {"es", "Spanish"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"ru", "Russian"},
                                       {"tr", "Turkish"}, {"ar", "Arabic"},   {"pt", "Portuguese"}, {"nl", "Dutch"}};
    // Chinese is split by country because the language code alone does not tell the script: "zh"
    // with "TW" gives ChineseTraditional, and with "SG" ChineseSimplified.
    if (language == "zh") {
        if (country == "TW" || country == "HK" || country == "MO") return "ChineseTraditional";
        if (country == "CN" || country == "SG") return "ChineseSimplified";
        return "Chinese";  // no script known: not a language of the game
    }
    for (const Entry& e : kNames)
        if (language == e.code) return e.name;
    // A code outside the list is returned as it is, and Init decides whether the game knows it.
    return language.empty() ? "Unknown" : language;
}

}  // namespace morvex
