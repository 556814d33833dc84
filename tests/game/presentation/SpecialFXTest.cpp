// Pooled one-shot effects: spawn, tint, follow, the three phases, the
// timed ends and despawns, the game-over sweep, flips; and the small pooled
// animation effect.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/Impact.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/AnimFX.h"
#include "game/presentation/BasicLightningFX.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/presentation/SpecialFX.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// Spawns effects from pooled templates and steps a test world to see when they change phase, fire
// onEnd and go back to the pool. The fixture builds the templates under an inactive holder, each
// with this controller, whose triggers the effects set and the tests read back. An effect starts
// or idles, ends by a call, a timer or a hidden parent, and after End(true) despawns five seconds
// later. Timing checks therefore step to just before and just after a deadline. The game manager
// must exist for a despawn to do more than hide.
std::shared_ptr<const engine::AnimatorController> EffectController() {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Idle", "type": "trigger"}, {"name": "End", "type": "trigger"},
                       {"name": "Despawn", "type": "trigger"}, {"name": "Start", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Play"}]}]})"),
                                                "effect controller");
}

class SpecialFXTest : public ::testing::Test {
protected:
    SpecialFXTest() {
        holder = fx.w.world.CreateObject("(templates)");
        // Children of an inactive object are inactive in the hierarchy, so the templates built
        // below it are not live effects in the scene.
        holder->SetActive(false);
        // Despawning and the game-over sweep depend on this component; one test destroys it to see
        // what is left without it.
        game = fx.w.world.CreateObject("GameManager")->AddComponent<GameManager>();
        parent = fx.w.world.CreateObject("Parent");
        parent->GetTransform().SetLocalPosition({3, 2, 0});
    }

    // An effect template: a sprite, a particle system, an animator, the pool's component.
    template <class T = SpecialFX>
    Recyclable* Template(const char* name, SpecialFX::State startState = SpecialFX::State::Start, float idleDuration = 0) {
        engine::Object* o = fx.w.world.CreateChild(*holder, name);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        auto* particles = o->AddComponent<engine::ParticleSystem>();
        auto* animator = o->AddComponent<engine::Animator>();
        animator->SetController(EffectController());
        // T has to offer SpecialFX's fields, since the lines below set them for whichever effect
        // is asked for.
        auto* effect = o->AddComponent<T>();
        effect->startState = startState;
        effect->idleDuration = idleDuration;
        // The effect tints only what is in these two lists, so the template's own sprite and
        // particle system are entered here.
        effect->spriteRenderers = {sprite};
        effect->particleSystems = {particles};
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }

    static engine::Animator* AnimatorOf(SpecialFX* e) { return e->GetComponent<engine::Animator>(); }
    // Tells only that the object is inactive in the hierarchy. A merely hidden effect counts as
    // well, so tests that care about the difference read ActiveSelf.
    static bool InPool(SpecialFX* e) { return !e->GetObject()->ActiveInHierarchy(); }

    FXTestWorld fx;
    engine::Object* holder;
    GameManager* game;
    engine::Object* parent;
};

TEST_F(SpecialFXTest, SpawnTintsPlacesAndScales) {
    Recyclable* prefab = Template("Spark");
    struct Case {
        const char* name;
        engine::Color given, expected;
    };
    // A clear colour means no tint: taken literally, it would make the effect invisible.
    constexpr Case kCases[] = {{"clear means white", {0, 0, 0, 0}, {1, 1, 1, 1}}, {"a colour is taken as it is", {0.2f, 0.5f, 1, 0.5f}, {0.2f, 0.5f, 1, 0.5f}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpecialFX* e = SpecialFX::Spawn(prefab, parent, 2, c.given);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetComponent<engine::SpriteRenderer>()->color, c.expected);
        EXPECT_EQ(e->GetComponent<engine::ParticleSystem>()->startColor, c.expected);
        EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(3, 2, 0));
        EXPECT_EQ(e->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
        EXPECT_EQ(e->currentState, SpecialFX::State::Start);
        EXPECT_EQ(e->GetParent(), parent);
        // Given back before the next round, the same instance may be spawned again; it must then
        // take the second colour over the white left by the first.
        e->Despawn();
    }
    // A null template yields null, so callers can pass an effect that was never assigned.
    EXPECT_EQ(SpecialFX::Spawn(nullptr, parent, 1, {}), nullptr);
}

