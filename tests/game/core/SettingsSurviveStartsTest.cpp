#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/content/Content.h"
#include "engine/input/InputStack.h"
#include "engine/storage/SettingsStore.h"
#include "game/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/ui/LocalizationData.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

// Every stored setting, set away from its default (French = index 1).
const std::map<std::string, int> kStored = {
    {"language", 1},         {"soundOff", 1},         {"musicOff", 1},       {"use60FPS", 0},  {"autoAimOn", 1},
    {"useHighGraphics", 0},  {"assistModeOn", 1},     {"vibrationOn", 0},    {"fullScreen", 0},
    {"resolutionWidth", 800}, {"resolutionHeight", 600}, {"textureQuality", 3}, {"levelOfDetail", 1},
    {"vSync", 0},            {"invertFly", 1},        {"unlockAll", 1},      {"analyticsEnable", 1}};

// One start of the shipped game on `data`, as the headless run plays it, to
// its quit and the settings written at exit. `pressToStart` false skips the
// press-to-start screen; with it, start is pressed and the save slot chosen
// (the last save; a new one on the first start).
void PlayOnce(const engine::test::TempDir& data, bool pressToStart, const std::function<void(engine::World&)>& beforeQuit) {
    engine::test::TestWorld w;
    setenv("MORVEX_DATA_DIR", data.Path().c_str(), 1);
    // After the data folder is named: the input's remap store reads the settings.
    auto input = engine::input::InputStack::Scripted(w.world, engine::Content::Root() / "input");
    BuildGame(w.world);
    auto frame = [&] {
        w.Step(1.0 / 60);
        if (GameParameters::HasInstance() && GameParameters::Instance()) GameParameters::Instance()->displayPressToStartButton = pressToStart;
    };
    if (pressToStart) ASSERT_TRUE(engine::test::PassPressToStart(*input->Script(), frame));
    for (int i = 0; i < 600; ++i) frame();
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);
    beforeQuit(w.world);
    w.world.Quit();
    engine::SettingsStore::Save();
}

// Three starts never lose a stored setting: the start-up's interim English is
// shown, not stored, and the settings are applied (language included) by the
// start-up callback, with the press-to-start screen as without it.
TEST(SettingsSurviveStartsTest, EveryStoredSettingSurvivesThreeStarts) {
    for (bool pressToStart : {true, false}) {
        SCOPED_TRACE(pressToStart ? "with the press-to-start screen" : "without the press-to-start screen");
        engine::test::TempDir data;
        std::map<std::string, std::string> keys;
        PlayOnce(data, pressToStart, [&](engine::World&) {
            for (const auto& [name, value] : kStored) {
                keys[name] = Preferences::GetStoredKeyName(name);
                engine::SettingsStore::SetInt(keys[name], value);
            }
            engine::SettingsStore::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "French");
        });
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            PlayOnce(data, pressToStart, [&](engine::World&) {
                EXPECT_EQ(LocalizationData::Entity()->CurrentLanguage(), AvailableLanguage::French) << "shown";
                EXPECT_TRUE(Preferences::soundOff());
            });
            // What the next start reads: the file in the data folder.
            setenv("MORVEX_DATA_DIR", data.Path().c_str(), 1);
            engine::test::ResetAllStatics();
            for (const auto& [name, value] : kStored) EXPECT_EQ(engine::SettingsStore::GetInt(keys[name], -1), value) << name;
            EXPECT_EQ(engine::SettingsStore::GetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, ""), "French");
            engine::test::ResetAllStatics();
            unsetenv("MORVEX_DATA_DIR");
        }
    }
}

}  // namespace
}  // namespace morvex
