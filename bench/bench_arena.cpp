// One arena frame with 20 monsters from the shipped templates (Creepers,
// Jumpers and Spitters): fighting a Dudoz who cannot die, each trying its
// skill every frame it is not already running, beside the same 20 idling
// without a target. And the whole roster: one of every shipped monster and
// drop template and variant, each trying its skills in turn, fallen ones back from the
// pool 3 s later; its frames' median and worst cost over a minute of game time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/DashAttackSkill.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/actors/RangedAttackSkill.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMonsters = 20;

struct ArenaBench {
    // Declared first, so it is built before the constructor body loads the scene and is destroyed
    // last. The raw pointers below point to objects of its world and are not owned here.
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    morvex::Entity* hero = nullptr;
    std::vector<morvex::Entity*> monsters;
    // Runs parallel to monsters: skills[i] belongs to monsters[i], and null marks one that idles.
    std::vector<morvex::Skill*> skills;

    static morvex::RecyclableEntity* Template(const char* path) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        return t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
    }
    // Needs map set first. x shifts the spawn sideways from the waypoint; an index past the last
    // waypoint throws from at().
    morvex::Entity* SpawnAt(morvex::RecyclableEntity* from, size_t waypoint, float x) {
        morvex::NavPoint* point = map->waypoints.at(waypoint).Get();
        engine::Object* o = morvex::Recycler::Spawn(from, point->Position() + engine::Vector3(x, 0, 0));
        auto* e = o->GetComponent<morvex::Entity>();
        e->mover->SetMap(map);
        e->mover->SetCurrentWaypoint(point);
        return e;
    }
    explicit ArenaBench(bool fight) {
        engine::SceneLoading::LoadFileNow("TestArena", "scenes/TestArena.json");
        map = w.world->FindObjectsOfType<morvex::NavMap>().front();
        hero = SpawnAt(Template("entities/player/Dudoz"), 2, 0);
        hero->health->baseMax = 1e9f;
        hero->health->SetAmount(1e9f);
        morvex::RecyclableEntity* kinds[] = {Template("entities/monsters/Creeper"), Template("entities/monsters/Jumper"),
                                            Template("entities/monsters/Spitter")};
        for (int i = 0; i < kMonsters; ++i) {
            // Kinds cycle by i % 3 and waypoints by i % 2, with neighbours 0.05 apart: i = 7 is a
            // Jumper at waypoint 4, shifted by 0.15. The 20 come out as 7 Creepers, 7 Jumpers and
            // 6 Spitters, ten to a waypoint.
            morvex::Entity* e = SpawnAt(kinds[i % 3], (i % 2) ? 4 : 0, 0.05f * static_cast<float>(i / 2));
            monsters.push_back(e);
            morvex::Skill* skill = nullptr;
            switch (i % 3) {
                case 0: skill = e->GetSkill<morvex::MeleeAttackSkill>("Melee Attack"); break;
                case 1: skill = e->GetSkill<morvex::DashAttackSkill>("Dash Attack"); break;
                default: skill = e->GetSkill<morvex::FireBallSkill>("FireBall"); break;
            }
            skills.push_back(fight ? skill : nullptr);
        }
        for (int i = 0; i < 120; ++i) Frame();  // past their spawn
    }
    void Frame() {
        for (size_t i = 0; i < monsters.size(); ++i) {
            morvex::Skill* s = skills[i];
            if (!s) continue;
            morvex::Entity* e = monsters[i];
            if (!e->HasTarget()) e->SetTarget(hero);
            if (!s->isPerforming() && s->CanBePerformed()) s->Perform(false);
        }
        w.Advance(kFrame);
    }
};

// Setup stays outside the loop, so one iteration is one frame of a single running fight. The
// counter is a snapshot after the last frame and reads 0 when idling, since those skills are null.
void ArenaFrame(benchmark::State& state, bool fight) {
    ArenaBench b(fight);
    for (auto _ : state) b.Frame();
    int performing = 0;
    for (morvex::Skill* s : b.skills) performing += s && s->isPerforming();
    state.counters["performing"] = performing;
}

struct RosterBench : ArenaBench {
    struct Fighter {
        morvex::RecyclableEntity* from = nullptr;
        morvex::EntityVariant::Variant variant = morvex::EntityVariant::Variant::Normal;
        size_t waypoint = 0;
        morvex::Entity* entity = nullptr;
        std::vector<morvex::Skill*> skills;
        size_t next = 0;
        morvex::Skill* running = nullptr;
        // Game time at which it was first seen down; negative while it stands.
        double downSince = -1;
    };
    std::vector<Fighter> fighters;

