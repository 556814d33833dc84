// One arena frame with 20 monsters from the shipped templates (Creepers,
// Jumpers and Spitters): fighting a Dudoz who cannot die, each trying its
// skill every frame it is not already running, beside the same 20 idling
// without a target.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "game/actors/DashAttackSkill.h"
#include "game/actors/Entity.h"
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
    GameBenchWorld w;
    morvex::NavMap* map = nullptr;
    morvex::Entity* hero = nullptr;
    std::vector<morvex::Entity*> monsters;
    std::vector<morvex::Skill*> skills;

    static morvex::RecyclableEntity* Template(const char* path) {
        engine::Object* t = engine::Resources::LoadTemplate(path);
        return t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
    }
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

void ArenaFrame(benchmark::State& state, bool fight) {
    ArenaBench b(fight);
    for (auto _ : state) b.Frame();
    int performing = 0;
    for (morvex::Skill* s : b.skills) performing += s && s->isPerforming();
    state.counters["performing"] = performing;
}

void BM_ArenaFrame_20Fighting(benchmark::State& state) { ArenaFrame(state, true); }
void BM_ArenaFrame_20Idle(benchmark::State& state) { ArenaFrame(state, false); }

}  // namespace

BENCHMARK(BM_ArenaFrame_20Fighting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame_20Idle)->Unit(benchmark::kMicrosecond);
