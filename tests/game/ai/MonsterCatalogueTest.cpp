// The monsters' catalogue of actions and goals, built by name from the type
// registry and checked against its table, then the conditions and touches
// of behaviour some of them add.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/Impact.h"
#include "game/ai/EntityPlannerMove.h"
#include "game/ai/MonsterActions.h"
#include "game/ai/MonsterSkillActions.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/PlayerSkillKinds.h"
#include "tests/game/ai/EntityActionsWorld.h"

namespace morvex::test {
namespace {

using Names = std::vector<std::string>;
using F = WorldState::Fact;

// Looks the class up by name in the type registry and has its factory build one, owned by the
// caller. An unknown name and a class without a factory both give null. The tests cast the result
// with dynamic_cast, which passes null through, so a missing registration and a wrong base class
// fail at the same assertion.
std::unique_ptr<engine::Component> Make(const std::string& type) {
    const engine::TypeInfo* info = engine::Types::Find(type);
    return info && info->factory ? info->factory() : nullptr;
}

// Each action is built by the registry and attached to no object, so what is compared with the
// table is the state its factory leaves it in. A new default in an action class needs the same
// change in its row.
TEST(MonsterCatalogue, ActionsAsTheTableSetsThem) {
    // The marker has to be negative because 0 is a real lower bound: the melee row starts at 0 and
    // does require a range. In rows with this marker the maxRange column is not read.
    constexpr float none = -1;  // no range: mustBeInTargetRange off
    // The class name identifies a row, since node names repeat: three bullet actions are all
    // called LaunchBullets.
    struct Row {
        const char* type;
        const char* node;
        const char* skill;  // "" for actions without a skill
        float minRange, maxRange;
        WorldState pre, eff;
        bool reflex;
    };
    // Facts shared by many rows. An attack needs hasEnemy and yields hit, while a reflex against
    // an attack starts from attacked and ends in calmed.
    const WorldState hasEnemy = Facts({{"HasEnemyTarget", true}}), hit = Facts({{"HitEnemy", true}});
    const WorldState attacked = Facts({{"Attacked", true}}), calmed = Facts({{"Attacked", false}});
    // Fact names are compared as text, letter for letter. They also link actions to goals:
    // TranformTarget is the effect of two actions here and what TransformTargetGoal wants in the
    // next test, so a spelling changed in one place alone would break that link.
    const Row rows[] = {
        {"MeleeAttackAction", "MeleeAttack", "MeleeAttackSkill", 0, 1, hasEnemy, hit, false},
        {"DashAttackAction", "DashAttack", "DashAttackSkill", 0, 1, hasEnemy, hit, false},
        {"LaunchFireBallAction", "LaunchFireBall", "FireBallSkill", 2, 10, hasEnemy, hit, false},
        {"LaunchSmallBulletsAction", "LaunchBullets", "LaunchSmallBulletsSkill", 1, 1.5f, hasEnemy, hit, false},
        {"LaunchDeadlyBulletsAction", "LaunchBullets", "LaunchDeadlyBulletsSkill", 1, 1.5f, hasEnemy, hit, false},
        {"LaunchConstrainerBulletsAction", "LaunchBullets", "LaunchConstrainerBulletsSkill", 1, 1.5f, hasEnemy, hit, false},
        {"LaunchRozideBulletsAction", "LaunchRozideBullets", "LaunchRozideBulletsSkill", 0, 5, hasEnemy, hit, false},
        {"LaunchRozozeBulletsAction", "LaunchRozozeBullets", "LaunchRozozeBulletsSkill", 0, 5, hasEnemy, hit, false},
        {"RozozeShockwaveAction", "RozozeShockwave", "RozozeShockwaveSkill", 0, 5, hasEnemy, hit, false},
        {"LightningStrikeAction", "LightningStrike", "LightningStrikeSkill", none, 0, hasEnemy, hit, false},
        {"LightBeamAction", "LightBeam", "LightBeamSkill", none, 0, hasEnemy, hit, false},
        {"TransformTargetAction", "VariantTransform", "TransformTargetSkill", 1, 1.5f, Facts({{"HasTarget", true}}),
         Facts({{"TranformTarget", true}}), false},
        {"BuffAction", "Buff", "BuffRadiusSkill", none, 0, Facts({{"HasTarget", true}}), Facts({{"TranformTarget", true}}), false},
        {"InvokeAction", "Invoke", "InvokeSkill", none, 0, {}, Facts({{"Invoke", true}}), false},
        {"BlinkAction", "Blink", "BlinkSkill", none, 0, {}, Facts({{"HitEnemy", false}}), false},
        {"RepelBulletAction", "Repel Bullet", "RepelSkill", none, 0, attacked, calmed, true},
        {"EvadeWithBlinkAction", "Evade With Blink", "BlinkSkill", none, 0, attacked, calmed, true},
        {"BlinkRozideAction", "Rozide Blink", "BlinkSkillRozide", none, 0, attacked, calmed, true},
        {"BlinkSecondaryRozideAction", "Rozide Secondary Blink", "BlinkSkillSecondaryRozide", none, 0, attacked, calmed, true},
        {"ExplosionOnDeathAction", "Explode on death", "BuffRadiusSkill", none, 0, {}, {}, true},
        {"FindEnemyAction", "FindEnemy", "", none, 0, Facts({{"HasEnemyTarget", false}}), hasEnemy, false},
        {"FindTargetAction", "FindTarget", "", none, 0, Facts({{"HasTarget", false}}), Facts({{"HasTarget", true}}), false},
        {"EmoteAction", "Emote", "", none, 0, hasEnemy, Facts({{"EmoteAtEnemy", true}}), false},
        {"SuicideAttackAction", "SuicideAttack", "", 0, 1, hasEnemy, hit, false},
        {"RecoverGaugeAction", "RecoverGauge", "", none, 0, Facts({{"HasEnough:", false}}), Facts({{"HasEnough:", true}}), false},
        {"EvadeWithDespawnAction", "Evade With Despawn", "", none, 0, attacked, calmed, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        // Owns the component for this pass of the loop; the pointers cast from it below must not
        // outlive it.
        std::unique_ptr<engine::Component> made = Make(r.type);
        auto* node = dynamic_cast<PlannerNode*>(made.get());
        ASSERT_NE(node, nullptr) << "registered";
        EXPECT_EQ(node->nodeName, r.node);
        auto* use = dynamic_cast<UseSkillAction*>(node);
        // Reads the first character of the skill name, which is the terminating zero for "". So
        // FindEnemyAction must not be a UseSkillAction and BlinkAction must be one. A mismatch
        // does not end the test, hence the check of the pointer before it is used.
        EXPECT_EQ(use != nullptr, *r.skill != 0);
        if (use) {
            EXPECT_EQ(use->skillType, r.skill);
            // The action holds its skill as a plain string, so the compiler cannot notice a
            // renamed or unregistered skill class; this lookup does.
            EXPECT_NE(engine::Types::Find(r.skill), nullptr) << "the skill class is registered";
            EXPECT_FLOAT_EQ(use->multipleAIRaceDelay, 0.25f);
        }
        // Checked both ways: a row marked none (-1) expects the flag off, and a row starting at 0
        // expects it on.
        EXPECT_EQ(node->mustBeInTargetRange, r.minRange >= 0);
        if (r.minRange >= 0) {
            EXPECT_FLOAT_EQ(node->minRange, r.minRange);
            EXPECT_FLOAT_EQ(node->maxRange, r.maxRange);
        }
        EXPECT_EQ(node->preconditions.ToString(), r.pre.ToString());
        EXPECT_EQ(node->effects.ToString(), r.eff.ToString());
        EXPECT_EQ(node->isReflex, r.reflex);
        // The suicide attack is the one action in the table that may not be interrupted. The
        // std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(node->interruptible, std::string(r.type) != "SuicideAttackAction");
        EXPECT_FLOAT_EQ(node->cost, 1);
    }
}

// Same method as for the actions: built by name, unattached, compared with expected values. The
// moves are checked for their name and their one precondition, the goals for facts and priority.
TEST(MonsterCatalogue, MovesAndGoalsAsTheTableSetsThem) {
    for (const char* move : {"WalkAction", "RunAction"}) {
        SCOPED_TRACE(move);
        std::unique_ptr<engine::Component> made = Make(move);
        auto* node = dynamic_cast<EntityPlannerMove*>(made.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->nodeName, std::string(move) == "WalkAction" ? "Walk" : "Run");
        EXPECT_EQ(node->preconditions.ToString(), Facts({{"Locked", false}}).ToString());
    }
    // For a goal, the effects are the state it wants reached; the column wanted is compared with
    // them.
    struct Row {
        const char* type;
        const char* node;
        WorldState pre, wanted;
    };
    // Each wanted fact is also the effect of some action in the previous table. KillEnemy, for
    // instance, wants HitEnemy, which the attacks give, and needs HasEnemyTarget, which
    // FindEnemyAction gives.
    const Row rows[] = {
        {"FindEnemyTargetGoal", "FindEnemyTarget", Facts({{"HasEnemyTarget", false}}), Facts({{"HasEnemyTarget", true}})},
        {"FindTargetGoal", "FindTarget", Facts({{"HasTarget", false}}), Facts({{"HasTarget", true}})},
        {"KillEnemyGoal", "KillEnemy", Facts({{"HasEnemyTarget", true}}), Facts({{"HitEnemy", true}})},
        {"TransformTargetGoal", "TransformTarget", Facts({{"HasTarget", true}}), Facts({{"TranformTarget", true}})},
        {"InvokeGoal", "Invoke", {}, Facts({{"Invoke", true}})},
        {"EmoteGoal", "EmoteGoal", Facts({{"HasEnemyTarget", true}}), Facts({{"EmoteAtEnemy", true}})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        std::unique_ptr<engine::Component> made = Make(r.type);
        auto* goal = dynamic_cast<PlannerGoal*>(made.get());
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->nodeName, r.node);
        EXPECT_EQ(goal->preconditions.ToString(), r.pre.ToString());
        EXPECT_EQ(goal->effects.ToString(), r.wanted.ToString());
        // The goals share one base priority, so between them the random part decides unless a goal
        // alters its own rank, as EmoteGoal does further down.
        EXPECT_FLOAT_EQ(goal->priority, 80);
        EXPECT_FLOAT_EQ(goal->randomRange, 0.5f);
    }
}

// ---------------------------------------------------------------------------
// conditions

TEST(RepelBulletAction, FiresOnlyOnAnEnemysBullet) {
    // The first case fires, and each of the others changes one thing in it: the impact's tag, the
    // sender's tag or the frozen state. A refusal therefore points to that one condition.
    struct Case {
        const char* name;
        const char* impactTag;
        const char* senderTag;
        bool frozen;
        bool fires;
    };
    const Case cases[] = {
        {"an enemy's bullet", "ImpactBullet", "Player", false, true},
        {"not a bullet", "Impact", "Player", false, false},
        {"a friend's bullet", "ImpactBullet", "Enemy", false, false},
        {"frozen", "ImpactBullet", "Player", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Spitter", 0);
        m.entity->enemiesTags = {"Player"};
        // The skill is present and has no cooldown, so neither can be the reason for a refusal.
        m.entity->GetObject()->AddComponent<RepelSkill>()->coolDown = 0;
        auto sender = w.Spawn("Sender", 1, c.senderTag);
        engine::Object* bullet = w.world.CreateObject("Bullet");
        bullet->tag = c.impactTag;
        auto* impact = bullet->AddComponent<Impact>();
        impact->sender = sender.entity;
        // The condition is judged on the impact the entity received last, so this has to be set
        // before the check.
        m.entity->SetLastReceivedImpact(impact);
        if (c.frozen) m.entity->SetFrozen(true);
        auto* repel = m.entity->GetObject()->AddComponent<RepelBulletAction>();
        // Asks for the condition alone; the repel itself is not performed.
        EXPECT_EQ(repel->CheckProceduralPrecondition(*m.planner), c.fires);
    }
}

TEST(EvadeWithBlinkAction, NotWhileAttackingOrFrozen) {
    struct Case {
        const char* name;
        // The last flag is the expected answer; being attacked is not part of the setup, as that
        // is a fact for the planner and not for this condition.
        bool attacking, frozen, allowed;
    };
    const Case cases[] = {{"free", false, false, true}, {"attacking", true, false, false}, {"frozen", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Jumper", 0);
        m.entity->GetObject()->AddComponent<HoldSkill>();
        m.entity->isAttacking = c.attacking;
        if (c.frozen) m.entity->SetFrozen(true);
        auto* evade = m.entity->GetObject()->AddComponent<EvadeWithBlinkAction>();
        auto* rozide = m.entity->GetObject()->AddComponent<BlinkSecondaryRozideAction>();
        // The list names its element type because the two pointers are of different classes, from
        // which none could be deduced.
        for (UseSkillAction* a : std::initializer_list<UseSkillAction*>{evade, rozide}) {
            a->skillType = "ActionsTest.HoldSkill";  // the condition, not the skill's own
            EXPECT_EQ(a->CheckProceduralPrecondition(*m.planner), c.allowed) << a->nodeName;
        }
    }
}

// The condition and the skill are separate here: the condition looks at dying alone, and a missing
// skill shows up later, when the action is performed.
TEST(ExplosionOnDeathAction, OnlyWhileDyingWhateverTheSkill) {
    ActionsWorld w;
    auto m = w.Spawn("Bomber", 0);
    auto* boom = m.entity->GetObject()->AddComponent<ExplosionOnDeathAction>();
    EXPECT_FALSE(boom->CheckProceduralPrecondition(*m.planner));
    // Set by hand, so the entity is dying without the rest of a death taking place.
    m.entity->isDying = true;
    EXPECT_TRUE(boom->CheckProceduralPrecondition(*m.planner)) << "no skill on the entity";
    // The action is performed without a planned sequence around it. The failure is reported within
    // this call, as no world step follows before the check.
    ActionsWorld::PerformAlone(m, *boom);
    EXPECT_EQ(m.driver->reports, Names{"aborted Explode on death"}) << "the missing skill fails when performing";
}

TEST(EmoteGoal, RanksAboveEveryGoalOf80AfterAStun) {
    for (bool stunned : {false, true}) {
        SCOPED_TRACE(stunned ? "after a stun" : "no stun");
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        // The stun is read from the entity's previous state, not from its current facts.
        if (stunned) m.entity->PreviousState().Add("Stun", WorldState::Value{true});
        auto* emote = m.entity->GetObject()->AddComponent<EmoteGoal>();
        // The priority has a random part of up to 0.5, so it is drawn several times. Without a
        // stun it lies in 80 to 80.5; a stun adds 100, giving 180 to 180.5. That all twenty draws
        // stay in range also shows that asking for the priority does not use the stun up.
        for (int i = 0; i < 20; ++i) {
            float p = emote->CurrentPriority(*m.planner);
            EXPECT_GE(p, stunned ? 180.f : 80.f);
            EXPECT_LE(p, stunned ? 180.5f : 80.5f);
        }
    }
}

// Without a stun the two goals alternate. The emote wins first with at least 80 against at most
// 75.5; having just been chosen it drops by 10 to at most 70.5, so the kill goal wins with at
// least 75; then the emote is back at 80. After a stun its extra 100 outweighs any such drop.
TEST(EmoteGoal, RightAfterAnEmoteRanksBelowAnotherGoalUnlessStunned) {
    for (bool stunned : {false, true}) {
        SCOPED_TRACE(stunned ? "after a stun" : "no stun");
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        // Both goals have this fact as a precondition, so without it neither could be chosen.
        m.driver->facts.Add("HasEnemyTarget", WorldState::Value{true});
        if (stunned) m.entity->PreviousState().Add("Stun", WorldState::Value{true});
        engine::Object* o = m.entity->GetObject();
        auto* emote = o->AddComponent<EmoteGoal>();
        auto* kill = o->AddComponent<KillEnemyGoal>();
        kill->priority = 75;  // below the emote, above it less 10
        m.planner->goals->emplace_back(emote);
        m.planner->goals->emplace_back(kill);
        for (int i = 0; i < 4; ++i) m.planner->CalculateNewPlan();
        // The parentheses around each list are needed: the preprocessor splits macro arguments at
        // commas inside braces, but not inside parentheses.
        EXPECT_EQ(m.driver->chosen, stunned ? (Names{"EmoteGoal", "EmoteGoal", "EmoteGoal", "EmoteGoal"})
                                            : (Names{"EmoteGoal", "KillEnemy", "EmoteGoal", "KillEnemy"}));
        // The cast gives the conditional a common type, as pointers to two sibling goal classes do
        // not convert to each other.
        EXPECT_EQ(m.planner->GetLastGoal(), stunned ? static_cast<PlannerGoal*>(emote) : kill);
        // The last goal decides whether the emote is ranked lower, so it must not carry over into
        // the monster's next life.
        o->SetActive(false);
        EXPECT_EQ(m.planner->GetLastGoal(), nullptr) << "forgotten when the monster goes";
    }
}

TEST(InvokeGoal, AppliesOnlyWithAnInvokeSkill) {
    ActionsWorld w;
    auto m = w.Spawn("Veruvi", 0);
    // No InvokeSkill was added to the entity, and that alone must rule the goal out: the goal has
    // no precondition facts that could do it.
    auto* goal = m.entity->GetObject()->AddComponent<InvokeGoal>();
    EXPECT_FALSE(goal->CheckProceduralPrecondition(*m.planner));
}

// The two searches differ in patience. FindTarget gives up after twenty waits of about half a
// second, 20 x 0.5 = 10 s, so nothing is reported at 9.9 s and the abort is there at 10.1 s.
// FindEnemy goes on polling with no such limit.
TEST(FindTargetAction, FailsAfterItsTwentiethWaitWhileFindEnemyKeepsPolling) {
    ActionsWorld w;
    auto seeker = w.Spawn("Warper", 0), hunter = w.Spawn("Creeper", 1);
    hunter.entity->enemiesTags = {"Player"};
    auto* find = seeker.entity->GetObject()->AddComponent<FindTargetAction>();
    // Nothing in this world carries the tag, so the search can end only by giving up.
    find->targetTags = {"Totem"};
    auto* enemy = hunter.entity->GetObject()->AddComponent<FindEnemyAction>();
    ActionsWorld::PerformAlone(seeker, *find);
    ActionsWorld::PerformAlone(hunter, *enemy);
    w.StepSeconds(9.9);
    EXPECT_TRUE(seeker.driver->reports.empty());
    w.StepSeconds(0.2);
    EXPECT_EQ(seeker.driver->reports, Names{"aborted FindTarget"});
    w.StepSeconds(30);
    EXPECT_TRUE(hunter.driver->reports.empty()) << "each poll counts one frame only";
    // Arrives some 40 s into the search, to show that the hunter is still polling and takes him as
    // its target.
    auto hero = w.Spawn("Hero", 3, "Player");
    w.StepSeconds(2.5);
    EXPECT_EQ(hunter.driver->reports, Names{"reached"});
    EXPECT_EQ(hunter.entity->CurrentTarget(), hero.entity);
}

TEST(MonsterActions, AnInterruptedWaitOrEmoteReportsNothingLater) {
    // The functions are plain pointers, so the lambdas capture nothing and get the world and the
    // monster as arguments. Those that build a node spell out PlannerNode* as their return type,
    // because a lambda returning the derived pointer would not convert.
    struct Case {
        const char* name;
        PlannerNode* (*make)(ActionsWorld::Monster& m);
        void (*later)(ActionsWorld& w, ActionsWorld::Monster& m);  // what would have completed it
    };
    const Case cases[] = {
        {"FindEnemy",
         [](ActionsWorld::Monster& m) -> PlannerNode* {
             m.entity->enemiesTags = {"Player"};
             return m.entity->GetObject()->AddComponent<FindEnemyAction>();
         },
         [](ActionsWorld& w, ActionsWorld::Monster&) { w.Spawn("Hero", 3, "Player"); }},
        {"FindTarget",
         [](ActionsWorld::Monster& m) -> PlannerNode* {
             auto* find = m.entity->GetObject()->AddComponent<FindTargetAction>();
             find->targetTags = {"Player"};
             return find;
         },
         [](ActionsWorld& w, ActionsWorld::Monster&) { w.Spawn("Hero", 3, "Player"); }},
        {"Emote",
         [](ActionsWorld::Monster& m) -> PlannerNode* {
             auto* emote = m.entity->GetObject()->AddComponent<EmoteAction>();
             // An emote without a trigger fails at once, which would end the case before there is
             // anything to interrupt.
             emote->triggers = {"Hurt"};
             return emote;
         },
         [](ActionsWorld&, ActionsWorld::Monster& m) { m.entity->AnimationEvent("EndEvent"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsWorld w;
        auto m = w.Spawn("Creeper", 0);
        PlannerNode* node = c.make(m);
        ActionsWorld::PerformAlone(m, *node);
        w.Step(2);
        ASSERT_TRUE(m.driver->reports.empty()) << "still waiting";
        // The interruption. The event that would have completed the action comes afterwards, in
        // c.later.
        m.planner->ClearPlan();
        c.later(w, m);
        // Longer than the 2.5 s in which a polling hunter finds a hero in the test above, so a
        // search that was still alive would have shown itself.
        w.StepSeconds(3);
        EXPECT_TRUE(m.driver->reports.empty());
        // The list of reports alone is not enough: a late report that was turned away with this
        // log line would leave it empty.
        EXPECT_FALSE(w.Logged("not current action")) << "no stale report";
    }
}

TEST(FindEnemyAction, StartFactsFollowTheCurrentTarget) {
    ActionsWorld w;
    auto m = w.Spawn("Creeper", 0);
    m.entity->enemiesTags = {"Player"};
    auto* find = m.entity->GetObject()->AddComponent<FindEnemyAction>();
    // Starts with the wrong answer on purpose, so an update that did nothing would fail the first
    // check.
    WorldState start = Facts({{"HasEnemyTarget", true}});
    find->UpdateStartNodeState(start, *m.planner);
    // Passes whether the fact is removed or set to false; what matters is that it no longer reads
    // true.
    EXPECT_FALSE(start.Contains("HasEnemyTarget", WorldState::Value{true}));
    auto hero = w.Spawn("Hero", 1, "Player");
    m.entity->SetTarget(hero.entity);
    find->UpdateStartNodeState(start, *m.planner);
    EXPECT_TRUE(start.Contains("HasEnemyTarget", WorldState::Value{true}));
}

TEST(EmoteAction, WithoutTriggersFailsWithALogLine) {
    ActionsWorld w;
    auto m = w.Spawn("Creeper", 0);
    auto* emote = m.entity->GetObject()->AddComponent<EmoteAction>();
    ActionsWorld::PerformAlone(m, *emote);
    EXPECT_EQ(m.driver->reports, Names{"aborted Emote"});
    EXPECT_TRUE(w.Logged("has no trigger to play"));
}

// The action sits on one entity and is performed for another. Its gauge points at the model's
// health, yet the gauge filled is the performer's own of the same class, here from 0.25 to 1.
TEST(RecoverGaugeAction, FillsTheEntitysOwnGaugeOfTheClassOrFails) {
    ActionsWorld w;
    auto model = w.Spawn("Model", 0), other = w.Spawn("Other", 1);
    auto* recover = model.entity->GetObject()->AddComponent<RecoverGaugeAction>();
    recover->gauge = model.entity->health;
    other.entity->GetGauge("Health")->SetAmount(0.25f);
    ActionsWorld::PerformAlone(other, *recover);
    EXPECT_EQ(other.driver->reports, Names{"reached"});
    EXPECT_FLOAT_EQ(other.entity->GetGauge("Health")->amount, 1);
    // Without a gauge there is nothing to look up and the action aborts. The reports accumulate,
    // so the list below still begins with the earlier success.
    recover->gauge = nullptr;
    ActionsWorld::PerformAlone(other, *recover);
    EXPECT_EQ(other.driver->reports, (Names{"reached", "aborted RecoverGauge"}));
}

TEST(BlinkAction, UndoesHitEnemySoAKillPlanMustHitAgain) {
    WorldState reached = Facts({{"HitEnemy", true}});
    // Attached to no entity: merging needs only the effects the constructor sets, here HitEnemy
    // false over the true already reached.
    BlinkAction blink;
    EXPECT_FALSE(blink.MergeWorldStateWith(reached).Contains("HitEnemy", WorldState::Value{true}));
}

// ---------------------------------------------------------------------------
// behaviour around the skill

TEST(FacingSkillAction, TheRozideFacesItsTargetWhileItsSkillRunsAndNoLonger) {
    struct Case {
        const char* name;
        bool interrupted;  // else the skill ends by itself
    };
    const Case cases[] = {{"the skill ends", false}, {"the plan is cleared", true}};
    // Three actions times two ways to end give six runs, each in a world of its own so that no
    // facing flag or report carries over.
    for (const char* type : {"LaunchRozideBulletsAction", "BlinkRozideAction", "BlinkSecondaryRozideAction"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + ", " + c.name);
            ActionsWorld w;
            auto boss = w.Spawn("Rozide", 0);
            auto hero = w.Spawn("Hero", 2, "Player");
            boss.entity->SetTarget(hero.entity);
            auto* skill = boss.entity->GetObject()->AddComponent<HoldSkill>();
            // The entity takes ownership of the component built by name; the pointer kept here
            // only refers to it.
            auto* action = dynamic_cast<UseSkillAction*>(boss.entity->GetObject()->AddComponent(Make(type)));
            ASSERT_NE(action, nullptr);
            action->skillType = "ActionsTest.HoldSkill";  // the touch, not the boss's own skill
            // The flag must be off beforehand, or finding it on below would prove nothing about
            // the action.
            ASSERT_FALSE(boss.entity->alwaysFaceTarget);
            ActionsWorld::PerformAlone(boss, *action);
            ASSERT_TRUE(skill->isPerforming());
            EXPECT_TRUE(boss.entity->alwaysFaceTarget) << "while the skill runs";
            w.Step(3);
            EXPECT_TRUE(boss.entity->alwaysFaceTarget);
            if (c.interrupted) {
                // A reflex too: what it started ends with the plan, or its report would reach the next one.
                boss.planner->ClearPlan();
            } else {
                skill->Stop();
            }
            EXPECT_FALSE(skill->isPerforming());
            EXPECT_FALSE(boss.entity->alwaysFaceTarget) << "once it is over";
            // Both ends stop the skill and release the facing, but only a skill that ends by
            // itself counts as a result; a cleared plan leaves no report.
            EXPECT_EQ(boss.driver->reports, c.interrupted ? Names{} : Names{"reached"});
        }
}

TEST(RepelBulletAction, GoesBackToIdleWhenTheRepelIsDone) {
    ActionsWorld w;
    auto m = w.Spawn("Controller", 0);
    auto* skill = m.entity->GetObject()->AddComponent<HoldSkill>();
    auto* repel = m.entity->GetObject()->AddComponent<RepelBulletAction>();
    repel->skillType = "ActionsTest.HoldSkill";
    engine::Animator* anim = m.entity->animator();
    w.StepSeconds(1);  // spawned
    ActionsWorld::PerformAlone(m, *repel);
    ASSERT_TRUE(skill->isPerforming());
    // HoldSkill stands in for the repel skill, so the test puts the animator into the Repel state
    // itself. Without it the return to Idle could not be told from never having left.
    anim->Play(engine::StateHash("Repel"), 0);
    w.Step();
    ASSERT_TRUE(anim->GetCurrentStateInfo(0).IsName("Repel"));
    skill->Stop();
    EXPECT_EQ(m.driver->reports, Names{"reached"});
    // No step lies between the stop and this check, so the change of state happens within the stop
    // itself.
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle")) << "back to idle";
}

// ---------------------------------------------------------------------------
// the light beam

TEST(LightBeamAction, AimAngleSpeedAndTurn) {
    // Angles are in degrees from straight up, with left at -90. The third argument is the last
    // angle, returned when both points coincide and there is no direction to measure.
    EXPECT_FLOAT_EQ(LightBeamAction::AimAngle({0, 0, 0}, {0, 1, 0}, 7), 0);
    EXPECT_FLOAT_EQ(LightBeamAction::AimAngle({0, 0, 0}, {-1, 0, 0}, 7), -90);
    EXPECT_FLOAT_EQ(LightBeamAction::AimAngle({1, 1, 0}, {1, 1, 0}, 7), 7) << "onto its own emit point: the last angle";
    struct Case {
        float minDistance, maxDistance, distance, speed;
    };
    // The speed runs from 0.5 to 2 and is held at those ends. The second row gives 1.25 because
    // (1.5 - 0.5) / 2 = 0.5, half way between them; note that the divisor is the maximum distance,
    // not the span from minimum to maximum, which would give 1.5. With a maximum of 0 the beam
    // turns at full speed even when close.
    const Case cases[] = {{0.5f, 2, 0.25f, 0.5f}, {0.5f, 2, 1.5f, 1.25f}, {0.5f, 2, 10, 2}, {0.5f, 0, 0.1f, 2}};
    for (const Case& c : cases) {
        LightBeamAction::Aim aim;
        aim.minBeamDistance = c.minDistance;
        aim.maxBeamDistance = c.maxDistance;
        EXPECT_FLOAT_EQ(LightBeamAction::AngleSpeed(aim, c.distance), c.speed) << c.distance << " over " << c.maxDistance;
    }
    EXPECT_FLOAT_EQ(LightBeamAction::TurnTowards(350, 10, 5), 355) << "the shortest way round";
    // -270 is the same direction as 90, so the short way is up by 90, cut to the 45 allowed. The
    // next line has just 3 to go and must land there without overshooting.
    EXPECT_FLOAT_EQ(LightBeamAction::TurnTowards(0, -270, 45), 45);
    EXPECT_FLOAT_EQ(LightBeamAction::TurnTowards(0, 3, 45), 3);
}

TEST(LightBeamAction, TurnsAtMostAngleSpeedTimesEntityTimeTowardsItsTarget) {
    ActionsWorld w;
    auto caster = w.Spawn("Veruvi", 0);
    auto hero = w.Spawn("Hero", 2, "Player");  // 4 units along x
    // With both points removed the aim runs from position to position, which makes the expected
    // angles exact.
    hero.entity->centerPoint = nullptr;  // aimed at its position
    caster.entity->emitPoint = nullptr;
    caster.entity->SetTarget(hero.entity);
    auto* beam = caster.entity->GetObject()->AddComponent<LightBeamSkill>();
    beam->coolDown = 0;
    // With 0 the beam outlasts all the steps below and ends when the test stops it.
    beam->maxDuration = 0;
    // Equal limits take the distance out of the speed: 90 degrees per second however far the
    // target is.
    beam->minBeamAngleSpeed = beam->maxBeamAngleSpeed = 90;  // degrees per second
    auto* action = caster.entity->GetObject()->AddComponent<LightBeamAction>();
    ActionsWorld::PerformAlone(caster, *action);
    ASSERT_TRUE(beam->isPerforming());
    EXPECT_TRUE(caster.entity->alwaysFaceTarget);
    // Right is -270 here, the same direction as 90. The first aim is taken at once, without
    // turning there at the limited speed.
    EXPECT_NEAR(beam->lightBeamAngle, -270, 1e-3) << "aimed at the target from the start";
    hero.entity->mover->SetEnabled(false);  // off the graph, placed by hand
    hero.entity->GetTransform().SetPosition({0, 4, 0});  // a quarter turn away
    float last = beam->lightBeamAngle;
    for (int i = 0; i < 32; ++i) {
        w.Step();
        // A step is 1/64 s, so the beam may turn by 90 / 64, about 1.41 degrees, in each.
        EXPECT_LE(std::abs(beam->lightBeamAngle - last), 90.f / 64 + 1e-3f);
        last = beam->lightBeamAngle;
    }
    // The target is now straight up, and from -270 the short way leads down to -360. Half a second
    // at 90 degrees per second covers 45 of those 90. The tolerance leaves room for one step more
    // or less.
    EXPECT_NEAR(beam->lightBeamAngle, -315, 2) << "half way after half a second";
    w.StepSeconds(1);
    // Straight up may be held as 0 or as -360; adding 720 and taking the remainder makes both 0.
    EXPECT_NEAR(std::fmod(beam->lightBeamAngle + 720, 360), 0, 1e-2);
    EXPECT_EQ(action->aims.size(), 1u) << "its aim, while it steers";
    beam->Stop();
    EXPECT_FALSE(caster.entity->alwaysFaceTarget);
    EXPECT_EQ(caster.driver->reports, Names{"reached"});
    // After an ordinary end the aim is dropped on the next step, not in the stop itself.
    w.Step();
    EXPECT_TRUE(action->aims.empty()) << "a finished beam's aim is forgotten";
}

TEST(LightBeamAction, AnInterruptedBeamStopsAndNoLongerFacesTheTarget) {
    ActionsWorld w;
    auto caster = w.Spawn("VoidMonger", 0);
    auto hero = w.Spawn("Hero", 2, "Player");
    caster.entity->SetTarget(hero.entity);
    auto* beam = caster.entity->GetObject()->AddComponent<LightBeamSkill>();
    beam->coolDown = 0;
    beam->maxDuration = 0;
    auto* action = caster.entity->GetObject()->AddComponent<LightBeamAction>();
    ActionsWorld::PerformAlone(caster, *action);
    ASSERT_TRUE(beam->isPerforming());
    ASSERT_TRUE(caster.entity->alwaysFaceTarget);
    w.Step(2);
    // Makes sure there is an aim to lose, so that the empty list at the end means something.
    ASSERT_EQ(action->aims.size(), 1u);
    // Clearing the plan has to undo everything the action began: the running beam, the facing and
    // the aim. All three are checked without another step, so the aim goes at once here, unlike
    // after an ordinary end.
    caster.planner->ClearPlan();
    EXPECT_FALSE(beam->isPerforming());
    EXPECT_FALSE(caster.entity->alwaysFaceTarget);
    EXPECT_TRUE(caster.driver->reports.empty()) << "an interruption reports nothing";
    EXPECT_TRUE(action->aims.empty()) << "nor keeps the aim";
}

}  // namespace
}  // namespace morvex::test
