// The run mode on the manual clock: where a retried run resumes, its phases,
// the wave increase and its cap, ending conditions already true when a wave
// starts listening, checkpoints, the wave-start shakes, the life-shard
// guard, tries, the score list and the titles; and the run tables: the
// shipped ones, and what a table refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "game/actors/EntityVariant.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/runs/GameConditions.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/runs/RunRegistries.h"
#include "game/ui/LocalizationData.h"
#include "engine/storage/SettingsStore.h"
#include "tests/fuzz/FuzzRunTable.h"
#include "tests/game/runs/RulesWorld.h"

namespace morvex::test {
namespace {

using Retry = GameRun::RetryPoint;

// A run of three phases in one world: A waves 1-5, B 6-10 (a checkpoint),
// C 11-13 (not one), each with its own rules; the run manager holds it and
// the main player has a profile record.
struct RunWorld : RulesWorld {
    RunManager* manager = world.CreateObject("RunManager")->AddComponent<RunManager>();
    CameraManager* camera = world.CreateObject("Camera")->AddComponent<CameraManager>();
    GameWorld* plains = world.CreateObject("Plains")->AddComponent<GameWorld>();
    GeneratorRules* rulesB = world.CreateObject("RulesB")->AddComponent<GeneratorRules>();
    GeneratorRules* rulesC = world.CreateObject("RulesC")->AddComponent<GeneratorRules>();
    std::shared_ptr<GameRun> run = std::make_shared<GameRun>();
    Player* main = players->mainPlayer.Get();
    int increases = 0, successes = 0, overs = 0;

