/*
 * Holds the settings of the current save user in one static record and carries them between the
 * settings store and the engine. CheckVariables fills the record from keys prefixed with the user
 * id, and the flag properties call it before they touch a value. Changing a flag runs
 * UpdatePreferences, which pushes the record to frame rate, graphics, language and listeners.
 * Changes stay in memory until Save writes them back. Init must run once a profile exists if
 * stored values are to apply from the start.
 */
#include "game/core/Preferences.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/storage/SaveFileStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameParameters.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/core/SystemManager.h"
#include "game/ui/AvailableLanguage.h"
#include "game/ui/LocalizationData.h"

namespace morvex {

Preferences::PreferencesData Preferences::data;
std::vector<Preferences::Resolution> Preferences::resolutions;

namespace {
// The save user whose settings `data` holds, once loaded.
std::string loadedUserId;

// isLoaded and loadedUserId are cleared along with the data, so the next CheckVariables with a
// profile reads the store again instead of keeping the defaults.
engine::StaticReset resetPreferences{"Preferences", [] {
                                         Preferences::data = Preferences::PreferencesData{};
                                         Preferences::isLoaded = false;
                                         Preferences::languagesCount = 0;
                                         Preferences::isResetting = false;
                                         Preferences::resolutions.clear();
                                         Preferences::onPreferencesUpdate.Clear();
                                         loadedUserId.clear();
                                     }};

// Switches are stored as the integers 0 and 1; on loading, every nonzero value counts as true.
int Flag(bool value) { return value ? 1 : 0; }

// The parameter set in force, if there is one (never created from here).
GameParameters* Parameters() { return GameParameters::HasInstance() ? GameParameters::Instance() : nullptr; }

// Also false while no parameter set exists, so the unlock-all setting stays without effect until
// one is there.
bool TestersOptions() {
    GameParameters* p = Parameters();
    return p && p->displayTestersOptions;
}
}  // namespace

// ===========================================================================
// Stored form
// ===========================================================================

const std::vector<std::string>& Preferences::StoredNames() {
    // DeleteStoredSettings walks this list. A setting added to CheckVariables and Save needs its
    // key here too, or that key outlives the deleted user. The keys are not always the member
    // names: qualityLevel is stored as "textureQuality".
    static const std::vector<std::string> names = {
        "language",       "soundOff",      "musicOff",       "use60FPS",       "autoAimOn",   "useHighGraphics",
        "assistModeOn",   "vibrationOn",   "fullScreen",     "resolutionWidth", "resolutionHeight",
        "textureQuality", "levelOfDetail", "vSync",          "invertFly",      "unlockAll",   "analyticsEnable"};
    return names;
}

// User id "7" and name "language" give "7_language". It reads the profile unchecked, so callers
// test HasProfile first, as the two methods below do.
std::string Preferences::GetStoredKeyName(std::string_view name) {
    return SaveSystem::profile().userId + "_" + std::string(name);
}

int Preferences::GetStoredInt(std::string_view name, int defaultValue) {
    if (!SaveSystem::HasProfile()) return defaultValue;
    return engine::SettingsStore::GetInt(GetStoredKeyName(name), defaultValue);
}

// Without a profile there is no user id to build a key from, so the value is dropped.
void Preferences::SetStoredInt(std::string_view name, int value) {
    if (!SaveSystem::HasProfile()) return;
    engine::SettingsStore::SetInt(GetStoredKeyName(name), value);
}

// Builds the keys from the given id rather than the current profile, so it can clear a user who is
// not the active one. The record in memory is left alone.
void Preferences::DeleteStoredSettings(const std::string& userId) {
    for (auto& name : StoredNames()) engine::SettingsStore::DeleteKey(userId + "_" + name);
}

// ===========================================================================
// Loading and applying
// ===========================================================================

void Preferences::CheckVariables() {
    // Without a profile the record keeps what it holds and isLoaded is not touched, so a later
    // call can still load.
    if (!SaveSystem::HasProfile()) return;
    const std::string user = SaveSystem::profile().userId;
    // Repeated calls for one user are cheap. After a switch from user A to user B the next call
    // rereads every setting, and changes of A that were not saved are overwritten.
    if (isLoaded && user == loadedUserId) return;

    int system = GetSystemLanguage();
    engine::Log::Info(LanguageName(system));
    // The record holds a zero-based index while the enum values start at 1 for the first language,
    // so system value 3 becomes the default index 2.
    data.language = GetStoredInt("language", system - 1);
    engine::Log::Info("language " + std::to_string(data.language));

    auto flag = [](const char* name, bool defaultValue) { return GetStoredInt(name, Flag(defaultValue)) != 0; };
    data.soundOff = flag("soundOff", false);
    data.musicOff = flag("musicOff", false);
    data.use60FPS = flag("use60FPS", true);
    data.autoAimOn = flag("autoAimOn", false);
    data.useHighGraphics = flag("useHighGraphics", true);
    data.assistModeOn = flag("assistModeOn", false);
    data.vibrationOn = flag("vibrationOn", true);
    data.fullScreen = flag("fullScreen", true);
    // A user with no stored size starts with the current size of the screen.
    data.resolutionWidth = GetStoredInt("resolutionWidth", engine::Screen::Width());
    data.resolutionHeight = GetStoredInt("resolutionHeight", engine::Screen::Height());
    data.qualityLevel = GetStoredInt("textureQuality", ProfileEnvironment::qualityLevel);
    data.levelOfDetail = GetStoredInt("levelOfDetail", 2);
    data.vSync = GetStoredInt("vSync", 1);
    data.invertFly = flag("invertFly", false);
    data.unlockAll = flag("unlockAll", false);
    data.analyticsEnable = flag("analyticsEnable", false);

    // Marked only after all values are read; the early return above needs both the flag and the
    // matching user id.
    isLoaded = true;
    loadedUserId = user;
}

// The high setting gives factor 0.9, quality 3 and post-processing on; the low one gives 0.75,
// quality 2 and post-processing off. ApplyDisplay comes last because it hands the quality level
// written here to the device.
void Preferences::ApplyGraphics() {
    ProfileEnvironment::resolutionFactor = data.useHighGraphics ? 0.9f : 0.75f;
    // Never made from here: without the start-up controller there is no window to resize.
    if (SystemManager::HasInstance())
        if (SystemManager* system = SystemManager::Instance()) system->SetFactoredResolution(ProfileEnvironment::resolutionFactor);
    int quality = data.useHighGraphics ? 3 : 2;
    if (ProfileEnvironment::qualityLevel != quality) ProfileEnvironment::qualityLevel = quality;
    // Replaces the value the parameter set was authored with, each time graphics are applied.
    if (GameParameters* p = Parameters()) p->usePostProcessing = data.useHighGraphics;
    ApplyDisplay();
}

void Preferences::ApplyDisplay() {
    engine::RenderPipeline* pipeline = engine::RenderPipeline::Current();
    // Without a pipeline nothing reaches the device, but the values remain in ProfileEnvironment
    // and the record for the next call.
    if (!pipeline) return;
    engine::RenderDevice& device = pipeline->Device();
    device.SetQualityLevel(ProfileEnvironment::qualityLevel);
    // Asked only when it changes: a new mode makes the window flicker.
    if (device.followsDisplaySettings && device.FullScreen() != data.fullScreen) device.SetFullScreen(data.fullScreen);
    // The count comes from ProfileEnvironment, not from the record. Init and SetVSync copy it
    // there; loading the settings alone does not.
    device.SetVSyncCount(ProfileEnvironment::vSyncCount);
}

// Applies the record as it stands, without loading or saving. The event goes out last, so
// listeners find graphics, unlocking and language already settled. A listener that calls one of
// the flag setters makes this method run again.
void Preferences::UpdatePreferences() {
    engine::Log::Info("UpdatePreferences");
    ProfileEnvironment::maxFPS = data.use60FPS ? 60 : 30;
    // The assist mode resets the main player's entity once the player side has one.
    ApplyGraphics();
    // A stored tester switch must not unlock everything in a build without tester options.
    if (GameParameters* p = Parameters()) p->unlockAll = data.unlockAll && TestersOptions();
    // This may correct the stored index, as it clamps it to the languages available.
    SetCurrentLanguage(data.language);
    // The sound mixer listens, and mutes sounds and music as stored.
    onPreferencesUpdate.Invoke();
}

// The screen size is put in first so that the record has a usable size even without a profile; a
// load that follows replaces it with the stored one.
void Preferences::Init() {
    data.resolutionWidth = engine::Screen::Width();
    data.resolutionHeight = engine::Screen::Height();
    CheckVariables();
    // The stored vertical sync is the engine's from the start, not only once the options change it.
    if (isLoaded) ProfileEnvironment::vSyncCount = data.vSync;
    // Has to follow the vertical sync assignment, since ApplyDisplay, reached from here, reads
    // that count.
    UpdatePreferences();
}

// The keys must match those read in CheckVariables, or a setting falls back to its default at the
// next load. With no profile every write is skipped.
void Preferences::Save() {
    SetStoredInt("language", data.language);
    SetStoredInt("soundOff", Flag(data.soundOff));
    SetStoredInt("musicOff", Flag(data.musicOff));
    SetStoredInt("use60FPS", Flag(data.use60FPS));
    SetStoredInt("autoAimOn", Flag(data.autoAimOn));
    SetStoredInt("useHighGraphics", Flag(data.useHighGraphics));
    SetStoredInt("assistModeOn", Flag(data.assistModeOn));
    SetStoredInt("vibrationOn", Flag(data.vibrationOn));
    SetStoredInt("fullScreen", Flag(data.fullScreen));
    SetStoredInt("resolutionWidth", data.resolutionWidth);
    SetStoredInt("resolutionHeight", data.resolutionHeight);
    SetStoredInt("textureQuality", data.qualityLevel);
    SetStoredInt("levelOfDetail", data.levelOfDetail);
    SetStoredInt("vSync", data.vSync);
    SetStoredInt("invertFly", Flag(data.invertFly));
    SetStoredInt("unlockAll", Flag(data.unlockAll));
    SetStoredInt("analyticsEnable", Flag(data.analyticsEnable));
    engine::SettingsStore::Save();
}

// Unlike DeleteStoredSettings, this is not limited to the keys of one user.
void Preferences::ResetData() {
    engine::Log::Info("---- Reset Data ! ----");
    engine::SettingsStore::DeleteAll();
    // All data means the save files too, or the profiles would come back.
    SaveSystem::Forget();
    int removed = engine::SaveFileStore::DeleteAll();
    engine::Log::Info("Reset Data: " + std::to_string(removed) + " save files deleted");
    // Comes before Quit, so the deletions are handed over before the shutdown begins.
    engine::SettingsStore::Save();
    // Raised ahead of Quit so that code running during the shutdown can already see that a reset
    // is under way.
    isResetting = true;
    if (engine::World* world = engine::World::Current()) world->Quit();
}

// ===========================================================================
// Properties
// ===========================================================================

namespace {
// The member pointer lets the plain flags share one body, with the load check in a single place.
bool Read(bool Preferences::PreferencesData::*field) {
    Preferences::CheckVariables();
    return Preferences::data.*field;
}
// The check must come before the assignment: a first load afterwards would overwrite the new value
// with the stored one. The old value is not compared, so listeners are called even when nothing
// changed.
void Write(bool Preferences::PreferencesData::*field, bool value) {
    Preferences::CheckVariables();
    Preferences::data.*field = value;
    Preferences::UpdatePreferences();
}
}  // namespace

bool Preferences::soundOff() { return Read(&PreferencesData::soundOff); }
void Preferences::soundOff(bool value) { Write(&PreferencesData::soundOff, value); }
bool Preferences::musicOff() { return Read(&PreferencesData::musicOff); }
void Preferences::musicOff(bool value) { Write(&PreferencesData::musicOff, value); }
bool Preferences::use60FPS() { return Read(&PreferencesData::use60FPS); }
void Preferences::use60FPS(bool value) { Write(&PreferencesData::use60FPS, value); }
bool Preferences::useHighGraphics() { return Read(&PreferencesData::useHighGraphics); }
void Preferences::useHighGraphics(bool value) { Write(&PreferencesData::useHighGraphics, value); }
bool Preferences::assistModeOn() { return Read(&PreferencesData::assistModeOn); }
void Preferences::assistModeOn(bool value) { Write(&PreferencesData::assistModeOn, value); }
bool Preferences::vibrationOn() { return Read(&PreferencesData::vibrationOn); }
void Preferences::vibrationOn(bool value) { Write(&PreferencesData::vibrationOn, value); }
bool Preferences::fullScreen() { return Read(&PreferencesData::fullScreen); }
void Preferences::fullScreen(bool value) { Write(&PreferencesData::fullScreen, value); }
bool Preferences::invertFly() { return Read(&PreferencesData::invertFly); }
void Preferences::invertFly(bool value) { Write(&PreferencesData::invertFly, value); }
bool Preferences::analyticsEnable() { return Read(&PreferencesData::analyticsEnable); }
void Preferences::analyticsEnable(bool value) { Write(&PreferencesData::analyticsEnable, value); }

// The raw value stays in the record and the tester check is made on reading. A stored true
// therefore reads as false without tester options and as true again once they are allowed.
bool Preferences::unlockAll() {
    CheckVariables();
    return data.unlockAll && TestersOptions();
}

void Preferences::unlockAll(bool value) {
    CheckVariables();
    data.unlockAll = value;
    UpdatePreferences();
}

bool Preferences::autoAimOn() { return false; }

// Keeps the value for Save without running an update or calling listeners; the getter answers
// false whatever is held here.
void Preferences::autoAimOn(bool value) {
    CheckVariables();
    data.autoAimOn = value;
}

// ===========================================================================
// Language
// ===========================================================================

int Preferences::GetLanguagesCount() {
    // Zero means not counted yet, which is also the state the static reset restores.
    if (languagesCount == 0) languagesCount = kAvailableLanguageCount;
    return languagesCount;
}

// Takes the enum value, not the zero-based index, so callers holding an index add 1.
std::string Preferences::LanguageName(int availableLanguage) {
    std::string_view name = AvailableLanguageName(static_cast<AvailableLanguage>(availableLanguage));
    return name.empty() ? std::string("None") : std::string(name);
}

void Preferences::SetCurrentLanguage(int index) {
    // With 10 languages, index 12 becomes 9 and selects enum value 10, while -1 becomes 0 and
    // selects value 1.
    index = std::clamp(index, 0, GetLanguagesCount() - 1);
    const auto language = static_cast<AvailableLanguage>(index + 1);
    engine::Log::Info(LanguageName(index + 1));
    if (LocalizationData* localisation = LocalizationData::Entity())
        if (localisation->CurrentLanguage() != language) localisation->ChangeLanguage(language);
    engine::Log::Info("data.language " + std::to_string(data.language));
    // Written after the language change, so code reached from ChangeLanguage still finds the
    // previous index. Storing the clamped value keeps an index out of range from being saved.
    data.language = index;
}

int Preferences::GetCurrentLanguage() {
    LocalizationData* localisation = LocalizationData::Entity();
    // The reverse of SetCurrentLanguage: enum value 4 gives index 3. Without localisation data it
    // assumes value 1, hence index 0, and the clamp also turns a value of 0 into index 0.
    int current = localisation ? static_cast<int>(localisation->CurrentLanguage()) : 1;
    return std::clamp(current - 1, 0, GetLanguagesCount() - 1);
}

int Preferences::GetSystemLanguage() {
    // The device's language by the platform's name; every other one, Chinese
    // that names no script included, is English.
    const std::string name = LocalizationData::systemLanguageName ? LocalizationData::systemLanguageName() : std::string();
    if (name == "Unknown") return static_cast<int>(AvailableLanguage::English);
    std::optional<AvailableLanguage> language = AvailableLanguageFromName(name);
    // A name that matches no available language yields no value and ends up as English. The result
    // is an enum value, so CheckVariables subtracts 1.
    return static_cast<int>(language.value_or(AvailableLanguage::English));
}

// ===========================================================================
// Screen
// ===========================================================================

void Preferences::SetVSync(int index) {
    // Two copies are kept: the record for Save and ProfileEnvironment for ApplyDisplay, so both
    // are set before the call. Listeners are not told.
    data.vSync = index;
    ProfileEnvironment::vSyncCount = index;
    ApplyDisplay();
}

void Preferences::SetQualityLevel(int level) {
    data.qualityLevel = level;
    ApplyGraphics();
}

void Preferences::SetLevelOfDetail(int level) {
    data.levelOfDetail = level;
    ApplyGraphics();
}

// Texts such as "1920 x 1080" keep the order of the list, so a position in the result can be
// passed to SetResolution.
std::vector<std::string> Preferences::GetResolutions() {
    std::vector<std::string> texts;
    for (auto& r : resolutions) texts.push_back(std::to_string(r.width) + " x " + std::to_string(r.height));
    return texts;
}

int Preferences::GetResolutionIndex(bool canBeNegative) {
    for (size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i].width == data.resolutionWidth && resolutions[i].height == data.resolutionHeight)
            return static_cast<int>(i);
    // -1 lets a caller tell that the current size is not in the list. Otherwise the last entry
    // stands in, index 2 of 3, and an empty list gives 0, so 0 does not prove that an entry
    // exists.
    if (canBeNegative) return -1;
    return resolutions.empty() ? 0 : static_cast<int>(resolutions.size()) - 1;
}

void Preferences::SetResolution(int index) {
    // Also catches the -1 from GetResolutionIndex and the 0 it gives for an empty list.
    if (index < 0 || index >= static_cast<int>(resolutions.size())) return;
    data.resolutionWidth = resolutions[static_cast<size_t>(index)].width;
    data.resolutionHeight = resolutions[static_cast<size_t>(index)].height;
    if (engine::RenderPipeline* pipeline = engine::RenderPipeline::Current())
        pipeline->Device().SetResolution(data.resolutionWidth, data.resolutionHeight);
    // Runs after the device has its new size, so that the resolution factor is set again on top of
    // it.
    ApplyGraphics();
}

}  // namespace morvex
