// The shipped game, headless, with the spell items of tables/items/Spells
// (the tables' own checks are in UpgradesTablesTest): a profile whose
// build holds the light explosion (410001) as its "PrimarySpell" launches it
// through the main player's controls in play, spending the full mana gauge
// on a burst around the character.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/core/GameManager.h"
#include "game/core/ProfileData.h"
#include "game/player/LightExplosionSkill.h"
#include "game/player/MagicalExplosion.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/progression/UpgradesList.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(SpellBoot, ThePrimarySpellOfTheBuildLaunchesTheLightExplosion) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    for (int id : {410001, 410002, 410003, 410004, 410005})
        EXPECT_NE(dynamic_cast<SpellUpgrade*>(UpgradesList::GetUpgrade(id)), nullptr) << id;
    GameManager* manager = GameManager::Instance();
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->data, nullptr);
    main->data->SetBuildUpgrade(410001, "PrimarySpell");
    main->UpdateBuildUpgrades(nullptr);
    ASSERT_NE(main->primarySpell, nullptr);
    EXPECT_EQ(main->primarySpell->id, 410001);

    manager->SetState(GameState::Play);
    game.Step(120);  // past the skill's cooldown from the spawn
    Entity* e = main->entity.Get();
    ASSERT_NE(e, nullptr);
    GaugeManager* mana = e->GetGauge("Mana");
    mana->SetAmount(mana->Max());
    PlayerControls* controls = manager->mechanics.Get();
    ASSERT_NE(controls, nullptr);
    controls->LaunchSpell(main->primarySpell);
    auto* skill = e->GetObject()->GetComponent<LightExplosionSkill>();
    ASSERT_TRUE(skill->isPerforming());
    EXPECT_NEAR(mana->Amount(), 0, 0.01f) << "the whole gauge (it recovers on at once)";
    bool burst = false;
    for (MagicalExplosion* x : game.w.world.FindObjectsOfType<MagicalExplosion>())
        burst |= x->GetObject()->ActiveInHierarchy() && x->impact->sender.Get() == e;
    EXPECT_TRUE(burst);
}

// A fresh data folder: the new profile's build holds the roster's default
// spell as its primary one, so Space (the keyboard's "Secondary") casts it in
// play with nothing set by hand; the press is in the log.
TEST(SpellBoot, ANewProfileCastsTheDefaultSpellOnSpace) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(60);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->primarySpell, nullptr) << "the default spell is in the new build";
    EXPECT_EQ(main->primarySpell->id, 410001);
    GameManager* manager = GameManager::Instance();
    manager->SetState(GameState::Play);
    game.Step(120);
    Entity* e = main->entity.Get();
    ASSERT_NE(e, nullptr);
    GaugeManager* mana = e->GetGauge("Mana");
    mana->SetAmount(mana->Max());
    auto* script = game.input->Script();
    script->Push(engine::input::InputEvent::KeyDown(engine::input::KeyCode::Space));
    game.Step(2);
    script->Push(engine::input::InputEvent::KeyUp(engine::input::KeyCode::Space));
    game.Step(1);
    auto* skill = e->GetObject()->GetComponent<LightExplosionSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isPerforming()) << "Space cast the light explosion";
    bool pressed = false;
    for (const auto& line : game.w.log.Lines()) pressed |= line.text.find("Pressed SecondaryButton buton") != std::string::npos;
    EXPECT_TRUE(pressed);
}

}  // namespace
}  // namespace morvex
