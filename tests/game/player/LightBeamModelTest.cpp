// Light beam models: derived widths, copies and blends, and the mesh's model
// changes (at once, through a transition, while disabled).

#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

// Each test owns one of these, so models never carry over between tests. Model() makes a new
// object per call, even for a repeated name.
struct ModelWorld {
    engine::test::TestWorld w;
    LightBeamModel* Model(const char* name, bool withImpact = true) {
        engine::Object* o = w.world.CreateObject(name);
        auto* m = o->AddComponent<LightBeamModel>();
        if (withImpact) {
            m->impact = o->AddComponent<Impact>();
            // The impact is attached but switched off; the tests only read and write its fields.
            m->impact->SetEnabled(false);
        }
        return m;
    }
};

TEST(LightBeamModel, BaseWidthAndAngleGrowWithTheSizeFactorAndCopyAsTheProduct) {
    ModelWorld w;
    LightBeamModel* big = w.Model("Big");
    big->baseWidth = 0.5f;
    big->angle = 10;
    big->beamSizeFactor = 2;
    // A size factor of 2 more than doubles both values: the width goes from 0.5 to about 1.149 and
    // the angle from 10 to about 22.97.
    EXPECT_NEAR(big->BaseWidth(), 0.5f * 2.2974f, 1e-4f);
    EXPECT_NEAR(big->Angle(), 10 * 2.2974f, 1e-3f);
    // Set only after the two checks above, which expect the size factor alone.
    big->beamWidthFactor = 3;  // not copied: the copy keeps its own
    LightBeamModel* copy = w.Model("Copy");
    int updates = 0;
    // Counts only updates announced for the copy itself, so the final check shows that one
    // CopyFrom announces exactly one change.
    copy->onUpdate.Add(nullptr, "count", [&](LightBeamModel* m) { updates += m == copy; });
    copy->CopyFrom(*big);
    EXPECT_FLOAT_EQ(copy->baseWidth, big->BaseWidth()) << "the whole width, its factors included";
    EXPECT_FLOAT_EQ(copy->beamSizeFactor, 2);
    EXPECT_FLOAT_EQ(copy->beamWidthFactor, 1);
    EXPECT_EQ(updates, 1);
}

TEST(LightBeamModel, CopyFromRepairsArraysAndCopiesTheImpactWithItsPower) {
    ModelWorld w;
    LightBeamModel* source = w.Model("Source");
    source->layersColor = {engine::Color::Red()};  // one entry short of three
    source->lightsRadius = {2, 3};
    source->powerFactor = 1.5f;
    source->impact->damages = {Damage("Light", "Darkness", -1)};
    LightBeamModel* target = w.Model("Target");
    // Emptied so that the five entries expected below can only come from the copy.
    target->layersSpeed = {};
    target->CopyFrom(*source);
    ASSERT_EQ(target->layersColor.size(), 3u);
    EXPECT_EQ(target->layersColor[0], engine::Color::Red());
    EXPECT_EQ(target->layersColor[1], engine::Color::White()) << "a missing entry reads as the default";
    EXPECT_EQ(target->layersSpeed.size(), 5u);
    EXPECT_EQ(target->layersTiling, LightBeamModel::DefaultTilings());
    EXPECT_EQ(target->lightsRadius, (std::vector<float>{2, 3}));
    ASSERT_EQ(target->impact->damages.size(), 1u);
    // The source's powerFactor of 1.5 is multiplied into the copied record, 1 * 1.5. It must not
    // be written back to the source, or a second copy would apply it twice.
    EXPECT_FLOAT_EQ(target->impact->damages[0].factor, 1.5f);
    EXPECT_FLOAT_EQ(source->impact->damages[0].factor, 1) << "the source's records are untouched";
}

