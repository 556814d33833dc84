// The score under a steady stream of kills: 1,000 kills a minute for 60 s of
// game time (3,600 frames of 1/60 s), each kill heard by a kill criterion of
// the run and by its streak of levels 5, 10 and 20, a hit every 30 kills
// breaking the streak; every kill shows its label, every rise and break of
// the streak one more. With orbs each kill's score flies as a pooled score
// orb (0.5 s of delay and a 0.75 s flight) and counts when it lands; without
// them it counts at once. `us_per_frame` is the mean cost of one frame with
// its kills, `allocs_per_frame` the mean heap allocations of a frame over
// the last 30 s (the pools and buffers have grown by then), `peak_orbs` the
// most score orbs in flight at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recyclable.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/ui/Feedback.h"
#include "game/ui/PlayerIndicator.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kFrames = 3600;
constexpr double kKillsPerSecond = 1000.0 / 60;
constexpr int kVariant = 1100100;
constexpr int kVictims = 32;

struct ScoreBench {
    GameBenchWorld w;
    morvex::PlayerManager* roster = nullptr;
    morvex::ScoreManager* scores = nullptr;
    morvex::Player* main = nullptr;
    std::shared_ptr<morvex::GameRun> run = std::make_shared<morvex::GameRun>();
    std::vector<morvex::Entity*> victims;
    engine::Object* holder = nullptr;

    explicit ScoreBench(bool useOrbs) {
        holder = w.world->CreateObject("(templates)");
        holder->SetActive(false);
        engine::Object* players = w.world->CreateObject("Players");
        players->SetActive(false);
        roster = players->AddComponent<morvex::PlayerManager>();
        roster->SetEnabled(false);  // no profile to load
        roster->feedbackPrefab = Label();
        players->SetActive(true);
        main = roster->mainPlayer.Get();
        roster->connectedPlayers = {roster->mainPlayer};
        roster->UpdateActivePlayers();
        w.game->AddPlayer(main);

        w.world->CreateObject("Runs")->AddComponent<morvex::RunManager>()->run = run;
        auto* display = w.world->CreateObject("Score")->AddComponent<morvex::PlayerIndicator>();
        display->feedbackPoint = w.world->CreateObject("FeedbackPoint");
        engine::Object* o = w.world->CreateObject("ScoreManager");
        o->SetActive(false);
        scores = o->AddComponent<morvex::ScoreManager>();
        scores->playerScore = display;
        scores->orbUIPrefab = OrbTemplate();
        scores->useOrbs = useOrbs;
        o->SetActive(true);
        w.game->SetState(morvex::GameState::Menu);
        w.game->SetState(morvex::GameState::Play);

        morvex::Scoring::Criteria kill;
        kill.type = morvex::Scoring::CriteriaType::PlayerKills;
        kill.entityVariantId = kVariant;
        kill.scores = {10, 20, 15};
        run->scoring.parameters = {kill};
        run->multiplicator.parameters = {{5, 2, {1, 1, 0, 1}}, {10, 3, {1, 0.5f, 0, 1}}, {20, 4, {1, 0, 0, 1}}};
        run->scoring.Reset();
        run->multiplicator.Reset();
        run->StartListeningToScoring();

        for (int i = 0; i < kVictims; ++i) {
            engine::Object* m = w.world->CreateObject("Creeper");
            m->AddComponent<morvex::HealthManager>()->baseMax = 1;
            auto* e = m->AddComponent<morvex::Entity>();
            e->centerPoint = w.world->CreateChild(*m, "Center");
            auto* variants = m->AddComponent<morvex::EntityVariant>();
            morvex::EntityVariant::VariantModel model;
            model.id = kVariant;
            model.entity = e;
            variants->models.push_back(model);
            e->variant = variants;
            victims.push_back(e);
        }
    }
    ~ScoreBench() { run->StopListeningToScoring(); }

    morvex::Feedback* Label() {
        engine::Object* o = w.world->CreateChild(*holder, "Label");
        auto* pooled = o->AddComponent<morvex::Recyclable>();
        pooled->dispawnAfterDelay = true;
        pooled->dispawnDelay = 1.2f;
        pooled->recyclerBinInstancesToPreallocate = 32;
        auto* label = o->AddComponent<morvex::Feedback>();
        label->recyclable = pooled;
        return label;
    }
    morvex::Recyclable* OrbTemplate() {
        engine::Object* o = w.world->CreateChild(*holder, "ScoreOrb");
        auto* pooled = o->AddComponent<morvex::Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 32;
        auto* orb = o->AddComponent<morvex::Orb>();
        orb->duration = 0.75f;
        orb->baseScale = {1, 1, 1};
        auto* t = o->AddComponent<morvex::OrbSimpleTrajectory>();
        t->linearPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        t->velocityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        t->aimingCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
        return pooled;
    }

    // 60 s of kills; the allocations of the last 30 s and the peak of orbs in flight.
    struct Result {
        uint64_t lateAllocations = 0;
        size_t peakOrbs = 0;
    };
    Result Minute() {
        Result r;
        double owed = 0;
        int kills = 0;
        uint64_t lateStart = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kFrames / 2) lateStart = engine::test::AllocationCounter::ThisThreadTotal();
            for (owed += kKillsPerSecond * kDt; owed >= 1; owed -= 1) {
                morvex::Entity* victim = victims[static_cast<size_t>(kills) % victims.size()];
                main->onPlayerKills.Invoke(main, victim);
                if (++kills % 30 == 0) main->onPlayerGetsAttacked.Invoke(main, nullptr);
            }
            r.peakOrbs = std::max(r.peakOrbs, scores->pointsToApply.size());
            w.Advance(kDt);
        }
        r.lateAllocations = engine::test::AllocationCounter::ThisThreadTotal() - lateStart;
        return r;
    }
};

void Kills(benchmark::State& state, bool useOrbs) {
    ScoreBench b(useOrbs);
    b.Minute();  // grows the pools and buffers
    ScoreBench::Result last;
    double ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        last = b.Minute();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    if (b.main->score() <= 0) state.SkipWithError("no score counted");
    state.counters["us_per_frame"] = ns / 1000 / (static_cast<double>(state.iterations()) * kFrames);
    state.counters["allocs_per_frame"] = static_cast<double>(last.lateAllocations) / (kFrames / 2);
    state.counters["peak_orbs"] = static_cast<double>(last.peakOrbs);
}

void BM_ScoreKillsWithOrbs(benchmark::State& state) { Kills(state, true); }
BENCHMARK(BM_ScoreKillsWithOrbs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScoreKillsWithoutOrbs(benchmark::State& state) { Kills(state, false); }
BENCHMARK(BM_ScoreKillsWithoutOrbs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
