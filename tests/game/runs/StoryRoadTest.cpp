// Story's road in the shipped game, headless, played by one committed input
// script (road/StoryRoad.json) from the splash; the script is the only input
// and the test watches each step:
// - Return on the press-to-start screen, on the save slot (a new one), twice
//   on Zuvir's greeting, on the news; Up to "Single player", Return; Return
//   on Story's play (the first mode page);
// - the flight through the gate portal into the Plains; the prologue's three
//   waves, then the swarm's two, fought by the hero with the mouse's beam,
//   the blink and the tap free (E) and the repel (Q); the swarm's phase is no
//   checkpoint, so its end takes the run on to the Temple, where the shrine's
//   phase, a checkpoint, ends the game cleared: the result page;
// - Right to Home, Return: through the retreat portal to the hub's main page;
//   Down to Quit, Return, Left to the confirmation, Return.
// Then a second start on the data folder the first left: the profile kept
// Story's statistics and Story's mode page shows the phase reached.
//
// The script is segmented (tests/game/runs/SegmentedRoad.h): each page, each
// wave and the result page is a segment anchored to the mark the game raises
// as it shows or starts, with the random source reseeded there, aim stored as
// world points and each segment's outcome and state checks; so a change
// before a mark moves nothing after it, and a change in one wave fails that
// wave's segment, naming the frame and the first field that differs. The
// script is recorded by the disabled test at the end, which takes the same
// road itself (it presses each step's keys once the step shows and fights
// the waves watching the monsters, tests/game/runs/BeamFighter.h; should its
// tactics lose a life it tries the next ones), plays what it recorded once
// more and writes it. One segment again (its name: "wave 3", "the run
// page"...), the others kept:
//   MORVEX_RECORD_SEGMENT='wave 3' MORVEX_ROAD_SCRIPT_DIR=$PWD/tests/game/runs/road build/tests/test_game_runs --gtest_also_run_disabled_tests --gtest_filter='StoryRoad.DISABLED_*'
// the whole road: the same without MORVEX_RECORD_SEGMENT.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputStack.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/FileWriter.h"
#include "game/actors/Entity.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/HealthManager.h"
#include "game/base/Toolbox.h"
#include "game/core/GameManager.h"
#include "game/core/ProfileData.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameRun.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSimpleButton.h"
#include "game/ui/Menus.h"
#include "game/ui/ModePage.h"
#include "game/ui/ModesMenu.h"
#include "game/ui/RunMenu.h"
#include "tests/game/runs/BeamFighter.h"
#include "tests/game/runs/RoadQueries.h"
#include "tests/game/runs/SegmentedRoad.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using namespace road;

constexpr int kStory = 6352885, kSurvival = 510001;
constexpr int kHub = 10001, kPlains = 10002, kTemple = 10003;
constexpr const char* kMainPage = "GameDirector: main page";
constexpr const char* kCleared = "GameDirector: game ends, GameCleared";
constexpr int kMaxFrames = 60 * 60 * 5;  // five minutes of game time at most

std::filesystem::path RoadFolder() { return engine::Content::Root().parent_path() / "tests/game/runs/road"; }

using engine::test::Director;
Menus* TheMenus() { return Director() ? Director()->menus.Get() : nullptr; }
Entity* Character() {
    Player* main = MainPlayer();
    return main ? main->entity.Get() : nullptr;
}
ProfileData::RunStats& StoryStats() { return MainPlayer()->data->GetRunStats(kStory); }
ModePage* PageOf(int runId) {
    auto* modes = TheMenus() ? dynamic_cast<ModesMenu*>(TheMenus()->run.Get()) : nullptr;
    if (modes)
        for (const engine::Ref<ModePage>& p : modes->modePages)
            if (p && p->mode && p->mode->id == runId) return p.Get();
    return nullptr;
}
RunMenu* ResultPage() { return TheMenus() ? dynamic_cast<RunMenu*>(TheMenus()->GetGameOverMenu()) : nullptr; }