TEST_F(SpecialFXTest, FollowsItsParentAfterTheFramesWork) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    parent->GetTransform().SetLocalPosition({-4, 1, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The parent moved after the spawn, so the effect reaches the new place and angle only through
    // this frame's follow step.
    fx.Frames();
    EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(-4, 1, 0));
    EXPECT_NEAR(e->GetTransform().EulerAngles().z, 90, 1e-3f);
    // The second argument decides whether the parent's rotation is followed. With false the effect
    // keeps its 90 degrees while the parent turns back to 0.
    e->SetParent(parent, false);
    parent->GetTransform().SetLocalEulerAngles({0, 0, 0});
    fx.Frames();
    EXPECT_NEAR(e->GetTransform().EulerAngles().z, 90, 1e-3f);  // position only
}

TEST_F(SpecialFXTest, AHiddenParentEndsTheEffectWhichDespawnsFiveSecondsLater) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    int ends = 0;
    e->onEnd.Add(nullptr, "count", [&](SpecialFX*) { ++ends; });
    // Lets the effect see its parent at (3, 2, 0) once. The move to (7, 7, 0) and the hiding then
    // fall between two frames, so that new place is never followed.
    fx.Frames();
    parent->GetTransform().SetLocalPosition({7, 7, 0});
    parent->SetActive(false);
    fx.Frames();
    EXPECT_EQ(e->currentState, SpecialFX::State::End);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(e->GetParent(), nullptr);
    EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(3, 2, 0));  // where the parent was last seen
    EXPECT_TRUE(AnimatorOf(e)->GetBool("End"));
    // The two steps bracket the five-second delay: 4.9 s after the end the effect is still out, at
    // 5.1 s it is back.
    fx.w.StepSeconds(4.9);
    EXPECT_FALSE(InPool(e));
    fx.w.StepSeconds(0.2);
    EXPECT_TRUE(InPool(e));
}

TEST_F(SpecialFXTest, ASecondEndOnlyResetsTheIdleTrigger) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    int ends = 0;
    e->onEnd.Add(nullptr, "count", [&](SpecialFX*) { ++ends; });
    e->End(true);
    fx.w.StepSeconds(3);
    // Raised by hand, so that the second End has something to clear.
    AnimatorOf(e)->SetTrigger("Idle");
    e->End(true);  // must not push the despawn back
    EXPECT_FALSE(AnimatorOf(e)->GetBool("Idle"));
    EXPECT_EQ(ends, 1);
    // That makes 5.1 s since the first End. Had the second call restarted the delay, the despawn
    // would only be due at 8 s.
    fx.w.StepSeconds(2.1);
    EXPECT_TRUE(InPool(e));
}