    // The base is built idle for its map and hero; its 20 monsters are then despawned to make room
    // for the roster.
    RosterBench() : ArenaBench(false) {
        for (morvex::Entity* e : monsters) e->Despawn(true);
        monsters.clear();
        // The folders are listed at run time, so a new template joins without a change here.
        // Listing order is unspecified, and with it which fighter gets which waypoint.
        for (const char* folder : {"entities/monsters", "entities/drops"})
            for (const auto& file : std::filesystem::directory_iterator(engine::Content::Root() / "templates" / folder)) {
                if (file.path().extension() != ".json") continue;
                auto* from = Template((std::string(folder) + "/" + file.path().stem().string()).c_str());
                if (!from) continue;
                Fighter f;
                f.from = from;
                // Normal enters exactly once, whether or not the template lists it; each other
                // listed model adds a fighter.
                std::vector<morvex::EntityVariant::Variant> variants{morvex::EntityVariant::Variant::Normal};
                if (auto* list = from->GetObject()->GetComponent<morvex::EntityVariant>())
                    for (const auto& model : list->models)
                        if (model.variant != morvex::EntityVariant::Variant::Normal) variants.push_back(model.variant);
                for (auto v : variants) {
                    f.variant = v;
                    // Spread round the waypoints in turn: with five, the seventh fighter (size 6)
                    // gets waypoint 1. The count cannot be zero here, as the base constructor has
                    // already used waypoint 4.
                    f.waypoint = fighters.size() % map->waypoints.size();
                    fighters.push_back(f);
                }
            }
        for (Fighter& f : fighters) Enter(f);
    }
    void Enter(Fighter& f) {
        f.entity = SpawnAt(f.from, f.waypoint, 0);
        if (f.variant != morvex::EntityVariant::Variant::Normal) f.entity->variant->ApplyVariant(f.variant, true);
        f.skills = f.entity->GetObject()->GetComponentsInChildren<morvex::Skill>();
        f.running = nullptr;
        f.downSince = -1;
    }
    void RosterFrame() {
        const double now = engine::Time::GameTime();
        for (Fighter& f : fighters) {
            morvex::Entity* e = f.entity;
            if (!e->GetObject()->ActiveInHierarchy() || e->IsDead()) {
                if (f.downSince < 0) f.downSince = now;
                // Both must hold: the object is inactive, and over 3 s have passed since it was
                // first seen down. Down at 10.0 and inactive at 11.5, it enters on the first frame
                // past 13.0; a dead one still active keeps waiting.
                if (!e->GetObject()->ActiveInHierarchy() && now - f.downSince > 3) Enter(f);
                continue;
            }
            if (!e->HasTarget()) e->SetTarget(hero);
            if (f.running && f.running->isPerforming()) continue;
            // Tries each skill at most once, starting at next, and stops at the first that Perform
            // accepts. With three skills and next = 2, a refusal by skill 2 leads to skill 0 (k =
            // 1), and next becomes (2 + 1 + 1) % 3 = 1. With no skills the body is not entered, so
            // the modulo never sees zero.
            for (size_t k = 0; k < f.skills.size(); ++k) {
                morvex::Skill* s = f.skills[(f.next + k) % f.skills.size()];
                if (s->type == morvex::Skill::Type::Passive || !s->IsEnabled() || !s->CanBePerformed() || !s->Perform(false)) continue;
                if (s->skillName == "Bomb Explosion") e->Animate("Special1", "", true);
                f.running = s;
                f.next = (f.next + k + 1) % f.skills.size();
                break;
            }
        }
        w.Advance(kFrame);
    }
};

// Each iteration is a minute of game time; the counters are one frame's cost.
void BM_ArenaRoster_Minute(benchmark::State& state) {
    std::vector<double> frames;
    size_t entities = 0;
    for (auto _ : state) {
        // A fresh roster each time: building and tearing it down counts in the benchmark's own
        // time, but not in frames, which holds only RosterFrame calls.
        RosterBench b;
        entities = b.fighters.size();
        for (int i = 0; i < 60 * 60; ++i) {
            const auto start = std::chrono::steady_clock::now();
            b.RosterFrame();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // The samples of all iterations are pooled: 3 x 3600 = 10800, so the median is at index 5400
    // and the p99 at 10692. Sorting comes first because the figures are read by position.
    std::sort(frames.begin(), frames.end());
    state.counters["templates"] = static_cast<double>(entities);
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["worst_us"] = frames.back();
}

void BM_ArenaFrame_20Fighting(benchmark::State& state) { ArenaFrame(state, true); }
void BM_ArenaFrame_20Idle(benchmark::State& state) { ArenaFrame(state, false); }

}  // namespace

BENCHMARK(BM_ArenaFrame_20Fighting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame_20Idle)->Unit(benchmark::kMicrosecond);
// A fixed count keeps the percentiles on the same number of frames; otherwise the library picks it
// by run time.
BENCHMARK(BM_ArenaRoster_Minute)->Unit(benchmark::kMillisecond)->Iterations(3);
