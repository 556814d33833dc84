// The light beam skill and its spell on the manual clock: refusals, the wait
// for the cast animation, the held beam, hits, chains, clashes, and the
// player's skill in the shipped character.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "game/actors/TimeScaleManager.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/ChainManager.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/LightBeamSpell.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SpecialFX.h"
#include "game/ui/Feedback.h"
#include "tests/game/actors/ArenaWorld.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

// The caster's vocabulary with what the beam plays and sets.
std::shared_ptr<const engine::AnimatorController> CasterController() {
    static const char* text = R"({
      "name": "TestCaster",
      "parameters": [
        {"name": "Spawn", "type": "trigger"}, {"name": "Despawn", "type": "trigger"}, {"name": "Hurt", "type": "trigger"},
        {"name": "CastSpell", "type": "trigger"}, {"name": "Casting", "type": "int"}, {"name": "Super", "type": "bool"},
        {"name": "TimeScale", "type": "float"}, {"name": "MoveScale", "type": "float"}, {"name": "State", "type": "int"}
      ],
      "layers": [{
        "name": "Base Layer", "default": "Idle",
        "states": [
          {"name": "Idle", "length": 1, "loop": true}, {"name": "Spawn", "length": 0.5}, {"name": "Hurt", "length": 0.25},
          {"name": "Stun", "length": 1, "loop": true}, {"name": "Die", "length": 1},
          {"name": "CastSpell", "length": 1, "loop": true}, {"name": "StopCast", "length": 0.5},
          {"name": "Despawn", "length": 0.5, "events": [{"time": 0.5, "method": "AnimationEvent", "string": "DespawnEvent"}]}
        ]
      }]
    })";
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "TestCaster");
    return controller;
}

// A caster (mana 10 unless told) holding a beam skill with the shipped beam
// template, beside the managers the skill speaks to: chains, spells with
// the beam's shake, the camera, and a roster that shows feedback labels.
struct BeamSkillWorld : SkillWorld {
    ChainManager* chains = nullptr;
    CameraManager* cameras = nullptr;
    CameraShake* beamShake = nullptr;
    std::vector<Feedback*> labels;
    LightBeamSkill* skill = nullptr;
    LightBeamModel* base = nullptr;
    int generated = 0, removed = 0;

    explicit BeamSkillWorld(const std::function<void(LightBeamSkill&)>& setup = {}, float manaAmount = 10) {
        engine::Object* m = world.CreateObject("Managers");
        chains = world.CreateChild(*m, "Chains")->AddComponent<ChainManager>();
        chains->mode = ChainManager::Mode::lockOn;
        auto* spells = world.CreateChild(*m, "Spells")->AddComponent<SpellsManager>();
        beamShake = world.CreateChild(*m, "BeamShake")->AddComponent<CameraShake>();
        spells->lightbeamShake = beamShake;
        cameras = world.CreateChild(*m, "Cameras")->AddComponent<CameraManager>();
        MakeRoster();
        engine::Object* beamTemplate = engine::Resources::LoadTemplate("fx/LightBeam");
        EXPECT_NE(beamTemplate, nullptr);
        skill = Make<LightBeamSkill>(manaAmount, [&](LightBeamSkill& s) {
            entity->GetObject()->GetComponent<engine::Animator>()->SetController(CasterController());
            entity->debug = true;  // animation requests in the log
            mana->title = TranslatedText(LocalizedTextKey::Gauges_Mana);
            mana->noMoreFeedback = TranslatedText(LocalizedTextKey::Gauges_NoMore);
            mana->recoveryIsOn = false;
            mana->displayFeedback = true;
            s.coolDown = 1;
            s.maxDuration = 0;
            s.waitForAnimationEvent = false;
            s.prefabs = {beamTemplate};
            base = world.CreateChild(*s.GetObject(), "Base")->AddComponent<LightBeamModel>();
            Plain(*base);
            s.beamModel = base;
            if (setup) setup(s);
        });
        sw.w.StepSeconds(1.25);  // past the cooldown from the start
        skill->onLightbeamGenerated.Add(nullptr, "t", [this](LightBeam*) { ++generated; });
        skill->onLightbeamRemoved.Add(nullptr, "t", [this](LightBeam*) { ++removed; });
    }

    void MakeRoster() {
        engine::Object* o = world.CreateObject("Players");
        o->SetActive(false);
        auto* roster = o->AddComponent<PlayerManager>();
        roster->SetEnabled(false);  // only labels: no profile is loaded
        o->SetActive(true);
        engine::Object* label = engine::Resources::LoadTemplate("fx/FeedbackLabel");
        ASSERT_NE(label, nullptr);
        roster->feedbackPrefab = label->GetComponent<Feedback>();
        RecycleBin* bin = Recycler::CreateBinForRecyclableObject(roster->feedbackPrefab->recyclable.Get());
        ASSERT_NE(bin, nullptr);
        bin->onSpawnedEvent.Add(nullptr, "labels", [this](engine::Object* copy) { labels.push_back(copy->GetComponent<Feedback>()); });
    }

