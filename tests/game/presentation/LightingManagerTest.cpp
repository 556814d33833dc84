// Lighting managers: the active one fades its engine lights in and the
// ambient to its target; the one it replaces fades its lights out.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/LightingManager.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

class LightingManagerTest : public ::testing::Test {
protected:
    engine::Light* MakeLight(const char* name, engine::Color colour) {
        auto* l = fx.w.world.CreateObject(name)->AddComponent<engine::Light>();
        l->color = colour;
        return l;
    }
    // A manager whose object wakes now and is enabled when `enable` is set.
    LightingManager* MakeManager(const char* name, engine::Light* light, engine::Color ambient, float delay, bool enable = true) {
        engine::Object* o = fx.w.world.CreateObject(name);
        o->SetActive(false);
        auto* m = o->AddComponent<LightingManager>();
        m->managedLights = {light};
        m->ambientColor = ambient;
        m->ambientIntensity = 0.8f;
        m->lightingChangeDelay = delay;
        if (enable) o->SetActive(true);
        return m;
    }

    FXTestWorld fx;
};

TEST_F(LightingManagerTest, FadeFromAToB) {
    engine::Light* la = MakeLight("LightA", {1, 0, 0, 1});
    engine::Light* lb = MakeLight("LightB", {0, 0, 1, 1});
    const engine::Color ambientA{0.2f, 0.2f, 0.2f, 1}, ambientB{0.6f, 0.4f, 0.2f, 1};
    LightingManager* a = MakeManager("A", la, ambientA, 1);
    fx.w.StepSeconds(1);
    EXPECT_TRUE(Near(la->color, {1, 0, 0, 1})) << Str(la->color);
    EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, ambientA)) << Str(engine::RenderSettings::ambientLight);
    EXPECT_TRUE(a->isActiveManager);

    // B wakes and is enabled during play: its light goes black, then fades in.
    LightingManager* b = MakeManager("B", lb, ambientB, 1, false);
    b->GetObject()->SetActive(true);
    EXPECT_TRUE(Near(lb->color, engine::Lerp(FXManager::black, {0, 0, 1, 1}, 1.0f / 64), 1e-4f)) << Str(lb->color);
    EXPECT_EQ(LightingManager::activeManager.Get(), b);
    EXPECT_FALSE(a->isActiveManager);

    struct Point {
        const char* name;
        double seconds;  // since B was enabled
        float t;
    };
    // The first step runs inside the enable with the last frame's time (1/64 s).
    constexpr Point kPoints[] = {{"a quarter", 0.25 - 1.0 / 64, 0.25f}, {"half", 0.25, 0.5f}, {"end", 0.5, 1.0f}};
    for (const Point& p : kPoints) {
        SCOPED_TRACE(p.name);
        fx.w.StepSeconds(p.seconds);
        EXPECT_TRUE(Near(la->color, engine::Lerp({1, 0, 0, 1}, FXManager::black, p.t), 1e-3f)) << Str(la->color);
        EXPECT_TRUE(Near(lb->color, engine::Lerp(FXManager::black, {0, 0, 1, 1}, p.t), 1e-3f)) << Str(lb->color);
        EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, engine::Lerp(FXManager::black, ambientB, p.t), 1e-3f))
            << Str(engine::RenderSettings::ambientLight);
        EXPECT_NEAR(LightingManager::sceneAmbientIntensity, engine::Lerp(0.8f, 0.8f, p.t), 1e-4f);
    }
    EXPECT_FALSE(la->IsEnabled());  // faded to black: switched off
    EXPECT_TRUE(lb->IsEnabled());
}

TEST_F(LightingManagerTest, ZeroDelayAppliesTheEndValuesAtOnce) {
    engine::Light* light = MakeLight("Light", {0, 1, 0, 1});
    const engine::Color ambient{0.3f, 0.3f, 0.5f, 1};
    LightingManager* m = MakeManager("M", light, ambient, 0);
    EXPECT_TRUE(Near(light->color, {0, 1, 0, 1})) << Str(light->color);
    EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, ambient));
    m->SetAmbientColor({0.9f, 0.1f, 0.1f, 1});
    EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, {0.9f, 0.1f, 0.1f, 1}));
    m->SetAmbientIntensity(0.25f);
    EXPECT_FLOAT_EQ(LightingManager::sceneAmbientIntensity, 0.25f);
}

TEST_F(LightingManagerTest, ANewAmbientOnTheActiveManagerReplaysTheFade) {
    engine::Light* light = MakeLight("Light", {1, 1, 1, 1});
    LightingManager* m = MakeManager("M", light, {0.2f, 0.2f, 0.2f, 1}, 1);
    fx.w.StepSeconds(1);
    m->SetAmbientColor({1, 1, 1, 1});
    fx.w.StepSeconds(0.5 - 1.0 / 64);
    EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, engine::Lerp({0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, 0.5f), 1e-3f))
        << Str(engine::RenderSettings::ambientLight);
    // The light fade replays from its last start colour (black): half way again.
    EXPECT_TRUE(Near(light->color, {0.5f, 0.5f, 0.5f, 1}, 1e-3f)) << Str(light->color);
}

TEST_F(LightingManagerTest, OutsidePlayTheAmbientIsSetAtOnce) {
    FXManager::SetPlaying(false);
    engine::Light* light = MakeLight("Light", {1, 0, 0, 1});
    LightingManager* m = MakeManager("M", light, {0, 0, 0, 1}, 1);
    EXPECT_TRUE(Near(light->color, {1, 0, 0, 1}));  // nothing fades in the editor's view
    EXPECT_FALSE(LightingManager::activeManager);
    m->SetAmbientColor({0.4f, 0.5f, 0.6f, 1});
    EXPECT_TRUE(Near(engine::RenderSettings::ambientLight, {0.4f, 0.5f, 0.6f, 1}));
}

}  // namespace
}  // namespace morvex::test