// What the road went through, heard from the game's own events.
struct Heard {
    std::vector<int> waves;         // the run's global wave at each wave start
    std::vector<int> killsPerWave;  // the hero's kills while each wave ran
    int hurts = 0;
    int deaths = 0;
    float lowestHealth = 1e9f;
    bool listening = false;
    engine::Ref<Entity> hero;
    engine::input::ScriptedInputSource* script = nullptr;  // when set, deathsIn gets the segment of each death
    std::vector<std::string> deathsIn;

    void Listen() {
        if (!listening && SpawnManager::HasInstance() && MainPlayer()) {
            listening = true;
            SpawnManager::Instance()->onWaveStart.Add(nullptr, "road", [this](SpawnGenerator*, int) {
                GameRun* run = RunManager::CurrentRun();
                waves.push_back(run ? run->currentWave : 0);
                killsPerWave.push_back(0);
            });
            MainPlayer()->onPlayerKills.Add(nullptr, "road", [this](Player*, Entity*) {
                if (!killsPerWave.empty()) ++killsPerWave.back();
            });
        }
        Entity* e = Character();
        if (e && e->health && e->GetObject()->ActiveInHierarchy()) lowestHealth = std::min(lowestHealth, e->health->amount);
        if (!e || hero == e) return;
        hero = e;
        e->onHurtEvent.Add(nullptr, "road", [this](Entity*, float) { ++hurts; });
        e->onDeathEvent.Add(nullptr, "road", [this](Entity*) {
            ++deaths;
            if (script) deathsIn.push_back(script->CurrentSegment());
        });
    }
};

// One step of the road: reached when `reached` first holds; `check` then
// looks at the game, and the recorder presses `keys` (40 frames apart, the
// first 30 frames after the step showed, as a player reads the screen first).
struct RoadStep {
    const char* name;
    std::function<bool()> reached;
    std::function<void()> check;
    std::vector<const char*> keys;
};

