// The wave rules' sequence around a wave, on the manual clock: the pre-wave
// video and cutscene before the wave is planned, the post-wave cutscene and
// video before the run goes on, the manual start, the titles and the game
// speed over the phase's waves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/story/CutsceneManager.h"
#include "game/ui/LocalizationData.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/runs/RulesWorld.h"

namespace morvex::test {
namespace {

using Journal = std::vector<std::string>;

// Drives the wave rules through their entry points (pre-start, start, end) and compares the steps
// they leave in a journal, or the state of the game, with a table of cases. Most tests build a new
// RulesWorld for each case, so journal, hero and modifiers start afresh, and time passes only when
// a test steps it. The pre-wave table crosses what the modifier asks for with what the world can
// play: a missing player, a missing clip or edit mode drops that step and the chain goes on to
// planning.
TEST(GeneratorRules, PreWaveVideoThenCutsceneThenTheWaveIsPlanned) {
    struct Case {
        const char* name;
        bool video, cutscene, videoPlayer, cutscenePlayer, editMode;
        const char* clip;  // the cutscene asked for
        Journal expected;  // the steps, through the wave's planning
        // An upper bound with a small margin: the wave must be unplanned 0.2 seconds earlier and
        // planned by this time. With video and cutscene that means between 2.9 and 3.1 seconds; 0
        // means planned without any step of the clock.
        double seconds;    // until planned
    };
    const Case cases[] = {
        {"video and cutscene", true, true, true, true, false, "TestClip",
         {"video videos/Intro", "video end", "cutscene TestClip", "cutscene end", "prepare"}, 3.1},
        {"video only", true, false, true, true, false, "TestClip", {"video videos/Intro", "video end", "prepare"}, 2.1},
        {"cutscene only", false, true, true, true, false, "TestClip", {"cutscene TestClip", "cutscene end", "prepare"}, 1.1},
        {"neither", false, false, true, true, false, "TestClip", {"prepare"}, 0},
        {"edit mode skips the cutscene", true, true, true, true, true, "TestClip", {"video videos/Intro", "video end", "prepare"}, 2.1},
        {"no video player", true, true, false, true, false, "TestClip", {"cutscene TestClip", "cutscene end", "prepare"}, 1.1},
        {"no cutscene player", true, true, true, false, false, "TestClip", {"video videos/Intro", "video end", "prepare"}, 2.1},
        {"no such clip", false, true, true, true, false, "Missing", {"prepare"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesWorld w;
        if (c.videoPlayer) w.AddVideoPlayer();
        if (c.cutscenePlayer) w.AddCutscenePlayer();
        // The flag is static and outlives the case's world, so it is set for each case and put
        // back at the end of the loop body. The checks in between are non-fatal, which means a
        // failing one doesn't return before the reset.
        CutscenesDirector::editMode = c.editMode;
        RunModifiers::Modifier& m = w.Modifier(1);
        if (c.video) m.preWaveVideo = RulesWorld::TestVideo("videos/Intro");
        if (c.cutscene) m.preWaveCutscene = c.clip;

        w.Now([&] { w.rules->OnWavePreStart(1); });
        // A video that is asked for but has no player must not switch the game to Spectator, so
        // both conditions are needed here.
        if (c.video && c.videoPlayer) {
            EXPECT_EQ(w.game->state(), GameState::Spectator) << "the video plays as a spectator";
            EXPECT_EQ(CutsceneManager::Instance()->Layer(CutsceneManager::Screen::GUI).color, engine::Color::Black());
        }
        if (c.seconds > 0) {
            // Stops short of the expected end to prove that planning waits, then steps the
            // remaining 0.2 seconds. For the video alone, that is 1.9 seconds with no "prepare"
            // and then 2.1 with it.
            w.StepSeconds(c.seconds - 0.2);
            EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "prepare"), 0) << "not planned before its steps end";
            w.StepSeconds(0.2);
        }
        EXPECT_EQ(w.journal, c.expected);
        // Whatever steps ran, the game must be back in Play once the wave is planned.
        EXPECT_EQ(w.game->state(), GameState::Play);
        CutscenesDirector::editMode = false;
    }
}

// After a wave the cutscene comes first and the video second, the reverse of the order before a
// wave. The dead case keeps its modifier, so its bare "next" shows that the death, and not a lack
// of steps, skips them.
TEST(GeneratorRules, PostWaveStepsRunUnlessTheMainPlayerIsDead) {
    struct Case {
        const char* name;
        bool heroDead, modifier;
        Journal expected;  // through the run's callback
        double seconds;
    };
    const Case cases[] = {
        {"alive: cutscene, then video", false, true, {"cutscene TestClip", "cutscene end", "video videos/Outro", "video end", "next"}, 3.1},
        {"dead: straight on", true, true, {"next"}, 0},
        {"no modifier: straight on", false, false, {"next"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesWorld w;
        w.AddVideoPlayer();
        w.AddCutscenePlayer();
        if (c.modifier) {
            RunModifiers::Modifier& m = w.Modifier(2);
            m.postWaveCutscene = "TestClip";
            m.postWaveVideo = RulesWorld::TestVideo("videos/Outro");
        }
        // The death must come before OnWaveEnd, which is where the steps are started or passed
        // over.
        if (c.heroDead) w.hero->Die(false);
        ASSERT_EQ(w.hero->IsDead(), c.heroDead);
        // The callback writes into the same journal as the steps, so one comparison proves both
        // that it ran and that it ran last.
        w.Now([&] { w.rules->OnWaveEnd(2, [&] { w.journal.push_back("next"); }); });
        w.StepSeconds(c.seconds);
        EXPECT_EQ(w.journal, c.expected);
        // The log entry is expected in all three cases, including the two where no video plays:
        // the short ways still pass through the end of the video step.
        EXPECT_TRUE(w.sw.w.log.Contains("OnPostWaveVideoEnded"));
        EXPECT_FALSE(w.rules->postEndWaveCallback) << "called once, then forgotten";
    }
}

TEST(GeneratorRules, ManualStartRequestsPlayButWaitsForTheResume) {
    RulesWorld w;
    // Manual start is set before the wave is initialised and pre-started, so both calls already
    // run under it.
    w.spawns->manualStart = true;
    w.game->SetState(GameState::Menu);
    w.spawns->InitNextWave(1);
    w.rules->OnWavePreStart(1);
    EXPECT_EQ(w.game->state(), GameState::Play);
    // A full second of idle time shows that planning is held back, not just late by a frame.
    w.StepSeconds(1);
    EXPECT_TRUE(w.journal.empty()) << "no planning under manual control";
    w.spawns->PauseResumeGenerator(true);
    // No step lies between the resume and this check, so the resume itself must set off the
    // planning.
    EXPECT_EQ(w.journal, (Journal{"prepare"}));
}

TEST(GeneratorRules, TitleIsFormattedWithItsNumber) {
    RulesWorld w;  // the shipped text table, in English
    // Both the system language and the saved choice are set to English before a title is read, so
    // the expected texts don't depend on the machine that runs the test.
    LocalizationData::systemLanguageName = [] { return std::string("English"); };
    engine::SettingsStore::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");
    struct Case {
        LocalizedTextKey key;
        int number;
        const char* expected;
    };
    // Number 0 stands for no number: the placeholder stays in the text as it is. A text without a
    // placeholder, such as the prologue's, ignores its number.
    const Case cases[] = {{LocalizedTextKey::Phases_DefaultWave, 3, "Wave 3"},
                          {LocalizedTextKey::Phases_DefaultWave, 0, "Wave {0}"},
                          {LocalizedTextKey::Phases_Prologue, 3, "Prologue"}};
    for (const Case& c : cases) {
        w.rules->title = TranslatedText(c.key);
        w.rules->titleNumber = c.number;
        EXPECT_TRUE(w.rules->HasTitle());
        EXPECT_EQ(w.rules->GetTitle(), c.expected);
    }
    w.rules->title = TranslatedText();
    EXPECT_FALSE(w.rules->HasTitle());
}

TEST(GeneratorRules, GameSpeedRampsOverThePhaseWaves) {
    struct Case {
        int wave;
        float expected;
    };
    // The speed climbs in a line from the minimum to the maximum over the total waves, then stays
    // there. Wave 14 of 35 gives 1 + 0.25 * 14 / 35 = 1.1; waves 36 and 70 are past the end and
    // keep 1.25.
    const Case cases[] = {{0, 1}, {14, 1.1f}, {35, 1.25f}, {36, 1.25f}, {70, 1.25f}};
    RulesWorld w;
    w.rules->totalWaves = 35;
    w.rules->minTimescale = 1;
    w.rules->maxTimescale = 1.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // The wave number must be in place before the routine starts, as the speed is worked out
        // from it. The cases share one world, so stopping the routine also clears the speed for
        // the next case.
        w.generator->currentWave = c.wave;
        w.generator->StartWaveRoutine();
        EXPECT_NEAR(w.game->gameTimeScale(), c.expected, 1e-5f);
        w.generator->StopWaveRoutine();
        EXPECT_EQ(w.game->gameTimeScale(), 1) << "back to 1 when the wave stops";
    }
}

TEST(GeneratorRules, AWavesModifierShakesTheCameraAtTheWaveStart) {
    for (int wave : {2, 3}) {
        SCOPED_TRACE(wave);
        RulesWorld w;
        auto* cameras = w.world.CreateObject("GameCamera")->AddComponent<CameraManager>();
        auto* shake = w.world.CreateObject("WaveShake")->AddComponent<CameraShake>();
        // Longer than the 0.1 seconds stepped before the check, so a shake that started is still
        // playing when it is looked at.
        shake->duration = 0.5f;
        RunModifiers::Modifier modifier;
        modifier.id = 1;
        modifier._waves = "2";
        modifier.cameraShake = shake;
        // The list takes a copy, so the modifier has to be complete by now; later changes to the
        // local one wouldn't reach the rules. Loaded() comes after, when the entry is already in
        // the list.
        w.rules->modifiers.parameters.push_back(modifier);
        w.rules->modifiers.Loaded();
        w.rules->OnWaveStart(wave);
        w.StepSeconds(0.1);
        EXPECT_EQ(shake->isPlaying, wave == 2) << "only the modifier's wave";
        EXPECT_EQ(cameras->cameraShakes.count(shake->id) > 0, wave == 2);
    }
}

// One group: no monster alive.
void EndWhenNoneAlive(GeneratorRules& rules) {
    GameConditions::Parameter group;
    group.id = 1;
    GameCondition alive;
    alive.id = 8501;
    alive.variable = GameCondition::Variable::Mobs_StillAlive;
    alive.operation = GameCondition::Operation::IsAtMost;
    // "At most 0" monsters alive, so the condition holds as soon as the last tracked one is dead,
    // and also when none was ever tracked.
    alive.value = 0;
    group.Add(alive);
    rules.wavesEndConditions.Add(std::move(group));
    rules.wavesEndConditions.OnAfterDeserialize();
}

// The end condition is judged at the end of a frame in Play, not at the kill. The three cases move
// the last kill into and out of a pause, and the last one makes the condition false again before
// play resumes.
TEST(GeneratorRules, TheWaveEndsAtTheEndOfTheFirstFrameInPlayWhereItsEndHolds) {
    struct Case {
        const char* name;
        bool pauseAtTheLastKill;
        bool newcomerDuringThePause;
    };
    const Case cases[] = {{"in play", false, false}, {"paused at the last kill", true, false}, {"a newcomer during the pause", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesWorld w;
        EndWhenNoneAlive(*w.rules);
        int ends = 0;
        w.spawns->onWaveEnd.Add(nullptr, "count", [&](SpawnGenerator*, int) { ++ends; });
        w.spawns->InitNextWave(1);  // forgets what the generator tracked
        Entity* last = w.Spawned("Creeper");
        // Tracked before the wave starts; with an empty list the condition would already hold, and
        // the wave could end before the kill under test.
        w.generator->AddEntityToSpawnedList(last);
        w.rules->OnWaveStart(1);
        ASSERT_EQ(w.game->state(), GameState::Play);
        ASSERT_TRUE(w.rules->wavesEndConditions.isListening);
        w.StepSeconds(0.5);

        if (c.pauseAtTheLastKill) w.game->SetState(GameState::Pause);
        last->Die(false);
        EXPECT_EQ(ends, 0) << "not inside the kill";
        // One frame is all the unpaused case gets before the count is checked, so its wave must
        // end within this step.
        w.sw.w.Step();
        if (c.pauseAtTheLastKill) {
            w.StepSeconds(1);
            EXPECT_EQ(ends, 0) << "no wave ends outside Play";
            EXPECT_TRUE(w.rules->wavesEndConditions.isListening) << "the rules still listen";
            Entity* newcomer = nullptr;
            if (c.newcomerDuringThePause) {
                newcomer = w.Spawned("Newcomer");
                w.generator->AddEntityToSpawnedList(newcomer);
            }
            w.game->SetState(GameState::Play);
            // The first frame back in Play decides: with nobody alive the wave ends here, but a
            // newcomer tracked during the pause makes the count 1 and keeps it open until that one
            // dies too.
            w.sw.w.Step();
            if (newcomer) {
                EXPECT_EQ(ends, 0) << "the end no longer holds";
                w.StepSeconds(0.5);
                newcomer->Die(false);
                w.sw.w.Step();
            }
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(w.rules->wavesEndConditions.isListening);
        // Nobody is alive during this extra second, so the condition still holds; the count stays
        // at 1 only if the rules have stopped listening.
        w.StepSeconds(1);
        EXPECT_EQ(ends, 1) << "once";
    }
}

}  // namespace
}  // namespace morvex::test
