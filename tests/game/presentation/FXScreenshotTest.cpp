// The effects on a real GL context (Mesa's software GL through SDL's
// offscreen driver, or Xvfb when a display is set): an unlit sprite beside a
// sprite lit by a 2D light and one standing in an ambiance zone, the light and
// the zone shown by markers, and a one-shot effect half way through its
// animation. Saves the frame as a PNG (in MORVEX_SCREENSHOT_DIR when set)
// and checks what shows in it. Skipped without GL.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/SpecialFX.h"
#include "tests/game/presentation/FXTestWorld.h"
#include "tests/support/GlTestDevice.h"

// The leak checker's suppressions for Mesa live beside the camera's screenshot test, in this binary.

namespace morvex::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// One window for the whole run, never closed (closing it unloads Mesa).
engine::GlRenderDevice* SharedDevice() {
    static engine::GlRenderDevice* device = engine::test::CreateHiddenGlTestDevice(kWidth, kHeight).release();
    return device;
}

// A round creature: a warm disc with a darker rim and two eyes.
std::shared_ptr<engine::Texture> CreatureTexture() {
    engine::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f, r = std::sqrt(dx * dx + dy * dy);
            if (r > 30) continue;
            engine::Color c = r > 26 ? engine::Color(0.45f, 0.35f, 0.3f, 1) : engine::Color(0.85f, 0.8f, 0.7f, 1);
            const bool eye = std::hypot(dx - 10, dy - 8) < 4 || std::hypot(dx + 10, dy - 8) < 4;
            if (eye) c = {0.1f, 0.1f, 0.15f, 1};
            image.SetPixel(x, y, c);
        }
    auto t = std::make_shared<engine::Texture>(std::move(image));
    t->name = "Creature";
    return t;
}

// A soft round glow, for the light's marker and the effect.
std::shared_ptr<engine::Texture> GlowTexture(const char* name) {
    engine::Image image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float r = std::hypot(x - 15.5f, y - 15.5f) / 16;
            if (r < 1) image.SetPixel(x, y, {1, 1, 1, (1 - r) * (1 - r)});
        }
    auto t = std::make_shared<engine::Texture>(std::move(image));
    t->name = name;
    return t;
}

class FXScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SharedDevice();
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        // Named here so the render settings' own reset is linked into this binary; without it an
        // earlier test's fog would still be on.
        engine::RenderSettings::Reset();
        pipeline = std::make_unique<engine::RenderPipeline>(fx.w.world, *device);
    }
    // The world goes with the fixture, after both pipelines; the device stays for the run.
    void TearDown() override { pipeline.reset(); }
    engine::SpriteRenderer* Marker(const char* name, std::shared_ptr<engine::Texture> texture, engine::Vector3 at, engine::Vector3 scale,
                                   engine::Color colour, std::shared_ptr<engine::Material> material, int order) {
        engine::Object* o = fx.w.world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale(scale);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, static_cast<float>(texture->Width()));
        r->color = colour;
        r->sharedMaterial = std::move(material);
        r->sortingOrder = order;
        return r;
    }

    FXTestWorld fx;
    engine::GlRenderDevice* device = nullptr;
    std::unique_ptr<engine::RenderPipeline> pipeline;
};

