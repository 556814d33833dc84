#pragma once
// Melee attackers on the manual clock: a monster (SkillWorld's caster) with
// an attack area, a darkness gauge and one skill, and a hero it targets,
// which may carry the grab answer (EventSkill).

#include <functional>
#include <string>
#include <type_traits>

#include "game/actors/DarknessManager.h"
#include "game/actors/Impact.h"
#include "game/player/EventSkill.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "tests/game/actors/SkillWorld.h"

namespace morvex::test {

struct MeleeWorld : SkillWorld {
    Entity* hero = nullptr;
    EventSkill* grab = nullptr;

    // The hero first, so the monster can target it as it spawns.
    explicit MeleeWorld(bool withGrab = true) {
        hero = EntityWorld::Make("Hero", false, "Player");
        if (withGrab) {
            grab = hero->GetObject()->AddComponent<EventSkill>();
            grab->maxDuration = 0;
            grab->coolDown = 0;
        }
        hero->GetObject()->SetActive(true);
        hero->Reset();
        hero->Spawn();
    }

    // A live monster holding one skill of type S, with its attack area and a
    // darkness gauge of maximum 1, aiming at the hero.
    template <class S>
    S* Monster(const std::type_identity_t<std::function<void(S&)>>& setup = {}) {
        S* s = Make<S>(10, [this, &setup](S& skill) {
            engine::Object* o = skill.GetObject();
            auto* darkness = o->AddComponent<DarknessManager>();
            darkness->gaugeName = "Darkness";
            darkness->baseMax = 1;
            darkness->amount = 1;
            darkness->recoveryIsOn = false;  // as monsters author it
            auto* area = world.CreateChild(*o, "Attack")->AddComponent<Impact>();
            o->GetComponent<Entity>()->impact = area;
            skill.coolDown = 0;
            if (setup) setup(skill);
        });
        entity->SetTarget(hero);
        return s;
    }

    // A timed shake on its own object.
    CameraShake* Shake(const std::string& name) {
        auto* shake = world.CreateObject(name)->AddComponent<CameraShake>();
        shake->duration = 1;
        return shake;
    }
    static bool Shaking(CameraShake* shake) { return CameraManager::Instance()->GetShake(shake->id) == shake && shake->isPlaying; }
    float HeroHealth() { return hero->GetGauge("Health")->Amount(); }
};

}  // namespace morvex::test
