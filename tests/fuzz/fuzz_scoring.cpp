// Fuzzes a run's score tables: the bytes are one run record as content
// writes it ({"id": ..., "wavesPerPhase": ..., "scoring": {"parameters":
// [{"id": ..., "type": ..., "reward": ..., "entityVariantId": ..., "scores":
// [...]}]}, "multiplicator": {"parameters": [{"minKillStreak": ..., "value":
// ...}]}}). Whatever the bytes, the record loads and passes the run's checks
// or is refused. A loaded run then listens to its criteria and its streak
// while the main player kills monsters of every criterion's variant (normal,
// frozen, bombed), makes a plain and a perfect repel, gets hit, and waves
// end; then it stops and leaves no handler behind.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/actors/Bomb.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSkillKinds.h"
#include "game/runs/RunManager.h"
#include "game/runs/ScoreManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

using fuzz::Check;

struct Stage {
    engine::ManualClock clock;
    engine::World world{&clock};
    morvex::GameManager* game = world.CreateObject("Game")->AddComponent<morvex::GameManager>();
    morvex::SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<morvex::SpawnManager>();
    morvex::SpawnGenerator* generator = world.CreateObject("Generator")->AddComponent<morvex::SpawnGenerator>();
    morvex::RunManager* runs = world.CreateObject("Runs")->AddComponent<morvex::RunManager>();
    morvex::PlayerManager* roster = world.CreateObject("Players")->AddComponent<morvex::PlayerManager>();
    morvex::ScoreManager* scores = world.CreateObject("Scores")->AddComponent<morvex::ScoreManager>();
    morvex::Player* main = roster->mainPlayer.Get();
    morvex::RepelSkill* repel = nullptr;

    Stage() {
        game->SetState(morvex::GameState::Play);
        spawns->currentGenerator = generator;
        roster->connectedPlayers = {roster->mainPlayer};
        roster->UpdateActivePlayers();
        engine::Object* body = world.CreateObject("Dudoz");
        main->entity = body->AddComponent<morvex::Entity>();
        repel = body->AddComponent<morvex::RepelSkill>();
    }
    // A monster whose current variant model has that id.
    morvex::Entity* Victim(int variantId) {
        engine::Object* o = world.CreateObject("Monster");
        auto* e = o->AddComponent<morvex::Entity>();
        auto* variants = o->AddComponent<morvex::EntityVariant>();
        morvex::EntityVariant::VariantModel model;
        model.id = variantId;
        model.entity = e;
        variants->models.push_back(model);
        e->variant = variants;
        return e;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartGameFuzzing("scoring");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json json = fuzz::FreshJsonInput(data, size);
    if (json.is_discarded()) return 0;
    Stage s;
    auto run = std::make_shared<morvex::GameRun>();
    engine::ContentReport report;
    if (!engine::ReadFieldValue(engine::FieldTypeOf<morvex::GameRun>(), run.get(), json, report, "run", {})) return 0;
    bool refused = false;
    run->CheckScoreContent([&](const std::string&) { refused = true; });
    if (refused) return 0;
    Check(run->wavesPerPhase >= 1);
    for (const auto& c : run->scoring.parameters) Check(!c.scores.empty());

    s.runs->run = run;
    // Whatever else listens (the run manager hears every wave end) stays as it was.
    const int kills = s.main->onPlayerKills.Count(), hits = s.main->onPlayerGetsAttacked.Count();
    const int waveEnds = s.spawns->onWaveEnd.Count(), repelEnds = s.repel->onRepelEnd.Count();
    run->scoring.Reset();
    run->StartListeningToScoring();
    run->StartListeningToScoring();
    int wave = 1;
    for (const auto& c : run->scoring.parameters) {
        morvex::Entity* victim = s.Victim(c.entityVariantId);
        s.main->onPlayerKills.Invoke(s.main, victim);
        victim->SetFrozen(true);
        s.main->onPlayerKills.Invoke(s.main, victim);
        morvex::Bomb::victims.emplace_back(victim);
        s.main->onPlayerKills.Invoke(s.main, victim);
        morvex::Bomb::victims.clear();
        s.spawns->onWaveEnd.Invoke(s.generator, wave++);
        if (wave > 64) break;
    }
    const std::vector<engine::Ref<morvex::Entity>> none;
    s.repel->onRepelEnd.Invoke(none, false);
    s.repel->onRepelEnd.Invoke(none, true);
    s.main->onPlayerGetsAttacked.Invoke(s.main, nullptr);
    s.spawns->onWaveEnd.Invoke(s.generator, wave);
    for (const auto& tally : run->GetScoringData()) Check(tally.criteria != nullptr);
    Check(static_cast<int>(run->GetScoringData().size()) <= run->scoring.Count());
    s.clock.Advance(1.0);
    s.world.Step();

    run->StopListeningToScoring();
    Check(!run->scoring.isListening);
    Check(s.main->onPlayerKills.Count() == kills && s.main->onPlayerGetsAttacked.Count() == hits);
    Check(s.spawns->onWaveEnd.Count() == waveEnds && s.repel->onRepelEnd.Count() == repelEnds);
    s.runs->run = nullptr;
    return 0;
}
