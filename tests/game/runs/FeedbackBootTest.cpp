// The shipped game, headless: the "Game" scene's fade layers hang under the
// interface camera and are drawn by it alone, which draws no world (the world
// layer first, under the interface; the GUI one last of all); the attack
// light waits switched off; and a death of the player in the hub leaves the
// death burst in the player's colour.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/storage/SettingsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/GameDirector.h"
#include "game/story/CutsceneManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using Screen = CutsceneManager::Screen;

const engine::NullRenderDevice::PassRecord* Pass(const engine::test::HeadlessGame& game, const char* camera) {
    for (const auto& pass : game.renderDevice.Passes())
        if (pass.camera == camera) return &pass;
    return nullptr;
}

bool Draws(const engine::NullRenderDevice::PassRecord& pass, const char* object) {
    for (const auto& item : pass.items)
        if (item.object == object) return true;
    return false;
}

TEST(FeedbackBoot, TheFadeLayersAreDrawnByTheInterfaceCameraOverEverything) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(900);
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    ASSERT_EQ(cutscenes->GetObject()->name, "CutsceneManager") << "the scene's, not one made on demand";
    ASSERT_NE(cutscenes->filledSprite, nullptr);
    ASSERT_NE(cutscenes->hollowedSprite, nullptr);
    ASSERT_NE(cutscenes->attackLight.Get(), nullptr);
    EXPECT_FALSE(cutscenes->attackLight->IsEnabled());

    cutscenes->FadeToColor("", Screen::World, false, {0, 0, 0, 0.5f}, 0);
    cutscenes->FadeToHollowedColor("", Screen::GUI, false, {1, 0, 0, 1}, 0);
    game.Step();
    // Each camera draws its own: the level camera the hall, the interface
    // camera the layers and the interface, the world layer under the
    // interface and the GUI one over everything. The score display shows in
    // play only, so neither draws it in the hub.
    const auto* main = Pass(game, "MainCamera");
    const auto* gui = Pass(game, "GUICamera");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(Draws(*main, "Floor"));
    EXPECT_FALSE(Draws(*main, "Points")) << "the score display is the interface's, and hidden in the hub";
    EXPECT_FALSE(Draws(*main, "ScreenFadeWorld"));
    EXPECT_FALSE(Draws(*main, "ScreenFadeGUI"));
    EXPECT_FALSE(Draws(*gui, "Floor")) << "the world is drawn once";
    EXPECT_FALSE(Draws(*gui, "Ring"));
    ASSERT_GE(gui->items.size(), 3u);
    EXPECT_EQ(gui->items.front().object, "ScreenFadeWorld") << "under the whole interface";
    EXPECT_EQ(gui->items.front().texture, "Filled.png");
    EXPECT_EQ(gui->items.back().object, "ScreenFadeGUI") << "over everything";
    EXPECT_EQ(gui->items.back().texture, "Hollowed.png");
    EXPECT_FALSE(Draws(*gui, "Points")) << "the score counter shows in play only";
}

TEST(FeedbackBoot, ThePlayersDeathLeavesTheBurstInItsColour) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(900);
    GameDirector* director = GameManager::Instance()->director.Get();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->hurtShake.Get(), nullptr);
    ASSERT_NE(director->playerDeathSpecialFX.Get(), nullptr);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main->entity.Get(), nullptr);
    main->entity->Die(true);
    bool burst = false;
    for (SpecialFX* fx : game.w.world.FindObjectsOfType<SpecialFX>())
        if (fx->GetObject()->name.rfind("PlayerDeath", 0) == 0 && fx->GetObject()->ActiveInHierarchy()) {
            burst = true;
            ASSERT_FALSE(fx->spriteRenderers.empty());
            EXPECT_EQ(fx->spriteRenderers[0]->color, main->color);
        }
    EXPECT_TRUE(burst);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "alone: no slow motion";
}

// The fades of a run's start end clear: the Plains play-test's wave is seen.
TEST(FeedbackBoot, ThePlainsPlayTestPlaysUnderClearLayers) {
    engine::test::HeadlessGame game("Level1");
    engine::SettingsStore::SetInt("Playtest", 1);
    engine::SettingsStore::SetInt("PlaytestRunId", 510001);
    engine::SettingsStore::SetInt("PlaytestWorldId", 10002);
    // Looked at early in the wave, before the monsters reach the hero (a hit
    // draws its own red frame).
    for (int frame = 0; frame < 900 && !GameManager::StateIs(GameState::Play); ++frame) game.Step();
    ASSERT_TRUE(GameManager::StateIs(GameState::Play));
    game.Step(90);  // the first hit comes at about 1.7 s
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    EXPECT_EQ(cutscenes->Layer(Screen::GUI).color.a, 0);
    EXPECT_EQ(cutscenes->Layer(Screen::World).color.a, 0);
    for (const auto& pass : game.renderDevice.Passes())
        for (const auto& item : pass.items) EXPECT_EQ(item.object.rfind("ScreenFade", 0), std::string::npos) << "nothing over the wave";
    // The wave's HUD is the interface camera's alone, the hero the level camera's.
    const auto* main = Pass(game, "MainCamera");
    const auto* gui = Pass(game, "GUICamera");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(Draws(*gui, "Points"));
    EXPECT_FALSE(Draws(*main, "Points"));
    EXPECT_TRUE(Draws(*main, "Ghost"));
    EXPECT_FALSE(Draws(*gui, "Ghost"));
}

}  // namespace
}  // namespace morvex
