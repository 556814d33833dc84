// 2D lights of the sprite-lighting effect: contribution by distance, sums
// per type, the brightest specular light's direction.

#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/LightFX.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// The reach is radius x the length of the world scale: sqrt(3) for a scale of (1, 1, 1).
const float kUnitReach = 1 / std::sqrt(3.0f);

TEST(LightFXTest, ContributionByDistance) {
    FXTestWorld fx;
    LightFX* light = fx.MakeLight("Light", {2, 1, 0}, LightFX::Type::MainLight, engine::Color::White(), kUnitReach);
    struct Case {
        const char* name;
        engine::Vector2 point;
        engine::Color expected;
    };
    const Case kCases[] = {
        {"at the centre", {2, 1}, engine::Color::White()},
        {"half way", {2.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {"half way, diagonally", {2 + 0.5f * 0.6f, 1 + 0.5f * 0.8f}, {0.5f, 0.5f, 0.5f, 1}},
        {"at the edge", {3, 1}, engine::Color::Black()},
        {"beyond", {5, 1}, engine::Color::Black()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const engine::Color got = light->GetColorAt(c.point, 1);
        EXPECT_TRUE(Near(got, c.expected, 1e-3f)) << Str(got);
    }
}

TEST(LightFXTest, ReachGrowsWithScaleAndWeighsColourByAlpha) {
    FXTestWorld fx;
    LightFX* light = fx.MakeLight("Light", {0, 0, 0}, LightFX::Type::MainLight, {1, 0, 0, 0.5f});
    light->intensity = 2;
    // (r, g, b, a) x 2, then half way from black by the colour's alpha.
    EXPECT_TRUE(Near(light->GetMaxColor(), {1, 0, 0, 1}, 1e-5f)) << Str(light->GetMaxColor());
    light->GetObject()->GetTransform().SetLocalScale({2, 0, 0});  // length of the scale vector: 2, reach 2
    EXPECT_TRUE(Near(light->GetColorAt({1, 0}, 1), engine::Lerp(FXManager::black, light->GetMaxColor(), 0.5f), 1e-3f));
    light->radius = 0;
    EXPECT_TRUE(Near(light->GetColorAt({0, 0}, 1), FXManager::black));  // no reach, no light, no division by zero
}

TEST(LightFXTest, SumsAreKeptApartByType) {
    FXTestWorld fx;
    fx.MakeLight("A", {0, 0, 0}, LightFX::Type::MainLight, engine::Color::White(), kUnitReach);
    fx.MakeLight("B", {0.5f, 0, 0}, LightFX::Type::MainLight, {0, 1, 0, 1}, kUnitReach);
    fx.MakeLight("Add", {0, 0, 0}, LightFX::Type::AddLight, {0, 0, 1, 1}, kUnitReach);
    const engine::Color main = LightFX::GetLightColorAt(LightFX::Type::MainLight, {0, 0});
    EXPECT_TRUE(Near(main, {1, 1.5f, 1, 1}, 1e-3f)) << Str(main);  // may pass 1; alpha is 1
    const engine::Color add = LightFX::GetLightColorAt(LightFX::Type::AddLight, {0, 0});
    EXPECT_TRUE(Near(add, {0, 0, 1, 1}, 1e-3f)) << Str(add);
    EXPECT_TRUE(Near(LightFX::GetLightColorAt(LightFX::Type::AddLight, {9, 9}), FXManager::black));
}

TEST(LightFXTest, OnlyEnabledLightsCountInOrderOfEnabling) {
    FXTestWorld fx;
    LightFX* a = fx.MakeLight("A", {0, 0, 0});
    LightFX* b = fx.MakeLight("B", {0, 0, 0});
    ASSERT_EQ(LightFX::lights.size(), 2u);
    EXPECT_EQ(LightFX::lights[0].Get(), a);
    b->SetEnabled(false);
    EXPECT_EQ(LightFX::lights.size(), 1u);
    b->SetEnabled(true);
    a->GetObject()->SetActive(false);
    ASSERT_EQ(LightFX::lights.size(), 1u);
    EXPECT_EQ(LightFX::lights[0].Get(), b);
}

TEST(LightFXTest, NormalsPointAtTheBrightestSpecularLight) {
    FXTestWorld fx;
    EXPECT_EQ(LightFX::GetNormalsAt({0, 0}), engine::Vector2(0, 0));
    LightFX* weak = fx.MakeLight("Weak", {-1, 0, 0}, LightFX::Type::MainLight, {0.5f, 0.5f, 0.5f, 1});
    LightFX* strong = fx.MakeLight("Strong", {0, 1, 0});
    weak->emitSpecular = strong->emitSpecular = true;
    const engine::Vector2 n = LightFX::GetNormalsAt({0, 0});
    // Sampled at three times the radius: grey of the strong one at a third of its reach.
    const float grey = strong->GetColorAt({0, 0}, 3).Grayscale();
    EXPECT_NEAR(n.x, 0, 1e-5f);
    EXPECT_NEAR(n.y, engine::Clamp(grey - 0.25f, 0, 1) * 3, 1e-4f);

    // Exactly on the light there is no direction: no NaN, just zero.
    const engine::Vector2 on = LightFX::GetNormalsAt({0, 1});
    EXPECT_EQ(on, engine::Vector2(0, 0));
}

TEST(LightFXTest, CopyFromTakesTheLook) {
    FXTestWorld fx;
    LightFX* a = fx.MakeLight("A", {0, 0, 0}, LightFX::Type::AddLight, {0.2f, 0.3f, 0.4f, 1}, 3);
    a->intensity = 4;
    a->decay = engine::AnimationCurve::Linear(0, 0, 1, 1);
    LightFX* b = fx.MakeLight("B", {0, 0, 0});
    b->CopyFrom(*a);
    EXPECT_EQ(b->type, LightFX::Type::AddLight);
    EXPECT_EQ(b->color, a->color);
    EXPECT_EQ(b->intensity, 4);
    EXPECT_EQ(b->radius, 3);
    EXPECT_FLOAT_EQ(b->decay.Evaluate(0.25f), 0.25f);
}

}  // namespace
}  // namespace morvex::test
