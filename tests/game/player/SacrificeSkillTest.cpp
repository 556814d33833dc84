// The sacrifice on the manual clock: its length in Play time, its cooldown,
// the item it puts on and takes off, and the shipped sacrifice light.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Resources.h"
#include "game/actors/Body.h"
#include "game/actors/EntityUpgrades.h"
#include "game/base/Recyclable.h"
#include "game/player/LightSacrifice.h"
#include "game/player/SacrificeSkill.h"
#include "game/player/SpellsManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/story/CutsceneManager.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

std::shared_ptr<SacrificeUpgrade> Sacrifice(int id, float duration, float cooldown) {
    auto item = std::make_shared<SacrificeUpgrade>();
    item->id = id;
    item->duration = duration;
    item->cooldown = cooldown;
    item->color = engine::Color(1, 0.2f, 0.1f, 1);
    item->glowColor = engine::Color(0.9f, 0.3f, 0.2f, 1);
    return item;
}

// A caster with an upgrades holder and a body, its sacrifice skill holding
// its own item, and the spells manager with the shipped sacrifice light.
struct SacrificeWorld : SkillWorld {
    SpellsManager* spells = world.CreateObject("Spells")->AddComponent<SpellsManager>();
    SacrificeSkill* skill = nullptr;
    std::shared_ptr<SacrificeUpgrade> item = Sacrifice(420001, 10, 4);

    SacrificeWorld() {
        engine::Object* light = engine::Resources::LoadTemplate("fx/LightSacrifice");
        EXPECT_NE(light, nullptr);
        if (light) spells->lightSacrificePrefab = light->GetComponent<Recyclable>();
        skill = Make<SacrificeSkill>(10, [&](SacrificeSkill& s) {
            engine::Object* o = s.GetObject();
            o->AddComponent<EntityUpgrades>()->entity = entity;
            world.CreateChild(*o, "Sprite")->AddComponent<Body>()->entity = entity;
            s.coolDown = 0;
            s.maxDuration = 0;
            s.sacrifice = item;
        });
    }
    bool Held() const { return entity->upgrades && entity->upgrades->Contains(item.get()); }
};

// Duration 10 with 5 s in the pause menu ends 15 s after the start, whatever
// the caster's own slowing; the item is held meanwhile and the cooldown that
// follows is the item's.
TEST(SacrificeSkill, LastsItsDurationOfPlayTimeThenTakesTheItemOffWithItsCooldown) {
    SacrificeWorld w;
    w.entity->SetTimeScale(0.25f);
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_TRUE(w.Held());
    EXPECT_FLOAT_EQ(w.skill->coolDown, 4);
    w.StepSeconds(4);
    w.game->SetState(GameState::Pause);
    w.StepSeconds(5);
    w.game->SetState(GameState::Play);
    // The start's own slowing (0.4 s at a quarter speed) counts 0.1 s.
    w.StepSeconds(6.2);
    EXPECT_TRUE(w.skill->isPerforming()) << "15.2 s after the start";
    w.StepSeconds(0.2);
    EXPECT_FALSE(w.skill->isPerforming()) << "15.4 s after the start";
    EXPECT_FALSE(w.Held());
    EXPECT_FALSE(w.skill->CanBePerformed()) << "cooling down";
    w.StepSeconds(4.1);
    EXPECT_TRUE(w.skill->CanBePerformed());
}

// Without a sacrifice there is nothing to perform.
TEST(SacrificeSkill, RefusedWithoutSacrifice) {
    SacrificeWorld w;
    w.skill->sacrifice = nullptr;
    EXPECT_FALSE(w.skill->Perform(false));
    EXPECT_FALSE(w.skill->isPerforming());
}

// The shipped light comes tinted in the item's colour and the body glows in
// its glow colour; at the end the light plays its fade and goes back to the
// pool, and the glow goes out.
TEST(SacrificeSkill, ShippedLightIsTintedThenFadesBackToThePool) {
    SacrificeWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    LightSacrifice* light = w.spells->lightSacrifice.Get();
    ASSERT_NE(light, nullptr);
    ASSERT_FALSE(light->sprites.empty());
    ASSERT_FALSE(light->particles.empty());
    for (auto& s : light->sprites) EXPECT_EQ(s->color, w.item->color);
    for (auto& p : light->particles) EXPECT_EQ(p->startColor, w.item->color);
    Body* body = w.entity->body();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->selfGlow);
    EXPECT_EQ(body->selfGlowColor, w.item->glowColor);

    w.skill->Stop();
    EXPECT_EQ(w.spells->lightSacrifice.Get(), nullptr);
    EXPECT_FALSE(body->selfGlow);
    EXPECT_TRUE(light->GetObject()->ActiveInHierarchy()) << "fading";
    w.StepSeconds(1.2);  // the fade plays in game time, slowed by the start
    EXPECT_FALSE(light->GetObject()->ActiveInHierarchy()) << "back in the pool";
}