TEST_F(SpecialFXTest, IdleTimer) {
    struct Case {
        const char* name;
        float idleDuration;
        double endsAfter;  // < 0: never by itself
    };
    constexpr Case kCases[] = {{"idle for two seconds", 2, 2}, {"idle until ended", 0, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpecialFX* e = SpecialFX::Spawn(Template(c.name, SpecialFX::State::Idle, c.idleDuration), parent, 1, {});
        EXPECT_EQ(e->currentState, SpecialFX::State::Idle);
        EXPECT_TRUE(AnimatorOf(e)->GetBool("Idle"));
        // For the timed case, 1.9 s is just short of the two seconds and the next step passes them
        // at 2.1 s. The last step reaches 7.1 s, past the end at 2 s plus the five-second despawn
        // delay.
        fx.w.StepSeconds(1.9);
        EXPECT_EQ(e->currentState, SpecialFX::State::Idle);
        fx.w.StepSeconds(0.2);
        EXPECT_EQ(e->currentState, c.endsAfter > 0 ? SpecialFX::State::End : SpecialFX::State::Idle);
        fx.w.StepSeconds(5);
        EXPECT_EQ(InPool(e), c.endsAfter > 0);
        // The case without a timer is still idle here and has to be put away by hand.
        if (!InPool(e)) e->Despawn();
    }
}

TEST_F(SpecialFXTest, AnEndStartStateEndsAtTheEndOfTheFirstFrameWithoutDespawning) {
    SpecialFX* e = SpecialFX::Spawn(Template("Flash", SpecialFX::State::End), parent, 1, {});
    // The spawn itself leaves the effect in Start; the end comes only with the first frame.
    EXPECT_EQ(e->currentState, SpecialFX::State::Start);
    fx.Frames();
    EXPECT_EQ(e->currentState, SpecialFX::State::End);
    // Longer than the five seconds after which End(true) would have returned it.
    fx.w.StepSeconds(6);
    EXPECT_FALSE(InPool(e));  // its own animation or its caller returns it
}

TEST_F(SpecialFXTest, GameOverDespawnsEveryEffectAtOnce) {
    Recyclable* prefab = Template("Spark");
    // One effect for each phase: idling, just started, and already ending with a despawn still
    // pending.
    SpecialFX* idle = SpecialFX::Spawn(Template("Idle", SpecialFX::State::Idle), parent, 1, {});
    SpecialFX* fresh = SpecialFX::Spawn(prefab, parent, 1, {});
    SpecialFX* ending = SpecialFX::Spawn(prefab, parent, 1, {});
    ending->End(true);
    fx.Frames();
    // No frame runs before the checks, so the sweep happens inside SetState and does not wait for
    // the ending effect's delay.
    game->SetState(GameState::GameOver);
    EXPECT_TRUE(InPool(idle));
    EXPECT_TRUE(InPool(fresh));
    EXPECT_TRUE(InPool(ending));
}

TEST_F(SpecialFXTest, FlipsWithItsParent) {
    struct Case {
        const char* name;
        float parentX, ownX;
        bool flip;
        float expected;
    };
    // Only the sign of x may change, never its size: a mirrored effect of -2 under an upright
    // parent becomes 2. A parent scale of 0 has no sign to match, so the effect is left as it is.
    constexpr Case kCases[] = {
        {"mirrored parent", -1, 1, true, -1}, {"mirrored parent, no flipping", -1, 1, false, 1},
        {"same sign", 1, 1, true, 1},         {"zero parent scale flips nothing", 0, 1, true, 1},
        {"mirrored effect, upright parent", 1, -2, true, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Spawned without a parent, so that its scale and flag can be set before SetParent
        // compares the signs.
        SpecialFX* e = SpecialFX::Spawn(Template(c.name), nullptr, 1, {});
        e->flipWithParent = c.flip;
        e->GetTransform().SetLocalScale({c.ownX, e->GetTransform().LocalScale().y, e->GetTransform().LocalScale().z});
        parent->GetTransform().SetLocalScale({c.parentX, parent->GetTransform().LocalScale().y, parent->GetTransform().LocalScale().z});
        e->SetParent(parent, true);
        // Read without a frame in between: the flip is part of SetParent, not of the following.
        EXPECT_EQ(e->GetTransform().LocalScale().x, c.expected);
        e->Despawn();
    }
}

TEST_F(SpecialFXTest, ShowRestartsAnEndedEffect) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    e->End(true);
    engine::Object* other = fx.w.world.CreateObject("Other");
    other->GetTransform().SetLocalPosition({-1, -1, 0});
    // Show has to undo the End above: back to Start, on a new parent and at that parent's place,
    // with the despawn cancelled.
    e->Show(other);
    EXPECT_EQ(e->currentState, SpecialFX::State::Start);
    EXPECT_EQ(e->GetParent(), other);
    EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(-1, -1, 0));
    fx.w.StepSeconds(6);
    EXPECT_FALSE(InPool(e));  // the pending despawn went with the restart
    e->Hide();
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
}

