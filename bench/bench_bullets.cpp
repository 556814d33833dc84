// Bullets in flight: one frame of 300 shipped small bullets homing in on a
// far target from 30 shooters standing 2 units apart, each bullet fired by a
// LaunchBulletsSkill through its own LaunchBulletSpell (which follows the
// bullet's and the shooter's death), beside the same 300 bullets launched
// straight from the pool without a skill or spell, so the spells' share
// shows as the difference. Bullets that end their life are fired again, so
// the count holds. (From one point, every bullet's pickup sensor would
// overlap every other's, and the trigger pass would be all there is to see.)

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GameBenchWorld.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Impact.h"
#include "game/actors/LaunchBulletsSkill.h"
#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Bullets {
    GameBenchWorld w;
    morvex::RecyclableEntity* prefab = nullptr;
    std::vector<morvex::Entity*> shooters;
    std::vector<morvex::LaunchBulletsSkill*> skills;
    morvex::Entity* target = nullptr;
    size_t next = 0;
    std::vector<engine::Ref<morvex::BulletOrb>> live;
    bool withSpells;

    morvex::Entity* MakeEntity(const char* name, engine::Vector3 at, bool withSkill) {
        engine::Object* o = w.world->CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        o->AddComponent<morvex::NavMover>();
        auto* health = o->AddComponent<morvex::HealthManager>();
        health->baseMax = 1e9f;
        health->amount = 1e9f;
        auto* e = o->AddComponent<morvex::Entity>();
        e->centerPoint = w.world->CreateChild(*o, "Center");
        if (withSkill) {
            auto* skill = o->AddComponent<morvex::LaunchBulletsSkill>();
            skills.push_back(skill);
            skill->coolDown = 0;
            skill->maxDuration = 0;
            skill->prefabs.emplace_back(prefab->GetObject());
            skill->maxBullets = {1};
            skill->spreadAngle = 40;
            skill->deadAngle = 10;
            skill->damages = {morvex::Damage("Physical", "Health", -1)};
        }
        o->SetActive(true);
        e->Reset();
        e->Spawn();
        return e;
    }

    Bullets(int count, bool spells) : withSpells(spells) {
        engine::Object* t = engine::Resources::LoadTemplate("fx/bullets/SmallBullet");
        prefab = t ? t->GetComponent<morvex::RecyclableEntity>() : nullptr;
        if (!prefab) return;
        prefab->recyclerBinInstancesToPreallocate = count + 20;
        target = MakeEntity("Target", {40, 0, 0}, false);
        for (int i = 0; i < count / 10; ++i) {
            shooters.push_back(MakeEntity("Shooter", {0, 2.0f * static_cast<float>(i) - count / 10.0f, 0}, spells));
            shooters.back()->SetTarget(target);
        }
        for (int i = 0; i < 600; ++i) Frame(count);  // past the first lives: fire and die at a steady pace
    }

    void Fire() {
        const size_t i = next++ % shooters.size();
        morvex::Entity* shooter = shooters[i];
        if (withSpells) {
            morvex::LaunchBulletsSkill* skill = skills[i];
            skill->Perform(true);
            shooter->AnimationEvent("UseResourcesEvent");
            for (const auto& action : skill->skillActions)
                if (auto* spell = dynamic_cast<morvex::LaunchBulletSpell*>(action.get()))
                    if (spell->bulletOrb) live.emplace_back(spell->bulletOrb.Get());
            return;
        }
        engine::Object* o = morvex::Recycler::Spawn(prefab, shooter->CenterPoint()->GetTransform().Position());
        auto* b = o ? o->GetComponent<morvex::BulletOrb>() : nullptr;
        if (!b) return;
        b->orb->impact->sender = shooter;
        b->SetSender(shooter);
        b->orb->GetToTarget(target->CenterPoint(), nullptr, 0, {0, 1, 0}, 0);
        live.emplace_back(b);
    }

    void Frame(int count) {
        std::erase_if(live, [](const engine::Ref<morvex::BulletOrb>& b) {
            return !b || !b->GetObject()->ActiveInHierarchy() || b->entity->IsDead();
        });
        for (int guard = 0; static_cast<int>(live.size()) < count && guard < count; ++guard) Fire();
        w.Advance(kFrame);
    }
};

void Run(benchmark::State& state, bool spells) {
    const int count = static_cast<int>(state.range(0));
    Bullets scene(count, spells);
    if (!scene.prefab) {
        state.SkipWithError("fx/bullets/SmallBullet does not load");
        return;
    }
    for (auto _ : state) scene.Frame(count);
    state.counters["bullets"] = static_cast<double>(scene.live.size());
}

void BM_BulletsInFlightWithTheirSpellsFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_BulletsInFlightWithTheirSpellsFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_BulletsInFlightWithoutSpellsFrame(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BulletsInFlightWithoutSpellsFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
