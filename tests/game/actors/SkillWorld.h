#pragma once
// Skills on the manual clock: an entity (EntityWorld) with a "Mana" gauge out
// of 10 and a skill set up before it wakes, as a template would bring it, and
// a count of the skill's events.

#include <functional>
#include <string>
#include <type_traits>

#include "game/actors/GaugeManager.h"
#include "game/actors/Skill.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {

// A skill that records its processes and exhaustions; it may leave the
// paying to an animation event, and keep performing once exhausted.
struct ProbeSkill : Skill {
    int processes = 0;
    int exhaustions = 0;
    bool payAtStart = true;
    bool stopWhenExhausted = true;
    void StartProcess() override {
        ++processes;
        if (payAtStart) Skill::StartProcess();
    }
    void OnNoMoreResourcesOverTime() override {
        ++exhaustions;
        if (stopWhenExhausted) Skill::OnNoMoreResourcesOverTime();
    }
    // Registered, so that pooled copies carry it too.
    static void Describe(engine::TypeBuilder<ProbeSkill>& t) { t.Base<Skill>(); }
};

// Counts a skill's events; stops listening when it goes (the skill may
// outlive it and still end).
struct SkillEvents {
    int starts = 0, dones = 0, fails = 0;
    engine::Ref<Skill> followed;
    ~SkillEvents() {
        if (Skill* s = followed.Get()) {
            s->onStartEvent.Remove(nullptr, "count");
            s->onDoneEvent.Remove(nullptr, "count");
            s->onFailEvent.Remove(nullptr, "count");
        }
    }
    void Follow(Skill* s) {
        followed = s;
        s->onStartEvent.Add(nullptr, "count", [this](Skill*) { ++starts; });
        s->onDoneEvent.Add(nullptr, "count", [this](Skill*) { ++dones; });
        s->onFailEvent.Add(nullptr, "count", [this](Skill*) { ++fails; });
    }
};

struct SkillWorld : EntityWorld {
    Entity* entity = nullptr;
    GaugeManager* mana = nullptr;

    // The entity's object, inactive, with its mana gauge; `setup` may add more.
    engine::Object* Caster(float manaAmount) {
        engine::RegisterType<ProbeSkill>("SkillTest.ProbeSkill");
        entity = Make("Caster", false);
        mana = entity->GetObject()->AddComponent<GaugeManager>();
        mana->gaugeName = "Mana";
        mana->baseMax = 10;
        mana->amount = manaAmount;
        return entity->GetObject();
    }

    // A live caster holding one skill of type S, set up before it wakes.
    template <class S = ProbeSkill>
    S* Make(float manaAmount, const std::type_identity_t<std::function<void(S&)>>& setup = {}) {
        engine::Object* o = Caster(manaAmount);
        S* s = o->AddComponent<S>();
        if (setup) setup(*s);
        o->SetActive(true);
        entity->Reset();
        entity->Spawn();
        return s;
    }
    using EntityWorld::Make;

    // One resource of `cost` in the mana gauge.
    static SkillResource Mana(float cost, bool overTime = false, bool overBounds = false) {
        SkillResource r("Mana", cost);
        r.overTime = overTime;
        r.overBounds = overBounds;
        return r;
    }
    // Whether the entity's animator plays `state` on its base layer.
    static bool Playing(Entity* e, const char* state) { return e->animator()->GetCurrentStateInfo(0).IsName(state); }
};

}  // namespace morvex::test
