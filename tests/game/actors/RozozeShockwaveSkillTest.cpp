// Rozoze's shockwaves on the manual clock: the difficulty ramp that picks a
// pattern, the pattern's steps (waves, waits, syntax errors), and one
// shockwave's run to just short of the target with its trail of spikes.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Impact.h"
#include "game/actors/RozozeShockwaveSkill.h"
#include "game/actors/ShockwaveBehaviour.h"
#include "game/actors/ShockwavePatternReader.h"
#include "game/actors/TimeScaleManager.h"
#include "game/ai/NavMover.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/ShockwaveSpikeFX.h"
#include "tests/game/actors/SpawnWorld.h"

namespace morvex::test {
namespace {

// Builds a small world with a boss, its target and pooled templates, then steps a manual clock and
// compares what happened with hand-worked times and positions. The fixture's constructor hooks
// listeners to the spawner and the skill, so each wave's time, side and entity and the moment the
// skill finishes are recorded as the clock moves. Most skill tests follow one path: build the
// world, strike, step the seconds the pattern needs, then read the records and the captured log.
// The reader's tests need no world, and the shockwave's own tests take the wave's entity from
// those records and follow it.
constexpr double kFrame = 1.0 / 64;
// Stops before the pattern's number, so counting it catches the errors of whichever pattern is
// playing.
constexpr const char* kSyntaxError = "Syntax error in Rozoze shockwave pattern #";

// Parsed once and shared by the effect templates. Its single state has no transitions, so nothing
// here uses up a trigger that has been set, and a test can still read "Despawn" after a
// shockwave's death.
std::shared_ptr<const engine::AnimatorController> SpikeController() {
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Idle", "type": "trigger"}, {"name": "End", "type": "trigger"},
                       {"name": "Despawn", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Rise", "length": 1, "loop": true}]}]})"),
                                                                  "spike controller");
    return controller;
}

// A boss with the shockwave skill, its target at the origin, far points 10
// units to the left and right, and templates for the shockwave, its two
// spikes and its death effect.
struct ShockwaveWorld : SpawnWorld {
    // One spawn as the listener saw it: the game time, the x it appeared at, whose sign tells the
    // side, and the entity itself.
    struct Wave {
        double at;
        float x;
        Entity* entity;
    };
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // the effects need the holder, and the shockwave's setup reads deathFX. Keep that order when
    // adding or moving a member.
    engine::Object* holder = MakeHolder();
    Recyclable* spike = Effect<ShockwaveSpikeFX>("Spike");
    Recyclable* finalSpike = Effect<ShockwaveSpikeFX>("Final spike");
    Recyclable* deathFX = Effect<SpecialFX>("Shockwave death");
    RecyclableEntity* shockwave = Monster("Shockwave", [this](Entity& e) {
        e.countsAsAlive = false;
        engine::Object* o = e.GetObject();
        o->AddComponent<TimeScaleManager>()->recoveryIsOn = false;  // a slowed wave stays slow
        auto* b = o->AddComponent<ShockwaveBehaviour>();
        b->entity = &e;
        b->impact = o->AddComponent<Impact>();
        b->nav = o->GetComponent<NavMover>();
        b->deathFX = deathFX;
    });
    // Left is registered before right; the test without a right point relies on this, because it
    // removes the last entry.
    SpawnPoint* left = Point("Far left", SpawnPoint::Type::Far, SpawnPoint::Side::Left, {-10, 0, 0});
    SpawnPoint* right = Point("Far right", SpawnPoint::Type::Far, SpawnPoint::Side::Right, {10, 0, 0});
    Entity* player = Spawned("Player", "Player");
    RozozeShockwaveSkill* skill = nullptr;
    SkillEvents events;
    std::vector<Wave> waves;
    // Stays negative until the skill is done, so a skill that does not finish fails the
    // comparisons of its end time, which expect 0 or more seconds after the strike.
    double doneAt = -1;

