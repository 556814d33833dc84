// Ghost trails: how many ghosts, in which order, how transparent and how
// deep; and what a lowered limit or a disabled trail leaves.

#include <gtest/gtest.h>

#include "game/presentation/GhostTrail.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// The body stands at z = 2 with sorting order 5, and the expected depths and orders of the ghosts
// are worked out from these. Most tests call MakeTrail first, let frames pass, then read the
// trail's ghosts list, which runs from the oldest at index 0 to the newest at the back.
class GhostTrailTest : public ::testing::Test {
protected:
    GhostTrailTest() {
        bodyObject = fx.w.world.CreateObject("Body");
        bodyObject->GetTransform().SetLocalPosition({0, 0, 2});
        body = bodyObject->AddComponent<engine::SpriteRenderer>();
        body->sprite = fx.MakeSprite(fx.MakeTexture("Sheet"), "dash");
        body->sortingOrder = 5;
    }
    GhostTrail* MakeTrail(int maxGhosts) {
        // The object is switched off while the trail is set up, so the trail is first enabled with
        // its limit and sorting offset already in place.
        bodyObject->SetActive(false);
        auto* t = bodyObject->AddComponent<GhostTrail>();
        t->maxGhosts = maxGhosts;
        t->sortingOffset = -1;
        bodyObject->SetActive(true);
        return t;
    }
    // Moves the body along x for `seconds`, one step per frame.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting down: 1.2 s gives 76.8 + 0.5,
        // so 77 frames, and 1 s gives 64.
        const int frames = static_cast<int>(seconds * 64 + 0.5);
        for (int i = 0; i < frames; ++i) {
            bodyObject->GetTransform().SetLocalPosition(bodyObject->GetTransform().LocalPosition() + engine::Vector3(1.0f / 64, 0, 0));
            fx.Frames();
        }
    }

    FXTestWorld fx;
    engine::Object* bodyObject;
    engine::SpriteRenderer* body;
};

TEST_F(GhostTrailTest, KeepsTheNewestGhostsOldestFirst) {
    GhostTrail* trail = MakeTrail(3);
    Run(1);
    ASSERT_EQ(trail->ghosts.size(), 3u);
    ASSERT_TRUE(trail->ghostsContainer);
    EXPECT_EQ(trail->ghostsContainer->name, "Body trail");
    EXPECT_EQ(trail->ghostsContainer->Parent(), nullptr);  // a root: ghosts stay where they were stamped
    // The body starts at x = 0 and moves right, so -1 lets the first ghost pass the comparison.
    float previousX = -1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("ghost " + std::to_string(i));
        engine::SpriteRenderer* g = trail->ghosts[i].Get();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetObject()->name, "Ghost");
        EXPECT_EQ(g->sprite, body->sprite);
        // The body's order 5 plus the trail's offset of -1: ghosts are sorted below the body.
        EXPECT_EQ(g->sortingOrder, 4);
        const engine::Vector3 p = g->GetTransform().Position();
        EXPECT_GT(p.x, previousX);
        previousX = p.x;
        // With the body at z = 2 the ghosts lie at 2.01, 2.02 and 2.03, and their alphas are 0,
        // 1/3 and 2/3: the newer a ghost, the deeper and the more opaque.
        EXPECT_NEAR(p.z, 2 + (i + 1) * 0.01f, 1e-5f);                    // depth steps
        EXPECT_NEAR(g->color.a, static_cast<float>(i) / 3, 1e-5f);      // alpha steps, the oldest invisible
    }
    // Stamped 7 frames apart (the first frame strictly past 0.1 s): the oldest 14 frames before the newest.
    EXPECT_NEAR(trail->ghosts[2]->GetTransform().Position().x - trail->ghosts[0]->GetTransform().Position().x, 14.0f / 64, 1e-4f);
}

