// The shipped game, headless: after the start-up the hub draws the gate
// portal on its "Portal" point (ring, interior with the empty world's still
// picture through the portal shader, spiral) and the character that flew
// out of it, and the state is Menu.

#include <gtest/gtest.h>

#include <string>

#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/Portal.h"
#include "game/runs/RunManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

TEST(HubPortalBoot, TheHubShowsTheGatePortalAndTheCharacterThatFlewOutOfIt) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.PressStart());
    game.Step(900);
    ASSERT_EQ(GameManager::Instance()->state(), GameState::Menu);
    Portal* gate = RunManager::Instance()->currentPortal.Get();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(gate->transition, Portal::Transition::Seamless);
    Player* main = PlayerManager::Instance()->mainPlayer.Get();
    ASSERT_NE(main->entity.Get(), nullptr);
    EXPECT_TRUE(main->IsAtPlayerSpawnPoint());

    bool ring = false, interior = false, spiral = false, character = false;
    for (const auto& pass : game.renderDevice.Passes())
        for (const auto& item : pass.items) {
            if (item.object == "Ring") ring = item.texture == "Ring.png";
            if (item.object == "Interior") {
                interior = item.shader == "Morvex/Portal";
                EXPECT_EQ(item.textures.at("_PreviewTex"), "PreviewVoid.png");
                EXPECT_EQ(item.floats.at("_PreviewBlend"), 0) << "the still picture";
            }
            if (item.object == "Spiral") spiral = item.shader == "Morvex/Portal" && item.textures.at("_MainTex") == "Spiral.png";
            // The character's body: the only entity sprite in the hub.
            if (item.object == "Sprite" && item.texture.rfind("Idle", 0) == 0) character = true;
        }
    EXPECT_TRUE(ring);
    EXPECT_TRUE(interior);
    EXPECT_TRUE(spiral);
    EXPECT_TRUE(character);
}

}  // namespace
}  // namespace morvex
