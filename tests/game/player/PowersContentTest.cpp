// The shipped game, headless: the character carries the overbeam (off, on
// the beam skill, with its model), the sacrifice and the chaos (off until a
// spell turns it on); the overbeam's template skill is a charged passive;
// and a sacrifice performed in the running game shows the shipped light.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Resources.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/ChaosSkill.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/LightSacrifice.h"
#include "game/player/OverBeamSkill.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/SacrificeSkill.h"
#include "game/player/SpellsManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/UpgradesList.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(PowersContent, TheCharacterCarriesOverbeamSacrificeAndChaosAndTheSacrificeShows) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(600);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main, nullptr);
    Entity* e = main->entity.Get();
    ASSERT_NE(e, nullptr);
    engine::Object* o = e->GetObject();

    auto* beam = o->GetComponent<LightBeamSkill>();
    auto* over = o->GetComponent<OverBeamSkill>();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->IsEnabled()) << "off until an upgrade turns it on";
    EXPECT_EQ(over->lightBeamSkill.Get(), beam);
    ASSERT_NE(over->beamModel.Get(), nullptr);
    ASSERT_NE(beam->beamModel.Get(), nullptr);
    EXPECT_GT(over->beamModel->BaseWidth(), beam->beamModel->BaseWidth());
    auto* chaos = o->GetComponent<ChaosSkill>();
    ASSERT_NE(chaos, nullptr);
    EXPECT_FALSE(chaos->IsEnabled());
    EXPECT_EQ(chaos->type, Skill::Type::Unactive);

    engine::Object* overbeamTemplate = engine::Resources::LoadTemplate("skills/Overbeam");
    ASSERT_NE(overbeamTemplate, nullptr);
    auto* templateSkill = overbeamTemplate->GetComponent<OverBeamSkill>();
    ASSERT_NE(templateSkill, nullptr);
    EXPECT_EQ(templateSkill->type, Skill::Type::Passive);
    EXPECT_GT(templateSkill->delay, 0);
    EXPECT_GT(templateSkill->duration, 0);
    ASSERT_NE(templateSkill->beamModel.Get(), nullptr);
    EXPECT_GT(templateSkill->beamModel->rays, beam->beamModel->rays);

    // As its upgrade does: on, with the template's settings, it charges in
    // Play and then swells the next beam.
    over->SetEnabled(true);
    over->CopyFrom(*templateSkill);
    EXPECT_TRUE(over->isPerforming()) << "a passive performs when its settings are copied";
    EXPECT_EQ(over->beamModel.Get(), templateSkill->beamModel.Get());
    GameManager::Instance()->SetState(GameState::Play);
    for (int i = 0; i < 600 && !GameManager::StateIs(GameState::Play); ++i) game.Step();  // the start-up may hold it back
    ASSERT_TRUE(GameManager::StateIs(GameState::Play));
    // The framework starts a skill `delay` after performing it; the charge then takes `delay` of Play.
    game.Step(static_cast<int>((2 * templateSkill->delay + 0.5f) * 60));
    EXPECT_TRUE(over->isReady);
    ASSERT_NE(e->emitPoint.Get(), nullptr);
    EXPECT_TRUE(e->emitPoint->ActiveSelf()) << "ready, shown in Play";
    ASSERT_TRUE(beam->Perform(true));
    game.Step(30);
    EXPECT_TRUE(over->overbeamIsActive);
    beam->Stop();
    EXPECT_TRUE(over->isReady) << "still charged: the next beam swells too";
    GameManager::Instance()->SetState(GameState::Menu);

    SpellsManager* spells = SpellsManager::Instance();
    ASSERT_TRUE(spells->lightSacrificePrefab && spells->sacrificeShake);
    ASSERT_TRUE(spells->sacrificeStart.value && spells->sacrificeLoop.value);
    auto* sacrifice = o->GetComponent<SacrificeSkill>();
    ASSERT_NE(sacrifice, nullptr);
    // The shipped sacrifice, from the item tables the game read.
    std::shared_ptr<SacrificeUpgrade> item;
    for (const auto& listed : UpgradesList::Upgrades)
        if (listed && listed->id == 420001) item = std::dynamic_pointer_cast<SacrificeUpgrade>(listed);
    ASSERT_NE(item, nullptr);
    main->currentSacrifice = item;
    ASSERT_TRUE(sacrifice->Perform(false));
    LightSacrifice* light = spells->lightSacrifice.Get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, item->color);
    EXPECT_TRUE(e->body()->selfGlow);
    sacrifice->Stop();
    game.Step(60);
    EXPECT_FALSE(light->GetObject()->ActiveInHierarchy()) << "faded back to the pool";
    EXPECT_FALSE(e->body()->selfGlow);
}

}  // namespace
}  // namespace morvex
