// The squeeze on the manual clock: the jump onto the hero, the lock, the
// grab button's taps, a second squeezer merging, and every way the grip ends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectReader.h"
#include "engine/content/Resources.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/player/ChainManager.h"
#include "tests/game/actors/MeleeWorld.h"
#include "tests/game/actors/TemplateCheck.h"

namespace morvex::test {
namespace {

// Drives a squeeze skill on a clock the tests step by hand. A test spawns a squeezer, usually
// sends it through Land so that it holds the hero, then acts on it and reads the hero's lock, the
// grab button's target and the gauges. The clip events come from the test, except for the shipped
// Warper, whose own clips send them. The amounts set in Squeezer are the source of the expected
// numbers: 0.1 health at the landing, 0.01 at each one-second interval, and a darkness drain of 1
// shared between ten taps.
struct SqueezeWorld : MeleeWorld {
    using MeleeWorld::MeleeWorld;
    // A drained squeezer stays chained, alive, until the darkness's own frame work kills it.
    ChainManager* chains = [this] {
        // Runs as a member initialiser, after the base class has built `world`.
        auto* c = world.CreateObject("Chains")->AddComponent<ChainManager>();
        c->mode = ChainManager::Mode::lockOn;
        return c;
    }();

    SqueezeAttackSkill* Squeezer() {
        return Monster<SqueezeAttackSkill>([](SqueezeAttackSkill& s) {
            s.damages = {Damage("Physical", "Health", -0.1f)};
            s.damagePerEvent = Damage("Light", "Darkness", -1);
            s.damageOverTime = Damage("Physical", "Health", -0.01f);
            s.squeezeDamageInterval = 1;
            s.tapsNeeded = 10;
        });
    }
    // Performs, jumps and lands on the hero; the routine takes two frames to hold it.
    void Land(SqueezeAttackSkill* s) {
        // A failed ASSERT leaves Land but not the calling test, so tests that depend on the grip
        // check the lock themselves.
        ASSERT_TRUE(s->Perform(true));
        s->entity->AnimationEvent("JumpEvent");
        s->entity->AnimationEvent("UseResourcesEvent");
        Step(2);
    }
    float Darkness(SqueezeAttackSkill* s) { return s->entity->GetGauge("Darkness")->Amount(); }
};

TEST(SqueezeAttackSkill, TenTapsEmptyTheDrainedGaugeAndTheLastHidesTheButton) {
    SqueezeWorld w;
    auto* s = w.Squeezer();
    w.Land(s);
    ASSERT_TRUE(w.hero->IsLocked());
    ASSERT_EQ(w.grab->TargetSkill(), s) << "the grab button shows";
    // Performing has divided the record's whole drain by the taps: -1 / 10 = -0.1.
    EXPECT_FLOAT_EQ(s->damagePerEvent.amount, -0.1f);
    for (int tap = 1; tap <= 10; ++tap) {
        SCOPED_TRACE(tap);
        w.grab->Perform(true);
        // The gauge starts full at 1, so tap 3 leaves 0.7 and brings the progress to 0.3. The
        // tolerance absorbs the rounding that builds up over repeated subtractions of 0.1.
        EXPECT_NEAR(w.Darkness(s), 1 - 0.1f * static_cast<float>(tap), 1e-4);
        EXPECT_NEAR(s->Progress(), 0.1f * static_cast<float>(tap), 1e-4);
        // Both sides are true for taps 1 to 9; at tap 10 both turn false, as the gauge is empty
        // and the button has lost its target.
        EXPECT_EQ(w.grab->TargetSkill() == s, tap < 10);
    }
}

TEST(SqueezeAttackSkill, SqueezesTheLockedHeroAtEachInterval) {
    SqueezeWorld w;
    auto* s = w.Squeezer();
    const float before = w.HeroHealth();
    w.Land(s);
    EXPECT_TRUE(w.hero->IsLocked());
    EXPECT_NEAR(w.HeroHealth(), before - 0.1f, 1e-4) << "the first damage lands with the grip";
    // Passes the one-second interval once and not twice, so the loss is 0.1 + 0.01 = 0.11.
    w.StepSeconds(1.05);
    EXPECT_NEAR(w.HeroHealth(), before - 0.11f, 1e-4);
    EXPECT_TRUE(s->isPerforming());
    EXPECT_FALSE(s->IsInvokePending(&Skill::Interrupt)) << "no maximum duration once squeezing";
}

TEST(SqueezeAttackSkill, WithoutTheLandingItEndsAfterTwoSeconds) {
    SqueezeWorld w;
    auto* s = w.Squeezer();
    // Declared after the world and so destroyed before it: the handlers come off while the skill
    // can still be reached.
    SkillEvents events;
    events.Follow(s);
    ASSERT_TRUE(s->Perform(true));
    // No clip event is sent, so the jump never lands and the time limit alone ends the skill,
    // which counts as done.
    w.StepSeconds(2.05);
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
}

TEST(SqueezeAttackSkill, ASecondSqueezerMergesIntoTheFirstAndVanishes) {
    SqueezeWorld w;
    auto* first = w.Squeezer();
    w.Land(first);
    const float scale = first->entity->currentScale;
    auto* second = w.Squeezer();
    // Read after the first landing, so the 0.1 expected below is the second squeezer's hit alone.
    const float before = w.HeroHealth();
    w.Land(second);
    EXPECT_EQ(first->stack, 2);
    EXPECT_NEAR(first->entity->currentScale, scale + 0.15f, 1e-5);
    EXPECT_FALSE(second->GetObject()->ActiveInHierarchy()) << "despawned at once";
    EXPECT_FALSE(second->isPerforming());
    EXPECT_EQ(w.grab->TargetSkill(), first);
    EXPECT_TRUE(w.hero->IsLocked()) << "the merged one's end keeps the grip";
    EXPECT_NEAR(w.HeroHealth(), before - 0.1f, 1e-4) << "its first damage hits once";
    w.StepSeconds(1.05);
    // The stack of 2 reaches the repeated damage as its factor, looked at here once an interval
    // has gone by.
    EXPECT_FLOAT_EQ(first->damageOverTime.factor, 2);
}

TEST(SqueezeAttackSkill, EveryEndOfAHoldingSqueezerFreesTheHero) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer.
        void (*end)(SqueezeAttackSkill& s);
    };
    const Case cases[] = {
        {"hurt", [](SqueezeAttackSkill& s) { s.entity->Hurt(0.5f, false, true); }},
        {"despawn", [](SqueezeAttackSkill& s) { s.entity->Despawn(true); }},
        {"death", [](SqueezeAttackSkill& s) { s.entity->Die(false); }},
        {"stop", [](SqueezeAttackSkill& s) { s.Stop(); }},
        {"disable", [](SqueezeAttackSkill& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since the endings kill, despawn or disable the squeezer.
        SqueezeWorld w;
        CameraShake* shake = w.Shake("Grip break");
        auto* s = w.Squeezer();
        s->cameraShake = shake;
        w.Land(s);
        ASSERT_TRUE(w.hero->IsLocked());
        c.end(*s);
        // No frame is stepped after the ending: the lock, the button and the shake must all have
        // changed within the call itself.
        EXPECT_FALSE(w.hero->IsLocked());
        EXPECT_EQ(w.grab->TargetSkill(), nullptr) << "the button hides";
        EXPECT_TRUE(MeleeWorld::Shaking(shake));
    }
}

TEST(SqueezeAttackSkill, TheRoutineEndsWhenTheVictimIsGone) {
    SqueezeWorld w;
    auto* s = w.Squeezer();
    SkillEvents events;
    events.Follow(s);
    w.Land(s);
    w.hero->Despawn(true);
    // The skill stops within the hero's despawn, before another frame runs.
    EXPECT_FALSE(s->isPerforming());
    EXPECT_EQ(events.dones, 1);
    w.Step();
    // Brings the same hero object back in the order SkillWorld::Make uses: active, reset, spawned.
    w.hero->GetObject()->SetActive(true);
    w.hero->Reset();
    w.hero->Spawn();
    const float health = w.HeroHealth();
    // Three intervals long: a routine still running would take about 0.03 health.
    w.StepSeconds(3);
    EXPECT_FLOAT_EQ(w.HeroHealth(), health) << "no squeeze on the next life";
    EXPECT_FALSE(w.hero->IsLocked());
}

TEST(SqueezeAttackSkill, AHeroWithoutAGrabAnswerIsStillHeld) {
    SqueezeWorld w(false);
    auto* s = w.Squeezer();
    const float before = w.HeroHealth();
    w.Land(s);
    EXPECT_TRUE(w.hero->IsLocked());
    // With no button to tap there is no event skill, yet the damage below is the same 0.11 as with
    // one.
    EXPECT_EQ(s->eventSkill.Get(), nullptr);
    w.StepSeconds(1.05);
    EXPECT_NEAR(w.HeroHealth(), before - 0.11f, 1e-4);
}

TEST(SqueezeAttackSkill, ACopyScalesItsOwnDrainRecord) {
    SqueezeWorld w;
    auto* source = w.Squeezer();
    source->tapsNeeded = 4;
    auto* copy = w.Monster<SqueezeAttackSkill>();
    copy->CopyFrom(*source);
    // Only the copy performs. Its four taps give -1 / 4 = -0.25, while the source keeps the
    // unscaled -1.
    ASSERT_TRUE(copy->Perform(true));
    EXPECT_FLOAT_EQ(copy->damagePerEvent.amount, -0.25f);
    EXPECT_FLOAT_EQ(source->damagePerEvent.amount, -1) << "the source's record is untouched";
    EXPECT_EQ(copy->damagePerEvent.gaugeName, "Darkness");
    EXPECT_FLOAT_EQ(copy->damageOverTime.amount, -0.01f);
}

TEST(SqueezeAttackSkill, ContentItCannotRunIsRefused) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"a whole squeezer", {{"tapsNeeded", 10}, {"damagePerEvent", {{"gaugeName", "Darkness"}}}}, ""},
        {"no tap needed", {{"tapsNeeded", 0}, {"damagePerEvent", {{"gaugeName", "Darkness"}}}}, "SqueezeAttackSkill.tapsNeeded"},
        {"a gauge it lacks", {{"damagePerEvent", {{"gaugeName", "Mana"}}}}, "SqueezeAttackSkill.damagePerEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqueezeWorld w;
        // In nested braces, nlohmann::json reads a list made up of string-first pairs as an object
        // and other lists as arrays; the extra pair of braces around the components and the child
        // is what makes them arrays. The entity's centerPoint refers to the child by its id, 10.
        nlohmann::json j = {
            {"id", 1}, {"name", "Warper"}, {"tag", "Enemy"},
            {"components",
             {{{"id", 2}, {"type", "NavMover"}},
              {{"id", 3}, {"type", "HealthManager"}, {"fields", {{"baseMax", 1}, {"amount", 1}}}},
              {{"id", 4}, {"type", "DarknessManager"}, {"fields", {{"gaugeName", "Darkness"}, {"baseMax", 1}, {"amount", 1}}}},
              {{"id", 5}, {"type", "Entity"}, {"fields", {{"codeName", "Warper"}, {"centerPoint", {{"ref", 10}}}}}},
              {{"id", 6}, {"type", "SqueezeAttackSkill"}, {"fields", c.fields}}}},
            {"children", {{{"id", 10}, {"name", "Center"}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/entities/monsters/Warper.json", c.error);
    }
}

TEST(SqueezeAttackSkill, TheWarperGrabsThroughItsClipsAndTenTapsFreeTheHero) {
    SqueezeWorld w;
    Entity* warper = w.SpawnShipped("entities/monsters/Warper");
    ASSERT_NE(warper, nullptr);
    auto* s = warper->GetSkill<SqueezeAttackSkill>("Squeeze Attack");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tapsNeeded, 10);
    warper->SetTarget(w.hero);
    w.StepSeconds(2.1);  // spawned, and cooled down
    ASSERT_TRUE(s->Perform(false));
    // No AnimationEvent is sent by hand here: the jump and the landing have to come from the
    // clips.
    w.StepSeconds(0.5);
    EXPECT_TRUE(s->hasJumped);
    EXPECT_TRUE(w.hero->IsLocked());
    ASSERT_EQ(w.grab->TargetSkill(), s);
    EXPECT_TRUE(MeleeWorld::Playing(warper, "Special1"));
    // All ten taps fall in one frame, so nothing but the taps drains the gauge.
    for (int tap = 0; tap < 10; ++tap) w.grab->Perform(true);
    EXPECT_EQ(w.grab->TargetSkill(), nullptr) << "the drained darkness hides the button";
    EXPECT_NEAR(warper->GetGauge("Darkness")->Amount(), 0, 1e-4);
}

}  // namespace
}  // namespace morvex::test
