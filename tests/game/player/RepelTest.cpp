// The repel on the manual clock: the shipped repel object's two zones on real
// contacts, what is spent and released, the reports and the eighth one, the
// beam it ends, early stops, a missing object, the object's life, the model's
// copies and blends, and the player's repel in the shipped character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/actors/DarknessManager.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/LightBeamSkill.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/player/RepelWorld.h"

namespace morvex::test {
namespace {

struct RepelEnd {
    int ends = 0;
    size_t repelled = 0;
    bool perfect = false;
};

void FollowEnd(RepelSkill* skill, RepelEnd& out) {
    skill->onRepelEnd.Add(nullptr, "t", [&out](const std::vector<engine::Ref<Entity>>& list, bool perfect) {
        ++out.ends;
        out.repelled = list.size();
        out.perfect = perfect;
    });
}

// Real contacts with the shipped object: a strong-zone touch makes the use
// perfect and free, whatever the number of monsters in it; the light zone
// alone costs the mana. Both zones are on in the first physics step, so any
// touch shakes; far monsters are untouched.
TEST(RepelSkill, TheStrongZoneMakesItFreeTheLightZoneCosts) {
    struct Case {
        const char* name;
        std::vector<float> at;  // from the hero
        bool perfect;
        float manaAfter;
        size_t strongRepelled;
    };
    const Case cases[] = {
        {"one monster in the light zone", {1.6f}, false, 9, 0},
        {"three monsters in the strong zone", {0.3f, -0.3f, 0.2f}, true, 10, 3},
        {"nobody near", {6}, false, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepelWorld w;
        std::vector<Entity*> monsters;
        for (size_t i = 0; i < c.at.size(); ++i) monsters.push_back(w.Monster("M" + std::to_string(i), c.at[i]));
        RepelEnd end;
        FollowEnd(w.skill, end);
        w.PressRepel();
        ASSERT_NE(w.skill->repel.Get(), nullptr);
        LightRepel* repel = w.skill->repel.Get();
        w.Frames(3);
        EXPECT_EQ(w.skill->perfectRepel, c.perfect);
        EXPECT_EQ(repel->strongRepelEntities.size(), c.strongRepelled);
        EXPECT_FLOAT_EQ(w.RepelWorld::TimeScale(), c.perfect ? 0.5f : 1.0f) << "the perfect effect's first step";
        EXPECT_EQ(w.spells->simpleRepelShake->isPlaying, c.at.front() < 2) << "the light zone delivers first";
        w.RealSeconds(2);  // the end routine counts game time, slowed by a perfect repel
        EXPECT_EQ(end.ends, 1);
        EXPECT_EQ(end.perfect, c.perfect);
        EXPECT_FLOAT_EQ(w.mana->Amount(), c.manaAfter);
        EXPECT_FLOAT_EQ(w.mana->Available(), c.manaAfter) << "nothing stays reserved";
        EXPECT_FLOAT_EQ(w.RepelWorld::TimeScale(), 1);
        if (c.at.front() < 2) {
            EXPECT_GE(end.repelled, c.at.size());
        } else {
            EXPECT_EQ(end.repelled, 0u);
        }
    }
}

// The perfect effect plays for the first strong report of a use only: a
// second one later does not start it over.
TEST(RepelSkill, ThePerfectEffectPlaysOncePerUse) {
    RepelWorld w;
    Entity* a = w.Monster("A", 0.3f);
    Entity* b = w.Monster("B", -0.3f);
    const Damage strong("StrongRepel", "Repel", 0);
    w.skill->OnRepelEntity(a, strong, 0.3f, 45);
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0.5f);
    w.RealSeconds(0.05);
    w.skill->OnRepelEntity(b, strong, 0.3f, -45);
    w.RealSeconds(0.075);  // 0.125 s after the first report
    EXPECT_FLOAT_EQ(RepelWorld::TimeScale(), 0.2f) << "a second start would still be at half speed";
    EXPECT_TRUE(w.skill->perfectRepel);
    EXPECT_EQ(w.skill->repelledEntities.size(), 2u);
}

// The repel object's reports: a strong hit is reported once even when the
// light zone delivers later; a light hit at each delivery; repelFactor 0 is
// neither reported nor unfrozen; earth hits go to their own event.
TEST(LightRepel, ReportsOncePerStrongHitAndAtEachLightDelivery) {
    struct Case {
        const char* name;
        std::vector<const char*> deliveries;
        float repelFactor;
        int reports, earth;
        bool unfrozen;
    };
    const Case cases[] = {
        {"strong then light", {"StrongRepel", "LightRepel"}, 1, 1, 0, true},
        {"light twice", {"LightRepel", "LightRepel"}, 1, 2, 0, true},
        {"strong twice", {"StrongRepel", "StrongRepel"}, 1, 1, 0, true},
        {"repelFactor 0", {"StrongRepel", "LightRepel"}, 0, 0, 0, false},
        {"earth", {"Earth"}, 1, 0, 1, false},
        {"another type", {"Physical"}, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepelWorld w;
        Entity* m = w.Monster("M", 1);
        m->repelFactor = c.repelFactor;
        m->Freeze(false);
        ASSERT_TRUE(m->IsFrozen());
        w.PressRepel();
        LightRepel* repel = w.skill->repel.Get();
        ASSERT_NE(repel, nullptr);
        int reports = 0, earth = 0;
        repel->onRepelEntity.Add(nullptr, "t", [&](Entity*, const Damage&, float, float) { ++reports; });
        repel->onEarthRepel.Add(nullptr, "t", [&](Entity*, const Damage&, float, float) { ++earth; });
        for (const char* type : c.deliveries) {
            std::vector<Damage> list{Damage(type, "Repel", 1)};
            repel->OnDamages(m, list);
        }
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(earth, c.earth);
        EXPECT_EQ(!m->IsFrozen(), c.unfrozen);
    }
}

// The throw angle points away from the repel, 30 to 60 degrees from the
// vertical; the distance is between the centres.
TEST(LightRepel, ReportsTheSideAndTheDistance) {
    for (float dx : {1.0f, -1.0f}) {
        SCOPED_TRACE(dx);
        RepelWorld w;
        Entity* m = w.Monster("M", dx);
        w.PressRepel();
        LightRepel* repel = w.skill->repel.Get();
        ASSERT_NE(repel, nullptr);
        float distance = 0, angle = 0;
        repel->onRepelEntity.Add(nullptr, "t", [&](Entity*, const Damage&, float d, float a) {
            distance = d;
            angle = a;
        });
        std::vector<Damage> list{Damage("LightRepel", "Repel", 1)};
        repel->OnDamages(m, list);
        EXPECT_NEAR(distance, 1, 1e-4);
        EXPECT_GE(angle * dx, 30);
        EXPECT_LE(angle * dx, 60);
    }
}

TEST(RepelSkill, TheEighthReportAndEveryLaterOneRaiseTheGroupEvent) {
    RepelWorld w;
    int raised = 0;
    w.skill->onRepelEightEntities.Add(nullptr, "t", [&] { ++raised; });
    Entity* m = w.Monster("M", 1);
    const Damage light("LightRepel", "Repel", 1);
    for (int i = 1; i <= 10; ++i) {
        w.skill->OnRepelEntity(m, light, 1, 45);
        EXPECT_EQ(raised, i < 8 ? 0 : i - 7) << "report " << i;
    }
}

// The held beam ends before the repel object comes.
TEST(RepelSkill, PerformingWhileTheBeamIsHeldEndsTheBeamFirst) {
    RepelWorld w;
    engine::Object* o = w.hero->GetObject();
    o->SetActive(false);
    auto* beam = o->AddComponent<LightBeamSkill>();
    beam->waitForAnimationEvent = true;  // held, waiting for the cast, no beam object needed
    beam->maxDuration = 0;
    beam->coolDown = 0;
    o->SetActive(true);
    EXPECT_EQ(w.skill->lightBeamSkill.Get(), beam) << "found when enabled";
    ASSERT_TRUE(beam->Perform(false));
    ASSERT_TRUE(beam->isPerforming());
    int beamDone = 0;
    beam->onDoneEvent.Add(nullptr, "t", [&](Skill*) {
        ++beamDone;
        EXPECT_EQ(w.skill->repel.Get(), nullptr) << "no repel object yet";
    });
    w.PressRepel();
    EXPECT_FALSE(beam->isPerforming());
    EXPECT_EQ(beamDone, 1);
    EXPECT_NE(w.skill->repel.Get(), nullptr);
}

// Stopped before the end routine spends: nothing is spent, nothing stays
// reserved, and the next use runs normally.
TEST(RepelSkill, AStopBeforeTheSpendingReleasesTheReservation) {
    RepelWorld w;
    RepelEnd end;
    FollowEnd(w.skill, end);
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_FLOAT_EQ(w.mana->Available(), 9) << "reserved";
    w.sw.w.Step(0.005);
    w.skill->Stop();
    EXPECT_EQ(end.ends, 1);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 10);
    EXPECT_FLOAT_EQ(w.mana->Available(), 10);
    ASSERT_TRUE(w.skill->Perform(false));
    w.RealSeconds(0.6);
    EXPECT_EQ(end.ends, 2);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 9);
    EXPECT_FLOAT_EQ(w.mana->Available(), 9);
}

// Without a repel object (a monster's repel) the use runs to its end.
TEST(RepelSkill, WithoutARepelObjectTheUseStillEnds) {
    SkillWorld w;
    RepelSkill* skill = w.Make<RepelSkill>(10, [](RepelSkill& s) {
        s.coolDown = 0;
        s.resources = {SkillWorld::Mana(2)};
    });
    RepelEnd end;
    FollowEnd(skill, end);
    SkillEvents events;
    events.Follow(skill);
    int healthLocks = 0;
    w.entity->health->onLock.Add(nullptr, "t", [&](GaugeManager*) { ++healthLocks; });
    ASSERT_TRUE(skill->Perform(false));
    w.StepSeconds(0.25);
    EXPECT_TRUE(skill->isPerforming());
    EXPECT_FLOAT_EQ(w.mana->Amount(), 8) << "spent at 0.01 s";
    w.StepSeconds(0.3);
    EXPECT_FALSE(skill->isPerforming());
    EXPECT_EQ(events.dones, 1);
    EXPECT_EQ(end.ends, 1);
    EXPECT_EQ(end.repelled, 0u);
    EXPECT_FALSE(end.perfect);
    EXPECT_EQ(healthLocks, 1) << "health locked at the end";
    EXPECT_FALSE(w.entity->health->isLocked) << "for a hundredth only";
}

// The object follows its caster, stays where it is once the caster is gone,
// and goes back to the pool by its own settings; the skill then forgets it.
TEST(LightRepel, FollowsItsCasterUntilItGoesThenBackToThePool) {
    RepelWorld w;
    w.PressRepel();
    LightRepel* repel = w.skill->repel.Get();
    ASSERT_NE(repel, nullptr);
    EXPECT_EQ(repel->lightImpact->sender.Get(), w.hero);
    EXPECT_EQ(repel->strongImpact->sender.Get(), w.hero);
    EXPECT_FLOAT_EQ(repel->lightCollider->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(repel->strongCollider->GetTransform().LocalScale().x, 0.5f);
    w.hero->GetTransform().SetPosition({-19, 1, 0});
    w.Frames(1);
    EXPECT_NEAR(repel->GetTransform().Position().x, -19, 1e-4);
    int despawns = 0;
    repel->onDespawn.Add(nullptr, "t", [&] { ++despawns; });
    w.world.Destroy(w.hero->GetObject());
    w.Frames(2);
    EXPECT_NEAR(repel->GetTransform().Position().x, -19, 1e-4) << "stays where the caster was";
    w.RealSeconds(0.7);
    EXPECT_EQ(despawns, 1);
    EXPECT_FALSE(repel->GetObject()->ActiveInHierarchy());
}

TEST(LightRepel, TheZonesTakeTurns) {
    RepelWorld w;
    w.PressRepel();  // the frame of the press ends: strong on
    LightRepel* repel = w.skill->repel.Get();
    ASSERT_NE(repel, nullptr);
    EXPECT_TRUE(repel->lightCollider->IsEnabled());
    EXPECT_TRUE(repel->strongCollider->IsEnabled());
    w.Frames(1);
    EXPECT_TRUE(repel->lightCollider->IsEnabled());
    EXPECT_FALSE(repel->strongCollider->IsEnabled()) << "one frame only";
    w.RealSeconds(0.125);
    EXPECT_FALSE(repel->lightCollider->IsEnabled());
    EXPECT_FALSE(repel->strongCollider->IsEnabled());
}

TEST(RepelModel, CopiesAreDeepAndBlendsFollowTheirRules) {
    SkillWorld w;
    engine::Object* o = w.world.CreateObject("Models");
    auto* a = w.world.CreateChild(*o, "A")->AddComponent<RepelModel>();
    auto* b = w.world.CreateChild(*o, "B")->AddComponent<RepelModel>();
    auto* out = w.world.CreateChild(*o, "Out")->AddComponent<RepelModel>();
    auto* fxA = w.world.CreateChild(*o, "FxA")->AddComponent<Recyclable>();
    auto* fxB = w.world.CreateChild(*o, "FxB")->AddComponent<Recyclable>();
    a->lightRadius = 1;
    a->strongRadius = 0.2f;
    a->lightDamages = {Damage("LightRepel", "Repel", 2)};
    a->repelColor = engine::Color::Black();
    a->specialFX = fxA;
    a->repelAudioClip.path = "a.wav";
    b->lightRadius = 3;
    b->strongRadius = 0.4f;
    b->lightDamages = {Damage("LightRepel", "Repel", 4)};
    b->repelColor = engine::Color::White();
    b->specialFX = fxB;
    b->repelAudioClip.path = "b.wav";

    out->CopyFrom(*a);
    out->lightDamages[0].amount = 9;
    EXPECT_FLOAT_EQ(a->lightDamages[0].amount, 2) << "the copy owns its damages";

    struct Case {
        float t, radius, amount, grey;
        Recyclable* fx;
    };
    const Case cases[] = {{0.25f, 1.5f, 2.5f, 0.25f, fxA}, {0.5f, 2, 3, 0.5f, fxB}, {1.5f, 3, 4, 1, fxB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        out->ApplyLerp(*a, *b, c.t);
        EXPECT_FLOAT_EQ(out->lightRadius, c.radius);
        ASSERT_EQ(out->lightDamages.size(), 1u);
        EXPECT_FLOAT_EQ(out->lightDamages[0].amount, c.amount);
        EXPECT_FLOAT_EQ(out->repelColor.r, c.grey);
        EXPECT_EQ(out->specialFX.Get(), c.fx);
        EXPECT_EQ(out->repelAudioClip.path, "b.wav") << "always b's sound";
    }
    out->ApplyLerp(*out, *b, 0.5f);  // blended from itself
    EXPECT_FLOAT_EQ(out->lightRadius, 3);
}

TEST(RepelSkill, CopyFromTakesTheSourcesModelAsBothModels) {
    RepelWorld w;
    engine::Object* o = w.world.CreateObject("Other");
    auto* source = o->AddComponent<RepelSkill>();
    auto* m = w.world.CreateChild(*o, "M")->AddComponent<RepelModel>();
    source->model = m;
    source->animationTrigger = "Howl";
    w.skill->CopyFrom(*source);
    EXPECT_EQ(w.skill->model.Get(), m);
    EXPECT_EQ(w.skill->baseModel.Get(), m);
    EXPECT_EQ(w.skill->animationTrigger, "Howl");
    EXPECT_EQ(w.skill->repelPrefab.Get(), nullptr);
}

// The shipped character's repel: the Special skill, the repel object with its
// two typed zones, scaled by the character's base model.
TEST(RepelSkill, TheShippedCharacterRepelsWithTheShippedObject) {
    RepelWorld w;
    Entity* dudoz = w.SpawnShipped("entities/player/Dudoz", {5, 0, 0});
    ASSERT_NE(dudoz, nullptr);
    auto* skill = dudoz->GetObject()->GetComponent<RepelSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->type, Skill::Type::Special);
    ASSERT_NE(skill->model.Get(), nullptr);
    EXPECT_EQ(skill->model.Get(), skill->baseModel.Get());
    EXPECT_TRUE(skill->model->repelAudioClip);
    EXPECT_NE(skill->lightBeamSkill.Get(), nullptr);
    ASSERT_TRUE(skill->Perform(true));
    LightRepel* repel = skill->repel.Get();
    ASSERT_NE(repel, nullptr);
    ASSERT_NE(repel->strongImpact.Get(), nullptr);
    EXPECT_EQ(repel->strongImpact->damages.at(0).type, "StrongRepel");
    EXPECT_EQ(repel->lightImpact->damages.at(0).type, "LightRepel");
    EXPECT_FLOAT_EQ(repel->lightCollider->GetTransform().LocalScale().x, skill->model->lightRadius);
    EXPECT_TRUE(repel->specialFX);
    for (const auto& line : w.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace morvex::test
