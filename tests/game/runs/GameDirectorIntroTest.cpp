// The director's intro in the hub: the gate portal opens on the hub's
// "Portal" point, the player flies out of it as an orb and lands on the
// hub's spawn point, and the state becomes Menu 3 s later, the main page
// half a second after.

#include <gtest/gtest.h>

#include "game/core/GameParameters.h"
#include "game/core/ProfileData.h"
#include "game/runs/GameDirector.h"
#include "game/ui/DialogWindow.h"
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

// Three start-up popups: each opens when the one before closes, the one the
// profile has already shown calls back at once, the main page follows half a
// second after the last, and a later return to the hub shows none of them.
TEST(GameDirectorIntro, TheStartUpPopupsOpenInTurnOncePerProfileThenTheMainPage) {
    HubIntro w;
    w.Main()->data = std::make_shared<ProfileData>();
    w.Main()->data->displayedPopups = {950002};
    auto* parameters = w.world.CreateObject("Switches")->AddComponent<GameParameters>();
    auto popup = [&](const char* name, int id) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetActive(false);
        auto* d = o->AddComponent<DialogWindow>();
        d->id = id;
        parameters->startupPopups.emplace_back(d);
        return d;
    };
    popup("WhatsNew", 950001);
    popup("Notice", 0);
    popup("Seen", 950002);

    w.director->DisplayMainMenu();
    DialogWindow* first = DialogWindow::currentDialog.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 950001);
    EXPECT_EQ(w.Main()->data->displayedPopups, (std::vector<int>{950002, 950001})) << "kept in the profile";
    w.sw.w.StepSeconds(1);
    EXPECT_FALSE(w.sw.w.log.Contains("GameDirector: main page")) << "waits for the popup";
    first->CloseWithResult(true);
    DialogWindow* second = DialogWindow::currentDialog.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 0);
    second->CloseWithResult(false);
    EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr) << "the popup already shown does not open";
    EXPECT_TRUE(parameters->startupPopups.empty());
    w.sw.w.StepSeconds(0.6);
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_EQ(w.sw.w.log.Count("GameDirector: main page"), 1);

    w.director->DisplayMainMenu();
    EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr) << "none again on a later return";
    w.sw.w.StepSeconds(0.6);
    EXPECT_EQ(w.sw.w.log.Count("GameDirector: main page"), 2);
}

// A popup with a once-only id opens once per profile; one without opens every time.
TEST(GameDirectorIntro, APopupWithAnIdOpensOncePerProfile) {
    for (int id : {0, 12}) {
        SCOPED_TRACE(id);
        HubIntro w;
        w.Main()->data = std::make_shared<ProfileData>();
        engine::Object* o = w.world.CreateObject("Popup");
        o->SetActive(false);
        auto* popup = o->AddComponent<DialogWindow>();
        popup->id = id;
        int calls = 0;
        DialogWindow* got = nullptr;
        DialogWindow* opened = DialogWindow::OpenDialog(popup, [&](DialogWindow* window, bool) {
            ++calls;
            got = window;
        });
        ASSERT_NE(opened, nullptr);
        EXPECT_NE(opened, popup) << "a copy of the template";
        engine::Ref<DialogWindow> copy(opened);
        opened->CloseWithResult(true);
        EXPECT_EQ(got, opened);
        w.sw.w.Step();
        EXPECT_FALSE(copy) << "the copy is gone once closed";

        DialogWindow* again = DialogWindow::OpenDialog(popup, [&](DialogWindow* window, bool validated) {
            ++calls;
            got = window;
            EXPECT_FALSE(validated);
        });
        if (id == 0) {
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(calls, 1);
        } else {
            EXPECT_EQ(again, nullptr);
            EXPECT_EQ(calls, 2) << "refused: called back at once";
            EXPECT_EQ(got, nullptr);
        }
    }
}

// A run that ended with a cutscene owed by the oracle: back in the hub it
// plays once (here there is no cutscene player: it counts as ended at once),
// its flag is cleared, and the main page follows.
TEST(GameDirectorIntro, AnOracleCutsceneOwedByTheLastRunPlaysOnceThenTheMainPage) {
    HubIntro w;
    w.Main()->data = std::make_shared<ProfileData>();
    GameRun& run = w.Run();
    run.id = 6352885;
    std::shared_ptr<ProfileData::RunStats> stats = run.GetStats();
    ASSERT_NE(stats, nullptr);
    stats->shouldPlayZurazCutscene = true;
    stats->zurazCutsceneToPlay = "PostPrologue";

    w.director->DisplayMainMenu();
    EXPECT_EQ(w.sw.w.log.Count("Start cutscene with Zuvir"), 1);
    EXPECT_TRUE(w.sw.w.log.Contains("zurazCutscene:PostPrologue"));
    EXPECT_FALSE(stats->shouldPlayZurazCutscene);
    EXPECT_TRUE(stats->zurazCutsceneToPlay.empty());
    w.sw.w.StepSeconds(0.6);
    EXPECT_EQ(w.game->state(), GameState::Menu);
    EXPECT_EQ(w.sw.w.log.Count("GameDirector: main page"), 1);

    w.director->DisplayMainMenu();
    w.sw.w.StepSeconds(0.6);
    EXPECT_EQ(w.sw.w.log.Count("Start cutscene with Zuvir"), 1) << "once";
}

}  // namespace
}  // namespace morvex::test
