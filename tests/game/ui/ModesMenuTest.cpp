// The run page: mode pages bound to the offered runs in registry order, the
// progress each page shows, and the play press that starts a run.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/TextMesh.h"
#include "game/runs/RunRegistries.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "tests/game/runs/StartWorld.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex::test {
namespace {

// The registry lists Story (Progression, two phases), Madness and Survival
// (Scoring); the run page offers Story and Survival, with two mode pages.
struct RunPageWorld : StartWorld {
    // The order of these members matters: the registry is made before the menu, and the two page
    // pointers are read from the finished menu.
    RunsList* registry = MakeRegistry();
    ModesMenu* menu = MakeMenu();
    // MakeMenu leaves the menu inactive, so the search passes true to reach pages in an inactive
    // tree. Index 0 is the page created first, StoryModePage.
    ModePage* storyPage = menu->GetObject()->GetComponentsInChildren<ModePage>(true)[0];
    ModePage* survivalPage = menu->GetObject()->GetComponentsInChildren<ModePage>(true)[1];

    RunsList* MakeRegistry() {
        engine::Object* o = world.CreateObject("Runs list");
        // The object stays inactive until the list is filled, so the registry is switched on with
        // its runs already in place.
        o->SetActive(false);
        auto* list = o->AddComponent<RunsList>();
        for (int id : {6352885, 965517, 510001}) {
            // Each entry is a copy of the base world's run with its own id. Locking is off by
            // default, and the locked-run test turns it on for one page. Only 510001 is Scoring;
            // the other two are Progression.
            GameRun r = *run;
            r.id = id;
            r.unlockable = false;
            r.gameOverType = id == 510001 ? GameRun::GameOverType::Scoring : GameRun::GameOverType::Progression;
            list->_runs.push_back(r);
        }
        o->SetActive(true);
        return list;
    }
    ModesMenu* MakeMenu() {
        engine::Object* o = world.CreateObject("run");
        auto* m = o->AddComponent<ModesMenu>();
        // These ids are in the opposite order to the registry, so a page bound by this list
        // instead of the registry would get the wrong run and fail the order test.
        m->runs = {510001, 6352885};
        for (const char* name : {"StoryModePage", "SurvivalModePage"}) {
            engine::Object* page = world.CreateChild(*o, name);
            auto* p = page->AddComponent<ModePage>();
            p->label = world.CreateChild(*page, "Label")->AddComponent<engine::TextMesh>();
            p->leftLabel = world.CreateChild(*page, "LeftLabel")->AddComponent<engine::TextMesh>();
            auto* play = world.CreateChild(*page, "Play")->AddComponent<MenuSimpleButton>();
            // The play button reports to its mode page and not to the run menu, so a test can
            // start a run by pressing the button alone.
            play->menu = p;
            p->playButton = play;
            p->playerScore = TranslatedText(LocalizedTextKey::Phases_DefaultWave);  // "Wave {0}"
        }
        // The menu ends up inactive with its pages under it, and it is Display or Init, called by
        // the test, that brings it to life.
        o->SetActive(false);
        return m;
    }
    // The language is fixed both as the system's and as the saved one, because tests compare
    // English text such as "Wave 1234" and "Story".
    RunPageWorld() {
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
        engine::SettingsStore::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");
    }
    // It returns a reference to the profile's own record, so tests can write progress through it
    // as well as read it.
    ProfileData::RunStats& Stats(int id) { return Main()->data->GetRunStats(id); }
};

TEST(ModesMenu, ThePagesTakeTheOfferedRunsInRegistryOrder) {
    RunPageWorld w;
    w.menu->Display();
    // The registry holds three runs and the menu offers two of them, so 965517 drops out and two
    // modes remain.
    ASSERT_EQ(w.menu->modes.size(), 2u) << "Madness is not offered";
    EXPECT_EQ(w.menu->modes[0]->id, 6352885) << "registry order, not the page's list order";
    EXPECT_EQ(w.menu->GetRun(w.storyPage)->id, 6352885);
    EXPECT_EQ(w.menu->GetRun(w.survivalPage)->id, 510001);
    EXPECT_EQ(w.menu->GetLiveRun(w.survivalPage), RunsList::GetLiveRun(510001)) << "the live run is played";
    EXPECT_TRUE(w.storyPage->IsDisplayed());
}

TEST(ModesMenu, APageForARunTheRegistryDoesNotHoldStaysOutOfSight) {
    RunPageWorld more;
    // 510002 is offered but has no registry entry. With three pages and only two runs to bind, the
    // added page is left without one, so it is switched off and not counted.
    more.menu->runs.push_back(510002);
    engine::Object* flying = more.world.CreateChild(*more.menu->GetObject(), "FlyingModePage");
    flying->AddComponent<ModePage>();
    more.menu->Display();
    EXPECT_EQ(more.menu->modePages.size(), 2u);
    EXPECT_FALSE(flying->ActiveSelf());
}

TEST(ModesMenu, StoryShowsItsPhaseAndSurvivalItsBestScore) {
    RunPageWorld w;
    // Wave 4 falls in the second of Story's two phases, hence "2 / 2". Survival ignores phases and
    // puts its best score into "Wave {0}", giving "Wave 1234".
    w.Stats(6352885).CurrentWave(4);
    w.Stats(510001).bestScore = 1234;
    w.menu->Display();
    EXPECT_NE(w.storyPage->leftLabel->text.find("2 / 2"), std::string::npos) << w.storyPage->leftLabel->text;
    EXPECT_EQ(w.survivalPage->leftLabel->text, "Wave 1234");
    // 44 is the one value of these three that is changed, to 42. Its neighbours 43 and 45 are
    // checked so that the exception stays limited to it.
    EXPECT_EQ(ModePage::PhaseTotal(44), "42");
    EXPECT_EQ(ModePage::PhaseTotal(43), "43");
    EXPECT_EQ(ModePage::PhaseTotal(45), "45");
}

TEST(ModesMenu, PlayClosesThePageWaitsHalfASecondCountsThePlayAndContinuesTheRun) {
    RunPageWorld w;
    w.Gate();
    w.menu->Display();
    int runStarts = 0;
    w.runs->onRunStart.Add(nullptr, "t", [&runStarts](GameRun*) { ++runStarts; });
    w.survivalPage->playButton->Press();
    EXPECT_FALSE(w.menu->IsDisplayed()) << "the page closes at once";
    // The two steps sit on either side of the half-second wait: at 0.45 s nothing has been counted
    // or started, and at 0.55 s both have happened.
    w.sw.w.StepSeconds(0.45);
    EXPECT_EQ(w.Stats(510001).playCount, 0);
    EXPECT_NE(w.runs->run.get(), RunsList::GetLiveRun(510001).get());
    w.sw.w.StepSeconds(0.1);
    EXPECT_EQ(w.Stats(510001).playCount, 1);
    EXPECT_EQ(runStarts, 1);
    EXPECT_EQ(w.runs->run.get(), RunsList::GetLiveRun(510001).get()) << "the run manager continues the run";
    EXPECT_EQ(w.game->state(), GameState::Cutscene) << "the director's start has begun";
}

TEST(ModesMenu, ALockedRunOpensTheLockedPopupAndProgressBeyondTheRunStartsNothing) {
    {
        SCOPED_TRACE("locked");
        RunPageWorld w;
        auto* popup = w.world.CreateObject("LockedModePopup")->AddComponent<DialogWindow>();
        // The popup acts as an inactive template. A press opens a copy, which is why the opened
        // window is compared with it and must differ.
        popup->GetObject()->SetActive(false);
        w.menu->Display();
        w.storyPage->lockedModePopup = popup;
        // The page's mode is filled in when Display binds the runs, so the lock and the title can
        // only be set after that call.
        w.storyPage->mode->unlockable = true;
        w.storyPage->mode->title = TranslatedText(LocalizedTextKey::Modes_Main_Story_Title);
        w.storyPage->playButton->Press();
        DialogWindow* opened = DialogWindow::currentDialog.Get();
        ASSERT_NE(opened, nullptr) << "a copy of the locked popup opens";
        EXPECT_NE(opened, popup);
        EXPECT_EQ(opened->title, "Story");
        // One second is well past the half-second delay of a normal start, so a play count of zero
        // means that no start was pending.
        w.sw.w.StepSeconds(1);
        EXPECT_EQ(w.Stats(6352885).playCount, 0);
    }
    {
        SCOPED_TRACE("saved wave beyond the run");
        RunPageWorld w;
        w.menu->Display();
        // One wave past the run's last counts as finished. This world sets no resetModePopup, so
        // the question cannot be put and the press only leaves log lines.
        w.Stats(510001).CurrentWave(w.menu->GetRun(w.survivalPage)->totalWaves + 1);
        w.survivalPage->playButton->Press();
        w.sw.w.StepSeconds(1);
        EXPECT_EQ(w.Stats(510001).playCount, 0);
        EXPECT_TRUE(w.sw.w.log.Contains("asking to start it over"));
        EXPECT_TRUE(w.sw.w.log.Contains("no resetModePopup")) << "nothing to ask with: nothing starts";
    }
}

// A finished run (its saved wave past its last) asks to start over; the
// validation plays it again from wave 1, a refusal keeps the record and
// starts nothing.
TEST(ModesMenu, AFinishedRunOffersToStartOverAndPlaysFromItsStart) {
    for (bool validated : {true, false}) {
        SCOPED_TRACE(validated ? "validated" : "declined");
        RunPageWorld w;
        w.Gate();
        auto* popup = w.world.CreateObject("ResetModePopup")->AddComponent<DialogWindow>();
        popup->GetObject()->SetActive(false);
        w.menu->resetModePopup = popup;
        w.menu->Display();
        const int past = w.menu->GetRun(w.storyPage)->totalWaves + 1;
        // The saved wave is set to the last one plus one, which makes the press ask before
        // playing. Until the popup is answered the play count has to stay at zero.
        w.Stats(6352885).CurrentWave(past);
        w.storyPage->playButton->Press();
        DialogWindow* opened = DialogWindow::currentDialog.Get();
        ASSERT_NE(opened, nullptr) << "the reset popup asks first";
        EXPECT_EQ(w.Stats(6352885).playCount, 0);
        opened->CloseWithResult(validated);
        // 0.6 s covers the half-second wait before a run starts, so both answers are checked after
        // a start would have happened: validated gives wave 1 and one play, declined keeps the
        // saved wave and no play.
        w.sw.w.StepSeconds(0.6);
        EXPECT_EQ(w.Stats(6352885).CurrentWave(), validated ? 1 : past);
        EXPECT_EQ(w.Stats(6352885).playCount, validated ? 1 : 0);
        EXPECT_EQ(w.runs->run.get() == RunsList::GetLiveRun(6352885).get(), validated);
        // The flag must be down after either answer, or a later close of the popup could still be
        // taken for a request to play.
        EXPECT_FALSE(w.menu->playAfterReset);
    }
}

// The shipped run page: each mode page plays the run it is drawn for (the
// pages bind to the offered runs in registry order), and a locked run's play
// opens the locked popup.
TEST(ModesMenu, TheShippedRunPageBindsEachPageToItsOwnRun) {
    engine::test::HeadlessGame game;
    ASSERT_TRUE(game.StartToMainPage());
    ModesMenu* page = nullptr;
    // The search includes inactive objects because the page need not be on screen, and the name
    // picks the right one if the game holds several menus of this type.
    for (ModesMenu* m : game.w.world.FindObjectsOfType<ModesMenu>(true))
        if (m->GetObject()->name == "run") page = m;
    ASSERT_NE(page, nullptr);
    // Init binds the pages without displaying the menu, so the bindings can be checked from the
    // main page.
    page->Init();
    const std::map<std::string, int> expected = {
        {"StoryModePage", 6352885}, {"SurvivalModePage", 510001}, {"FlyingModePage", 510002}, {"MadnessModePage", 965517}};
    ASSERT_EQ(page->modePages.size(), expected.size());
    for (size_t i = 0; i < page->modePages.size(); ++i) {
        ModePage* p = page->modePages[i].Get();
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->GetObject()->name);
        ASSERT_TRUE(expected.count(p->GetObject()->name));
        ASSERT_NE(p->mode, nullptr);
        EXPECT_EQ(p->mode->id, expected.at(p->GetObject()->name));
        EXPECT_NE(p->lockedModePopup.Get(), nullptr);
        // The label is filled by UpdateMode, so it has to run before the title is checked.
        p->UpdateMode();
        EXPECT_FALSE(p->label->text.empty()) << "the run's title";
    }
}

}  // namespace
}  // namespace morvex::test