std::vector<RoadStep> Road(engine::test::HeadlessGame& game, Heard& heard, ProfileData::RunStats& kept) {
    // The steps outlive this call: they hold pointers, not references to its locals.
    engine::test::HeadlessGame* g = &game;
    Heard* h = &heard;
    ProfileData::RunStats* k = &kept;
    auto log = [g](const char* line) { return g->w.log.Count(line); };
    auto wavesFrom = [h](int first) { return std::count_if(h->waves.begin(), h->waves.end(), [first](int w) { return w >= first; }); };
    return {
        {"press to start", [] { return Director() && Director()->continueButton && Director()->continueButton->IsShown(); }, [] {}, {"Return"}},
        {"the save slot", [] { return DialogIs("SaveSelection"); }, [] { EXPECT_EQ(Focused(), "NewSlot") << "a fresh data folder"; }, {"Return"}},
        // The first press completes the typed line, the second closes it.
        {"Zuvir's greeting", [] { return DialogManager::HasInstance() && DialogManager::Instance()->currentDialogPortrait; }, [] {}, {"Return", "Return"}},
        {"the news", [] { return DialogIs("WhatsNew"); }, [] { EXPECT_TRUE(StateIs(GameState::Menu)); }, {"Return"}},
        {"the main page", [=] { return log(kMainPage) == 1 && TheMenus()->main->IsDisplayed(); },
         [] {
             EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
             EXPECT_EQ(WorldId(), kHub);
         },
         {"UpArrow"}},
        {"Single player", [] { return Focused() == "StoryButton"; }, [] {}, {"Return"}},
        {"the run page", [] { return TheMenus()->currentMenu == TheMenus()->run && TheMenus()->run->IsDisplayed(); },
         [] {
             ModePage* story = PageOf(kStory);
             ASSERT_NE(story, nullptr);
             EXPECT_EQ(MenuSimpleButton::GetFocusedButton(), story->playButton.Get()) << "Story's play comes first";
         },
         {"Return"}},
        {"Story's play", [] { return RunManager::Instance()->run && StateIs(GameState::Cutscene); },
         [] {
             EXPECT_EQ(RunManager::Instance()->run->id, kStory);
             EXPECT_EQ(StoryStats().playCount, 1);
         },
         {}},
        {"through the gate portal", [] { return WorldId() == kPlains; }, [] { EXPECT_FALSE(GameManager::Instance()->IsInMenuEnvironment()); }, {}},
        {"the prologue's first wave", [=] { return h->waves.size() == 1 && StateIs(GameState::Play); },
         [=] {
             ASSERT_NE(Character(), nullptr);
             EXPECT_TRUE(Character()->GetObject()->ActiveInHierarchy());
             EXPECT_EQ(RunManager::CurrentRun()->GetCurrentPhase()->id, 900101);
         },
         {}},
        {"the swarm's first wave", [=] { return wavesFrom(4) == 1 && StateIs(GameState::Play); },
         [=] {
             EXPECT_EQ(h->waves, (std::vector<int>{1, 2, 3, 4})) << "the prologue's three waves cleared, each once";
             EXPECT_EQ(RunManager::CurrentRun()->GetCurrentPhase()->id, 900102);
             EXPECT_EQ(WorldId(), kPlains) << "the same world";
             EXPECT_EQ(log(kCleared), 0) << "the swarm is no checkpoint: no game end between the two";
         },
         {}},
        {"the travel to the Temple", [] { return WorldId() == kTemple; },
         [=] {
             EXPECT_EQ(h->waves, (std::vector<int>{1, 2, 3, 4, 5})) << "the swarm's two waves cleared";
             EXPECT_EQ(RunManager::CurrentRun()->GetCurrentPhase()->id, 900103);
         },
         {}},
        {"the phase cleared", [=] { return log(kCleared) == 1; },
         [=] {
             EXPECT_TRUE(StateIs(GameState::GameOver));
             EXPECT_EQ(RunManager::Instance()->gameEndState, GameEndState::GameCleared);
             EXPECT_EQ(h->waves.size(), 5u) << "no wave in the Temple: its phase is the checkpoint";
         },
         {}},
        // The title's clip has ended and the credits are paid: the final screen.
        {"the result page", [] { return ResultPage() && ResultPage()->IsDisplayed() && ResultPage()->extra && ResultPage()->extra->ActiveSelf(); },
         [] {
             RunMenu* page = ResultPage();
             EXPECT_EQ(page->GetObject()->name, "GameOverProgression");
             EXPECT_EQ(page->bigTitle->text, "Phase Cleared");
             EXPECT_EQ(page->score->text, Toolbox::FormatThousands(StoryStats().score));
             EXPECT_EQ(page->waveReached->text, page->waveText.ToString() + "   6") << "the shrine's first wave is next";
             EXPECT_TRUE(page->backButton->GetObject()->ActiveInHierarchy()) << "a cleared phase may go home";
             EXPECT_EQ(Focused(), "ContinueButton");
             EXPECT_GT(MainPlayer()->gainedCredits, 0);
         },
         {"RightArrow"}},
        {"Home", [] { return Focused() == "BackButton"; }, [] {}, {"Return"}},
        {"the way back", [] { return StateIs(GameState::Cutscene); }, [] { EXPECT_FALSE(ResultPage()->IsDisplayed()); }, {}},
        {"through the retreat portal", [] { return WorldId() == kHub; }, [] {}, {}},
        {"the hub's main page", [=] { return log(kMainPage) == 2 && TheMenus()->main->IsDisplayed(); },
         [=] {
             EXPECT_TRUE(StateIs(GameState::Menu));
             EXPECT_TRUE(GameManager::Instance()->IsInMenuEnvironment());
             *k = StoryStats();
         },
         {"DownArrow"}},
        {"Quit focused", [] { return Focused() == "QuitButton"; }, [] {}, {"Return"}},
        {"Quit", [] { return DialogIs("Quit"); }, [] { EXPECT_EQ(Focused(), "Back") << "the popup offers to stay first"; }, {"LeftArrow"}},
        {"its confirmation", [] { return Focused() == "Validate"; }, [] {}, {"Return"}},
        {"the game quits", [g] { return g->w.world.QuitRequested(); }, [] {}, {}},
    };
}

// The hero's tactics on the road: he saves the mana for a kill or a repel
// and beams first the monsters that hit him.
constexpr test::FightTactics kHeroTactics{.repelCrowd = 1, .repelMana = 1, .beamMana = 1.2f, .firstWithin = 1.2f};

