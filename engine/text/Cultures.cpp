/*
 * Holds a fixed table of number and date conventions and a pointer to the entry in use. Lookups
 * scan the table and return pointers into it, which stay valid for the whole run because the table
 * is static. SetCurrent moves the pointer only after a lookup succeeds, so it is never null and
 * Current can dereference it unchecked. A statics reset returns it to the default.
 */
#include "engine/text/Cultures.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

// Values follow the usual desktop culture data. Arabic keeps Western digits and
// separators because the game's fonts draw Western digits.
constexpr std::array<CultureInfo, 14> kCultures{{
    {1, "en-US", ",", ".", "M/d/yyyy", "h:mm tt"},
    {2, "fr-FR", "\u202F", ",", "dd/MM/yyyy", "HH:mm"},
    {3, "de-DE", ".", ",", "dd.MM.yyyy", "HH:mm"},
    {4, "es-ES", ".", ",", "dd/MM/yyyy", "H:mm"},
    {5, "it-IT", ".", ",", "dd/MM/yyyy", "HH:mm"},
    {6, "pt-BR", ".", ",", "dd/MM/yyyy", "HH:mm"},
    {7, "ru-RU", "\u00A0", ",", "dd.MM.yyyy", "H:mm"},
    {8, "ja-JP", ",", ".", "yyyy/MM/dd", "H:mm"},
    {9, "ko-KR", ",", ".", "yyyy-MM-dd", "tt h:mm"},
    {10, "zh-CN", ",", ".", "yyyy/M/d", "H:mm"},
    {11, "zh-TW", ",", ".", "yyyy/M/d", "tt hh:mm"},
    {12, "ar-SA", ",", ".", "dd/MM/yy", "hh:mm tt"},
    {13, "tr-TR", ".", ",", "d.MM.yyyy", "HH:mm"},
    {14, "nl-NL", ".", ",", "d-M-yyyy", "HH:mm"},
}};

// The default is the first row, whatever its language number, so a row inserted above en-US would
// become the default.
constexpr const CultureInfo* kDefault = &kCultures[0];

const CultureInfo* current = kDefault;
StaticReset resetCurrent{"Cultures", [] { current = kDefault; }};

// Folds ASCII letters only, which keeps name matching independent of the host locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    // The whole name has to match: "fr" does not find "fr-FR". Equal sizes also keep b[i] in range
    // below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::span<const CultureInfo> Cultures::All() { return kCultures; }

// Compares the stored number, not the row's position, so 0 or 15 gives nullptr instead of an
// out-of-range read.
const CultureInfo* Cultures::FindByLanguage(int language) {
    for (const CultureInfo& c : kCultures)
        if (c.language == language) return &c;
    return nullptr;
}

const CultureInfo* Cultures::FindByName(std::string_view name) {
    for (const CultureInfo& c : kCultures)
        if (SameName(c.name, name)) return &c;
    return nullptr;
}

const CultureInfo& Cultures::Current() { return *current; }

bool Cultures::SetCurrent(int language) {
    const CultureInfo* c = FindByLanguage(language);
    if (!c) {
        Log::Warning("Cultures: no culture for language " + std::to_string(language) + ", keeping " +
                     std::string(current->name));
        return false;
    }
    current = c;
    return true;
}

bool Cultures::SetCurrent(std::string_view name) {
    const CultureInfo* c = FindByName(name);
    if (!c) {
        Log::Warning("Cultures: no culture named \"" + std::string(name) + "\", keeping " +
                     std::string(current->name));
        return false;
    }
    current = c;
    return true;
}

}  // namespace engine
