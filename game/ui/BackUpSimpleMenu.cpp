/*
 * Builds a page of backup buttons and turns a press into a restore. Display loads the keys from
 * BackupManager and pairs key i with button i, while ButtonText puts each label together from
 * ShortDate, Progression and PlayTime. displayBackupButton keeps the order of the keys, so
 * OnButtonPressed can hand a button's index to LoadBackup.
 */
#include "game/ui/BackUpSimpleMenu.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Cultures.h"
#include "game/core/BackupManager.h"
#include "game/core/Preferences.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

void BackUpSimpleMenu::Describe(engine::TypeBuilder<BackUpSimpleMenu>& t) {
    t.Base<SimpleMenu>();
    t.Field("backupsButton", &BackUpSimpleMenu::backupsButton);
    t.Field("backupDate", &BackUpSimpleMenu::backupDate);
    t.Field("backupGameTime", &BackUpSimpleMenu::backupGameTime);
    t.Field("backupProgression", &BackUpSimpleMenu::backupProgression);
    t.Field("cultures", &BackUpSimpleMenu::cultures);
}

// ===========================================================================
// Texts
// ===========================================================================

std::string BackUpSimpleMenu::ShortDate(int yyyyMMdd, const std::string& cultureName) {
    const engine::CultureInfo* culture = engine::Cultures::FindByName(cultureName);
    if (!culture) {
        engine::Log::Warning("BackUpSimpleMenu: no culture " + cultureName + ", the date is written as en-US");
        culture = engine::Cultures::FindByName("en-US");
    }
    // The decimal digits are split by division: 20300405 gives year 2030, month 202004 or its like
    // is never stored, only 203004 % 100 = 4, and day 5.
    const int year = yyyyMMdd / 10000, month = yyyyMMdd / 100 % 100, day = yyyyMMdd % 100;
    auto padded = [](int value, size_t width) {
        std::string text = std::to_string(value);
        return text.size() < width ? std::string(width - text.size(), '0') + text : text;
    };
    // If even en-US is not found, this literal month-first pattern is used.
    std::string_view pattern = culture ? culture->shortDatePattern : std::string_view("M/d/yyyy");
    std::string out;
    // Each run of one repeated character is handled as a unit, and its length is the minimum
    // width: for day 5, "d" writes "5" and "dd" writes "05". Characters other than y, M and d are
    // copied as they stand.
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // One or two letters write the year within its century, so 2030 becomes "30" for "yy";
        // longer runs write the whole year.
        if (c == 'y')
            out += run <= 2 ? padded(year % 100, run) : padded(year, run);
        else if (c == 'M')
            out += padded(month, run);
        else if (c == 'd')
            out += padded(day, run);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

std::string BackUpSimpleMenu::PlayTime(float lifeTime) {
    // A day of play shows as 24 hours and more, never as the hours left over.
    long long seconds = std::isfinite(lifeTime) && lifeTime > 0 ? static_cast<long long>(lifeTime) : 0;
    // 93900 s is 1565 minutes, so 5 remain beyond the 26 whole hours and the text is "26H 05M".
    // Leftover seconds are dropped, and a negative or non-finite time reads "0H 00M".
    long long minutes = seconds / 60 % 60;
    std::string mm = std::to_string(minutes);
    if (mm.size() < 2) mm = "0" + mm;
    return std::to_string(seconds / 3600) + "H " + mm + "M";
}

std::string BackUpSimpleMenu::Progression(float percent) {
    // lround rounds halves away from zero, so 4.5 becomes 5 and shows as "05"; NaN and infinity
    // count as 0.
    long value = std::isfinite(percent) ? std::lround(percent) : 0;
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < 2) text = "0" + text;
    // The sign is added after the padding, so -5 reads "-05".
    return value < 0 ? "-" + text : text;
}

std::string BackUpSimpleMenu::ButtonText(const std::string& key, ProfileData& data) const {
    size_t language = static_cast<size_t>(Preferences::GetCurrentLanguage());
    const std::string culture = language < cultures.size() ? cultures[language] : std::string("en-US");
    return backupDate.ToString() + " " + ShortDate(BackupManager::DateOf(key), culture) + " - " +
           backupProgression.ToString() + " " + Progression(data.GetCurrentProgression()) + "%" + " - " +
           backupGameTime.ToString() + " " + PlayTime(data.lifeTime);
}

// ===========================================================================
// Page
// ===========================================================================

void BackUpSimpleMenu::Display(SimpleMenu* /*previousMenu*/, bool /*fadeIn*/, bool /*isFirstDisplayedPage*/) {
    SimpleMenu::Display(nullptr, true, false);
    // Done before the manager check, so the parent's swipe is off even when there is no manager to
    // list backups from.
    if (SimpleMenu* p = parent.Get()) p->navigationSwipe = false;
    BackupManager* manager = BackupManager::Instance();
    if (!manager) return;
    manager->LoadBackupKey();

    // Hides all authored buttons first; otherwise one filled by an earlier Display would stay
    // visible when there are now fewer copies.
    for (auto& button : backupsButton)
        if (MenuSimpleButton* b = button.Get()) b->Hide();
    displayBackupButton.clear();
    // With 7 keys and 5 buttons, the first 5 keys are shown and the warning is logged.
    const size_t shown = std::min(manager->backupKeys.size(), backupsButton.size());
    if (shown < manager->backupKeys.size())
        engine::Log::Warning("BackUpSimpleMenu: " + std::to_string(manager->backupKeys.size()) + " backups for " +
                             std::to_string(backupsButton.size()) + " buttons");

    LocalizationData* localisation = LocalizationData::Held() ? LocalizationData::Held() : LocalizationData::Entity();
    for (size_t i = 0; i < shown; ++i) {
        // Added before the null check, so an unset button still takes its place and later buttons
        // keep the index of their key.
        displayBackupButton.push_back(backupsButton[i]);
        MenuSimpleButton* button = backupsButton[i].Get();
        if (!button) continue;
        auto record = BackupManager::LoadProfilDataFromKey(manager->backupKeys[i]);
        // Must come before ButtonText, which reads the progression and play time from this record.
        record->OnLoadFromFile();
        if (engine::TextMesh* mesh = button->GetComponentInChildren<engine::TextMesh>(true)) {
            mesh->text = ButtonText(manager->backupKeys[i], *record);
            if (localisation) {
                std::string font = localisation->GetLocalizedFont2D();
                if (!font.empty()) mesh->fontName = font;
            }
            mesh->SetDirty();
        }
        // Shown only after the label is written, so an old text does not appear.
        button->Show();
    }
}

void BackUpSimpleMenu::OnButtonPressed(MenuSimpleButton* button) {
    for (size_t i = 0; i < displayBackupButton.size(); ++i)
        if (button && displayBackupButton[i].Get() == button) {
            // The index is the key's position as of the last Display.
            if (BackupManager* manager = BackupManager::Instance()) manager->LoadBackup(static_cast<int>(i));
            break;
        }
    // The base handles the press too, even after a restore was asked for.
    SimpleMenu::OnButtonPressed(button);
}

// The caller's choice is ignored here and in Hide; the base gets true.
void BackUpSimpleMenu::Show(bool /*fadeIn*/) { SimpleMenu::Show(true); }

void BackUpSimpleMenu::Hide(bool /*hideAll*/) { SimpleMenu::Hide(true); }

}  // namespace morvex