// Plays the road's frames, checking each step as it is reached; `beforeFrame`
// (the recorder) acts first, told the frame and the last step reached.
// Returns the number of steps reached.
size_t Play(engine::test::HeadlessGame& game, const std::vector<RoadStep>& steps, Heard& heard,
            const std::function<void(int, const RoadStep*, bool)>& beforeFrame = {}) {
    size_t next = 0;
    bool justReached = false;
    for (int frame = 0; frame < kMaxFrames && next < steps.size() && !game.w.world.QuitRequested(); ++frame) {
        if (beforeFrame) beforeFrame(frame, next ? &steps[next - 1] : nullptr, justReached);
        justReached = false;
        game.Step();
        heard.Listen();
        while (next < steps.size() && steps[next].reached()) {
            SCOPED_TRACE(std::string(steps[next].name) + " at frame " + std::to_string(frame));
            steps[next++].check();
            justReached = true;
            if (::testing::Test::HasFatalFailure()) return next;
        }
    }
    return next;
}

// The waves were the hero's own work: each ended once all its monsters fell.
void ExpectFoughtThrough(const Heard& heard) {
    ASSERT_EQ(heard.killsPerWave.size(), 5u);
    for (size_t w = 0; w < heard.killsPerWave.size(); ++w) EXPECT_GT(heard.killsPerWave[w], 0) << "wave " << w + 1 << " was fought";
    EXPECT_GT(heard.hurts, 0) << "the monsters did hit him";
}

TEST(StoryRoad, TheScriptClearsStorysTwoPlainsPhasesShowsTheResultGoesHomeAndQuitsThenASecondStartShowsThePhase) {
    engine::test::TempDir saved;
    ProfileData::RunStats kept;
    {
        Heard heard;  // outlives the game, whose events it hears
        engine::test::HeadlessGame game;
        ASSERT_GT(game.input->Script()->LoadScriptFile(RoadFolder() / "StoryRoad.json"), 0);
        const std::vector<RoadStep> steps = Road(game, heard, kept);
        const size_t reached = Play(game, steps, heard);
        if (HasFatalFailure()) return;
        ASSERT_EQ(reached, steps.size()) << "the road stopped before " << steps[std::min(reached, steps.size() - 1)].name;
        test::ExpectScriptPlayed(*game.input->Script());
        ExpectFoughtThrough(heard);
        EXPECT_EQ(heard.deaths, 0) << "no life lost on the way";
        const engine::LogCapture& log = game.w.log;
        EXPECT_EQ(log.Count("Action done - not current action"), 0);
        EXPECT_EQ(log.Count("Action fail - not current action"), 0);
        EXPECT_EQ(log.Count("which no catalogue entry publishes"), 0);
        EXPECT_EQ(kept.playCount, 1);
        EXPECT_EQ(kept.tries, 0) << "a cleared phase is no failed try";
        EXPECT_EQ(kept.lostLives, 0);
        EXPECT_EQ(kept.CurrentWave(), 6) << "the run goes on from the shrine";
        EXPECT_EQ(kept.reachedWave, 5);
        EXPECT_GT(kept.bestScore, 0);
        EXPECT_GT(kept.totalTime, 30) << "five waves' time";
        engine::FileWriter::WaitAll();
        std::filesystem::copy(game.w.dataDir.Path(), saved.Path(), std::filesystem::copy_options::recursive);
    }

    // The same data folder, a second start: the last save, the run page.
    engine::test::HeadlessGame again(saved.Path(), "System");
    ASSERT_TRUE(again.StartToMainPage());
    const ProfileData::RunStats& stats = StoryStats();
    EXPECT_EQ(stats.playCount, kept.playCount);
    EXPECT_EQ(stats.CurrentWave(), kept.CurrentWave());
    EXPECT_EQ(stats.reachedWave, kept.reachedWave);
    EXPECT_EQ(stats.bestScore, kept.bestScore);
    EXPECT_FLOAT_EQ(stats.totalTime, kept.totalTime);
    TheMenus()->main->storyButton->Press();
    again.Step(2);
    ModePage* story = PageOf(kStory);
    ASSERT_NE(story, nullptr);
    ASSERT_NE(story->leftLabel.Get(), nullptr);
    GameRun* run = story->mode;
    EXPECT_EQ(run->GetPhaseTitle(6), "Shrine purified") << "the shrine's phase, the third";
    EXPECT_EQ(story->leftLabel->text, Toolbox::FormatText("Shrine purified / 5", run->color, engine::Color::White()));
    // Survival was not played: its page shows no best score but 0.
    ModePage* survival = PageOf(kSurvival);
    ASSERT_NE(survival, nullptr);
    const std::string format = survival->playerScore.IsEmpty() ? "{0}" : survival->playerScore.ToString();
    EXPECT_EQ(survival->leftLabel->text, Toolbox::FormatString(format, 0));
}

