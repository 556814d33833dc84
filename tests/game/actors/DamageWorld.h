#pragma once
// Entities with hit boxes and impacts on 2D triggers, as templates make
// them: a hero ("Player", enemy of "Enemy") and monsters ("Enemy") whose
// hit box is a kinematic circle trigger on a child tagged "HitBox".

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Damage.h"
#include "game/actors/HitBox.h"
#include "game/actors/Impact.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {

struct DamageWorld : EntityWorld {
    Entity* hero = Fighter("Hero", -20, "Player", 20);

    // A spawned entity at (x, 0) with a hit box and `health` of health.
    Entity* Fighter(const std::string& name, float x, const std::string& tag = "Enemy", float health = 10) {
        Entity* e = Spawned(name, tag);
        if (tag == "Player") e->enemiesTags = {"Enemy"};
        e->GetTransform().SetPosition({x, 0, 0});
        SetGauge(e->health.Get(), health, health);
        AddHitBox(e);
        return e;
    }
    static void SetGauge(GaugeManager* g, float max, float amount) {
        g->baseMax = max;
        g->SetMax(max);
        g->ForceAmount(amount);
    }
    HitBox* AddHitBox(Entity* e) {
        engine::Object* o = world.CreateChild(*e->GetObject(), "HitBox");
        o->tag = HitBox::tagName;
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        o->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
        auto* h = o->AddComponent<HitBox>();
        h->entity = e;
        e->hitbox = h;
        return h;
    }
    // A trigger circle with an impact of the hero, far from everyone.
    Impact* Area(float amount = -1, const std::string& gauge = "Health", float duration = 0) {
        engine::Object* o = world.CreateObject("Area");
        o->GetTransform().SetPosition({-100, 0, 0});
        o->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
        auto* i = o->AddComponent<Impact>();
        i->sender = hero;
        i->damages.push_back(Damage("Physical", gauge, amount, duration));
        return i;
    }
    static void MoveTo(Impact* i, float x) { i->GetTransform().SetPosition({x, 0, 0}); }

    // Frames until `n` more physics steps have run.
    void FixedSteps(int n) {
        const int64_t until = engine::Time::FixedStepCount() + n;
        while (engine::Time::FixedStepCount() < until) Step();
    }
    // In for two steps, then out for two.
    void Touch(Impact* i, float x) {
        MoveTo(i, x);
        FixedSteps(2);
        MoveTo(i, -100);
        FixedSteps(2);
    }
};

}  // namespace morvex::test