TEST_F(GhostTrailTest, TintFollowsTheBodysAlphaAndTheTrailTint) {
    GhostTrail* trail = MakeTrail(10);
    trail->trailTint = {0.2f, 0.4f, 1, 1};
    // 77 frames at 7 per ghost leave room for 11 stamps, enough to fill the limit of 10.
    Run(1.2);
    ASSERT_EQ(trail->ghosts.size(), 10u);
    struct Case {
        const char* name;
        float bodyAlpha;
        int index;
        float alpha;
    };
    // The expected alpha is index / 10 times the body's alpha: 9 / 10 x 0.5 = 0.45 and 4 / 10 x
    // 0.5 = 0.2. The trail tint's own alpha is 1 here and changes nothing.
    constexpr Case kCases[] = {
        {"oldest", 1, 0, 0}, {"newest", 1, 9, 0.9f}, {"newest of a half transparent body", 0.5f, 9, 0.45f}, {"middle, half", 0.5f, 4, 0.2f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The alpha changes after the ghosts were stamped, so the tint must be worked out from the
        // body as it is now.
        body->color.a = c.bodyAlpha;
        const engine::Color tint = trail->GetGhostTint(c.index);
        EXPECT_NEAR(tint.a, c.alpha, 1e-5f);
        EXPECT_EQ(tint.r, 0.2f);
        EXPECT_EQ(tint.b, 1.0f);
    }
}

TEST_F(GhostTrailTest, ALowerLimitDropsTheOldestAtTheNextStep) {
    GhostTrail* trail = MakeTrail(10);
    Run(1.2);
    ASSERT_EQ(trail->ghosts.size(), 10u);
    // These references turn false once their renderer is destroyed, which shows which end of the
    // list was cut.
    engine::Ref<engine::SpriteRenderer> newest = trail->ghosts.back();
    engine::Ref<engine::SpriteRenderer> oldest = trail->ghosts.front();
    trail->maxGhosts = 4;
    fx.Frames();
    EXPECT_EQ(trail->ghosts.size(), 4u);
    EXPECT_FALSE(oldest);
    // The dropped ghosts must leave the container as well as the list, or their objects would pile
    // up in the scene.
    EXPECT_EQ(trail->ghostsContainer->ChildCount(), 4);
    EXPECT_TRUE(newest);

    trail->maxGhosts = 0;
    fx.Frames();
    EXPECT_TRUE(trail->ghosts.empty());
    EXPECT_EQ(trail->ghostsContainer->ChildCount(), 0);
    Run(0.5);
    EXPECT_TRUE(trail->ghosts.empty());  // a trail of none stamps nothing
}

TEST_F(GhostTrailTest, AGhostStampedOnDemandAndTheTrailGoingAway) {
    GhostTrail* trail = MakeTrail(5);
    trail->AddNewGhostToTrail();  // what a dash does right after enabling the trail
    ASSERT_EQ(trail->ghosts.size(), 1u);
    // A reference of the test's own, so that it can tell whether the old container was destroyed
    // whatever the trail does with its member.
    engine::Ref<engine::Object> container = trail->ghostsContainer;
    trail->SetEnabled(false);
    fx.Frames();
    EXPECT_FALSE(container);
    EXPECT_TRUE(trail->ghosts.empty());
    // Enabling again provides a container at once, before any frame has run.
    trail->SetEnabled(true);
    EXPECT_TRUE(trail->ghostsContainer);
}

// The object has no SpriteRenderer, so there is nothing to copy. A full second is far longer than
// the delay between two ghosts.
TEST_F(GhostTrailTest, WithoutABodyNothingIsStamped) {
    engine::Object* o = fx.w.world.CreateObject("NoBody");
    auto* trail = o->AddComponent<GhostTrail>();
    fx.w.StepSeconds(1);
    EXPECT_TRUE(trail->ghosts.empty());
}

TEST(GhostTrailCopyTest, CopyFromTakesTheSettings) {
    FXTestWorld fx;
    auto* a = fx.w.world.CreateObject("A")->AddComponent<GhostTrail>();
    auto* b = fx.w.world.CreateObject("B")->AddComponent<GhostTrail>();
    a->maxGhosts = 4;
    a->delayBetweenGhosts = 0.3f;
    a->trailTint = {1, 0, 0, 0.5f};
    a->ghostsMaterial = fx.sourceMaterial;
    b->CopyFrom(*a);
    EXPECT_EQ(b->maxGhosts, 4);
    EXPECT_EQ(b->delayBetweenGhosts, 0.3f);
    EXPECT_EQ(b->trailTint, a->trailTint);
    EXPECT_EQ(b->ghostsMaterial, fx.sourceMaterial);
}

}  // namespace
}  // namespace morvex::test