// The segments hold where the frames do not: the whole start-up 30 frames
// later (a longer logo would do the same) moves nothing after the first
// mark; the road plays as recorded, every check and outcome met.
TEST(StoryRoad, TheScriptStillPlaysTheWholeRoadWhenTheStartUpComesThirtyFramesLater) {
    engine::test::HeadlessGame::DelayedStart later(30);
    Heard heard;
    engine::test::HeadlessGame game;
    ASSERT_GT(game.input->Script()->LoadScriptFile(RoadFolder() / "StoryRoad.json"), 0);
    ProfileData::RunStats kept;
    const std::vector<RoadStep> steps = Road(game, heard, kept);
    ASSERT_EQ(Play(game, steps, heard), steps.size()) << "the whole road";
    test::ExpectScriptPlayed(*game.input->Script());
    ExpectFoughtThrough(heard);
    EXPECT_EQ(heard.deaths, 0);
}

// One more monster in the second wave: its segment fails, naming the frame
// from the wave's start and the first field that differs; the segments
// before it (the pages, the first wave) still pass.
TEST(StoryRoad, OneMoreMonsterInTheSecondWaveFailsOnlyThatWavesSegmentNamingTheFrameAndTheField) {
    engine::test::HeadlessGame game;
    engine::input::ScriptedInputSource& script = *game.input->Script();
    ASSERT_GT(script.LoadScriptFile(RoadFolder() / "StoryRoad.json"), 0);
    bool added = false;
    for (int frame = 0; frame < kMaxFrames && script.Failures().empty(); ++frame) {
        game.Step();
        GameRun* run = RunManager::CurrentRun();
        SpawnGenerator* generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
        if (!added && run && run->currentWave == 2 && generator && StateIs(GameState::Play)) {
            added = true;
            SpawnEvent swarmer;
            swarmer.variantId = 1100101;
            swarmer.spawnPointType = SpawnPoint::Type::Near;
            swarmer.spawnPointSide = SpawnPoint::Side::Any;
            EntitySpawn spawn = SpawnGenerator::GetEntitySpawn(swarmer);
            spawn.spawnDuration = 0.5f;
            ASSERT_TRUE(generator->SpawnEntity(&spawn, swarmer.spawnPointType, swarmer.spawnPointSide, 0, -100, {0, 0, 0}, ""));
        }
    }
    ASSERT_TRUE(added);
    ASSERT_FALSE(script.Failures().empty()) << "the change was seen";
    const std::string& failure = script.Failures().front();
    EXPECT_EQ(failure.rfind("Input script: segment 'wave 2', frame ", 0), 0u) << failure;
    EXPECT_NE(failure.find(" from its mark 'wave 2 start': the state differs from the recording first in '"), std::string::npos) << failure;
    EXPECT_EQ(script.FailedSegments(), (std::vector<std::string>{"wave 2"}));
}

// ---------------------------------------------------------------------------
// recording the script

