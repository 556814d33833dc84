// One repel's deliveries: the shipped repel object's light zone hands its
// damages to 50 monsters and 50 bullets around the hero, through the repel's
// own report and the spell reactions (throws, stuns and hurts for monsters,
// a turn for bullets), beside the same deliveries with no reaction handlers.
// One iteration is one repel: its zone forgets whom it touched, the monsters
// are free again, and every entity takes one delivery.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/LightRepel.h"
#include "game/player/RepelModel.h"
#include "game/player/RepelSkill.h"
#include "game/player/SpellsManager.h"
#include "game/runs/SpawnManager.h"
#include "bench/GameBenchWorld.h"
#include "tests/support/game/BulletTemplate.h"

namespace {

using namespace morvex;

// Sets up a hero whose repel has been performed once, with 50 monsters and 50 bullets around him,
// so that the repel's light zone can be delivered to them by hand. The constructor works in a
// fixed order: hero, repel, bullet template, monsters, then bullets, which need the monsters as
// their senders. It ends by either announcing the targets to the onSpawn listeners or removing the
// zone's damage handler. Repel() then clears what the last round left and calls ApplyImpactsFrom
// on each target, without stepping the world, so the timing holds deliveries and not physics or
// movement.
struct RepelRoom : GameBenchWorld {
    // The base class is built before these initializers run, so world is ready here, and both
    // managers exist before the constructor body creates any entity.
    SpawnManager* spawns = world->CreateObject("Spawns")->AddComponent<SpawnManager>();
    SpellsManager* spells = world->CreateObject("Spells")->AddComponent<SpellsManager>();
    Entity* hero = nullptr;
    RepelSkill* skill = nullptr;
    LightRepel* repel = nullptr;
    std::vector<Entity*> monsters, bullets;

    explicit RepelRoom(bool reactions) {
        hero = Fighter("Hero", 0, 0, "Player");
        hero->enemiesTags = {"Enemy"};
        MakeRepel();
        engine::Object* holder = world->CreateObject("(templates)");
        holder->SetActive(false);
        RecyclableEntity* bullet = BulletTemplate(holder);
        // The row runs from x = -1 to -1 + 0.04 * 49 = 0.96 at y = 1.5. Its farthest monster is
        // about 1.8 from the hero, inside the light radius of 3; the bullets mirror it at y =
        // -1.5.
        for (int i = 0; i < 50; ++i) monsters.push_back(Fighter("Monster", -1 + 0.04f * static_cast<float>(i), 1.5f, "Enemy"));
        for (int i = 0; i < 50; ++i) {
            auto* b = Recycler::Spawn(bullet, {-1 + 0.04f * static_cast<float>(i), -1.5f, 0})->GetComponent<BulletOrb>();
            // Bullet i belongs to monster i, and both the impact and the bullet are told so before
            // the flight starts.
            b->orb->impact->sender = monsters[static_cast<size_t>(i)];
            b->SetSender(monsters[static_cast<size_t>(i)]);
            b->orb->GetToTarget(engine::Vector3(0, -50, 0), nullptr, 0, {0, -1, 0}, 0);  // far off: never arrives
            bullets.push_back(b->entity.Get());
        }
        for (int i = 0; i < 5; ++i) Advance(0.02);
        if (reactions) {
            // These calls come after the settling steps above, so the listeners meet entities that
            // are already set up and, for the bullets, in flight.
            for (Entity* e : monsters) spawns->onSpawn.Invoke(e);
            for (Entity* e : bullets) spawns->onSpawn.Invoke(e);
        } else {
            // Skipping onSpawn leaves out the per-entity announcements, and clearing this drops
            // the zone's own report too, which leaves the bare delivery as the baseline.
            repel->lightImpact->onDamages = nullptr;
        }
    }

    void MakeRepel() {
        engine::Object* o = hero->GetObject();
        // The hero is switched off while the skill gets its prefab and model, so that activation
        // finds both in place.
        o->SetActive(false);
        auto* model = world->CreateChild(*o, "Model")->AddComponent<RepelModel>();
        model->lightRadius = 3;
        model->lightDamages = {Damage("LightRepel", "Repel", 2)};
        skill = o->AddComponent<RepelSkill>();
        skill->coolDown = 0;
        skill->maxDuration = 0;
        skill->repelPrefab = engine::Resources::LoadTemplate("fx/LightRepel")->GetComponent<Recyclable>();
        skill->model = model;
        o->SetActive(true);
        skill->Perform(true);
        // Read only after Perform, which is what gives the skill its repel. The constructor and
        // Repel() use this pointer without a null check.
        repel = skill->repel.Get();
    }