    LightBeam* Beam() const { return skill->CurrentBeam(); }
    engine::Animator* Anim() { return entity->GetObject()->GetComponent<engine::Animator>(); }
    bool Playing(const char* state) { return Anim()->GetCurrentStateInfo(0).IsName(state); }
    bool Shaking() const {
        const auto& list = cameras->cameraShakeList;
        return std::any_of(list.begin(), list.end(), [this](const engine::Ref<CameraShake>& s) { return s.Get() == beamShake; });
    }
    void Frames(int n = 1) { sw.w.Step(1.0 / 64, n); }
};

// Refused performs show the first resource's "no more" feedback when that
// gauge is short and always stun; a planner's queries do neither.
TEST(LightBeamSkill, RefusalsStunAndShowTheShortGaugeButQueriesDoNot) {
    enum class Ask { Perform, PerformInCooldown, QueryInCooldown };
    struct Case {
        const char* name;
        float mana;
        Ask ask;
        bool beam, stun, label;
    };
    const Case cases[] = {
        {"enough mana", 10, Ask::Perform, true, false, false},
        {"short of mana", 0.5f, Ask::Perform, false, true, true},
        {"pressed during the cooldown", 10, Ask::PerformInCooldown, false, true, false},
        {"a planner asking during the cooldown", 10, Ask::QueryInCooldown, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeamSkillWorld w([](LightBeamSkill& s) { s.resources = {SkillWorld::Mana(1)}; }, c.mana);
        if (c.ask != Ask::Perform) {
            ASSERT_TRUE(w.skill->Perform(false));
            w.Frames(2);
            w.skill->Stop();
            w.Frames(2);
            w.generated = 0;
        }
        if (c.ask == Ask::QueryInCooldown) {
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.skill->CanBePerformed());
        } else {
            EXPECT_EQ(w.skill->Perform(false), c.beam);
        }
        w.Frames(2);
        EXPECT_EQ(w.generated, c.beam ? 1 : 0);
        EXPECT_EQ(w.Beam() != nullptr, c.beam);
        EXPECT_EQ(w.entity->IsStun(), c.stun);
        EXPECT_EQ(w.labels.size(), c.label ? 1u : 0u);
    }
}

// Waiting for the cast animation: the charge effect shows, aiming only
// stores the angle, and the beam comes with that heading on the event. A
// slowed caster's beam turns more slowly.
TEST(LightBeamSkill, WaitsForTheCastEventThenAimsWhereItWasAimed) {
    BeamSkillWorld w([&](LightBeamSkill& s) {
        s.waitForAnimationEvent = true;
        engine::Object* charge = engine::Resources::LoadTemplate("fx/LightBeamCharge");
        ASSERT_NE(charge, nullptr);
        s.chargePrefab = charge->GetComponent<Recyclable>();
        s.minLerpFactor = 0;
        s.GetObject()->AddComponent<TimeScaleManager>()->baseMax = 1;
    });
    w.entity->GetGauge(TimeScaleManager::Property::timeScale)->ForceAmount(0.5f);  // turning at lerp(0, 1, 0.5)
    ASSERT_TRUE(w.skill->Perform(false));
    w.Frames(4);
    EXPECT_EQ(w.Beam(), nullptr);
    ASSERT_TRUE(w.skill->chargingFX);
    SpecialFX* fx = w.skill->chargingFX.Get();
    EXPECT_EQ(fx->GetParent(), w.entity->GetObject());
    EXPECT_TRUE(w.Playing("CastSpell"));
    w.skill->SetAimingAngle(30);
    EXPECT_FLOAT_EQ(w.skill->GetAimingAngle(), 30);
    w.Frames(2);
    EXPECT_EQ(w.Beam(), nullptr) << "aiming alone makes no beam";
    w.entity->AnimationEvent("UseResourcesEvent");
    LightBeam* beam = w.Beam();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->angle, 330) << "the beam object's heading is the negated aim";
    EXPECT_EQ(beam->entity.Get(), w.entity);
    EXPECT_EQ(w.Anim()->GetInteger("Casting"), 1);
    w.skill->SetAimingAngle(-10);  // from 330 toward 10, half way
    EXPECT_NEAR(beam->angle, 350, 1e-3);
    w.skill->Stop();
    EXPECT_FALSE(w.skill->chargingFX) << "the charge effect ends with the skill";
}