// The road's segments: a page's keys are pressed in its segment, each wave
// is fought in its own.
std::string StoryPlan() {
    // Each wave ends with the hero standing and fit for the next one.
    const nlohmann::json fought = {{"alive", true}, {"kills", {{"gainedAtLeast", 1}}}, {"player 1 Health", {{"atLeast", 4}}}};
    return test::Plan({
        {"press to start", "press to start", 1200},
        {"the save slot", "popup SaveSelection", 600},
        {"Zuvir's greeting", "popup DialogPortraitLeft", 1200},
        {"the news", "popup WhatsNew", 600, {{"state", "Menu"}}},
        {"the main page", "page MainPage", 600, {{"state", "Menu"}}},
        {"the run page", "page run", 600, {{"world", "10002"}}},
        {"wave 1", "wave 1 start", 1800, fought},
        {"wave 2", "wave 2 start", 1800, fought},
        {"wave 3", "wave 3 start", 1800, fought},
        {"wave 4", "wave 4 start", 1800, fought},
        {"wave 5", "wave 5 start", 1800, {{"state", "GameOver"}, {"world", "10003"}, {"kills", {{"gainedAtLeast", 1}}}}},
        {"the result page", "page GameOverProgression", 3600, {{"state", "Menu"}, {"world", "10001"}}},
        {"the hub's main page", "page MainPage", 1800},
    });
}