    RunWorld() {
        plains->id = 801;
        plains->environmentName = "Plains";
        WorldsList::worlds.emplace_back(plains);
        game->currentWorld = plains;
        int ruleId = 701;
        for (GeneratorRules* r : {rules, rulesB, rulesC}) {
            r->id = ruleId++;
            r->waveDuration = 20;
            RulesList::rules.emplace_back(r);
        }
        AddPhase(1, 701, 5, true);
        AddPhase(2, 702, 5, true);
        AddPhase(3, 703, 3, false);
        run->id = 6352885;
        run->phases.Loaded();
        run->Loaded();
        manager->run = run;
        main->data = std::make_shared<ProfileData>();
        manager->onWaveIncrease.Add(nullptr, "count", [this](int, int) { ++increases; });
        game->onGameSuccess.Add(nullptr, "count", [this](GameWorld*) { ++successes; });
        game->onGameOver.Add(nullptr, "count", [this](GameWorld*) { ++overs; });
        Play();
    }
    void AddPhase(int id, int rulesId, int length, bool checkpoint) {
        RunPhases::Phase p;
        p.id = id;
        p.worldId = 801;
        p.rulesId = rulesId;
        p.length = length;
        p.isCheckPoint = checkpoint;
        run->phases.Add(p);
    }
    void Play() {
        game->SetState(GameState::Play);
        sw.w.Step(1.0 / 64);
    }
    ProfileData::RunStats& Stats() { return *run->GetStats(); }
    // The run entered at `wave`, as a continue and a world start leave it.
    void EnterAt(int wave) {
        Stats().CurrentWave(wave);
        run->retryPoint = Retry::FromLastWave;
        run->ContinueFromRetryPoint();
        run->WorldStart();
    }
};

TEST(GameRun, ARetriedRunResumesByItsRetryPoint) {
    struct Case {
        const char* name;
        Retry retry;
        bool resetScore;
        int savedWave;
        int wave, score, tries;
        float time;
    };
    // Saved: tries 4, time 33, the score at the end of wave k is 10 k.
    const Case cases[] = {
        {"from the phase start", Retry::FromPhaseStart, false, 7, 6, 50, 4, 33},
        {"from the phase start, score reset", Retry::FromPhaseStart, true, 7, 6, 0, 4, 33},
        {"from the last wave", Retry::FromLastWave, false, 7, 7, 60, 4, 33},
        {"from the beginning", Retry::FromBegining, false, 7, 1, 0, 1, 0},
        {"a saved wave of 0", Retry::FromLastWave, false, 0, 1, 0, 4, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        ProfileData::RunStats& stats = w.Stats();
        stats.CurrentWave(c.savedWave);
        stats.tries = stats.phaseTries = 4;
        stats.time = 33;
        stats.phaseTime = 12;
        stats.scores = {10, 20, 30, 40, 50, 60, 70};
        w.main->score(999);
        w.main->gainedCredits = 8;
        w.run->retryPoint = c.retry;
        w.run->resetScoreAtPhaseStart = c.resetScore;
        w.run->playerVariant = EntityVariant::Variant::Variant1;

        w.run->ContinueFromRetryPoint();
        EXPECT_EQ(w.run->currentWave, c.wave);
        EXPECT_EQ(w.run->waveStart, c.wave);
        EXPECT_EQ(w.main->score(), c.score);
        EXPECT_EQ(w.main->gainedCredits, 0);
        EXPECT_EQ(stats.tries, c.tries);
        EXPECT_EQ(stats.phaseTries, c.tries);
        EXPECT_EQ(stats.time, c.time);
        EXPECT_EQ(stats.phaseTime, 0);
        EXPECT_EQ(w.run->GetCurrentPhase(), w.run->GetPhase(c.wave));
        EXPECT_EQ(w.run->previousPhase, w.run->GetCurrentPhase());
        EXPECT_EQ(w.main->currentVariant, EntityVariant::Variant::Variant1);
        EXPECT_EQ(engine::SettingsStore::GetInt("PlaytestStartWave", 1), 0);
    }
}

TEST(GameRun, PhasesAreFoundByWaveAndThePhaseLocalWaveFollows) {
    RunWorld w;
    const std::pair<int, int> phaseOf[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {13, 3}, {14, 3}, {40, 3}};
    for (auto [wave, id] : phaseOf) EXPECT_EQ(w.run->GetPhase(wave)->id, id) << "wave " << wave;
    EXPECT_EQ(GameRun().GetPhase(3), nullptr) << "a run without phases";
    EXPECT_EQ(GameRun().GetCurrentWorld(), nullptr);
    EXPECT_EQ(GameRun().GetCurrentRules(), nullptr);

    w.run->currentWave = 7;
    EXPECT_EQ(w.run->GetCurrentPhase()->id, 2);
    EXPECT_EQ(w.run->GetCurrentRules(), w.rulesB);
    EXPECT_EQ(w.run->GetCurrentWorld(), w.plains);
    EXPECT_EQ(w.plains->phase(), w.run->GetCurrentPhase());
    w.run->SetPhase(w.run->GetPhase(7));
    EXPECT_EQ(w.run->localWave, 7);
    EXPECT_EQ(w.run->GetPhaseWithId(3)->firstWave, 11);
    EXPECT_EQ(w.run->GetPhaseWithId(9), nullptr);
    EXPECT_EQ(w.run->GetWorlds(), std::vector<GameWorld*>{w.plains}) << "one world, once";

    // A copy's phase pointers are its own.
    GameRun copy = *w.run;
    EXPECT_EQ(copy.GetCurrentPhase(), &copy.phases.parameters[1]);
    EXPECT_EQ(copy.totalWaves, 13);
}

TEST(GameRun, TheWaveIncreaseStopsOneWavePastTheLast) {
    RunWorld w;
    w.EnterAt(12);
    w.increases = 0;
    for (int expected : {13, 14, 14}) {
        w.run->IncreaseWave();
        EXPECT_EQ(w.run->currentWave, expected);
    }
    EXPECT_EQ(w.increases, 3);

    // Nothing moves while the game is not played, nor once the only player died.
    w.game->SetState(GameState::Pause);
    w.sw.w.Step(1.0 / 64);
    w.run->currentWave = 3;
    w.run->IncreaseWave();
    EXPECT_EQ(w.run->currentWave, 3);
    w.Play();
    w.hero->GetGauge("Health")->SetAmount(0);
    ASSERT_TRUE(w.hero->IsDead());
    EXPECT_FALSE(GameRun::CanStartNextWave());
    w.run->IncreaseWave();
    EXPECT_EQ(w.run->currentWave, 3);
}

TEST(GameRun, AnEndingAlreadyTrueWhenAWaveStartsWaitsForItsNextReport) {
    for (bool success : {false, true}) {
        SCOPED_TRACE(success ? "success set filled" : "success set not filled");
        RunWorld w;
        GameCondition score;
        score.variable = GameCondition::Variable::Player_Score;
        score.operation = GameCondition::Operation::IsAtLeast;
        score.value = 0;
        score.id = 1;
        GameConditions::Parameter group;
        group.id = 1;
        group.Add(score);
        w.run->endingConditions.Add(group);
        w.run->endingConditions.Loaded();
        if (success) {
            w.run->successConditions.Add(group);
            w.run->successConditions.Loaded();
        }
        w.EnterAt(2);
        w.sw.w.Step(1.0 / 64);
        EXPECT_EQ(w.overs + w.successes, 0) << "true from the start, but not reported yet";
        w.main->SetScore(5);
        w.sw.w.Step(1.0 / 64);
        EXPECT_EQ(w.successes, success ? 1 : 0);
        EXPECT_EQ(w.overs, success ? 0 : 1);
    }
}

TEST(GameRun, ACheckpointReachedByAnIncreaseEndsInSuccessAndAJumpJustStartsIt) {
    RunWorld w;
    int prepared = 0;
    w.spawns->onInitNextWave.Add(nullptr, "count", [&](SpawnGenerator*, int) { ++prepared; });
    w.EnterAt(5);
    EXPECT_EQ(prepared, 1);
    w.increases = 0;
    w.run->OnWaveEnd();
    w.StepSeconds(1);  // the rules' wave-end sequence, then the increase
    EXPECT_EQ(w.increases, 1);
    EXPECT_EQ(w.successes, 1) << "phase B is a checkpoint";
    EXPECT_EQ(prepared, 1) << "its first wave is not prepared";
    // The run manager relays the success to the run, which saves where to resume.
    EXPECT_EQ(w.Stats().CurrentWave(), 6) << "resumes at the checkpoint's first wave";
    EXPECT_EQ(w.manager->gameEndState, GameEndState::GameCleared);
    EXPECT_EQ(w.Stats().tries, 0) << "a success adds no try";

    RunWorld j;
    int jumped = 0;
    j.spawns->onInitNextWave.Add(nullptr, "count", [&](SpawnGenerator*, int) { ++jumped; });
    j.EnterAt(3);
    j.increases = 0;
    j.run->JumpToWave(6, false);
    EXPECT_EQ(j.successes, 0);
    EXPECT_EQ(j.increases, 1);
    EXPECT_EQ(jumped, 2) << "the jumped-to wave is prepared";
    EXPECT_EQ(j.run->localWave, 6);

    // A phase that is no checkpoint just starts.
    RunWorld c;
    c.EnterAt(10);
    c.run->IncreaseWave();
    EXPECT_EQ(c.run->currentWave, 11);
    EXPECT_EQ(c.successes, 0);
}

TEST(GameRun, AWaveStartShakesByItsPlaceInThePhaseUnlessItIsShorterThanASecond) {
    struct Case {
        const char* name;
        int wave;
        int duration;
        const char* shake;  // "" for none
    };
    const Case cases[] = {
        {"a phase's first wave", 6, 20, "start"},
        {"another wave", 7, 20, "chain"},
        {"a wave under a second", 6, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        auto* start = w.world.CreateObject("StartShake")->AddComponent<CameraShake>();
        auto* chain = w.world.CreateObject("ChainShake")->AddComponent<CameraShake>();
        start->duration = chain->duration = 2;
        w.run->startGameShake = start;
        w.run->chainRewardShake = chain;
        w.rulesB->waveDuration = c.duration;
        w.run->currentWave = c.wave;
        w.run->OnWaveStart();
        EXPECT_EQ(w.camera->GetShake(start->id) != nullptr, std::string(c.shake) == "start");
        EXPECT_EQ(w.camera->GetShake(chain->id) != nullptr, std::string(c.shake) == "chain");
        EXPECT_EQ(w.Stats().reachedWave, c.wave);
        EXPECT_EQ(w.Stats().CurrentWave(), c.wave);
    }
}

TEST(GameRun, ALifeShardWaitsUntilThePlayerLacksTenHealth) {
    struct Case {
        const char* name;
        int modelId;
        float health;  // of 20
        bool cancelled;
    };
    const Case cases[] = {
        {"full health", GameRun::kLifeShardModelId, 20, true},
        {"9.5 below full", GameRun::kLifeShardModelId, 10.5f, true},
        {"10 below full", GameRun::kLifeShardModelId, 10, false},
        {"another model", 1100100, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        GaugeManager* health = w.hero->GetGauge("Health");
        health->SetMax(20);
        health->SetAmount(c.health);
        RecyclableEntity* shard = w.Monster("LifeShard");
        auto* variants = shard->GetObject()->AddComponent<EntityVariant>();
        EntityVariant::VariantModel model;
        model.id = c.modelId;
        variants->models.push_back(model);
        EntitySpawn spawn(shard, EntityVariant::Variant::Normal);
        w.generator->cancelNextEntity = false;
        w.run->OnNextEntityWillSpawn(w.generator, &spawn);
        EXPECT_EQ(w.generator->cancelNextEntity, c.cancelled);
        EXPECT_EQ(w.sw.w.log.Contains(engine::LogLevel::Info, "Prevented a life shard from spawning"), c.cancelled);
    }
    RunWorld w;
    RecyclableEntity* plain = w.Monster("Plain");
    EntitySpawn withoutModel(plain, EntityVariant::Variant::Normal);
    w.run->OnNextEntityWillSpawn(w.generator, &withoutModel);
    EXPECT_FALSE(w.generator->cancelNextEntity) << "a spawn without a variant model";
    w.players->mainPlayer->entity = nullptr;
    EntitySpawn shard(w.Monster("Shard"), EntityVariant::Variant::Normal);
    w.run->OnNextEntityWillSpawn(w.generator, &shard);
    EXPECT_FALSE(w.generator->cancelNextEntity) << "no main player's health to read";
}

TEST(GameRun, AGameOverAndAQuitCountATryAndASuccessNone) {
    struct Case {
        const char* name;
        int end;  // 0 game over, 1 quit, 2 success
        int tries, resumeWave;
        bool cutscene;
    };
    const Case cases[] = {
        {"game over", 0, 3, 4, false},
        {"quit", 1, 3, 4, false},
        {"success", 2, 2, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.rules->postPhaseZurazCutscene = "PostPrologue";
        w.run->submitToLeaderboard = true;
        w.EnterAt(4);
        w.Stats().tries = w.Stats().phaseTries = 2;
        if (c.end == 0) w.run->OnGameOver(4);
        if (c.end == 1) w.run->Interrupt();
        if (c.end == 2) {
            w.run->currentWave = 6;  // the increase into the checkpoint phase
            w.run->OnGameSuccess(6);
        }
        EXPECT_EQ(w.Stats().tries, c.tries);
        EXPECT_EQ(w.Stats().phaseTries, c.tries);
        if (c.end != 1) EXPECT_EQ(w.Stats().CurrentWave(), c.resumeWave);
        EXPECT_EQ(w.Stats().shouldPlayZurazCutscene, c.cutscene);
        EXPECT_EQ(w.sw.w.log.Contains(engine::LogLevel::Info, "Score submit"), c.end != 1) << "an ended game submits";
        if (c.end == 1) {
            w.sw.w.Step(1.0 / 64);
            EXPECT_EQ(w.game->state(), GameState::Menu);
        }
    }
}

TEST(GameRun, TheScoreListHoldsEachWavesLastScore) {
    RunWorld w;
    w.main->SetScore(120.2f);
    w.run->UpdateStats(3, true);
    ASSERT_GE(w.Stats().scores.size(), 5u);
    EXPECT_EQ(w.Stats().scores[2], 121);
    EXPECT_EQ(w.Stats().score, 121);
    EXPECT_EQ(w.Stats().bestScore, 121);
    EXPECT_TRUE(w.Stats().newHighScore);
    EXPECT_EQ(w.run->GetScore(4), 121);
    EXPECT_EQ(w.run->GetScore(1), 0);

    w.generator->realWaveTime = 7;
    w.Stats().bestTime = 100;
    w.run->UpdateStats(3, true);
    EXPECT_EQ(w.Stats().time, 7);
    EXPECT_EQ(w.Stats().totalTime, 7);
    EXPECT_EQ(w.Stats().bestTime, 100);
    w.run->UpdateStats(0, true);
    EXPECT_EQ(w.Stats().time, 7) << "wave 0 records nothing";

    // No generator: the time is left alone, the score still recorded.
    w.spawns->currentGenerator = nullptr;
    w.main->SetScore(200);
    w.run->UpdateStats(4, true);
    EXPECT_EQ(w.Stats().time, 7);
    EXPECT_EQ(w.Stats().scores[3], 200);
}

TEST(GameRun, TitlesComeFromTheWaveCountThePhaseAndModifiers) {
    RunWorld w;
    LocalizationData::systemLanguageName = [] { return std::string("English"); };
    engine::SettingsStore::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");
    w.run->waveCountText = TranslatedText(LocalizedTextKey::Phases_DefaultWave);
    w.rulesB->title = TranslatedText(LocalizedTextKey::Phases_Prologue);
    RunModifiers::Modifier bombs;
    bombs.id = 1;
    bombs._waves = "8";
    bombs.waveTitle = "Bombs";
    bombs.waveSubtitle = "Run";
    bombs.ApplyWaves();
    w.rulesB->modifiers.Add(bombs);
    w.rulesB->modifiers.ResetModifier();

    struct Case {
        const char* name;
        int wave;
        bool displayWaveCount;
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {
        {"the wave count", 7, true, "Wave 7", ""},
        {"no wave count", 7, false, "", ""},
        {"the phase title on its first wave, the first modifier's subtitle", 6, true, "Prologue", "Run"},
        {"a modifier over both", 8, true, "Bombs", "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.run->displayWaveCount = c.displayWaveCount;
        w.run->currentWave = c.wave;
        w.run->SetPhase(w.run->GetPhase(c.wave));
        EXPECT_EQ(w.run->GetCurrentWaveTitle(), c.title);
        EXPECT_EQ(w.run->GetCurrentWaveSubtitle(), c.subtitle);
    }
    EXPECT_EQ(w.run->GetPhaseTitle(3), "") << "rules without a title or modifier";
    EXPECT_EQ(w.run->GetPhaseTitle(8), "Prologue");
    RulesList::rules.clear();
    EXPECT_EQ(w.run->GetPhaseTitle(8), "Null") << "no rules";
    EXPECT_EQ(w.run->GetPhaseSubtitle(8), "Null");
    EXPECT_EQ(GameRun().GetPhaseTitle(1), "Null") << "no phase";
}

// ---------------------------------------------------------------------------
// run tables

TEST(RunTables, TheShippedRunsLoadAsTheirKinds) {
    engine::test::TestWorld w;
    struct Case {
        const char* table;
        int id;
        const char* kind;
        int phases, totalWaves;
        Retry retry;
    };
    const Case cases[] = {
        {"tables/runs/Story", 6352885, "StoryRun", 5, 10, Retry::FromLastWave},
        {"tables/runs/Survival", 510001, "EndlessRun", 1, 5, Retry::FromBegining},
        {"tables/runs/Flying", 510002, "EndlessRun", 1, 3, Retry::FromBegining},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto run = RunsList::LoadRunTable(c.table);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->id, c.id);
        EXPECT_EQ(run->TypeName(), c.kind);
        EXPECT_EQ(run->Clone()->TypeName(), c.kind);
        EXPECT_EQ(run->phases.Count(), c.phases);
        EXPECT_EQ(run->totalWaves, c.totalWaves);
        EXPECT_EQ(run->retryPoint, c.retry);
        EXPECT_FALSE(run->endingConditions.parameters.empty());
    }
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Error, ""));
}

// The registry plays copies of the tables: a copy, made or assigned, writes
// every authored field as the table's run does.
TEST(RunTables, ACopyOfAShippedRunKeepsEveryField) {
    engine::test::TestWorld w;
    engine::FieldWriteHooks hooks;
    hooks.reference = [](engine::Trackable* target, const engine::FieldType&) {
        return engine::Json(reinterpret_cast<std::uintptr_t>(target));
    };
    auto fields = [&hooks](const GameRun& run) { return engine::WriteFieldValue(engine::FieldTypeOf<GameRun>(), &run, hooks); };
    // What differs, as a JSON patch: empty when the copy is whole.
    auto lost = [&fields](const engine::Json& expected, const GameRun& copy) { return engine::Json::diff(fields(copy), expected); };
    for (const char* table : {"tables/runs/Story", "tables/runs/Survival", "tables/runs/Flying", "tables/runs/Madness"}) {
        SCOPED_TRACE(table);
        std::shared_ptr<const GameRun> run = RunsList::LoadRunTable(table);
        ASSERT_NE(run, nullptr);
        const engine::Json expected = fields(*run);
        EXPECT_EQ(lost(expected, *run->Clone()), engine::Json::array()) << "made as a copy";
        GameRun assigned;
        assigned = *run;
        EXPECT_EQ(lost(expected, assigned), engine::Json::array()) << "assigned";
    }
    EXPECT_TRUE(RunsList::LoadRunTable("tables/runs/Flying")->allowSpellsInFly) << "the case a copy used to lose";
}

TEST(RunTables, ATableIsRefusedUnlessItHoldsAPlayableRun) {
    const std::string phase = R"({"id": 1, "world": 10002, "rules": 700101, "length": 3})";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"a run", R"({"type": "GameRun", "fields": {"id": 5, "phases": {"parameters": [)" + phase + "]}}}", true},
        {"not JSON", "{", false},
        {"not an object", "[]", false},
        {"an unknown kind", R"({"type": "Run", "fields": {"id": 5}})", false},
        {"no fields", R"({"type": "GameRun"})", false},
        {"an unknown key", R"({"type": "GameRun", "fields": {"id": 5}, "extra": 1})", false},
        {"an unknown field", R"({"type": "GameRun", "fields": {"id": 5, "nope": 1, "phases": {"parameters": [)" + phase + "]}}}", false},
        {"no id", R"({"type": "GameRun", "fields": {"phases": {"parameters": [)" + phase + "]}}}", false},
        {"no phases", R"({"type": "StoryRun", "fields": {"id": 5}})", false},
        {"a phase without world", R"({"type": "GameRun", "fields": {"id": 5, "phases": {"parameters": [{"id": 1, "rules": 7}]}}})", false},
        {"a phase without rules", R"({"type": "GameRun", "fields": {"id": 5, "phases": {"parameters": [{"id": 1, "world": 7}]}}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        auto run = RunsList::ReadRunTable(c.text, "tables/runs/test.json");
        EXPECT_EQ(run != nullptr, c.accepted);
        if (!c.accepted) EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "tables/runs/test.json"));
    }
}

TEST(RunTables, TheRegistryPlaysLiveCopiesThatKeepTheirState) {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("Runs");
    o->SetActive(false);
    auto* list = o->AddComponent<RunsList>();
    list->tables = {"tables/runs/Story", "tables/runs/Survival", "tables/runs/Story", "tables/runs/Missing"};
    o->SetActive(true);
    ASSERT_EQ(RunsList::Runs().size(), 2u) << "the second Story and the missing table are refused";
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "is already listed"));
    std::shared_ptr<GameRun> story = RunsList::GetLiveRun(6352885);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(RunsList::GetRunWithId(6352885), story.get());
    EXPECT_EQ(story->TypeName(), "StoryRun");
    story->currentWave = 4;
    list->SetEnabled(false);
    list->SetEnabled(true);
    EXPECT_EQ(RunsList::GetLiveRun(6352885), story) << "re-enabling keeps the live run";
    EXPECT_EQ(story->currentWave, 4);
    EXPECT_EQ(RunsList::LoadRunTable("tables/runs/Story")->currentWave, 1) << "the table is untouched";
}

// The fuzz target's one input on the shipped tables and a few broken ones.
TEST(RunTables, TheFuzzInputRunsOnShippedAndBrokenTables) {
    engine::test::TempDir data;
    setenv("MORVEX_DATA_DIR", data.Path().c_str(), 1);
    std::vector<std::string> inputs = {
        "", "{", R"({"type": "GameRun", "fields": {"id": 5}})",
        R"({"type": "EndlessRun", "fields": {"id": 5, "phases": {"parameters": [{"id": 1, "world": 2, "rules": 3, "length": -4},
                                                                                {"id": 2, "world": 2, "rules": 3, "waveOffset": 9, "type": "Special"}]}}})"};
    for (const char* name : {"Story", "Survival", "Flying"})
        if (auto text = engine::Content::ReadText(std::string("tables/runs/") + name + ".json")) inputs.push_back(*text);
    ASSERT_EQ(inputs.size(), 7u);
    for (const std::string& input : inputs) fuzz::FuzzRunTable(input);
    unsetenv("MORVEX_DATA_DIR");
}

}  // namespace
}  // namespace morvex::test