// The held beam: shake on, "Casting" 1, the caster facing where it points;
// at the end, the object back in the pool, the shake off, "Casting" 0.
TEST(LightBeamSkill, HoldsTheBeamUntilStoppedAndReturnsItToThePool) {
    BeamSkillWorld w([](LightBeamSkill& s) { s.beamModel->twoHanded = true; });
    ASSERT_TRUE(w.skill->Perform(false));
    LightBeam* beam = w.Beam();
    ASSERT_NE(beam, nullptr);
    engine::Object* object = beam->GetObject();
    EXPECT_TRUE(w.Shaking());
    w.skill->SetAimingAngle(-60);
    w.Frames(3);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(w.skill->currentModel.Get(), w.base);
    EXPECT_TRUE(w.Anim()->GetBool("Super")) << "the caster holds a two-handed model's beam with both hands";
    w.skill->Stop();
    w.Frames(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(w.removed, 1);
    EXPECT_EQ(w.Beam(), nullptr);
    EXPECT_FALSE(w.Shaking());
    EXPECT_EQ(w.Anim()->GetInteger("Casting"), 0);
}

// A hit keeps the beam, plays "CastSpell" again 0.25 s later and drops the
// maximum-duration stop.
TEST(LightBeamSkill, AHitKeepsTheBeamAndDropsTheMaximumDuration) {
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "hit at 0.5 s" : "not hit");
        BeamSkillWorld w([](LightBeamSkill& s) { s.maxDuration = 1; });
        Entity* attacker = w.Spawned("Attacker");
        ASSERT_TRUE(w.skill->Perform(false));
        w.Frames(32);
        if (hit) {
            w.entity->ApplyDamage(Damage("Hit", "Health", -0.1f), attacker);
            EXPECT_NE(w.Beam(), nullptr);
            w.Frames(12);  // 0.1875 s
            EXPECT_FALSE(w.Anim()->GetBool("CastSpell"));
            w.Frames(5);  // past 0.25 s
            EXPECT_TRUE(w.Anim()->GetBool("CastSpell"));
        }
        w.StepSeconds(1);
        EXPECT_EQ(w.skill->isPerforming(), hit);
        EXPECT_EQ(w.Beam() != nullptr, hit);
    }
}

// "StopCast" after a chain of the caster's own, idle otherwise; another
// sender's chain is not the caster's.
TEST(LightBeamSkill, EndsWithStopCastOnlyAfterItsOwnChain) {
    enum class Chained { None, Own, Other };
    struct Case {
        const char* name;
        Chained chained;
        int chainCount;
        const char* state;
    };
    const Case cases[] = {
        {"no chain", Chained::None, 0, "Idle"},
        {"its own chain", Chained::Own, 1, "StopCast"},
        {"another sender's chain", Chained::Other, 0, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeamSkillWorld w;
        Entity* other = w.Spawned("Other", "Player");
        ASSERT_TRUE(w.skill->Perform(false));
        w.Frames(2);
        if (c.chained != Chained::None) w.chains->ChainEntity(c.chained == Chained::Own ? w.entity : other, w.Spawned("Monster"));
        if (c.chained == Chained::Own) w.chains->ChainEntity(w.entity, w.Spawned("Second"));  // only the first announcement counts
        w.skill->Stop();
        EXPECT_EQ(w.skill->chainCount, c.chainCount);
        EXPECT_TRUE(w.Playing(c.state)) << "now in " << w.Anim()->GetCurrentStateInfo(0).shortNameHash;
    }
}

// A clash explosion stops the skill and stuns the caster, though nothing
// released the beam.
TEST(LightBeamSkill, AClashExplosionStopsAndStuns) {
    BeamSkillWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    w.Frames(1);  // the explosion is heard from the end of the first frame
    LightBeam* beam = w.Beam();
    ASSERT_NE(beam, nullptr);
    engine::Object* object = beam->GetObject();
    beam->onIntersectionExplosion.Invoke();
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_TRUE(w.entity->IsStun());
    w.Frames(1);
    EXPECT_FALSE(object->ActiveSelf());
}

// The shipped character's primary skill: the base model, the mana it drains,
// the beam template and the charge effect.
TEST(LightBeamSkill, TheShippedCharacterHoldsItAsItsPrimary) {
    Arena a;
    ASSERT_TRUE(a.Load());
    Entity* hero = a.SpawnAt(a.dudoz, 1);
    ASSERT_NE(hero, nullptr);
    auto* skill = hero->GetSkill<LightBeamSkill>(LightBeamSkill::kSkillName);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->type, Skill::Type::Primary);
    ASSERT_TRUE(skill->beamModel);
    EXPECT_EQ(skill->beamModel->GetObject()->name, "BeamBase");
    ASSERT_EQ(skill->resources.size(), 1u);
    EXPECT_EQ(skill->resources[0].gaugeName, "Mana");
    EXPECT_TRUE(skill->resources[0].overTime);
    ASSERT_TRUE(skill->chargePrefab);
    EXPECT_NE(skill->chargePrefab->GetObject()->GetComponent<SpecialFX>(), nullptr);
    ASSERT_NE(skill->GetPrefab(0), nullptr);
    EXPECT_NE(skill->GetPrefab(0)->GetComponent<LightBeam>(), nullptr);
    a.StepSeconds(1);  // past the cooldown from the start
    const float mana = hero->GetGauge("Mana")->Amount();
    ASSERT_TRUE(skill->Perform(false));
    a.StepSeconds(1);
    LightBeam* beam = skill->CurrentBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->mesh->currentModel->rays, skill->beamModel->rays);
    EXPECT_LT(hero->GetGauge("Mana")->Amount(), mana) << "drained while held";
    skill->Stop();
    EXPECT_EQ(skill->CurrentBeam(), nullptr);
}

}  // namespace
}  // namespace morvex::test