// One try at the road with these tactics from `start` (a script),
// recording `names`: the script recorded; `whole` too when the whole road
// held (every step reached, every check met, no life lost); `held` when the
// last of `names` held.
struct RoadAttempt {
    std::string script, whole;
    bool held = false;
    std::vector<std::string> failed;
};
RoadAttempt RecordTheRoad(const test::FightTactics& tactics, const std::string& start, const std::vector<std::string>& names) {
    Heard heard;
    engine::test::HeadlessGame game;
    engine::input::ScriptedInputSource& script = *game.input->Script();
    heard.script = &script;
    script.LoadScript(start);
    script.RecordSegments(names);
    test::BeamFighter hero(game, tactics);
    ProfileData::RunStats kept;
    const std::vector<RoadStep> steps = Road(game, heard, kept);
    ::testing::TestPartResultArray failures;
    size_t reached = 0;
    {
        // A failed try is no failure of the recorder: the next tactics go.
        ::testing::ScopedFakeTestPartResultReporter quiet(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        bool fighting = false;
        reached = Play(game, steps, heard, [&](int frame, const RoadStep* last, bool justReached) {
            if (justReached && last) {
                // Each step's keys, read first, then 40 frames apart; only in a segment recorded.
                if (script.Recording())
                    for (size_t i = 0; i < last->keys.size(); ++i) hero.PressKey(last->keys[i], 30 + 40 * static_cast<int64_t>(i));
                fighting = std::string(last->name) == "the prologue's first wave" || (fighting && std::string(last->name) != "the phase cleared");
            }
            if (!StateIs(GameState::Play)) hero.LetGo();
            if (fighting && script.Recording()) hero.Act(frame);
        });
        ExpectFoughtThrough(heard);
        EXPECT_EQ(heard.deaths, 0);
        test::ExpectScriptPlayed(script);
    }
    RoadAttempt a;
    // A life lost names its segment first.
    a.failed = heard.deathsIn;
    for (const std::string& f : script.FailedSegments())
        if (std::find(a.failed.begin(), a.failed.end(), f) == a.failed.end()) a.failed.push_back(f);
    a.script = script.SegmentedText();
    const std::vector<std::string> order = test::SegmentNames(start);
    auto index = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    a.held = !names.empty() && names.back() != "*" && test::Held(script, order, names.back()) &&
             std::none_of(heard.deathsIn.begin(), heard.deathsIn.end(), [&](const std::string& d) { return index(d) <= index(names.back()); });
    if (reached == steps.size() && failures.size() == 0) a.whole = a.script;
    std::string waves;
    for (size_t w = 0; w < heard.waves.size(); ++w) waves += std::to_string(heard.waves[w]) + ":" + std::to_string(heard.killsPerWave[w]) + " ";
    std::printf("%s: waves (kills) %s, hurts %d, lowest health %.1f, deaths %d, steps %zu of %zu, %d failed checks%s\n",
                names.empty() ? "replay" : names.back().c_str(), waves.c_str(), heard.hurts, heard.lowestHealth, heard.deaths, reached,
                steps.size(), failures.size(), a.held ? ", held" : "");
    for (const std::string& f : script.Failures()) std::printf("  %s\n", f.c_str());
    return a;
}

TEST(StoryRoad, DISABLED_RecordTheScript) {
    // The road's own tactics first; then others, should a change to the
    // waves or the monsters beat those.
    constexpr test::FightTactics kTactics[] = {kHeroTactics,
                                               {.repelCrowd = 1, .repelMana = 1, .beamMana = 1.2f},
                                               {.repelCrowd = 1, .repelMana = 1.1f, .beamMana = 1.2f},
                                               {.repelCrowd = 1, .repelMana = 1, .beamMana = 1.4f},
                                               {.repelCrowd = 1, .repelMana = 1, .beamMana = 1.4f, .firstWithin = 1.2f},
                                               {.repelCrowd = 2, .repelMana = 1.2f, .beamMana = 1.2f, .firstWithin = 1.2f},
                                               {.repelCrowd = 1, .repelMana = 1, .beamMana = 1, .firstWithin = 1.5f}};
    std::vector<std::string> names = test::SegmentsToRecord();
    std::string script;
    auto wholeRoad = [&] {
        for (const test::FightTactics& tactics : kTactics)
            if (!(script = RecordTheRoad(tactics, StoryPlan(), {"*"}).whole).empty()) break;
    };
    if (names[0] == "*") {
        wholeRoad();
    } else {
        // Segment by segment, the others kept: each with the first tactics
        // under which it holds; when none does, the segment before it is
        // fought again with its next tactics. A later segment that then fails
        // is recorded too, and the recording made again.
        const std::string committed = test::ReadText(RoadFolder() / "StoryRoad.json");
        const std::vector<std::string> order = test::SegmentNames(committed);
        for (int round = 0; round < 8 && script.empty(); ++round) {
            std::vector<std::string> todo;
            for (const std::string& name : order)
                if (std::find(names.begin(), names.end(), name) != names.end()) todo.push_back(name);
            std::vector<size_t> next(todo.size(), 0);
            std::vector<std::string> before(todo.size() + 1);
            before[0] = committed;
            for (size_t k = 0; k < todo.size();) {
                bool held = false;
                for (; next[k] < std::size(kTactics) && !held; ++next[k]) {
                    RoadAttempt a = RecordTheRoad(kTactics[next[k]], before[k], {todo[k]});
                    if ((held = a.held)) before[k + 1] = a.script;
                }
                if (held) {
                    if (++k < todo.size()) next[k] = 0;
                    continue;
                }
                if (k == 0) break;
                --k;
            }
            if (before[todo.size()].empty()) break;  // no tactics held the first of them
            RoadAttempt replay = RecordTheRoad(kHeroTactics, before[todo.size()], {});
            if (!replay.whole.empty()) {
                script = replay.whole;
            } else if (!replay.failed.empty() && std::find(names.begin(), names.end(), replay.failed.front()) == names.end()) {
                std::printf("segment '%s' failed as it was: recording it too\n", replay.failed.front().c_str());
                names.push_back(replay.failed.front());
            } else {
                break;
            }
        }
        // The fights are chaotic: when the kept segments cannot be fought
        // on from, the whole road is recorded again.
        if (script.empty()) {
            std::printf("the segments could not be recorded on their own: recording the whole road\n");
            wholeRoad();
        }
    }
    ASSERT_FALSE(script.empty()) << "no tactics took the hero through the road";
    // The written script plays the same road on its own.
    {
        Heard heard;
        engine::test::HeadlessGame game;
        ASSERT_GT(game.input->Script()->LoadScript(script), 0);
        ProfileData::RunStats kept;
        const std::vector<RoadStep> steps = Road(game, heard, kept);
        ASSERT_EQ(Play(game, steps, heard), steps.size()) << "the replay keeps to the road";
        test::ExpectScriptPlayed(*game.input->Script());
        ExpectFoughtThrough(heard);
    }
    test::WriteRecording("MORVEX_ROAD_SCRIPT_DIR", "StoryRoad.json", script);
}

}  // namespace
}  // namespace morvex