// The main player's build slot is the sacrifice in play; a change of the
// slot during a sacrifice does not change what its end takes off.
TEST(SacrificeSkill, EndTakesOffTheSacrificeItsStartPutOn) {
    PlayerWorld w;
    Entity* e = w.SpawnMain();
    ASSERT_NE(e, nullptr);
    auto* skill = e->GetObject()->AddComponent<SacrificeSkill>();
    skill->coolDown = 0;
    skill->maxDuration = 0;
    auto first = Sacrifice(420001, 10, 1), second = Sacrifice(420002, 10, 1);
    skill->sacrifice = second;  // the roster's player wins
    w.Main()->currentSacrifice = first;
    EXPECT_EQ(skill->currentSacrifice(), first.get());
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_TRUE(e->upgrades->Contains(first.get()));
    w.Main()->currentSacrifice = second;
    skill->Stop();
    EXPECT_FALSE(e->upgrades->Contains(first.get()));
    EXPECT_FALSE(e->upgrades->Contains(second.get()));
}

// The start on the manual clock: a white flash on the GUI screen 0.1 s in,
// then the item's colour on the hollowed layer and the time scale at 0.25
// for 0.1 s of game time; a pause in the middle changes nothing, and it ends
// at 1 with the colour faded out. The end flashes the colour again.
TEST(SacrificeSkill, TheStartFlashesSlowsTimeAndComesBackToOne) {
    SacrificeWorld w;
    auto* cutscenes = w.world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    auto& gui = cutscenes->Layer(CutsceneManager::Screen::GUI);
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 1);
    w.Step(6);
    EXPECT_EQ(gui.color.a, 0) << "0.094 s";
    w.Step(1);
    EXPECT_EQ(gui.color, engine::Color::White()) << "0.109 s";
    EXPECT_FALSE(gui.hollowed);
    w.Step(1);
    EXPECT_TRUE(gui.hollowed) << "a frame later, the item's colour on the hollowed layer";
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 1);
    w.Step(7);
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 0.25f) << "0.1 s later";

    w.game->PauseGame(true);
    w.StepSeconds(1);
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 0) << "paused";
    w.game->ResumeGame(true);
    w.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 1);
    w.StepSeconds(2.2);
    EXPECT_FLOAT_EQ(gui.color.a, 0) << "the colour faded out";

    w.skill->Stop();
    EXPECT_EQ(gui.color, w.item->color) << "the end's colour at once";
    w.StepSeconds(2.2);
    EXPECT_FLOAT_EQ(gui.color.a, 0);
}

// Stopped 0.05 s in, before the start's white flash: the interface layer
// fades out from the end's colour and is never left white, nor slowed.
TEST(SacrificeSkill, EndedInItsFirstTenthLeavesNoWhiteOnTheInterface) {
    SacrificeWorld w;
    auto* cutscenes = w.world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    auto& gui = cutscenes->Layer(CutsceneManager::Screen::GUI);
    ASSERT_TRUE(w.skill->Perform(false));
    w.Step(3);
    w.skill->Stop();
    for (int frame = 0; frame < 30; ++frame) {
        w.Step(1);
        EXPECT_NE(gui.color, engine::Color::White()) << "frame " << frame;
        EXPECT_FLOAT_EQ(GameManager::timeScale(), 1) << "frame " << frame;
    }
    w.StepSeconds(2.2);
    EXPECT_FLOAT_EQ(gui.color.a, 0) << "faded out";
}

// The spells' singleton switched off in the quarter-speed moment leaves the
// game at full speed, not stuck slowed.
TEST(SacrificeSkill, AStartStoppedInItsSlowMomentGivesTheTimeBack) {
    SacrificeWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    w.Step(15);
    ASSERT_FLOAT_EQ(GameManager::timeScale(), 0.25f);
    w.spells->GetObject()->SetActive(false);
    EXPECT_FLOAT_EQ(GameManager::timeScale(), 1);
}

}  // namespace
}  // namespace morvex::test