TEST_F(SpecialFXTest, EndOnAnInactiveEffectRecordsItWithoutATriggerOrADespawn) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    engine::Animator* animator = AnimatorOf(e);
    e->GetObject()->SetActive(false);
    int ends = 0;
    e->onEnd.Add(nullptr, "count", [&](SpecialFX*) { ++ends; });
    // The object is already inactive, so the state and the callback still go through while the
    // animator and the timer are left alone.
    e->End(true);
    EXPECT_EQ(e->currentState, SpecialFX::State::End);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animator->GetBool("End"));
    EXPECT_FALSE(e->IsInvoking("Despawn"));
}

TEST_F(SpecialFXTest, WithoutAGameManagerDespawnOnlyHides) {
    SpecialFX* e = SpecialFX::Spawn(Template("Spark"), parent, 1, {});
    fx.w.world.DestroyImmediate(game->GetObject());
    e->Despawn();
    // ActiveSelf is the effect's own flag, so this cannot pass merely because some ancestor is
    // inactive.
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
}

TEST_F(SpecialFXTest, ABombExplosionDealsACopyOfTheSendersDamages) {
    Recyclable* prefab = Template<BombExplosionFX>("Explosion");
    auto* impact = prefab->GetObject()->AddComponent<Impact>();
    impact->enemiesTags = {"Enemy"};
    // The template points at its own Impact. A spawned copy must point at the copy's, or setting
    // values on one explosion would change the template.
    static_cast<BombExplosionFX*>(prefab->GetComponent<SpecialFX>())->impact = impact;
    auto* e = SpecialFX::Spawn<BombExplosionFX>(prefab, parent, 1, {});
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->impact.Get(), nullptr);
    EXPECT_NE(e->impact.Get(), impact);  // the copy's own impact
    std::vector<Damage> damages = {Damage("Physical", "Health", -3), Damage("Light", "Darkness", -1, 2)};
    e->SetImpactValues(nullptr, damages, true, false);
    // Changed after the call: the impact keeps -3 only if it holds its own list.
    damages[0].amount = 100;
    Impact* own = e->impact.Get();
    ASSERT_EQ(own->damages.size(), 2u);
    EXPECT_EQ(own->damages[0].amount, -3);
    EXPECT_EQ(own->damages[1].gaugeName, "Darkness");
    EXPECT_TRUE(own->friendlyfire);
    EXPECT_FALSE(own->areaDamage);
    // The template named "Enemy", but with a null sender the tag list ends up empty.
    EXPECT_TRUE(own->enemiesTags.empty());
}

TEST_F(SpecialFXTest, AnAnimFXPlaysOnceAndComesBackToItsPlace) {
    engine::Object* o = fx.w.world.CreateChild(*holder, "Puff");
    o->GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(EffectController());
    auto* anim = o->AddComponent<AnimFX>();
    anim->recyclerBinInstancesToPreallocate = 1;
    // AnimFX carries the preallocation setting itself and goes straight to the recycler, without a
    // separate Recyclable.
    engine::Object* copy = Recycler::Spawn(anim, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    auto* spawned = copy->GetComponent<AnimFX>();
    EXPECT_TRUE(spawned->animator->GetBool("Start"));
    EXPECT_EQ(spawned->spriteFX.Get(), nullptr);
    const engine::Vector3 start = spawned->previousPosition;
    // Moved away, so that the return to previousPosition can be told from never having moved.
    copy->GetTransform().SetLocalPosition({9, 9, 0});
    spawned->OnAnimationEnds();
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), start);
}

TEST_F(SpecialFXTest, ALightningEffectGoesAwayWhenItsAnimationEnds) {
    engine::Object* o = fx.w.world.CreateObject("Lightning");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    auto* lightning = o->AddComponent<BasicLightningFX>();
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::Object> ref(o);
    lightning->OnAnimationEnded();
    // Checked before the frame: the sprite is switched off at once, while the object, and this
    // component with it, is gone after the next frame.
    EXPECT_FALSE(sprite->IsEnabled());
    fx.Frames();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace morvex::test
