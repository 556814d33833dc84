/*
 * Drives the static Preferences settings and checks what they store, what they read back and which
 * systems they reach. Settings live in SettingsStore under the save user, an underscore and the
 * setting's name, so the tests seed and inspect the store directly by key. A profile list has to
 * be loaded first, which LoadProfilesOf does; without one, reads give defaults and saves are
 * dropped. Applying the settings passes them on to ProfileEnvironment, GameParameters, the
 * localisation table, the render device and the listeners of onPreferencesUpdate.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/storage/SaveFileStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/core/ProfileEnvironment.h"
#include "game/core/SaveSystem.h"
#include "game/presentation/SoundMixer.h"
#include "game/ui/LocalizationData.h"
#include "tests/game/core/SaveSystemFixture.h"

using engine::SettingsStore;
using morvex::Preferences;
using morvex::ProfileEnvironment;
using morvex::SaveSystem;

namespace {

class PreferencesTest : public save_test::SaveGameTest {
protected:
    PreferencesTest() { UseLocalisation(); }
    // A localisation table of its own, starting in English, on a device set to `device`.
    static void UseLocalisation(const std::string& device = "English") {
        // The name is captured by value, because the callback outlives the argument it came from.
        morvex::LocalizationData::systemLanguageName = [device] { return device; };
        morvex::LocalizationData::SetFinder([] { return std::vector{std::make_shared<morvex::LocalizationData>()}; });
        // Starting from a stored English makes a later change to the device's language visible as
        // a real switch.
        SettingsStore::SetString(morvex::LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");
    }
    static morvex::AvailableLanguage Localised() { return morvex::LocalizationData::Entity()->CurrentLanguage(); }
    // The save side with a profile list loaded for `user`.
    static void LoadProfilesOf(const std::string& user) {
        SaveSystem::Login(user);
        // The returned profile is not needed; the call is made after the login so that the list
        // gets loaded for that user.
        SaveSystem::GetProfile(1);
    }
    morvex::GameParameters* Parameters(bool testers) {
        auto* p = w->world.CreateObject("Parameters")->AddComponent<morvex::GameParameters>();
        p->displayTestersOptions = testers;
        return p;
    }
};

}  // namespace

TEST_F(PreferencesTest, BeforeAProfileListIsLoadedReadsGiveDefaultsAndWritesAreDropped) {
    // The store holds a 1 here, so a soundOff() that reads false proves that the store was not
    // consulted.
    SettingsStore::SetInt("_soundOff", 1);
    EXPECT_FALSE(SaveSystem::HasProfile());
    EXPECT_FALSE(Preferences::soundOff());
    EXPECT_TRUE(Preferences::use60FPS());
    EXPECT_TRUE(Preferences::useHighGraphics());
    EXPECT_TRUE(Preferences::vibrationOn());
    EXPECT_TRUE(Preferences::fullScreen());
    EXPECT_EQ(Preferences::GetQualityLevel(), 2);
    EXPECT_FALSE(Preferences::isLoaded);
    // The field is set directly, which leaves Save() as the step that must refuse to write.
    Preferences::data.musicOff = true;
    Preferences::Save();
    EXPECT_FALSE(SettingsStore::HasKey("_musicOff"));
    EXPECT_EQ(Preferences::GetStoredInt("soundOff", 7), 7) << "not even looked up";
}

TEST_F(PreferencesTest, SettingsAreKeyedByTheSaveUserOfTheCurrentProfile) {
    struct Case {
        const char* user;
        const char* key;
    };
    constexpr Case kCases[] = {{"", "_soundOff"}, {"Save:123456", "Save:123456_soundOff"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.user);
        LoadProfilesOf(c.user);
        EXPECT_EQ(Preferences::GetStoredKeyName("soundOff"), c.key);
        Preferences::soundOff(true);
        Preferences::Save();
        // The fallback of -1 differs from the expected 1, so a missing key fails the check instead
        // of passing unnoticed.
        EXPECT_EQ(SettingsStore::GetInt(c.key, -1), 1);
    }
}

TEST_F(PreferencesTest, SaveStoresEverySettingAsAnInteger) {
    LoadProfilesOf("S");
    Preferences::CheckVariables();
    Preferences::Save();
    // With the user S, the setting soundOff is stored as S_soundOff.
    for (auto& name : Preferences::StoredNames()) EXPECT_TRUE(SettingsStore::HasKey("S_" + name)) << name;
    EXPECT_EQ(Preferences::StoredNames().size(), 17u);
    EXPECT_EQ(SettingsStore::GetInt("S_vSync", -1), 1) << "loading default";
    EXPECT_EQ(SettingsStore::GetInt("S_levelOfDetail", -1), 2);
    Restart();
    // The restart calls for a new login and profile list before stored settings can be read again.
    LoadProfilesOf("S");
    SettingsStore::SetInt("S_soundOff", 5);  // any non-zero integer reads true
    EXPECT_TRUE(Preferences::soundOff());
}

TEST_F(PreferencesTest, TheLanguageDefaultsToTheDevicesAndIsClamped) {
    struct Case {
        const char* device;
        int index;
    };
    // The index is zero-based and one less than the AvailableLanguage value: Portuguese is index
    // 12 and enum value 13. Names without a match, such as Swedish or plain Chinese, fall back to
    // index 0.
    constexpr Case kCases[] = {{"Portuguese", 12}, {"Chinese", 0}, {"ChineseSimplified", 5}, {"ChineseTraditional", 6},
                               {"Arabic", 11},     {"Dutch", 13},  {"French", 1},            {"Swedish", 0},
                               {"Unknown", 0},     {"", 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.device);
        Restart();
        UseLocalisation(c.device);
        LoadProfilesOf("");
        // Init() loads the settings and applies them, so the index and the localisation table must
        // agree right afterwards.
        Preferences::Init();
        EXPECT_EQ(Preferences::data.language, c.index);
        EXPECT_EQ(static_cast<int>(Localised()), c.index + 1) << "switched at the first apply";
        EXPECT_EQ(Preferences::GetCurrentLanguage(), c.index);
    }
    // With 14 languages the valid range is 0 to 13, so 40 is pulled down to 13, which is Dutch,
    // and -3 is raised to 0.
    Preferences::SetCurrentLanguage(40);
    EXPECT_EQ(Preferences::data.language, 13);
    EXPECT_EQ(Localised(), morvex::AvailableLanguage::Dutch);
    EXPECT_TRUE(Log().Contains("Dutch"));
    // The localisation side stores the language by its name, while Preferences keeps it as an
    // index.
    EXPECT_EQ(SettingsStore::GetString(morvex::LocalizationData::CURRENT_LANGUAGE_SAVE_KEY), "Dutch");
    Preferences::SetCurrentLanguage(-3);
    EXPECT_EQ(Preferences::data.language, 0);
    EXPECT_EQ(Preferences::GetLanguagesCount(), 14);
}

TEST_F(PreferencesTest, ApplyingReachesTheMixerFrameRateAndGraphics) {
    LoadProfilesOf("");
    // The object has to exist before the settings are applied, since the post-processing flag is
    // written to it.
    auto* params = Parameters(false);
    int updates = 0;
    Preferences::onPreferencesUpdate.Add(nullptr, "count", [&] { ++updates; });
    // The mixer is a manager of the shipped scenes; it hears every update.
    auto* mixer = w->world.CreateObject("SoundMixer")->AddComponent<morvex::SoundMixer>();
    Preferences::soundOff(true);
    Preferences::use60FPS(false);
    // Low graphics gives a resolution factor of 0.75, quality level 2 and no post-processing; high
    // graphics gives 0.9, level 3 and post-processing.
    Preferences::useHighGraphics(false);
    EXPECT_TRUE(mixer->MuteSounds());
    EXPECT_FALSE(mixer->MuteMusic());
    EXPECT_EQ(ProfileEnvironment::maxFPS, 30);
    EXPECT_EQ(ProfileEnvironment::resolutionFactor, 0.75f);
    EXPECT_EQ(ProfileEnvironment::qualityLevel, 2);
    EXPECT_FALSE(params->usePostProcessing);
    Preferences::useHighGraphics(true);
    EXPECT_EQ(ProfileEnvironment::qualityLevel, 3);
    EXPECT_EQ(ProfileEnvironment::resolutionFactor, 0.9f);
    EXPECT_TRUE(params->usePostProcessing);
    // Four setter calls have run by now: soundOff, use60FPS and useHighGraphics twice. Each one
    // applies at once, without Save(), firing the event and logging one line.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(Log().Count("UpdatePreferences"), 4);
    // Once disabled it no longer listens.
    mixer->SetEnabled(false);
    Preferences::musicOff(true);
    // The setting has changed, but the disabled mixer keeps the value from its last update.
    EXPECT_FALSE(mixer->MuteMusic());
}

// Quality, vertical sync and full screen (the stored setting, true unless
// stored otherwise) reach the render device itself.
TEST_F(PreferencesTest, DisplaySettingsReachTheRenderDevice) {
    LoadProfilesOf("");
    engine::NullRenderDevice device(640, 480);
    engine::RenderPipeline pipeline(w->world, device);
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and touch only
        // static state.
        void (*apply)();
        int quality;
        bool fullScreen;
        int vSync;
    };
    // The rows share one device and build on each other, so their order matters. The vertical sync
    // of 1 from the first row holds until the fifth sets 2, and windowed mode lasts from the
    // fourth row until the last one ends it.
    const Case cases[] = {
        {"the stored settings at start-up", [] { SettingsStore::SetInt("_vSync", 1), Preferences::Init(); }, 3, true, 1},
        {"low graphics", [] { Preferences::useHighGraphics(false); }, 2, true, 1},
        {"high graphics", [] { Preferences::useHighGraphics(true); }, 3, true, 1},
        {"windowed", [] { Preferences::fullScreen(false); }, 3, false, 1},
        {"vertical sync every other refresh", [] { Preferences::SetVSync(2); }, 3, false, 2},
        {"full screen again", [] { Preferences::fullScreen(true); }, 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(device.QualityLevel(), c.quality);
        EXPECT_EQ(device.RequestedFullScreen(), c.fullScreen);
        EXPECT_EQ(device.RequestedVSyncCount(), c.vSync);
    }
}

TEST_F(PreferencesTest, AutoAimAlwaysReadsFalse) {
    LoadProfilesOf("");
    // The getter answers false, so this call passes true; the field keeps that true while the
    // getter goes on answering false.
    Preferences::autoAimOn(!Preferences::autoAimOn());
    EXPECT_TRUE(Preferences::data.autoAimOn);
    EXPECT_FALSE(Preferences::autoAimOn());
}

TEST_F(PreferencesTest, AStoredUnlockAllCountsOnlyWithTesterOptions) {
    LoadProfilesOf("");
    SettingsStore::SetInt("_unlockAll", 1);
    auto* params = Parameters(false);
    Preferences::UpdatePreferences();
    // The stored 1 does arrive in data.unlockAll; the tester switch is checked later, by the
    // getter and when the settings are applied.
    Preferences::CheckVariables();
    EXPECT_TRUE(Preferences::data.unlockAll);
    EXPECT_FALSE(Preferences::unlockAll());
    Preferences::UpdatePreferences();
    EXPECT_FALSE(params->unlockAll) << "no unlocking everything without tester options";
    params->displayTestersOptions = true;
    EXPECT_TRUE(Preferences::unlockAll());
    // Turning on the tester switch changes the getter's answer at once, but params->unlockAll
    // follows only with the next apply.
    Preferences::UpdatePreferences();
    EXPECT_TRUE(params->unlockAll);
}

TEST_F(PreferencesTest, SettingsFollowTheSaveUserAfterASwitch) {
    // Both users are seeded with opposite values before either logs in, so settings left over from
    // A would show up as a wrong answer for B.
    SettingsStore::SetInt("A_musicOff", 1);
    SettingsStore::SetInt("B_musicOff", 0);
    SettingsStore::SetInt("B_language", 4);
    LoadProfilesOf("A");
    EXPECT_TRUE(Preferences::musicOff());
    LoadProfilesOf("B");
    EXPECT_FALSE(Preferences::musicOff()) << "B's own settings, not A's";
    EXPECT_EQ(Preferences::data.language, 4);
    Preferences::vibrationOn(false);
    Preferences::Save();
    EXPECT_EQ(SettingsStore::GetInt("B_vibrationOn", -1), 0);
    // Save() ran only while B was current, so no key for this setting may appear under A.
    EXPECT_FALSE(SettingsStore::HasKey("A_vibrationOn"));
}

TEST_F(PreferencesTest, ScreenSettingsAreStored) {
    LoadProfilesOf("");
    Preferences::SetVSync(2);
    EXPECT_EQ(Preferences::GetVSync(), 2);
    EXPECT_EQ(ProfileEnvironment::vSyncCount, 2);
    Preferences::SetQualityLevel(1);
    EXPECT_EQ(Preferences::GetQualityLevel(), 1);
    // Before a resolution is chosen, the lookup answers -1 when passed true and 0 when passed
    // false.
    EXPECT_EQ(Preferences::GetResolutionIndex(true), -1);
    EXPECT_EQ(Preferences::GetResolutionIndex(false), 0);
    // The list is filled by hand, so the test does not depend on the display of the machine it
    // runs on.
    Preferences::resolutions = {{800, 600}, {1920, 1080}};
    Preferences::SetResolution(1);
    EXPECT_EQ(Preferences::GetResolutions(), (std::vector<std::string>{"800 x 600", "1920 x 1080"}));
    EXPECT_EQ(Preferences::GetResolutionIndex(true), 1);
    // Index 7 lies beyond the two entries and must leave the stored width at 1920.
    Preferences::SetResolution(7);
    EXPECT_EQ(Preferences::data.resolutionWidth, 1920);
}

TEST_F(PreferencesTest, ResetDataEmptiesSettingsAndSaveFilesAndQuits) {
    LoadProfilesOf("");
    SaveSystem::file().Save("GameCondition5", 0.5f);
    SaveSystem::Save();
    SettingsStore::SetString("lastUserId", "Save:1");
    // Settings and save file must really exist before the reset, or the checks for their absence
    // at the end would prove nothing.
    ASSERT_TRUE(SettingsStore::Save().Wait());
    ASSERT_TRUE(engine::SaveFileStore::Exists("p1"));
    Preferences::ResetData();
    EXPECT_TRUE(Log().Contains("---- Reset Data ! ----"));
    EXPECT_TRUE(Preferences::isResetting);
    // The quit may be merely requested or already under way at this point, and both are accepted.
    EXPECT_TRUE(w->world.QuitRequested() || w->world.IsQuitting());
    SaveSystem::Save();  // a late save writes nothing back
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("lastUserId"));
    EXPECT_FALSE(engine::SaveFileStore::Exists("p1"));
    EXPECT_FALSE(engine::SaveFileStore::Exists("Profiles"));
}
