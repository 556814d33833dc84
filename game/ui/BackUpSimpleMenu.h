#pragma once
// BackUpSimpleMenu: the menu page that lists the daily backups (BackupManager)
// with their date, progression and play time, and restores the one pressed.
//
// - Display: opens as a page of its own (no previous page), turns the parent
//   page's swipe navigation off, reads the backup keys and shows one authored
//   button per copy, newest first (copies beyond the authored buttons are not
//   shown).
// - A button reads: backupDate, the copy's date in the short date form of the
//   current language's culture, " - ", backupProgression, the progression in
//   percent (two digits at least), " - ", backupGameTime and the play time as
//   hours and minutes ("26H 05M": the hours of whole days are kept).
// - Pressing a shown button asks the backup manager to restore that copy.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ProfileData.h"
#include "game/ui/SimpleMenu.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class MenuSimpleButton;

class BackUpSimpleMenu : public SimpleMenu {
public:
    // fields --------------------------------------------------------------
    std::vector<engine::Ref<MenuSimpleButton>> backupsButton;  // authored, at least five
    std::vector<engine::Ref<MenuSimpleButton>> displayBackupButton;
    TranslatedText backupDate;
    TranslatedText backupGameTime;
    TranslatedText backupProgression;
    // The culture of each language, by AvailableLanguage - 1.
    std::vector<std::string> cultures = {"en-US", "fr-FR", "it-IT", "de-DE", "es-ES", "zh-CN", "zh-HK",
                                         "ja-JP", "ko-KR", "ru-RU", "tr-TR", "ar-SA", "pt-BR", "nl-NL"};

    // page ------------------------------------------------------------------
    void Display(SimpleMenu* previousMenu = nullptr, bool fadeIn = true, bool isFirstDisplayedPage = false) override;
    void OnButtonPressed(MenuSimpleButton* button) override;
    void Show(bool fadeIn = true) override;
    void Hide(bool hideAll = false) override;

    // texts -----------------------------------------------------------------
    // The text of the button of backup `key`, whose record is `data`.
    std::string ButtonText(const std::string& key, ProfileData& data) const;
    // `yyyyMMdd` in the culture's short date form (en-US for an unknown culture).
    static std::string ShortDate(int yyyyMMdd, const std::string& cultureName);
    // Whole hours and minutes of `lifeTime` seconds, as "{0:D1}H {1:D2}M".
    static std::string PlayTime(float lifeTime);
    // Rounded, at least two digits ("05", "100").
    static std::string Progression(float percent);

    static void Describe(engine::TypeBuilder<BackUpSimpleMenu>& t);
};

}  // namespace morvex