TEST_F(FXScreenshotTest, LitAndUnlitSpritesALightAZoneAndAnEffectHalfWay) {
    // The null device of the fixture world stays idle: this pipeline draws on GL.
    engine::Camera* camera = fx.MakeCamera();
    camera->orthographicSize = 3;  // 6 units tall, 10.7 wide
    camera->backgroundColor = {0.08f, 0.09f, 0.14f, 1};
    fx.w.world.CreateObject("GameManager")->AddComponent<GameManager>();
    fx.MakeManager();

    auto creature = CreatureTexture();
    auto sprite = engine::Sprite::Create(creature, {}, {0.5f, 0.5f}, 40);  // 1.6 units across
    sprite->name = "creature";
    auto plainMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
    auto additive = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Additive"));

    // Left: the plain sprite. Middle: lit by a warm light beside it and a blue additive one. Right: in a purple zone.
    engine::Object* unlit = fx.w.world.CreateObject("Unlit");
    unlit->GetTransform().SetLocalPosition({-3.5f, 0.8f, 0});
    unlit->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    auto lit = fx.MakeLitSprite("Lit", sprite, {0, 0.8f, 0}, [](SpriteFX& f) { f._receiveLights = true; });
    auto zoned = fx.MakeLitSprite("InZone", sprite, {3.5f, 0.8f, 0}, [](SpriteFX& f) { f._receiveLights = true; });
    LightFX* warm = fx.MakeLight("WarmLight", {-0.6f, 1.5f, -1}, LightFX::Type::MainLight, {1, 0.75f, 0.4f, 1}, 1.4f);
    warm->intensity = 1.3f;
    fx.MakeLight("BlueAdd", {0.7f, 0.2f, -1}, LightFX::Type::AddLight, {0.1f, 0.3f, 0.8f, 1}, 0.9f);
    fx.MakeZone("PurpleZone", {3.5f, 0.8f, 0}, engine::Rect(0, 0, 2.6f, 2.6f), {0.55f, 0.25f, 0.85f, 1}, 0.6f);

    // Markers, so the light and the zone show in the picture.
    Marker("WarmLightMarker", GlowTexture("Glow"), {-0.6f, 1.5f, 0}, {0.9f, 0.9f, 1}, {1, 0.75f, 0.4f, 1}, additive, 10);
    auto white = std::make_shared<engine::Texture>(engine::Image(4, 4, engine::Color::White()));
    white->name = "White";
    Marker("ZoneMarker", white, {3.5f, 0.8f, 0}, {2.6f, 2.6f, 1}, {0.55f, 0.25f, 0.85f, 0.25f}, plainMaterial, -10);

    // Bottom: a one-shot effect, its end animation fading and turning it over one second.
    engine::Object* holder = fx.w.world.CreateObject("(templates)");
    holder->SetActive(false);
    engine::Object* spark = fx.w.world.CreateChild(*holder, "Burst");
    auto* sparkSprite = spark->AddComponent<engine::SpriteRenderer>();
    const auto burstSprite = engine::Sprite::Create(GlowTexture("Burst"), {}, {0.5f, 0.5f}, 16);
    auto* particles = spark->AddComponent<engine::ParticleSystem>();
    particles->startSpeed = 1.2f;
    particles->startLifetime = 1;
    particles->startSize = 0.12f;
    particles->emission.rateOverTime = 60;
    auto* animator = spark->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "End", "type": "trigger"}, {"name": "Idle", "type": "trigger"}],
        "clips": [{"name": "BurstEnd", "length": 1, "curves": [
            {"path": "", "type": "SpriteRenderer", "field": "color.a", "keys": [[0, 1], [1, 0]]},
            {"path": "", "type": "Transform", "field": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]}]}],
        "layers": [{"name": "Base Layer", "default": "Play", "states": [{"name": "Play"}, {"name": "Ending", "clip": "BurstEnd"}],
                    "transitions": [{"from": "Play", "to": "Ending", "conditions": [{"parameter": "End"}]}]}]})"),
                                                                 "burst"));
    auto* effect = spark->AddComponent<SpecialFX>();
    effect->spriteRenderers = {sparkSprite};
    effect->particleSystems = {particles};
    auto* pooled = spark->AddComponent<Recyclable>();
    pooled->recyclerBinInstancesToPreallocate = 1;
    engine::Object* anchor = fx.w.world.CreateObject("EffectAnchor");
    anchor->GetTransform().SetLocalPosition({0, -1.7f, 0});
    SpecialFX* burst = SpecialFX::Spawn(pooled, anchor, 1.4f, {1, 0.55f, 0.15f, 1});
    ASSERT_NE(burst, nullptr);
    // Sprites and materials are not copied with a template's fields yet: give the copy its look.
    ASSERT_EQ(burst->spriteRenderers.size(), 1u);
    burst->spriteRenderers[0]->sprite = burstSprite;
    burst->spriteRenderers[0]->sharedMaterial = additive;

    fx.Frames(2);  // the effects bake at their first start
    burst->End(true);
    fx.w.StepSeconds(0.5);  // half way through the end animation

    const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : fx.w.dataDir.Path();
    std::filesystem::create_directories(out);
    const std::string path = (out / "sprite_lighting.png").string();
    ASSERT_TRUE(pipeline->SaveScreenshot(path));
    device->Present();

    engine::Image shot = engine::Image::LoadPng(path);
    ASSERT_EQ(shot.Width(), kWidth);
    auto pixelOf = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const engine::Color plain = pixelOf({-3.5f, 0.5f, 0});
    // Just left of the lit sprite's centre (towards the warm light), and just below the zoned one's.
    const engine::Color lightSide = pixelOf(lit.object->GetTransform().LocalPosition() + engine::Vector3(-0.4f, 0.1f, 0));
    const engine::Color inZone = pixelOf(zoned.object->GetTransform().LocalPosition() + engine::Vector3(0, -0.3f, 0));
    EXPECT_TRUE(lit.fx->ReceiveLights());
    EXPECT_TRUE(zoned.fx->ReceiveLights());
    const engine::Color zoneOnly = pixelOf({3.5f + 1.1f, 0.8f - 1.1f, 0});
    const engine::Color background = pixelOf({-4.8f, -2.6f, 0});
    SCOPED_TRACE("plain " + Str(plain) + " lit " + Str(lightSide) + " zone " + Str(inZone) + " zone marker " + Str(zoneOnly));
    EXPECT_TRUE(Near(plain, {0.85f, 0.8f, 0.7f, 1}, 0.03f)) << "the unlit sprite as drawn";
    EXPECT_GT(lightSide.r, plain.r) << "brighter where the light is";
    EXPECT_GT(lightSide.r - lightSide.b, plain.r - plain.b) << "and warmer";
    EXPECT_GT(inZone.b, inZone.g) << "the zone's purple";
    EXPECT_GT(inZone.r, inZone.g);
    EXPECT_GT(zoneOnly.b, background.b + 0.05f) << "the zone's marker";
    EXPECT_GT(pixelOf({-0.6f, 1.5f, 0}).r, 0.5f) << "the light's marker";
    // The effect half way: its sprite at about half strength, orange.
    const engine::Color burstCentre = pixelOf({0, -1.7f, 0});
    EXPECT_GT(burstCentre.r, background.r + 0.2f) << Str(burstCentre);
    EXPECT_GT(burstCentre.r, burstCentre.b);
    EXPECT_EQ(burst->currentState, SpecialFX::State::End);
    EXPECT_TRUE(burst->GetObject()->ActiveInHierarchy());  // its despawn is 5 s away
}

}  // namespace
}  // namespace morvex::test