// Fields do not share one blending rule: some follow t, some switch at a threshold, and some come
// from b at every t. The two models differ in each checked field so that the rules can be told
// apart.
TEST(LightBeamModel, ApplyLerpRules) {
    ModelWorld w;
    LightBeamModel* a = w.Model("A");
    LightBeamModel* b = w.Model("B");
    auto fxA = w.w.world.CreateObject("FxA")->AddComponent<Recyclable>();
    auto fxB = w.w.world.CreateObject("FxB")->AddComponent<Recyclable>();
    a->specialFX = fxA;
    b->specialFX = fxB;
    a->rays = 1;
    b->rays = 5;
    a->maxDistance = 2;
    b->maxDistance = 6;
    a->twoHanded = false;
    b->twoHanded = true;
    // Black in a against b's default white makes the blended red channel equal to t itself.
    a->layersColor = {engine::Color::Black(), engine::Color::Black(), engine::Color::Black()};
    b->layersTiling = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    a->impact->damages = {Damage("Light", "Darkness", -1)};
    // "Light" is in both lists, so its amounts blend. "Fire" is only in b, so the count goes from
    // one to two as soon as t leaves 0.
    b->impact->damages = {Damage("Light", "Darkness", -3), Damage("Fire", "Health", -2)};
    b->impact->friendlyfire = true;
    struct Case {
        const char* name;
        float t;
        Recyclable* fx;
        bool twoHanded;
        int rays;
        float maxDistance;
        float firstDamage;  // blended amount
        size_t damages;
    };
    // The expected values follow from the ends: distance is 2 + 4t, damage is -1 - 2t, and rays
    // are 1 + 4t rounded up. At t 0.1 the rays give 1.4, so 2; at t 0.25 they give exactly 2 and
    // must not become 3.
    const Case cases[] = {
        {"t 0: all a", 0, fxA, false, 1, 2, -1, 1},
        {"t 0.1: two-handed from 0.1", 0.1f, fxA, true, 2, 2.4f, -1.2f, 2},
        {"t 0.2: a's effect still", 0.2f, fxA, true, 2, 2.8f, -1.4f, 2},
        {"t 0.25: b's effect", 0.25f, fxB, true, 2, 3, -1.5f, 2},
        {"t 0.6: rays by ceiling (3.4)", 0.6f, fxB, true, 4, 4.4f, -2.2f, 2},
        {"t 1: all b", 1, fxB, true, 5, 6, -3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so nothing left from an earlier blend can satisfy a check.
        LightBeamModel* m = w.Model("Blend");
        m->ApplyLerp(*a, *b, c.t, false, false);
        EXPECT_EQ(m->specialFX.Get(), c.fx);
        EXPECT_EQ(m->twoHanded, c.twoHanded);
        EXPECT_EQ(m->rays, c.rays);
        EXPECT_NEAR(m->maxDistance, c.maxDistance, 1e-5f);
        EXPECT_NEAR(m->layersColor[0].r, c.t, 1e-5f) << "colours by t";
        // This holds even at t 0, where the other values checked are still a's.
        EXPECT_EQ(m->layersTiling[1], engine::Vector2(3, 3)) << "tilings are b's";
        ASSERT_EQ(m->impact->damages.size(), c.damages);
        EXPECT_NEAR(m->impact->damages[0].amount, c.firstDamage, 1e-5f);
        if (c.t > 0) EXPECT_TRUE(m->impact->friendlyfire) << "b's switches";
    }
    // Colours jump to b's with ignoreSourceColors; b's impacts stay out with ignoreTargetImpacts.
    LightBeamModel* m = w.Model("Blend");
    // A plain blend at t 0.5 would give mid grey, a "Light" amount of -2 and a second damage. With
    // both flags set, the colour is already b's white and a's single -1 stays unblended.
    m->ApplyLerp(*a, *b, 0.5f, true, true);
    EXPECT_EQ(m->layersColor[0], engine::Color::White());
    ASSERT_EQ(m->impact->damages.size(), 1u);
    EXPECT_FLOAT_EQ(m->impact->damages[0].amount, -1);
    // An overshooting curve reaches past b where the rule is unclamped.
    m->ApplyLerp(*a, *b, 1.5f, false, false);
    // At t 1.5 the distance is 2 + 4 * 1.5 = 8, beyond b's 6. The rays would come to 7 but stop at
    // b's 5.
    EXPECT_NEAR(m->maxDistance, 8, 1e-5f);
    EXPECT_EQ(m->rays, 5) << "the ray count is clamped";
}

// A model change through the mesh: a transition lands exactly on the target,
// a disabled mesh copies at once, and changing to the current model while a
// change runs starts nothing.
TEST(LightBeamModel, MeshModelChanges) {
    LightBeamWorld world;
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [](LightBeamModel& m) { m.maxDistance = 2; });
    // The curve's time axis is in seconds: the blend goes from 0 to 1 over half a second.
    beam->modelTransition = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    LightBeamModel* next = world.w.world.CreateObject("Next")->AddComponent<LightBeamModel>();
    next->maxDistance = 4;
    next->rays = 3;
    beam->ApplyModel(next, true);
    ASSERT_TRUE(beam->IsChangingModel());
    world.Frames(16);  // a quarter second of 1/64 s frames
    // Half way from 2 to 4 is 3; the margin on both sides leaves room for a frame or so of offset
    // in when the routine starts.
    EXPECT_GT(beam->currentModel->maxDistance, 2.5f);
    EXPECT_LT(beam->currentModel->maxDistance, 3.5f);
    EXPECT_TRUE(beam->IsChangingModel());
    // The current model is itself being blended at this point, so taking it as a new target would
    // freeze the beam at a half-way state.
    beam->ApplyModel(beam->currentModel.Get(), true);
    EXPECT_TRUE(beam->IsChangingModel()) << "the current model again: the change goes on";
    // 40 more frames bring the total to 0.875 s, well past the half-second curve.
    world.Frames(40);
    EXPECT_FALSE(beam->IsChangingModel());
    EXPECT_FLOAT_EQ(beam->currentModel->maxDistance, 4) << "ends exactly on the target";
    EXPECT_EQ(beam->currentModel->rays, 3);
    // There is one chunk length per ray, so a changed ray count has to resize the array.
    EXPECT_EQ(beam->chunkLengths.size(), 3u) << "the mesh followed the new ray count";

    // Disabled: copied at once, no routine.
    beam->SetEnabled(false);
    next->maxDistance = 7;
    beam->ApplyModel(next, true);
    EXPECT_FALSE(beam->IsChangingModel());
    EXPECT_FLOAT_EQ(beam->currentModel->maxDistance, 7);
    beam->SetEnabled(true);
    // Back to the start model, and a blend without transition.
    beam->RevertToStartModel();
    EXPECT_FLOAT_EQ(beam->currentModel->maxDistance, 2);
    // Half way between the start model's 2 and next's 7 is 4.5. This also shows that the earlier
    // changes left the start model as it was.
    beam->ApplyLerpModel(*beam->startModel, *next, 0.5f, false);
    EXPECT_FLOAT_EQ(beam->currentModel->maxDistance, 4.5f);
    EXPECT_FALSE(beam->IsChangingModel());
    // A reach offset shortens MaxDistance until the mesh is enabled again.
    beam->SetMaxDistanceOffset(1);
    // The offset is subtracted from the blended reach, 4.5 - 1.
    EXPECT_FLOAT_EQ(beam->MaxDistance(), 3.5f);
    beam->SetEnabled(false);
    beam->SetEnabled(true);
    // Switching off and on clears the offset but keeps the blended model: the reach is 4.5 again,
    // not the start model's 2.
    EXPECT_FLOAT_EQ(beam->MaxDistance(), 4.5f);
}

}  // namespace
}  // namespace morvex::test
