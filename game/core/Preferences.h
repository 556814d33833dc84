#pragma once
// Preferences: the user's settings (language, sound, music, frame rate,
// auto-aim, graphics, assist mode, vibration, screen, quality, vertical sync,
// inverted flight, the tester unlock-all switch, analytics consent). Static
// only.
//
// - Stored in the stored settings (engine::SettingsStore) as integers under
//   the current profile's save user id + "_" + the setting's name; booleans
//   as 1 and 0, any non-zero integer reading true.
// - Read and written only while the save side has a profile list loaded
//   (SaveSystem::HasProfile): before that, reads give the defaults and writes
//   are dropped, and the fields keep their before-loading values.
// - Loaded lazily on the first read (CheckVariables), and loaded again when
//   the current profile's save user changes, so the settings follow the save
//   user after a switch.
// - Every setter applies all settings at once (UpdatePreferences); storing
//   waits for Save().
// - The stored unlock-all switch reaches the game (ProfileEnvironment) only
//   while the tester options are on.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace morvex {

class Preferences {
public:
    struct PreferencesData {
        int language = 0;  // AvailableLanguage - 1
        bool soundOff = false;
        bool musicOff = false;
        bool use60FPS = true;
        bool autoAimOn = true;
        bool useHighGraphics = true;
        bool assistModeOn = false;
        bool vibrationOn = true;
        bool fullScreen = true;
        int resolutionWidth = 0;
        int resolutionHeight = 0;
        int qualityLevel = 2;
        int levelOfDetail = 0;
        int vSync = 0;
        bool invertFly = false;
        bool unlockAll = false;
        bool analyticsEnable = false;
    };
    struct Resolution {
        int width = 0;
        int height = 0;
    };

    // state ---------------------------------------------------------------
    static PreferencesData data;
    static inline bool isLoaded = false;
    static inline int languagesCount = 0;
    // Set by ResetData: while true the roster neither saves the profile nor
    // flushes the save files.
    static inline bool isResetting = false;
    static std::vector<Resolution> resolutions;  // nothing fills it yet
    static inline engine::Event<> onPreferencesUpdate;

    // properties: the getter loads, the setter loads, writes and applies ---
    static bool soundOff();
    static void soundOff(bool value);
    static bool musicOff();
    static void musicOff(bool value);
    static bool use60FPS();
    static void use60FPS(bool value);
    static bool useHighGraphics();
    static void useHighGraphics(bool value);
    static bool assistModeOn();
    static void assistModeOn(bool value);
    static bool vibrationOn();
    static void vibrationOn(bool value);
    static bool fullScreen();
    static void fullScreen(bool value);
    static bool invertFly();
    static void invertFly(bool value);
    // True only when stored true and the tester options are on.
    static bool unlockAll();
    static void unlockAll(bool value);
    static bool analyticsEnable();
    static void analyticsEnable(bool value);
    // Always false; the setter only loads and writes the field.
    static bool autoAimOn();
    static void autoAimOn(bool value);

    // operations ----------------------------------------------------------
    static void Init();
    static void CheckVariables();
    static void UpdatePreferences();
    // Stores all 17 settings in their table order, then flushes.
    static void Save();
    // Logs, deletes every stored setting and every save file, flushes, sets
    // isResetting and quits the application.
    static void ResetData();
    // Deletes the stored settings of one save user (a deleted save slot).
    static void DeleteStoredSettings(const std::string& userId);

    // language --------------------------------------------------------------
    static void SetCurrentLanguage(int index);
    static int GetCurrentLanguage();
    static int GetLanguagesCount();
    // The AvailableLanguage number (English = 1 .. Dutch = 14) of the device's
    // language (LocalizationData::systemLanguageName).
    static int GetSystemLanguage();
    static std::string LanguageName(int availableLanguage);

    // screen ----------------------------------------------------------------
    static void SetVSync(int index);
    static int GetVSync() { return data.vSync; }
    static void SetQualityLevel(int level);
    static void SetLevelOfDetail(int level);
    static int GetQualityLevel() { return data.qualityLevel; }
    static int GetLevelOfDetail() { return data.levelOfDetail; }
    static std::vector<std::string> GetResolutions();
    static int GetResolutionIndex(bool canBeNegative);
    static void SetResolution(int index);

    // stored form -----------------------------------------------------------
    static std::string GetStoredKeyName(std::string_view name);
    static int GetStoredInt(std::string_view name, int defaultValue);
    static void SetStoredInt(std::string_view name, int value);
    // The stored names of the 17 settings, in table order.
    static const std::vector<std::string>& StoredNames();

private:
    static void ApplyGraphics();
    // Quality level and vertical sync to the render device, and full screen
    // (the desktop's) when the device follows the display settings.
    static void ApplyDisplay();
};

}  // namespace morvex