    Entity* Fighter(const char* name, float x, float y, const char* tag) {
        engine::Object* o = world->CreateObject(name);
        o->SetActive(false);
        o->tag = tag;
        o->GetTransform().SetLocalPosition({x, y, 0});
        o->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Kinematic);
        o->AddComponent<NavMover>();
        auto* health = o->AddComponent<HealthManager>();
        // Keeps monsters alive through any number of repels. Near 1e9 a float moves in steps of
        // 64, so subtracting a hurt of 2 in float arithmetic rounds back to the same value.
        health->baseMax = health->amount = 1e9f;
        auto* e = o->AddComponent<Entity>();
        e->tags = {tag};
        e->centerPoint = world->CreateChild(*o, "Center");
        engine::Object* box = world->CreateChild(*o, "HitBox");
        box->tag = HitBox::tagName;
        box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        box->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
        auto* hitbox = box->AddComponent<HitBox>();
        // Entity and hit box point at each other, and both links are made before the object is
        // switched on.
        hitbox->entity = e;
        e->hitbox = hitbox;
        e->stunAfterHurt = false;
        o->SetActive(true);
        // Reset and Spawn are called by hand, in this order and on the active object, because
        // fighters are built directly and don't come from the pool.
        e->Reset();
        e->Spawn();
        return e;
    }

    // The shared monster's bullet (tests/support/game/BulletTemplate.h), 50
    // in its pool, that stays where it is and never arrives, on a circular
    // flight.
    RecyclableEntity* BulletTemplate(engine::Object* holder) {
        engine::Object* o = world->CreateObject("Bullet");
        o->SetActive(false);
        o->AddComponent<engine::Rigidbody3D>()->SetBodyType(engine::BodyType::Kinematic);
        o->AddComponent<NavMover>();
        auto* e = o->AddComponent<Entity>();
        e->centerPoint = world->CreateChild(*o, "Center");
        BulletOrb* bullet =
            test::BuildBulletTemplate(*world, e, holder, {.poolSize = 50, .orbDuration = 1e6f, .impactDamages = {Damage("Hit", "Health", -0.25f)}});
        // Matches the orb's own duration of 1e6, so neither limit ends a bullet during the 0.1 the
        // world is advanced.
        e->despawnAfterDelay = 1e6f;
        bullet->orb->maxSpeed = 0.0001f;
        o->AddComponent<OrbCircularTrajectory>();
        return o->GetComponent<RecyclableEntity>();
    }

    // One repel's deliveries.
    void Repel() {
        Impact* light = repel->lightImpact.Get();
        light->Reset();
        // Both lists are cleared at the start of a round, not at its end, so the last repel's
        // entries are still there for the benchmark to count.
        repel->strongRepelEntities.clear();
        skill->repelledEntities.clear();
        for (Entity* m : monsters) {
            m->CurrentState().Remove(Entity::Property::stun);
            // No world step runs between repels to use up these forces, so without zeroing them
            // the throws of one round would carry into the next.
            m->forcesToApply = {0, 0, 0};
            m->ApplyImpactsFrom(light);
        }
        for (Entity* b : bullets) b->ApplyImpactsFrom(light);
    }
};

void BM_RepelDeliveries(benchmark::State& state) {
    const bool reactions = state.range(0) != 0;
    RepelRoom room(reactions);
    for (auto _ : state) room.Repel();
    // Counts the last repel alone, since each round clears the list first.
    state.counters["reported"] = static_cast<double>(room.skill->repelledEntities.size());
    int alive = 0;
    // A bullet counts when it is still active and not dead; 50 shows that the repeated repels used
    // none up.
    for (Entity* b : room.bullets) alive += b->GetObject()->ActiveInHierarchy() && !b->IsDead() ? 1 : 0;
    state.counters["bullets"] = alive;
    state.SetLabel(reactions ? "50 monsters and 50 bullets, reactions" : "the same deliveries, no reaction handlers");
}
// The gap between the two runs is the cost of the reactions and the report.
BENCHMARK(BM_RepelDeliveries)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
