// The secondary button in the flight test level, headless on the shipped
// game: with the light explosion (410001) as the build's "PrimarySpell" and a
// run that allows spells in flight, Space launches it: the burst around the
// character, the camera shake, and the whole mana spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/Impact.h"
#include "game/core/ProfileData.h"
#include "game/player/LightExplosionSkill.h"
#include "game/player/MagicalExplosion.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/RunManager.h"
#include "tests/game/player/flight/FlightLevel.h"

namespace morvex::test {
namespace {

TEST(FlightLevel, SpaceLaunchesThePrimarySpellOfTheBuild) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "the run allows spells in flight" : "no spells in flight");
        FlightLevel level;
        Entity* e = level.Character();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(level.main->data, nullptr);
        level.main->data->SetBuildUpgrade(410001, "PrimarySpell");
        level.main->UpdateBuildUpgrades(nullptr);
        ASSERT_NE(level.main->primarySpell, nullptr);
        auto run = std::make_shared<GameRun>();
        run->allowSpellsInFly = allowed;
        RunManager::Instance()->run = run;
        // The controls weigh the spells as play begins: the run comes first, as in a run.
        level.manager->SetState(GameState::Menu);
        level.game.Step();
        level.manager->SetState(GameState::Play);
        level.game.Step(120);  // past the skills' cooldown from the spawn
        GaugeManager* mana = e->GetGauge("Mana");
        ASSERT_NE(mana, nullptr);
        mana->SetAmount(mana->Max());
        auto* skill = e->GetObject()->GetComponent<LightExplosionSkill>();
        ASSERT_NE(skill, nullptr);
        int casts = 0;
        skill->onStartEvent.Add(nullptr, "t", [&](Skill*) { ++casts; });
        size_t shakes = 0;
        CameraManager* cameras = CameraManager::Instance();
        EXPECT_GT(level.Play("FlightSpellScript.json"), 0);
        for (int i = 0; i < 20; ++i) {
            level.game.Step();
            shakes = std::max(shakes, cameras->cameraShakeList.size());
        }
        EXPECT_EQ(casts, allowed ? 1 : 0);
        bool burst = false;
        for (MagicalExplosion* x : level.game.w.world.FindObjectsOfType<MagicalExplosion>())
            burst |= x->GetObject()->ActiveInHierarchy() && x->impact && x->impact->sender.Get() == e;
        EXPECT_EQ(burst, allowed);
        if (allowed) {
            EXPECT_LT(mana->Amount(), 0.2f * mana->Max()) << "the whole gauge went (it recovers on at once)";
            EXPECT_GT(shakes, 0u) << "the cast shakes the camera";
        } else {
            EXPECT_FLOAT_EQ(mana->Amount(), mana->Max());
        }
        RunManager::Instance()->run = nullptr;
    }
}

}  // namespace
}  // namespace morvex::test
