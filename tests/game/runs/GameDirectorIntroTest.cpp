// The director's intro in the hub: the gate portal opens on the hub's
// "Portal" point, the player flies out of it as an orb and lands on the
// hub's spawn point, and the state becomes Menu 3 s later, the main page
// half a second after.

#include <gtest/gtest.h>

#include "game/runs/GameDirector.h"
#include "tests/game/runs/PortalWorld.h"

namespace morvex::test {
namespace {

struct HubIntro : PortalWorld {
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    GameDirector* director = world.CreateObject("Director")->AddComponent<GameDirector>();
    SpawnPoint* gatePoint = nullptr;

    HubIntro() {
        runs->gatePortalPrefab = runs->basePortalPrefab = portalPrefab;
        game->menuLevel = hub;
        game->SetState(GameState::Startup);
        gatePoint = Point("Gate", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {0, 0, 0});
        gatePoint->GetObject()->tag = "Portal";
        gatePoint->GetObject()->GetTransform().SetPosition({-1, 1.7f, 0});
        level->spawnPoints.emplace_back(gatePoint);
        director->emptyLevel = destination;
        director->cameraIntroDuration = 1;
        ConnectAll();
        roster->activePlayers.resize(1);
    }
};

TEST(GameDirectorIntro, TheGatePortalOpensThePlayerFliesOutThenTheMenuFollows) {
    for (bool withOrb : {true, false}) {
        SCOPED_TRACE(withOrb ? "carried by an orb" : "no orb to carry the player");
        HubIntro w;
        if (!withOrb) w.portals->dudozOrb = nullptr;
        w.director->FadeOutLogoAndPlayIntroCutscene();
        Portal* gate = w.runs->currentPortal.Get();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->destination.Get(), w.destination) << "no run: the empty world";
        EXPECT_TRUE(gate->GetObject()->ActiveSelf()) << "shown";
        EXPECT_EQ(gate->GetObject()->GetTransform().Position(), engine::Vector3(-1, 1.7f, 0));

        w.sw.w.StepSeconds(1.4);  // the fade to black and the glide
        EXPECT_EQ(w.Main()->entity.Get(), nullptr) << "not out yet";
        w.sw.w.StepSeconds(withOrb ? 1.4 : 0.2);  // the flight and the landing
        ASSERT_NE(w.Main()->entity.Get(), nullptr);
        EXPECT_TRUE(w.Main()->IsAtPlayerSpawnPoint());
        EXPECT_EQ(w.game->currentWorld.Get(), w.hub);
        EXPECT_EQ(w.game->state(), GameState::Startup);

        w.sw.w.StepSeconds(withOrb ? 1.8 : 3.0);  // 3 s after the flight began
        EXPECT_EQ(w.game->state(), GameState::Menu);
        EXPECT_FALSE(w.sw.w.log.Contains("GameDirector: main page"));
        w.sw.w.StepSeconds(0.6);
        EXPECT_TRUE(w.sw.w.log.Contains("GameDirector: main page"));
    }
}

}  // namespace
}  // namespace morvex::test
