// The two fade layers as the interface camera draws them: each a sprite
// renderer showing the filled or the hollowed look, drawn only above alpha 0,
// fitted to its camera, and the opaque and transparent events of their
// alpha changes. Also a GL picture of a fade half-way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/story/CutsceneManager.h"
#include "tests/support/GlShot.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using Screen = CutsceneManager::Screen;

std::shared_ptr<engine::Sprite> Square(const char* name, engine::Color color, int pixels) {
    auto texture = std::make_shared<engine::Texture>(engine::Image(pixels, pixels, color));
    auto sprite = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, static_cast<float>(pixels));
    sprite->name = name;
    return sprite;
}

// A frame of `border` pixels round a clear middle.
std::shared_ptr<engine::Sprite> Frame(int pixels, int border) {
    engine::Image image(pixels, pixels, engine::Color::Clear());
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            if (x < border || y < border || x >= pixels - border || y >= pixels - border) image.SetPixel(x, y, engine::Color::White());
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(std::move(image)), {}, {0.5f, 0.5f}, static_cast<float>(pixels));
    sprite->name = "Hollowed";
    return sprite;
}

struct Events {
    std::vector<std::string> seen;
    void Follow(CutsceneManager* c) {
        c->onScreenGetsOpaque.Add(nullptr, "test", [this](Screen s) { seen.push_back(std::string("opaque ") + Name(s)); });
        c->onScreenGetsTransparent.Add(nullptr, "test", [this](Screen s) { seen.push_back(std::string("transparent ") + Name(s)); });
    }
    static const char* Name(Screen s) { return s == Screen::GUI ? "GUI" : "World"; }
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

// The manager with its two layers under an interface camera, as the "Game"
// scene holds them.
struct LayersWorld {
    engine::test::TestWorld w;
    engine::Object* cameraObject = w.world.CreateObject("GUICamera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    engine::SpriteRenderer* gui = Layer("ScreenFadeGUI", 100);
    engine::SpriteRenderer* world = Layer("ScreenFadeWorld", -100);
    engine::Light* attackLight = w.world.CreateObject("AttackLight")->AddComponent<engine::Light>();
    CutsceneManager* cutscenes = Make();
    Events events;

    engine::SpriteRenderer* Layer(const char* name, int order) {
        engine::Object* o = w.world.CreateChild(*cameraObject, name);
        o->GetTransform().SetLocalPosition({0, 0, 5});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sortingOrder = order;
        return r;
    }
    CutsceneManager* Make() {
        engine::Object* o = w.world.CreateObject("Cutscenes");
        o->SetActive(false);
        auto* c = o->AddComponent<CutsceneManager>();
        c->screenFadeGUI = gui;
        c->screenFadeWorld = world;
        c->filledSprite = Square("Filled", engine::Color::White(), 8);
        c->hollowedSprite = Frame(16, 4);
        c->attackLight = attackLight;
        o->SetActive(true);
        events.Follow(c);
        return c;
    }
};

TEST(CutsceneFadeLayers, EnabledBothLayersAreClearAndHiddenAndTheAttackLightIsOff) {
    LayersWorld f;
    for (engine::SpriteRenderer* r : {f.gui, f.world}) {
        EXPECT_FALSE(r->IsEnabled()) << r->GetObject()->name;
        EXPECT_EQ(r->color.a, 0);
    }
    EXPECT_FALSE(f.attackLight->IsEnabled());
}

// Each layer draws the look of its last fade, in its colour, only while it
// shows something, and covers its camera's whole view.
TEST(CutsceneFadeLayers, ALayerShowsItsLookInItsColourOnlyAboveAlphaZero) {
    LayersWorld f;
    struct Case {
        const char* name;
        Screen screen;
        bool hollowed;
        engine::Color color;
    };
    const Case cases[] = {
        {"filled GUI black", Screen::GUI, false, {0, 0, 0, 1}},
        {"hollowed GUI red", Screen::GUI, true, {1, 0, 0, 0.5f}},
        {"filled world half white", Screen::World, false, {1, 1, 1, 0.5f}},
        {"hollowed world clear", Screen::World, true, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hollowed)
            f.cutscenes->FadeToHollowedColor("", c.screen, false, c.color, 0);
        else
            f.cutscenes->FadeToColor("", c.screen, false, c.color, 0);
        engine::SpriteRenderer* r = f.cutscenes->GetScreenFade(c.screen);
        EXPECT_EQ(r->sprite, c.hollowed ? f.cutscenes->hollowedSprite : f.cutscenes->filledSprite);
        EXPECT_EQ(r->color, c.color);
        EXPECT_EQ(r->IsEnabled(), c.color.a > 0);
        const engine::Vector2 size = r->sprite->SizeInUnits();
        EXPECT_FLOAT_EQ(r->GetTransform().LocalScale().y * size.y, 2 * f.camera->orthographicSize);
        EXPECT_FLOAT_EQ(r->GetTransform().LocalScale().x * size.x, 2 * f.camera->orthographicSize * f.camera->Aspect());
    }
}

// A fade shows its new look from its first frame, and moves the renderer's
// colour along with the layer's.
TEST(CutsceneFadeLayers, AFadeSwitchesTheLookAtOnceAndMovesTheRenderer) {
    LayersWorld f;
    f.cutscenes->FadeToColor("", Screen::GUI, false, engine::Color::Black(), 0);
    f.cutscenes->FadeToHollowedColor("", Screen::GUI, false, engine::Color::Clear(), 1);
    EXPECT_EQ(f.gui->sprite, f.cutscenes->hollowedSprite);
    f.w.StepSeconds(0.5);
    EXPECT_NEAR(f.gui->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(f.gui->IsEnabled());
    f.w.StepSeconds(0.6);
    EXPECT_EQ(f.gui->color.a, 0);
    EXPECT_FALSE(f.gui->IsEnabled());
}

// A filled layer is opaque at alpha 1 and transparent once it leaves 1, each
// reported once; a hollowed one is never opaque and reports every alpha
// change as transparent; a colour change at the same alpha reports nothing.
TEST(CutsceneFadeLayers, OpaqueAndTransparentEventsFollowTheAlphaOfEachLook) {
    LayersWorld f;
    f.cutscenes->FadeToColor("", Screen::GUI, false, {0, 0, 0, 0.5f}, 0);
    EXPECT_TRUE(f.events.Take().empty()) << "from 0 to 0.5: neither";

    f.cutscenes->FadeToColor("", Screen::GUI, false, engine::Color::Black(), 0.5f);
    f.w.StepSeconds(0.25);
    EXPECT_TRUE(f.events.Take().empty()) << "on the way up";
    f.w.StepSeconds(0.3);
    EXPECT_EQ(f.events.Take(), std::vector<std::string>{"opaque GUI"}) << "once, at the frame it reaches 1";
    f.w.StepSeconds(0.5);
    EXPECT_TRUE(f.events.Take().empty());

    f.cutscenes->FadeToColor("", Screen::GUI, false, {1, 1, 1, 1}, 0);
    EXPECT_TRUE(f.events.Take().empty()) << "white at the same alpha";

    f.cutscenes->FadeToColor("", Screen::GUI, false, engine::Color::Clear(), 0.5f);
    f.w.StepSeconds(1);
    EXPECT_EQ(f.events.Take(), std::vector<std::string>{"transparent GUI"}) << "once, when it leaves 1";

    f.cutscenes->FadeToHollowedColor("", Screen::World, false, {1, 0, 0, 1}, 0);
    f.cutscenes->FadeToHollowedColor("", Screen::World, false, {1, 0, 0, 0.5f}, 0);
    f.cutscenes->FadeToHollowedColor("", Screen::World, false, {0, 1, 0, 0.5f}, 0);
    EXPECT_EQ(f.events.Take(), (std::vector<std::string>{"transparent World", "transparent World"}))
        << "hollowed: never opaque, every alpha change transparent";
}

// The GL picture of the world layer half-way through a fade to black over
// a white world, the GUI layer's hollowed red frame over it: the middle is
// grey, the edges red.
TEST(CutsceneFadeLayers, HalfWayThroughAFadeOnScreen) {
    LayersWorld f;
    engine::test::GlShot shot;
    if (!shot.Open(f.w.world, 160, {0, 0}, 5, engine::Color::White())) GTEST_SKIP() << "no OpenGL 3.3 context";
    f.camera->SetEnabled(false);  // the shot's own camera, at the same place, draws
    for (engine::SpriteRenderer* r : {f.gui, f.world}) {
        engine::Object* o = r->GetObject();
        o->SetParent(f.w.world.Find("Main Camera"));
        o->GetTransform().SetLocalPosition({0, 0, 5});
    }
    f.cutscenes->FadeToColor("", Screen::World, false, engine::Color::Black(), 1);
    f.cutscenes->FadeToHollowedColor("", Screen::GUI, false, {1, 0, 0, 1}, 0);
    f.w.StepSeconds(0.5);
    ASSERT_TRUE(shot.Take(f.w.dataDir.Path(), "fade_layers_half_way.png"));
    const engine::Color middle = shot.At({0, 0}), edge = shot.At({-4.9f, 0});
    EXPECT_NEAR(middle.r, 0.5f, 0.06f);
    EXPECT_NEAR(middle.g, 0.5f, 0.06f);
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_LT(edge.g, 0.1f);
    shot.Close(f.w);
}

}  // namespace
}  // namespace morvex
