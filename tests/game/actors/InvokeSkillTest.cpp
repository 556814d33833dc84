// The invocation skill on the manual clock: a random group spawned one by one
// through the wave generator over the skill's duration, then the wave's next
// planned monsters, cut by every end of the skill.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/InvokeSkill.h"
#include "game/base/Recycler.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {
namespace {

// Performs an InvokeSkill on a clock the test steps by hand and checks when its monsters appear
// and when it ends. Perform starts the skill, but nothing is spawned until the cast pays, which
// Cast brings about by sending UseResourcesEvent. The group then comes out through the generator,
// whose onEntitySpawn fills spawnedAt, and after it the planned monsters are asked for, which the
// tests read from the generator's asks. Group and planned monsters each spread over the skill's
// duration, 2 s in most tests, so a full run lasts 4 s.
constexpr double kFrame = 1.0 / 64;

// Set it up with Invoker, then start with Cast. The spawn listener captures this, so the world
// must stay where it was built.
struct InvokeWorld : SpawnWorld {
    std::vector<double> spawnedAt;
    InvokeSkill* skill = nullptr;
    SkillEvents events;

    // An invoker whose group holds `count` creepers, all appearing at once
    // at Middle points; `setup` changes the rest.
    InvokeSkill* Invoker(int count, const std::function<void(InvokeSkill&)>& setup = {}) {
        RecyclableEntity* creeper = Monster("Creeper");
        Point("Middle left", SpawnPoint::Type::Middle, SpawnPoint::Side::Left, {-3, 0, 0});
        Point("Middle right", SpawnPoint::Type::Middle, SpawnPoint::Side::Right, {3, 0, 0});
        generator->onEntitySpawn.Add(nullptr, "count", [this](SpawnGenerator*, Entity*) { spawnedAt.push_back(engine::Time::GameTime()); });
        // setup runs last, so a test can override these values or clear the group altogether.
        skill = Make<InvokeSkill>(10, [&](InvokeSkill& s) {
            s.duration = 2;
            s.spawnDuration = 0;
            s.coolDown = 0;
            InvokeSkill::SpawnGroup group;
            for (int i = 0; i < count; ++i) group.entities.push_back(Record(creeper, std::string(1, static_cast<char>('A' + i))));
            s.spawnGroups.push_back(std::move(group));
            if (setup) setup(s);
        });
        engine::Object* emit = world.CreateChild(*entity->GetObject(), "Emit");
        emit->GetTransform().SetLocalPosition({0, 2, 0});
        entity->emitPoint = emit;
        events.Follow(skill);
        return skill;
    }
    // Performs and lets the cast pay: the invocation starts.
    double Cast() {
        EXPECT_TRUE(skill->Perform(false));
        const double start = engine::Time::GameTime();
        entity->AnimationEvent("UseResourcesEvent");
        return start;
    }
    std::vector<double> PlannedAt() const {
        std::vector<double> at;
        for (const auto& a : generator->asks) at.push_back(a.at);
        return at;
    }
};

// Each time is `step` after the one before (the first at `first`), give or
// take the frame in which the wait runs out.
void ExpectEvery(const std::vector<double>& times, double first, double step) {
    // Stepping back once puts the first time under the same bounds as the others. The bounds apply
    // to gaps, so delays may add up: with a step of 0.5 the fourth time may lie up to 8 frames
    // past first + 1.5. An empty list passes, which is why callers assert the count first.
    double previous = first - step;
    for (size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(times[i] - previous, step - 1e-9);
        EXPECT_LE(times[i] - previous, step + 2 * kFrame);
        previous = times[i];
    }
}

// Four monsters over 2 s come 0.5 s apart, at 0, 0.5, 1 and 1.5 s, and the last gets its full wait
// too, so the group ends at 2 s. Five planned ones over another 2 s follow 0.4 s apart, from 2 to
// 3.6 s, and the skill ends at 4 s. A maxDuration of 5 stays out of the way.
TEST(InvokeSkill, SpawnsItsGroupOverItsDurationThenAsksForThePlannedOnes) {
    InvokeWorld w;
    w.Invoker(4, [](InvokeSkill& s) { s.maxDuration = 5; });
    const double start = w.Cast();
    ASSERT_EQ(w.spawnedAt.size(), 1u) << "the first at once";
    w.StepSeconds(1.6);
    ASSERT_EQ(w.spawnedAt.size(), 4u);
    ExpectEvery(w.spawnedAt, start, 0.5);
    EXPECT_TRUE(w.skill->entitiesToSpawn.empty());
    // Points into the skill's own vector, so changing spawnGroups during a cast can leave it
    // dangling.
    EXPECT_EQ(w.skill->currentSpawnGroup, &w.skill->spawnGroups[0]);
    std::set<std::string> references;
    for (const EntitySpawn& r : w.skill->spawnGroups[0].entities) {
        references.insert(r.reference);
        EXPECT_EQ(r.spawnDuration, 0) << "the skill's duration is written into the group's record";
    }
    EXPECT_EQ(references.size(), 4u);
    EXPECT_EQ(w.generator->spawnedEntities.size(), 4u) << "each record once";

    w.StepSeconds(2.5);
    ASSERT_EQ(w.generator->asks.size(), 5u);
    const double groupEnd = w.spawnedAt.back() + 0.5;
    ExpectEvery(w.PlannedAt(), groupEnd, 0.4);
    for (const auto& a : w.generator->asks) {
        EXPECT_EQ(a.shift, -2) << "a random shift";
        EXPECT_EQ(a.spawnDuration, 0);
        EXPECT_EQ(a.orbStart, engine::Vector3(0, 2, 0)) << "from the emit point";
    }
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    // Nine waits may each end a little late, and 10 frames, about 0.16 s, leave room for that.
    EXPECT_NEAR(w.skill->lastPerformTime - start, 4, 10 * kFrame) << "4 s in all";
}

TEST(InvokeSkill, EveryEndOfTheSkillCutsTheInvocation) {
    struct Case {
        const char* name;
        std::function<void(InvokeSkill&)> setup;
        double run;
        size_t group, planned;
    };
    // The planned ones are due at 2, 2.4, 2.8, 3.2 and 3.6 s, so the default limit of 3 s lets
    // three through. A maxDuration of 0 means no limit.
    const Case cases[] = {
        {"the default maxDuration of 3 s interrupts the planned ones", {}, 5, 4, 3},
        {"no planned ones asked for", [](InvokeSkill& s) { s.useGeneratorSpawning = false; s.maxDuration = 0; }, 5, 4, 0},
        {"none to ask for", [](InvokeSkill& s) { s.entitiesCountToSpawn = 0; s.maxDuration = 0; }, 5, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvokeWorld w;
        w.Invoker(4, c.setup);
        w.Cast();
        w.StepSeconds(c.run);
        EXPECT_EQ(w.spawnedAt.size(), c.group);
        EXPECT_EQ(w.generator->asks.size(), c.planned);
        EXPECT_FALSE(w.skill->isPerforming());
        EXPECT_EQ(w.events.dones, 1);
    }
    {
        SCOPED_TRACE("a stop during the group");
        InvokeWorld w;
        w.Invoker(4, [](InvokeSkill& s) { s.maxDuration = 0; });
        w.Cast();
        w.StepSeconds(0.6);
        // At 0.6 s the monsters due at 0 and 0.5 s are out. The 4 s that follow would be enough
        // for the rest, had the stop not cut them.
        w.skill->Stop();
        w.StepSeconds(4);
        EXPECT_EQ(w.spawnedAt.size(), 2u);
        EXPECT_TRUE(w.generator->asks.empty());
        EXPECT_EQ(w.skill->entitiesToSpawn.size(), 2u) << "the remainder stays until the next one";
    }
}

// No frame is stepped here: four group monsters, five requests and the end of the skill all have
// to happen inside Cast.
TEST(InvokeSkill, ADurationOf0SpawnsEverythingInOneFrame) {
    InvokeWorld w;
    w.Invoker(4, [](InvokeSkill& s) { s.duration = 0; });
    w.Cast();
    EXPECT_EQ(w.spawnedAt.size(), 4u);
    EXPECT_EQ(w.generator->asks.size(), 5u);
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
}

TEST(InvokeSkill, GoesOnWithoutGroupsOrGeneratorAndEndsAsUsual) {
    struct Case {
        const char* name;
        bool groups, generator;
        size_t planned;
    };
    const Case cases[] = {{"no groups: straight to the planned ones", false, true, 5}, {"no generator: nothing spawned", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvokeWorld w;
        w.Invoker(4, [&](InvokeSkill& s) {
            s.maxDuration = 0;
            if (!c.groups) s.spawnGroups.clear();
        });
        // Cleared after Invoker has used the generator; w.generator itself stays, so its asks can
        // still be counted below.
        if (!c.generator) w.spawns->currentGenerator = nullptr;
        w.Cast();
        // Without groups the planned ones start at once and take 5 x 0.4 = 2 s, so 1.9 s is still
        // inside and 2.2 s past the end. Without a generator both halves are waited through with
        // nothing spawned, 4 s in all, hence 3.9 and 4.2.
        w.StepSeconds(c.groups ? 3.9 : 1.9);
        EXPECT_TRUE(w.skill->isPerforming()) << "still waiting";
        w.StepSeconds(0.3);
        EXPECT_FALSE(w.skill->isPerforming());
        EXPECT_EQ(w.events.dones, 1);
        EXPECT_TRUE(w.spawnedAt.empty());
        EXPECT_EQ(w.generator->asks.size(), c.planned);
    }
}

TEST(InvokeSkill, StartsOnItsAnimationAndFailsWhenRefused) {
    struct Case {
        const char* name;
        const char* trigger;
        bool dead;
        const char* state;  // null: not looked at
        int fails;
    };
    const Case cases[] = {{"empty: Attack", "", false, "Attack", 0},
                          {"its own trigger", "Hurt", false, "Hurt", 0},
                          {"refused by a dead entity", "", true, nullptr, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvokeWorld w;
        w.Invoker(1, [&](InvokeSkill& s) {
            s.animationTrigger = c.trigger;
            // Lets Perform accept the dead entity, so that the refusal comes later and shows up as
            // a fail event.
            s.mustBeAlive = false;
        });
        EXPECT_EQ(w.skill->skillName, "Invoke");
        w.StepSeconds(0.6);  // past the spawn animation
        if (c.dead) w.entity->health->SetAmount(0);
        // Called directly and not through Cast, as the paying event must not arrive.
        ASSERT_TRUE(w.skill->Perform(false));
        w.Step();
        if (c.state) EXPECT_TRUE(w.entity->animator()->GetCurrentStateInfo(0).IsName(c.state));
        EXPECT_EQ(w.events.fails, c.fails);
        EXPECT_TRUE(w.skill->isPerforming()) << "performing until it ends otherwise";
        EXPECT_TRUE(w.spawnedAt.empty()) << "nothing before the cast pays";
    }
}

TEST(InvokeSkill, CopiesItsSettings) {
    InvokeWorld w;
    InvokeSkill* source = w.Invoker(2, [](InvokeSkill& s) {
        s.animationTrigger = "Hurt";
        s.useGeneratorSpawning = false;
        s.entitiesCountToSpawn = 7;
        s.spawnDuration = 1.5f;
    });
    auto* copy = w.entity->GetObject()->AddComponent<InvokeSkill>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->spawnGroups.size(), 1u);
    EXPECT_EQ(copy->spawnGroups[0].entities.size(), 2u);
    EXPECT_EQ(copy->animationTrigger, "Hurt");
    EXPECT_FALSE(copy->useGeneratorSpawning);
    EXPECT_EQ(copy->entitiesCountToSpawn, 7);
    EXPECT_EQ(copy->spawnDuration, 1.5f);
    EXPECT_EQ(copy->duration, 2) << "and the base's";
}

TEST(InvokeSkill, TheVeruviSummonsThreeCreepersAndItsIllusionnistThreeSwarmers) {
    InvokeWorld w;
    w.Point("Middle left", SpawnPoint::Type::Middle, SpawnPoint::Side::Left, {-3, 0, 0});
    w.Point("Middle right", SpawnPoint::Type::Middle, SpawnPoint::Side::Right, {3, 0, 0});
    Entity* veruvi = w.SpawnShipped("entities/monsters/Veruvi");
    ASSERT_NE(veruvi, nullptr);
    w.StepSeconds(1);  // spawned
    struct Case {
        EntityVariant::Variant variant;
        const char* summoned;
    };
    for (const Case& c : {Case{EntityVariant::Variant::Normal, "Creeper"}, Case{EntityVariant::Variant::Variant1, "Swarmer"}}) {
        SCOPED_TRACE(c.summoned);
        // The same Veruvi serves both passes, so the variant is applied before the skill is looked
        // up and performed.
        veruvi->variant->ApplyVariant(c.variant, true);
        w.StepSeconds(1);
        auto* skill = veruvi->GetSkill<InvokeSkill>("Invoke");
        ASSERT_NE(skill, nullptr);
        // Otherwise the second pass would still hold the first one's three Creepers and fail on
        // both count and name.
        w.generator->spawnedEntities.clear();
        ASSERT_TRUE(skill->Perform(true));
        EXPECT_TRUE(veruvi->animator()->GetCurrentStateInfo(0).IsName("Invoke"));
        // The test sends no UseResourcesEvent here, so the cast has to pay by itself within these
        // 2.5 s.
        w.StepSeconds(2.5);
        ASSERT_EQ(w.generator->spawnedEntities.size(), 3u) << "one group of three over its 1.5 s";
        for (const auto& e : w.generator->spawnedEntities) EXPECT_EQ(e->codeName, c.summoned);
        EXPECT_FALSE(skill->isPerforming()) << "ended by itself, before its maximum duration";
    }
}

}  // namespace
}  // namespace morvex::test