    // `patterns` as (text, difficulty), all enabled; `setup` changes the rest.
    explicit ShockwaveWorld(std::vector<std::pair<std::string, int>> patterns,
                            const std::function<void(RozozeShockwaveSkill&)>& setup = {}) {
        // The defaults leave the pattern as the thing that ends the skill: with maxDuration at 0
        // no time limit cuts it short, and with coolDown at 0 a test can strike twice. `setup`
        // runs last, so it can override these values or append a disabled pattern.
        skill = Make<RozozeShockwaveSkill>(10, [&](RozozeShockwaveSkill& s) {
            s.maxDuration = 0;
            s.coolDown = 0;
            s.shockwaveEntityPrefab = shockwave;
            s.spikePrefabs = {spike, finalSpike};
            s.damages = {Damage("Physical", "Health", -2)};
            for (auto& [text, difficulty] : patterns) s.shockwavePatterns.push_back({text, true, difficulty});
            if (setup) setup(s);
        });
        entity->GetTransform().SetPosition({4, 0, 0});
        entity->SetTarget(player);
        events.Follow(skill);
        skill->onDoneEvent.Add(nullptr, "time", [this](Skill*) { doneAt = engine::Time::GameTime(); });
        // Hooked after the player and the boss are in place, so `waves` holds only later spawns.
        spawns->onSpawn.Add(nullptr, "count", [this](Entity* e) {
            waves.push_back({engine::Time::GameTime(), e->GetTransform().Position().x, e});
        });
        Step();  // the skill's first frame
    }
    // Makes a pooled effect template. The spike's own fields are touched inside `if constexpr`, so
    // another FX type compiles without having them. Two looks are given so that a test can tell
    // one being shown from both, and the range of -10 to 10 degrees is what the tilt is checked
    // against.
    template <class FX>
    Recyclable* Effect(const char* name) {
        engine::Object* o = world.CreateChild(*holder, name);
        o->AddComponent<engine::Animator>()->SetController(SpikeController());
        auto* fx = o->AddComponent<FX>();
        if constexpr (std::is_same_v<FX, ShockwaveSpikeFX>) {
            fx->impact = o->AddComponent<Impact>();
            for (const char* look : {"Look A", "Look B"})
                fx->spikes.emplace_back(world.CreateChild(*o, look)->AddComponent<engine::SpriteRenderer>());
            fx->minMaxAngle = {-10, 10};
        }
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 2;
        return pooled;
    }
    // Performs and strikes: the waves start.
    double Strike() {
        EXPECT_TRUE(skill->Perform(false));
        const double start = engine::Time::GameTime();
        entity->AnimationEvent("UseResourcesEvent");
        return start;
    }
    // The sides of the waves sent so far, "L" or "R" each.
    std::string Sides() const {
        std::string sides;
        for (const Wave& w : waves) sides += w.x < 0 ? "L" : "R";
        return sides;
    }
    // `at` throws when the wave was not sent, which fails the test instead of reading past the
    // end.
    ShockwaveBehaviour* Behaviour(size_t wave) { return waves.at(wave).entity->GetComponent<ShockwaveBehaviour>(); }
    int SyntaxErrors() const { return sw.w.log.Count(kSyntaxError); }
};

// ---------------------------------------------------------------------------
// the pattern's text

TEST(ShockwavePatternReader, ReadsEachStepsSideAndSeconds) {
    using Side = ShockwavePatternReader::Side;
    struct Case {
        const char* step;
        std::optional<Side> side;
        std::optional<float> seconds;
    };
    // Only a capital L in first place means left; any other first character means right, and an
    // empty step has no side. For the seconds, L and R are dropped wherever they stand and all
    // that remains must be one number: "LR3RL" leaves 3, "L1e1" leaves 1e1 = 10, while "L1x" and
    // "l1" leave a stray letter and give none. A sign is accepted, so "R-1" reads as -1.
    const Case cases[] = {
        {"L1", Side::Left, 1.f},      {"R0.5", Side::Right, 0.5f}, {"L0", Side::Left, 0.f},   {"R2", Side::Right, 2.f},
        {"X2", Side::Right, {}},       {"L1.5", Side::Left, 1.5f},  {"", {}, {}},               {"L", Side::Left, {}},
        {"LR3RL", Side::Left, 3.f},   {"l1", Side::Right, {}},     {"R-1", Side::Right, -1.f}, {"R+2", Side::Right, 2.f},
        {"L1,5", Side::Left, {}},     {"R.5", Side::Right, 0.5f},  {"L1e1", Side::Left, 10.f}, {"L1x", Side::Left, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(ShockwavePatternReader::SideOf(c.step), c.side);
        EXPECT_EQ(ShockwavePatternReader::SecondsOf(c.step), c.seconds);
    }
    // Blanks go before the split, even inside a step. Each comma then separates two steps, so
    // empty ones are kept: the three commas of "L0,,R0," give four steps, and an empty text gives
    // one.
    EXPECT_EQ(ShockwavePatternReader::Steps(" L1 ,\tR 0.5,\nL0 "), (std::vector<std::string>{"L1", "R0.5", "L0"}));
    EXPECT_EQ(ShockwavePatternReader::Steps(""), (std::vector<std::string>{""}));
    EXPECT_EQ(ShockwavePatternReader::Steps("L0,,R0,"), (std::vector<std::string>{"L0", "", "R0", ""}));
}

TEST(ShockwavePatternReader, ReadsADecimalPointWhateverTheLocale) {
    // A comma decimal separator in the C++ global locale, and in the C one
    // where the machine has such a locale.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet, so it must not be deleted here.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing for a locale the machine lacks. If none of the
    // four exists, the test goes on with the C++ locale alone.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    const std::optional<float> seconds = ShockwavePatternReader::SecondsOf("L1.5");
    const std::optional<float> comma = ShockwavePatternReader::SecondsOf("L1,5");
    // Both locales are process-wide, so they are put back before the checks and later tests run
    // under the old ones whatever the outcome.
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    std::locale::global(before);
    EXPECT_EQ(seconds, 1.5f);
    EXPECT_EQ(comma, std::nullopt);
}

TEST(ShockwavePatternReader, LogsEachStepThatCannotBeCarriedOutOnce) {
    engine::LogCapture log;
    // Traced: L1 is sent and waits 1; the empty step is an error without a send; X2 is offered to
    // the right and refused; R0 is refused as well. X2 has two faults, no point and no readable
    // seconds, yet logs one line, hence 3 errors in all.
    ShockwavePatternReader reader("L1,,X2,R0", 3);
    std::string sent;
    std::vector<std::optional<float>> waits;
    // The callback's result tells the reader whether the wave went out. A refusal counts as an
    // error of that step and yields no wait.
    const auto send = [&](ShockwavePatternReader::Side side) {
        sent += side == ShockwavePatternReader::Side::Left ? "L" : "R";
        return side == ShockwavePatternReader::Side::Left;  // no point on the right
    };
    while (!reader.Done()) waits.push_back(reader.Next(send));
    EXPECT_EQ(sent, "LRR") << "the empty step sends nothing";
    EXPECT_EQ(waits, (std::vector<std::optional<float>>{1.f, {}, {}, {}}));
    EXPECT_EQ(log.Count("Syntax error in Rozoze shockwave pattern #3"), 3);
    EXPECT_EQ(reader.Next(send), std::nullopt) << "nothing after the last step";
    EXPECT_EQ(log.Count("Syntax error"), 3);
}

// ---------------------------------------------------------------------------
// the skill

TEST(RozozeShockwaveSkill, TheDifficultyGrowsWithPlayTimeAndPicksTheNearestWholeNumber) {
    struct Case {
        const char* name;
        double played;      // seconds stepped before the strike
        float difficulty;   // or set directly when above 0 and played is 0
        size_t pattern;     // the position of the pattern used
    };
    // Difficulty grows by 0.1 a second, so 14 s gives 1.4 and 16 s gives 1.6. Halves round to the
    // even number: 0.5 to 0, but both 1.5 and 2.5 to 2. After 100 s the ramp would stand at 10 and
    // is held at 3. The patterns are listed by difficulty from 0, so the expected position equals
    // the rounded difficulty.
    const Case cases[] = {
        {"14 s: 1.4 uses difficulty 1", 14, 0, 1},
        {"16 s: 1.6 uses difficulty 2", 16, 0, 2},
        {"2.5 goes to the even neighbour", 0, 2.5f, 2},
        {"1.5 goes to the even neighbour", 0, 1.5f, 2},
        {"0.5 goes to the even neighbour", 0, 0.5f, 0},
        {"never above the highest", 100, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShockwaveWorld w({{"L0", 0}, {"R0", 1}, {"L0,L0", 2}, {"R0,R0", 3}});
        EXPECT_EQ(w.skill->maxDifficulty, 3);
        w.StepSeconds(c.played);
        // Set directly because stepping would not land exactly on a half: the fixture has already
        // played one frame.
        if (c.difficulty > 0) w.skill->currentDifficulty = c.difficulty;
        EXPECT_LE(w.skill->currentDifficulty, 3);
        EXPECT_EQ(w.skill->SelectPattern(), c.pattern);
    }
    {
        SCOPED_TRACE("kept across performances, paused out of play, capped by disabled patterns too");
        // The disabled pattern still raises the cap to 4 but cannot be selected, so a long fight
        // can reach a difficulty with nothing to play.
        ShockwaveWorld w({{"L0", 0}, {"R0", 1}}, [](RozozeShockwaveSkill& s) { s.shockwavePatterns.push_back({"L0", false, 4}); });
        EXPECT_EQ(w.skill->maxDifficulty, 4);
        w.StepSeconds(10);
        w.Strike();
        w.Step();
        w.game->SetState(GameState::Pause);
        w.StepSeconds(10);
        w.game->SetState(GameState::Play);
        // Ten played seconds give 1. The ten paused ones add nothing, and the performance in
        // between did not reset the value; the two single frames played add about 0.003, which the
        // tolerance covers.
        EXPECT_NEAR(w.skill->currentDifficulty, 1, 0.01);
        // Another 40 s would bring it to about 5, so the exact 4 comes from the cap.
        w.StepSeconds(40);
        EXPECT_EQ(w.skill->currentDifficulty, 4);
        EXPECT_EQ(w.skill->SelectPattern(), std::nullopt) << "the pattern of difficulty 4 is disabled";
    }
}

TEST(RozozeShockwaveSkill, PlaysThePatternStepByStep) {
    struct Case {
        const char* name;
        const char* pattern;
        std::string sides;
        std::vector<double> at;  // seconds after the strike, one per wave
        double end;              // seconds after the strike
        int errors;
    };
    // A wave goes out at the start of its step and the wait follows, the last step's included:
    // "L1,R0.5,L0" sends at 0, 1 and 1 + 0.5 = 1.5, and "R2" ends 2 s after its only wave. Steps
    // without a wait run on in the same frame. "X2" sends its wave although its seconds cannot be
    // read, then logs the error and moves on.
    const Case cases[] = {
        {"three waves, two waits", "L1,R0.5,L0", "LRL", {0, 1, 1.5}, 1.5, 0},
        {"two waves in one frame", "L0,L0", "LL", {0, 0}, 0, 0},
        {"a wave from the right that waits", "R2", "R", {0}, 2, 0},
        {"any other letter is the right, but no number", "X2", "R", {0}, 0, 1},
        {"blanks are ignored", " L 1 ,\tR0 . 5\n", "LR", {0, 1}, 1.5, 0},
        {"a decimal point", "L1.5,R0", "LR", {0, 1.5}, 1.5, 0},
        {"an empty step sends nothing and does not wait", "L0,,R1", "LR", {0, 0}, 1, 1},
        {"an empty pattern", "", "", {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShockwaveWorld w({{c.pattern, 0}});
        const double start = w.Strike();
        // Half a second beyond the expected end leaves room for a surplus wave or a second done
        // event to show up.
        w.StepSeconds(c.end + 0.5);
        EXPECT_EQ(w.Sides(), c.sides);
        // Must stop the test on a mismatch, since the loop below indexes `waves` by the expected
        // times.
        ASSERT_EQ(w.waves.size(), c.at.size());
        // Waits end on frame boundaries, so a time may be off by a frame or two.
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(w.waves[i].at - start, c.at[i], 2 * kFrame) << i;
        EXPECT_EQ(w.events.dones, 1);
        EXPECT_NEAR(w.doneAt - start, c.end, 2 * kFrame);
        EXPECT_EQ(w.SyntaxErrors(), c.errors);
        // The log counts patterns from 1: the pattern at position 0 is reported as #1.
        if (c.errors) EXPECT_EQ(w.sw.w.log.Count("Syntax error in Rozoze shockwave pattern #1"), c.errors);
    }
}

TEST(RozozeShockwaveSkill, AStepThatCannotBeSentFailsWithoutWaiting) {
    struct Case {
        const char* name;
        std::function<void(ShockwaveWorld&)> spoil;
        std::string sides;
        int errors;
    };
    // In "R1,L2" a missing right point fails R1 at once, and L2 follows in the same frame and
    // waits its 2 s, so the skill ends at 2 and not at 3. Without a generator or a target both
    // steps fail, and the skill is done at 0.
    const Case cases[] = {
        {"no far point on the right", [](ShockwaveWorld& w) { w.generator->spawnPoints.pop_back(); }, "L", 1},
        {"no wave generator", [](ShockwaveWorld& w) { w.spawns->currentGenerator = nullptr; }, "", 2},
        {"the boss lost its target", [](ShockwaveWorld& w) { w.entity->SetTarget(nullptr); }, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShockwaveWorld w({{"R1,L2", 0}});
        // The target can only go once the skill has started.
        if (std::string(c.name) != "the boss lost its target") c.spoil(w);
        ASSERT_TRUE(w.skill->Perform(false));
        if (std::string(c.name) == "the boss lost its target") c.spoil(w);
        const double start = engine::Time::GameTime();
        w.entity->AnimationEvent("UseResourcesEvent");
        w.StepSeconds(3);
        EXPECT_EQ(w.Sides(), c.sides);
        EXPECT_EQ(w.SyntaxErrors(), c.errors);
        EXPECT_TRUE(w.sw.w.log.Count("Syntax error in Rozoze shockwave pattern #1") == c.errors);
        EXPECT_NEAR(w.doneAt - start, c.errors == 2 ? 0 : 2, 2 * kFrame) << "the failed step does not wait";
    }
}

TEST(RozozeShockwaveSkill, WithoutAPatternOfItsDifficultyNoWaveIsSent) {
    // The ramp has barely started and rounds to 0, while the only pattern is of difficulty 1. No
    // pattern means no pattern end either, so maxDuration has to finish the skill: 1 + 2.1 s
    // passes its 3.
    ShockwaveWorld w({{"L0", 1}}, [](RozozeShockwaveSkill& s) { s.maxDuration = 3; });
    w.Strike();
    w.StepSeconds(1);
    EXPECT_EQ(w.sw.w.log.Count("No patterns of difficulty found!"), 1);
    EXPECT_EQ(w.sw.w.log.Count("No patterns found!"), 1);
    EXPECT_TRUE(w.waves.empty());
    EXPECT_TRUE(w.skill->isPerforming()) << "it ends by its other ends";
    w.StepSeconds(2.1);
    EXPECT_FALSE(w.skill->isPerforming());
}

TEST(RozozeShockwaveSkill, OutOfPlayTheStrikeSendsNothingAndTheSkillEndsByItsOtherEnds) {
    // The state changes after Perform, so the skill is already running when its strike arrives. It
    // is not set back to Play, which shows that maxDuration runs out of play too: 0.5 + 0.6 s
    // passes its 1.
    ShockwaveWorld w({{"L0", 0}}, [](RozozeShockwaveSkill& s) { s.maxDuration = 1; });
    ASSERT_TRUE(w.skill->Perform(false));
    w.game->SetState(GameState::Cutscene);
    w.entity->AnimationEvent("UseResourcesEvent");
    w.StepSeconds(0.5);
    EXPECT_TRUE(w.waves.empty());
    EXPECT_TRUE(w.skill->isPerforming()) << "the family's end 0.1 s after the strike was called off";
    w.StepSeconds(0.6);
    EXPECT_FALSE(w.skill->isPerforming()) << "its maxDuration";
}

TEST(RozozeShockwaveSkill, TheStrikeShakesTheCameraUntilTheSkillEnds) {
    ShockwaveWorld w({{"L1", 0}});
    // Being endless, a shake does not leave the camera's list by running out, so its absence later
    // must come from the skill.
    auto shake = [&](const char* name) {
        auto* s = w.world.CreateObject(name)->AddComponent<CameraShake>();
        s->duration = 0;  // endless
        return s;
    };
    CameraShake* impact = shake("Impact shake");
    CameraShake* continuous = shake("Continuous shake");
    w.skill->impactShake = impact;
    w.skill->continuousShake = continuous;
    CameraManager* camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    auto shaking = [&](CameraShake* s) {
        for (const auto& ref : camera->cameraShakeList)
            if (ref.Get() == s) return true;
        return false;
    };
    w.Strike();
    w.Step();
    EXPECT_TRUE(shaking(impact) && shaking(continuous));
    // The pattern's single wait is 1 s, so the skill has ended by now.
    w.StepSeconds(1.1);
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_FALSE(shaking(continuous)) << "removed with the skill's end";
}

TEST(RozozeShockwaveSkill, TheAttacksEndEventIsIgnored) {
    ShockwaveWorld w({{"L1,R1", 0}});
    w.Strike();
    // Arrives during the first wait. Were it obeyed, the second wave, due at 1 s, would not be
    // sent.
    w.entity->AnimationEvent("EndEvent");
    EXPECT_TRUE(w.skill->isPerforming());
    w.StepSeconds(2.1);
    EXPECT_EQ(w.Sides(), "LR");
    EXPECT_EQ(w.events.dones, 1);
}

// ---------------------------------------------------------------------------
// one shockwave

TEST(ShockwaveBehaviour, RunsToJustShortOfTheTargetWithASpikeEveryFifthOfItsWay) {
    ShockwaveWorld w({{"L0", 0}}, [](RozozeShockwaveSkill& s) { s.shockwaveSpeed = 2; });
    std::vector<ShockwaveSpikeFX*> spawned;
    w.Strike();
    ASSERT_EQ(w.waves.size(), 1u);
    ShockwaveBehaviour* wave = w.Behaviour(0);
    // Quarters are exact in binary floating point, so these positions can be compared with
    // EXPECT_EQ.
    EXPECT_EQ(wave->targetPosition.x, -0.25f) << "0.25 short of the player's x, on the shockwave's side";
    EXPECT_EQ(wave->distanceToTarget, 9.75f);
    EXPECT_EQ(wave->target.Get(), w.player);
    w.Step();
    EXPECT_FALSE(wave->nav->IsEnabled()) << "the shockwave moves by itself";
    EXPECT_NEAR(wave->GetTransform().Position().x, -10 + 2 * kFrame, 1e-5);
    ASSERT_EQ(wave->spikes.size(), 1u) << "the first spike at once";
    // The way of 9.75 at 2 units a second takes 4.875 s.
    w.StepSeconds(6);
    ASSERT_TRUE(wave->hasReachedTarget);
    EXPECT_LT(std::abs(wave->GetTransform().Position().x + 0.25f), 0.1f);
    ASSERT_EQ(wave->spikes.size(), 5u) << "at 0, 1/5, 2/5, 3/5 and 4/5 of the way";
    constexpr float kStep = 2 * kFrame;  // one frame of travel
    for (size_t i = 0; i < wave->spikes.size(); ++i) {
        ShockwaveSpikeFX* s = wave->spikes[i].Get();
        SCOPED_TRACE(i);
        // A fifth of the way after the one before, or at most one frame more
        // (the timer starts again from 0 at each spike).
        const float x = s->GetTransform().Position().x;
        // For the first spike a predecessor is assumed one fifth before the start, at -11.95, so
        // the same bounds place it at -10 or at most one frame beyond.
        const float previous = i == 0 ? -10 - 9.75f / 5 : wave->spikes[i - 1]->GetTransform().Position().x;
        EXPECT_GE(x - previous, 9.75f / 5 - 1e-4f);
        // A frame covers 2/64 = 0.03125, so a fifth, 1.95, takes 62.4 frames: the next spike comes
        // on the 63rd, after 1.96875.
        EXPECT_LE(x - previous, 9.75f / 5 + kStep + 1e-4f);
        EXPECT_GT(s->GetTransform().LocalScale().x, 0) << "not flipped from the left";
        EXPECT_TRUE(s->impact->damages.empty()) << "travelling spikes hurt nobody";
        EXPECT_EQ(s->impact->sender.Get(), w.entity);
        EXPECT_EQ(s->shockwave.Get(), wave->entity.Get());
        float angle = engine::ToEulerDegrees(s->GetTransform().LocalRotation()).z;
        // A tilt to the negative side can read as nearly a full turn: 350 becomes -10.
        if (angle > 180) angle -= 360;
        EXPECT_LE(std::abs(angle), 10.01f);
        int shown = 0;
        for (const auto& look : s->spikes) shown += look->IsEnabled() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(s->body->IsEnabled());
    }
    // The final spike: at the target point, carrying the skill's damages.
    std::vector<ShockwaveSpikeFX*> finals;
    // Damages tell the final spike from the travelling ones, and it is searched for in the world
    // because the wave's own list holds just the five travelling spikes.
    for (ShockwaveSpikeFX* s : w.world.FindObjectsOfType<ShockwaveSpikeFX>())
        if (!s->impact->damages.empty()) finals.push_back(s);
    ASSERT_EQ(finals.size(), 1u);
    // Exactly the target point, whereas the shockwave itself may stop up to 0.1 away from it.
    EXPECT_EQ(finals[0]->GetTransform().Position().x, -0.25f);
    EXPECT_EQ(finals[0]->impact->damages[0].amount, -2);
    EXPECT_TRUE(finals[0]->impact->areaDamage);
    EXPECT_FALSE(finals[0]->impact->friendlyfire);

    Entity* e = wave->entity.Get();
    w.StepSeconds(0.6);
    EXPECT_FALSE(e->GetObject()->ActiveInHierarchy()) << "dead and despawned 0.5 s after arriving";
    EXPECT_EQ(w.sw.w.log.Count("DespawnFX"), 0) << "a run to its end shows no death effect";
}

TEST(ShockwaveBehaviour, FromTheRightItsSpikesAreFlipped) {
    ShockwaveWorld w({{"R0", 0}}, [](RozozeShockwaveSkill& s) { s.shockwaveSpeed = 4; });
    w.Strike();
    ShockwaveBehaviour* wave = w.Behaviour(0);
    EXPECT_EQ(wave->targetPosition.x, 0.25f);
    w.StepSeconds(1);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(wave->spikes.empty());
    for (const auto& s : wave->spikes) EXPECT_LT(s->GetTransform().LocalScale().x, 0);
}

TEST(ShockwaveBehaviour, HalfItsTimeScaleHalvesItsTravelAndItsSpikes) {
    struct Case {
        const char* name;
        float timeScale;
        float travelled;  // after 2 s
    };
    const Case cases[] = {{"full speed", 1, 4}, {"half speed", 0.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShockwaveWorld w({{"L0", 0}}, [](RozozeShockwaveSkill& s) { s.shockwaveSpeed = 2; });
        w.Strike();
        ShockwaveBehaviour* wave = w.Behaviour(0);
        // Slowed before the first frame, so the whole run and each spike in it fall under the new
        // scale. At half scale, 2 units a second for 2 s make 2 * 0.5 * 2 = 2.
        wave->timescale->SetAmount(c.timeScale);
        w.StepSeconds(2);
        // The allowance is two frames of travel at full speed, 0.0625.
        EXPECT_NEAR(wave->GetTransform().Position().x + 10, c.travelled, 2 * 2 * kFrame);
        for (const auto& s : wave->spikes) EXPECT_EQ(s->animator->Speed(), c.timeScale);
    }
}

TEST(ShockwaveBehaviour, KilledOnTheWayItLeavesItsDeathEffectAndItsSpikesRetract) {
    ShockwaveWorld w({{"L0", 0}}, [](RozozeShockwaveSkill& s) { s.shockwaveSpeed = 2; });
    w.Strike();
    ShockwaveBehaviour* wave = w.Behaviour(0);
    w.StepSeconds(2);
    const size_t spikes = wave->spikes.size();
    // One spike is despawned below, so a second is needed for the retraction to be seen at all.
    ASSERT_GE(spikes, 2u);
    const engine::Vector3 diedAt = wave->GetTransform().Position();
    // One spike has ended already: back in the pool, it may be another wave's next.
    ShockwaveSpikeFX* ended = wave->spikes[0].Get();
    // The wave's list still holds this spike afterwards, so on death the wave has to tell spikes
    // that are still its own from those already returned. Triggering this one could retract a
    // spike that another wave has since taken.
    ended->Despawn();
    wave->entity->Die(true);
    EXPECT_EQ(w.sw.w.log.Count("DespawnFX"), 1);
    for (size_t i = 1; i < spikes; ++i) EXPECT_TRUE(wave->spikes[i]->animator->GetBool("Despawn")) << "retracting " << i;
    EXPECT_FALSE(ended->animator->GetBool("Despawn")) << "no longer its spike";
    std::vector<SpecialFX*> deaths;
    // The name leaves out other effects found by the same type, and the active check leaves out
    // copies that are not in use.
    for (SpecialFX* fx : w.world.FindObjectsOfType<SpecialFX>())
        if (fx->GetObject()->name.find("Shockwave death") != std::string::npos && fx->GetObject()->ActiveInHierarchy())
            deaths.push_back(fx);
    ASSERT_EQ(deaths.size(), 1u);
    // Without a parent the effect does not move or switch off together with the shockwave when
    // that returns to the pool.
    EXPECT_EQ(deaths[0]->GetParent(), nullptr) << "left in place";
    EXPECT_EQ(deaths[0]->GetTransform().Position(), diedAt);
    w.StepSeconds(1);
    EXPECT_EQ(wave->GetTransform().Position(), diedAt) << "a dead shockwave stands still";
    EXPECT_EQ(wave->spikes.size(), spikes);
    EXPECT_FALSE(wave->hasReachedTarget);
}

// Mended: the travelled fraction of a shockwave sent onto its own target
// point divided 0 by 0.
TEST(ShockwaveBehaviour, AShockwaveAtDistance0ArrivesAtOnce) {
    ShockwaveWorld w({{"L0", 0}});
    // A wave from the left aims 0.25 short of the player: -9.75 - 0.25 = -10, the very point it
    // spawns at.
    w.player->GetTransform().SetPosition({-9.75f, 0, 0});
    w.Strike();
    ShockwaveBehaviour* wave = w.Behaviour(0);
    EXPECT_EQ(wave->distanceToTarget, 0);
    w.Step();
    EXPECT_TRUE(wave->hasReachedTarget);
    // The first spike is still placed although there is no way to travel.
    EXPECT_EQ(wave->spikes.size(), 1u);
    EXPECT_TRUE(std::isfinite(wave->spikeSpawnTimer));
    Entity* e = wave->entity.Get();
    w.StepSeconds(0.6);
    EXPECT_FALSE(e->GetObject()->ActiveInHierarchy());
}

// Mended: the "Die" armed on arrival belongs to that life; a shockwave
// despawned before it and sent again runs its new life to its own end.
TEST(ShockwaveBehaviour, APendingDieBelongsToTheLifeThatArmedIt) {
    // At speed 40 the 9.75 units take about 0.24 s, so the wave has arrived by 0.3 s while its
    // "Die", due 0.5 s after arrival, is still pending.
    ShockwaveWorld w({{"L0", 0}}, [](RozozeShockwaveSkill& s) { s.shockwaveSpeed = 40; });
    w.Strike();
    ShockwaveBehaviour* wave = w.Behaviour(0);
    w.StepSeconds(0.3);
    ASSERT_TRUE(wave->hasReachedTarget);
    Entity* e = wave->entity.Get();
    e->Despawn(true);  // gone before its "Die"
    ASSERT_FALSE(e->GetObject()->ActiveInHierarchy());
    // Slow enough that the second run, 19.5 s long, is nowhere near its end when checked, so a
    // death or an arrival could only be left over from the first life.
    w.skill->shockwaveSpeed = 0.5f;
    w.Strike();
    ASSERT_EQ(w.waves.size(), 2u);
    // Without the same entity the test would prove nothing, as the old "Die" would concern another
    // object.
    ASSERT_EQ(w.waves[1].entity, e) << "the pool hands the same shockwave out again";
    // The first life's "Die" would fall due about 0.44 s into this second, so stepping a full
    // second goes well past it.
    w.StepSeconds(1);
    EXPECT_TRUE(e->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(e->IsDead());
    EXPECT_FALSE(wave->hasReachedTarget);
    EXPECT_FALSE(wave->nav->IsEnabled());
}

}  // namespace
}  // namespace morvex::test
