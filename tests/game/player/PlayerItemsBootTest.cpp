// The shipped game, headless, in a Madness run opened in "Level1" with the
// play-test keys: the run's item and, with the assist mode on, the assist's
// reach the main player's character beside a new profile's default spell:
// the game runs at 0.85 and his health takes half the damage, life after life.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Damage.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityUpgrades.h"
#include "game/actors/HealthManager.h"
#include "game/core/GameManager.h"
#include "game/core/Preferences.h"
#include "game/core/SaveSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

constexpr int kMadness = 965517;
constexpr int kAssistItem = 493001;
constexpr int kMadnessItem = 493002;
constexpr int kDefaultSpell = 410001;  // in a new profile's build

std::vector<int> HeldIds(const Entity* e) {
    std::vector<int> ids;
    for (const GroupUpgrade* u : e->upgrades->GetActiveUpgrades()) ids.push_back(u->id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

Entity* CharacterInPlay(engine::test::HeadlessGame& game) {
    for (int frame = 0; frame < 60 * 10; ++frame) {
        game.Step();
        Player* main = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
        Entity* e = main ? main->entity.Get() : nullptr;
        if (e && RunManager::CurrentRun() && GameManager::StateIs(GameState::Play) && e->GetObject()->ActiveInHierarchy()) return e;
    }
    return nullptr;
}

TEST(PlayerItemsBoot, MadnessPutsItsItemOnTheCharacterAndTheAssistModeItsOwn) {
    struct Case {
        bool assist;
        std::vector<int> held;
        float gameSpeed, damageFactor;
    };
    const Case kCases[] = {
        {false, {kDefaultSpell, kMadnessItem}, 1, 1},
        {true, {kDefaultSpell, kAssistItem, kMadnessItem}, 0.85f, 0.5f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.assist ? "assist on" : "assist off");
        engine::test::HeadlessGame game("Level1");
        engine::SettingsStore::SetInt("Playtest", 1);
        engine::SettingsStore::SetInt("PlaytestRunId", kMadness);
        engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
        // The player's choice, kept with his profile once it is loaded.
        for (int frame = 0; frame < 60 && !SaveSystem::HasProfile(); ++frame) game.Step();
        ASSERT_TRUE(SaveSystem::HasProfile());
        ASSERT_EQ(RunManager::CurrentRun(), nullptr) << "chosen before the run starts";
        Preferences::assistModeOn(c.assist);
        Entity* e = CharacterInPlay(game);
        ASSERT_NE(e, nullptr) << "the character in play";
        ASSERT_EQ(RunManager::CurrentRun()->id, kMadness);
        ASSERT_NE(e->upgrades.Get(), nullptr) << "the character holds items";
        EXPECT_EQ(HeldIds(e), c.held);
        EXPECT_FLOAT_EQ(GameManager::Instance()->assistTimeScale, c.gameSpeed) << "the game's speed in play";
        HealthManager* health = e->health.Get();
        // Each new life of the pooled character starts with a reset.
        for (int life = 1; life <= 2; ++life) {
            SCOPED_TRACE(life);
            EXPECT_FLOAT_EQ(health->damageFactor, c.damageFactor);
            const float before = health->amount;
            health->ApplyDamage(Damage{}, -2);
            EXPECT_FLOAT_EQ(before - health->amount, 2 * c.damageFactor);
            e->Reset();
        }
        Preferences::assistModeOn(false);
    }
}

}  // namespace
}  // namespace morvex
