#pragma once
// Bullet-launching skills on the manual clock: a shooter at the origin (a
// SkillWorld caster), its foe 4 units to the right, and bullet templates
// whose flight only records how it was launched; a test makes a bullet
// arrive by hand.

#include <memory>
#include <string>
#include <vector>

#include "game/actors/BulletOrb.h"
#include "game/actors/LaunchBulletsSkill.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/runs/SpawnManager.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/support/game/BulletTemplate.h"

namespace morvex::test {

// A flight that keeps what it was given and arrives only when told.
struct RecordingTrajectory : OrbTrajectory {
    int flights = 0;
    engine::Vector3 start{0, 0, 0};
    Callback arrive;

    void GetToTarget(Orb* flown, engine::Object* targetObject, engine::Vector3, engine::Vector3 startDirection, Callback reached,
                     float) override {
        ++flights;
        orb = flown;
        target = targetObject;
        start = startDirection;
        arrive = std::move(reached);
    }
    void Arrive() {
        Callback call = arrive;
        if (call) call(orb.Get());
    }
    static void Describe(engine::TypeBuilder<RecordingTrajectory>& t) { t.Base<OrbTrajectory>(); }
};

struct LaunchBulletsWorld : SkillWorld {
    engine::Object* holder = MakeHolder();
    SpawnManager* spawns = world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    Entity* foe = nullptr;

    engine::Object* MakeHolder() {
        engine::RegisterType<RecordingTrajectory>("LaunchBulletsTest.RecordingTrajectory");
        return EntityWorld::MakeHolder();
    }

    // A bullet template named `codeName` (the shared bullet) whose flight
    // only records how it was launched.
    engine::Object* Bullet(const std::string& codeName = "Bullet") {
        Entity* e = Make(codeName, false, "Bullet");
        e->codeName = codeName;
        BulletOrb* bullet = BuildBulletTemplate(world, e, holder);
        bullet->GetObject()->AddComponent<RecordingTrajectory>();
        return bullet->GetObject();
    }

    // A live shooter holding skill S with `prefabs` and one bullet of each
    // at most, aiming at a foe at (4, 0, 0).
    template <class S = LaunchBulletsSkill>
    S* Shooter(std::vector<engine::Object*> prefabs, const std::type_identity_t<std::function<void(S&)>>& setup = {}) {
        S* s = Make<S>(10, [&](S& skill) {
            skill.coolDown = 0;
            skill.maxDuration = 0;
            for (engine::Object* p : prefabs) {
                skill.prefabs.emplace_back(p);
                skill.maxBullets.push_back(1);
            }
            skill.damages = {Damage("Hit", "Health", -0.25f)};
            if (setup) setup(skill);
        });
        foe = Spawned("Foe", "Player");
        foe->GetTransform().SetPosition({4, 0, 0});
        entity->SetTarget(foe);
        return s;
    }

    // Performs and raises the attack's event; the bullets' launches run on the next frame.
    std::vector<std::shared_ptr<LaunchBulletSpell>> Fire(LaunchBulletsSkill* s) {
        EXPECT_TRUE(s->Perform(false));
        s->entity->AnimationEvent("UseResourcesEvent");
        std::vector<std::shared_ptr<LaunchBulletSpell>> spells = Spells(s);
        Step();
        return spells;
    }

    static std::vector<std::shared_ptr<LaunchBulletSpell>> Spells(Skill* s) {
        std::vector<std::shared_ptr<LaunchBulletSpell>> out;
        for (const auto& a : s->skillActions)
            if (auto spell = std::dynamic_pointer_cast<LaunchBulletSpell>(a)) out.push_back(spell);
        return out;
    }

    static RecordingTrajectory* Flight(const LaunchBulletSpell& spell) {
        BulletOrb* b = spell.bulletOrb.Get();
        return b ? b->GetObject()->GetComponent<RecordingTrajectory>() : nullptr;
    }
    static Entity* BulletEntity(const LaunchBulletSpell& spell) {
        BulletOrb* b = spell.bulletOrb.Get();
        return b ? b->entity.Get() : nullptr;
    }
    // Bullets of the templates out of the pool.
    int LiveBullets() {
        int n = 0;
        for (BulletOrb* b : world.FindObjectsOfType<BulletOrb>())
            if (b->GetObject()->ActiveInHierarchy() && !b->entity->IsDead()) ++n;
        return n;
    }
};

}  // namespace morvex::test
