// The GL backend on a real context: Mesa's software GL through SDL's
// offscreen (EGL) driver, or Xvfb when a display is set. Draws a small test
// scene, saves a screenshot and checks what is visible in it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Bidi.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlDriverThread.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/GlVideoDriver.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// ctest runs with the dummy video driver, which has no GL. Video stays up
// for the whole run, so the GL driver stays loaded until the process ends
// and what it keeps shows up under its own name (tests/support/GlLeakSuppressions.cpp).
constexpr test::NearWithin Near{0.08f};

// Counts pixels of a colour in a box of the image (pixels, bottom-left origin).
int CountNear(const Image& image, Rect box, Color c, float tolerance = 0.15f) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
            n += Near(image.GetPixel(x, y), c, tolerance);
    return n;
}

// Four coloured quarters, so turns and flips show.
std::shared_ptr<Texture> QuartersTexture() {
    auto quarters = std::make_shared<Texture>(Image(8, 8, Color::Red()));
    quarters->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x >= 4 || y >= 4) quarters->GetImage().SetPixel(x, y, x >= 4 && y >= 4 ? Color::Blue() : x >= 4 ? Color::Green() : Color::White());
    return quarters;
}

// A 2 x 2 quad whose corners are red, green, blue and yellow.
std::shared_ptr<Mesh> CornerColouredQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->colors = {Color::Red(), Color::Green(), Color::Blue(), Color(1, 1, 0, 1)};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// Two shots of one scene: pixels that differ, and pixels of `b` not the background.
struct ShotDifference {
    int differing = 0, drawn = 0;
};
ShotDifference Compare(const Image& a, const Image& b, Color background) {
    ShotDifference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            d.differing += a.GetPixel(x, y) != b.GetPixel(x, y);
            d.drawn += !Near(b.GetPixel(x, y), background, 0.01f);
        }
    return d;
}


// One window and context for the whole run, never closed: closing it
// unloads Mesa, and what Mesa keeps would then show up under no name at all.
// A global holds it, so the leak checker does not count it.
GlRenderDevice* SharedDevice() {
    static GlRenderDevice* device = test::CreateHiddenGlTestDevice(kWidth, kHeight).release();
    return device;
}

class GlScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SharedDevice();
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        pipeline = std::make_unique<RenderPipeline>(w.world, *device);
    }
    void TearDown() override {
        pipeline.reset();
        w.worldPtr.reset();
        RenderSettings::Reset();  // fog and ambient are global: the next test starts clean
    }

    Camera* MakeCamera() {
        Object* o = w.world.CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->GetTransform().SetLocalPosition({0, 0, -10});
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = 3;  // 6 units tall, 8 wide at 4:3
        cam->backgroundColor = Color::Black();
        return cam;
    }

    test::TestWorld w;
    GlRenderDevice* device = nullptr;
    std::unique_ptr<RenderPipeline> pipeline;
};

TEST_F(GlScreenshotTest, TestSceneIsVisibleInTheScreenshot) {
    Camera* camera = MakeCamera();

    // A red sprite, 1 unit square, on the left.
    auto texture = std::make_shared<Texture>(Image(16, 16, Color::Red()));
    texture->name = "red";
    Object* spriteObject = w.world.CreateObject("Sprite");
    spriteObject->GetTransform().SetLocalPosition({-3, 1.5f, 0});
    spriteObject->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 16);

    // The corner-coloured quad, in the middle.
    Object* meshObject = w.world.CreateObject("Mesh");
    meshObject->GetTransform().SetLocalPosition({0.5f, 1, 0});
    meshObject->AddComponent<MeshRenderer>()->mesh = CornerColouredQuad();

    // English with a colour code at the top, Arabic at the bottom.
    Object* english = w.world.CreateObject("English");
    english->GetTransform().SetLocalPosition({-3.8f, -0.6f, 0});
    auto* en = english->AddComponent<TextMesh>();
    en->text = "Light ^C00FF00FFbeam";
    en->fontSize = 40;
    en->characterSize = 0.025f;
    Object* arabic = w.world.CreateObject("Arabic");
    arabic->GetTransform().SetLocalPosition({3.8f, -1.8f, 0});
    auto* ar = arabic->AddComponent<TextMesh>();
    ar->text = Bidi::ToDisplayOrder("\xD8\xA7\xD9\x84\xD8\xB6\xD9\x88\xD8\xA1 2026");  // "the light 2026"
    ar->rightToLeft = true;
    ar->anchor = TextAnchor::UpperRight;
    ar->fontSize = 40;
    ar->characterSize = 0.025f;
    ar->color = Color(0, 0.8f, 1, 1);

    w.Step();
    EXPECT_GE(pipeline->LastFrame().drawCalls, 3);
    const std::string path = (w.dataDir.Path() / "scene.png").string();
    ASSERT_TRUE(pipeline->SaveScreenshot(path));
    device->Present();

    Image shot = Image::LoadPng(path);
    ASSERT_EQ(shot.Width(), kWidth);
    ASSERT_EQ(shot.Height(), kHeight);

    auto pixelOf = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(pixelOf({-3, 1.5f, 0}), Color::Red())) << "the sprite";
    EXPECT_TRUE(Near(pixelOf({-3, -2.5f, 0}), Color::Black())) << "background";
    // Vertex colours: near each corner of the quad its own colour dominates.
    const Color nearRed = pixelOf({0.5f - 0.9f, 1 - 0.9f, 0}), nearBlue = pixelOf({0.5f + 0.9f, 1 + 0.9f, 0});
    EXPECT_GT(nearRed.r, 0.8f);
    EXPECT_LT(nearRed.b, 0.2f);
    EXPECT_GT(nearBlue.b, 0.8f);
    EXPECT_LT(nearBlue.r, 0.2f);

    // Text: white letters, then green ones after the colour code.
    const Vector3 t0 = camera->WorldToScreenPoint({-3.8f, -0.6f, 0});
    const Rect englishBox(t0.x, t0.y - 40, 240, 40);
    EXPECT_GT(CountNear(shot, englishBox, Color::White()), 30) << "white \"Light\"";
    EXPECT_GT(CountNear(shot, englishBox, Color::Green()), 30) << "green \"beam\"";
    const Vector3 a0 = camera->WorldToScreenPoint({3.8f, -1.8f, 0});
    const Rect arabicBox(a0.x - 240, a0.y - 40, 240, 40);
    EXPECT_GT(CountNear(shot, arabicBox, Color(0, 0.8f, 1, 1)), 30) << "the Arabic line";
}

TEST_F(GlScreenshotTest, FogModesShadeBySdistance) {
    struct Case {
        const char* name;
        bool fog;
        FogMode mode;
        Color expected;  // a red sprite 10 units away, fog grey 0.5
    } cases[] = {
        {"no fog", false, FogMode::Linear, Color::Red()},
        {"linear, halfway between 0 and 20", true, FogMode::Linear, Color(0.75f, 0.25f, 0.25f)},
        {"exponential, density ln 2 / 10", true, FogMode::Exponential, Color(0.75f, 0.25f, 0.25f)},
    };
    Camera* camera = MakeCamera();
    auto texture = std::make_shared<Texture>(Image(16, 16, Color::Red()));
    Object* o = w.world.CreateObject("Sprite");
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings::fog = c.fog;
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1);
        RenderSettings::fogStartDistance = 0;
        RenderSettings::fogEndDistance = 20;
        RenderSettings::fogDensity = 0.0693147f;
        w.Step();
        Image shot;
        ASSERT_TRUE(device->ReadPixels(nullptr, shot));
        const Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
        EXPECT_TRUE(Near(shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)), c.expected, 0.03f));
    }
}

// Opaque white sprites skip the blend and the tint products; every path
// gives the pixels the full formula does (texture x colour x _Color, blended
// over the background).
TEST_F(GlScreenshotTest, SpritesGiveTheSamePixelsOnEveryPath) {
    struct Case {
        const char* name;
        Color texel, color, materialColor, expected;  // over a grey 0.5 background
    } cases[] = {
        {"opaque, white", Color(0.8f, 0.4f, 0.2f, 1), Color::White(), Color::White(), Color(0.8f, 0.4f, 0.2f, 1)},
        {"opaque, tinted", Color(0.8f, 0.4f, 0.2f, 1), Color(0.5f, 1, 1, 1), Color::White(), Color(0.4f, 0.4f, 0.2f, 1)},
        {"opaque, material colour", Color(0.8f, 0.4f, 0.2f, 1), Color::White(), Color(1, 0.5f, 1, 1), Color(0.8f, 0.2f, 0.2f, 1)},
        {"see-through material colour", Color(0.8f, 0.4f, 0.2f, 1), Color::White(), Color(1, 1, 1, 0.5f), Color(0.65f, 0.45f, 0.35f, 1)},
        {"see-through texture", Color(0.8f, 0.4f, 0.2f, 0.5f), Color::White(), Color::White(), Color(0.65f, 0.45f, 0.35f, 1)},
    };
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    Object* o = w.world.CreateObject("Sprite");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->sprite = Sprite::Create(std::make_shared<Texture>(Image(16, 16, c.texel)), {}, {0.5f, 0.5f}, 16);
        renderer->color = c.color;
        auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        material->SetColor("_Color", c.materialColor);
        renderer->sharedMaterial = material;
        w.Step();
        Image shot;
        ASSERT_TRUE(device->ReadPixels(nullptr, shot));
        const Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
        const Color got = shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_TRUE(Near(got, c.expected, 1.5f / 255)) << got.r << " " << got.g << " " << got.b;
    }
}

// The device sends sprites' vertices with one UV channel unless a renderer
// fills channels 1-3: rotated, flipped, tinted and layered sprites come out
// the same, pixel for pixel, either way.
TEST_F(GlScreenshotTest, EveryVertexLayoutGivesTheSamePixels) {
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    auto quarters = QuartersTexture();
    auto soft = std::make_shared<Texture>(Image(8, 8, Color(0.9f, 0.6f, 0.3f, 0.75f)));
    struct Placed {
        Vector3 at;
        float turn;
        bool flipX, flipY;
        int order;
        bool softTexture;
        Color color;
    } placed[] = {
        {{-2, 1, 0}, 30, false, false, 0, false, Color::White()},
        {{-1.5f, 0.5f, 0}, 0, true, false, 1, false, Color(1, 0, 1, 1)},
        {{1, 1, 0}, 0, false, true, -1, true, Color::White()},
        {{1.5f, 0.5f, 0}, 75, true, true, 2, false, Color(0, 1, 1, 1)},
        {{0, -1, 0}, 10, false, false, 1, true, Color(1, 1, 1, 0)},
    };
    std::vector<SpriteRenderer*> renderers;
    for (const Placed& p : placed) {
        Object* o = w.world.CreateObject("Sprite");
        o->GetTransform().SetLocalPosition(p.at);
        o->GetTransform().SetLocalRotation(EulerDegrees({0, 0, p.turn}));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(p.softTexture ? soft : quarters, {}, {0.3f, 0.6f}, 5);
        r->flipX = p.flipX;
        r->flipY = p.flipY;
        r->sortingOrder = p.order;
        r->color = p.color;
        renderers.push_back(r);
    }
    // Filling a second UV channel sends every vertex of the pass in full; a
    // mesh with no area draws nothing.
    auto point = std::make_shared<Mesh>();
    point->vertices.assign(3, Vector3(0, 0, 0));
    point->uv[1].assign(3, Vector4(1));
    point->indices = {0, 1, 2};
    point->RecalculateBounds();
    Object* full = w.world.CreateObject("Full layout");
    full->AddComponent<MeshRenderer>()->mesh = point;
    auto frame = [&](bool fullLayout) {
        full->SetActive(fullLayout);
        w.Step();
        Image shot;
        EXPECT_TRUE(device->ReadPixels(nullptr, shot));
        return shot;
    };
    struct Case {
        const char* name;
        Color lastColor;
    } cases[] = {
        {"the top sprite clear", Color(1, 1, 1, 0)},
        {"the top sprite tinted and see-through", Color(0.5f, 0.8f, 1, 0.6f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderers.back()->color = c.lastColor;
        const Image compact = frame(false), reference = frame(true);
        ASSERT_EQ(compact.Pixels().size(), reference.Pixels().size());
        const ShotDifference d = Compare(compact, reference, camera->backgroundColor);
        EXPECT_EQ(d.differing, 0);
        EXPECT_GT(d.drawn, 2000) << "the sprites are on screen";
    }
}

// Plain sprites go to the device as one quad record each; a polygon sprite
// whose polygon is that same quad goes as four vertices. Turned, flipped,
// scaled, tinted and stacked, both come out pixel for pixel the same (the
// tints are whole 1/255 steps, which the quad's packed colour holds exactly).
TEST_F(GlScreenshotTest, QuadsGiveThePixelsOfTheirFourVertices) {
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    auto quarters = QuartersTexture();
    auto soft = std::make_shared<Texture>(Image(8, 8, Color(0.9f, 0.6f, 0.3f, 0.75f)));
    const float k = 1.0f / 255;
    struct Placed {
        Vector3 at;
        float turn;
        Vector3 scale;
        bool flipX, flipY, softTexture;
        Color color;
    } placed[] = {
        {{-2, 1, 0}, 30, {1, 1, 1}, false, false, false, Color::White()},
        {{-1.5f, 0.5f, 0}, 0, {1.5f, 0.5f, 1}, true, false, false, Color(1, 0, 1, 1)},
        {{1, 1, 0}, 0, {1, 1, 1}, false, true, true, Color::White()},
        {{1.5f, 0.5f, 0}, 75, {-1, 1, 1}, true, true, false, Color(0, 1, 1, 1)},
        {{0, -1, 0}, 10, {2, 2, 1}, false, false, true, Color(128 * k, 204 * k, 1, 153 * k)},
    };
    // Two layouts of the same sprites: the quad, and its copy as a polygon.
    std::vector<SpriteRenderer*> quads, polygons;
    int order = 0;
    for (const Placed& p : placed) {
        for (auto* list : {&quads, &polygons}) {
            Object* o = w.world.CreateObject(list == &quads ? "Quad" : "Polygon");
            o->GetTransform().SetLocalPosition(p.at);
            o->GetTransform().SetLocalRotation(EulerDegrees({0, 0, p.turn}));
            o->GetTransform().SetLocalScale(p.scale);
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::Create(p.softTexture ? soft : quarters, {}, {0.3f, 0.6f}, 5);
            if (list == &polygons) ASSERT_TRUE(r->sprite->SetPolygon(r->sprite->Vertices(), {0, 1, 2, 0, 2, 3}));
            r->flipX = p.flipX;
            r->flipY = p.flipY;
            r->sortingOrder = order;
            r->color = p.color;
            list->push_back(r);
        }
        ++order;
    }
    auto frame = [&](bool asQuads) {
        for (SpriteRenderer* r : quads) r->SetEnabled(asQuads);
        for (SpriteRenderer* r : polygons) r->SetEnabled(!asQuads);
        w.Step();
        Image shot;
        EXPECT_TRUE(device->ReadPixels(nullptr, shot));
        return shot;
    };
    const Image fromQuads = frame(true), fromVertices = frame(false);
    ASSERT_EQ(fromQuads.Pixels().size(), fromVertices.Pixels().size());
    const ShotDifference d = Compare(fromQuads, fromVertices, camera->backgroundColor);
    EXPECT_EQ(d.differing, 0);
    EXPECT_GT(d.drawn, 3000) << "the sprites are on screen";
}

TEST_F(GlScreenshotTest, ExtraUvChannelsReachACustomShader) {
    Camera* camera = MakeCamera();
    auto shader = Shader::Create("Test/ShowUV", Shader::StandardVertexSource(), R"(#version 330 core
in vec4 vUV1;
in vec4 vUV3;
uniform float _Mix = 0.0;
out vec4 fragColor;
void main() { fragColor = mix(vUV1, vUV3, _Mix); }
)",
                                 BlendMode::Opaque);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->uv[1].assign(4, Vector4(0, 1, 0, 1));  // green
    mesh->uv[3].assign(4, Vector4(0, 0, 1, 1));  // blue
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    auto* renderer = w.world.CreateObject("uv")->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->sharedMaterial = std::make_shared<Material>(shader);
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    struct Case {
        const char* name;
        float mix;
        Color expected;
    } cases[] = {{"channel 1", 0, Color::Green()}, {"channel 3", 1, Color::Blue()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->sharedMaterial->SetFloat("_Mix", c.mix);
        w.Step();
        Image shot;
        ASSERT_TRUE(device->ReadPixels(nullptr, shot));
        EXPECT_TRUE(Near(shot.GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), c.expected));
    }
}

TEST_F(GlScreenshotTest, ResolutionAndVsync) {
    device->SetResolution(200, 100);
    SDL_PumpEvents();
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(200, 100));
    EXPECT_EQ(Screen::Width(), 200);
    Camera* camera = MakeCamera();
    w.Step();
    EXPECT_EQ(camera->PixelWidth(), 200);
    Image shot;
    ASSERT_TRUE(device->ReadPixels(nullptr, shot));
    EXPECT_EQ(shot.Width(), 200);
    device->SetResolution(kWidth, kHeight);
    SDL_PumpEvents();
    EXPECT_EQ(device->ScreenSize(), glm::ivec2(kWidth, kHeight));
    if (device->SetVSync(false)) EXPECT_FALSE(device->VSync());
    EXPECT_FALSE(device->FullScreen());
}

TEST_F(GlScreenshotTest, CameraDrawsIntoARenderTexture) {
    Camera* camera = MakeCamera();
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
    camera->backgroundColor = Color(0, 0, 1, 1);
    w.Step();
    Image pixels;
    ASSERT_TRUE(device->ReadPixels(camera->targetTexture.get(), pixels));
    EXPECT_EQ(pixels.Width(), 64);
    EXPECT_TRUE(Near(pixels.GetPixel(10, 10), Color::Blue()));
    Image screen;
    ASSERT_TRUE(device->ReadPixels(nullptr, screen));
    EXPECT_TRUE(Near(screen.GetPixel(10, 10), Color::Black())) << "the screen is not the camera's target";
}

// Texture packing: the device copies sprite textures into atlas pages and
// draws runs of calls from one page as one draw. Each test restores the
// shared device's packing.
class GlAtlasPagesTest : public GlScreenshotTest {
protected:
    void TearDown() override {
        if (device) device->SetTexturePacking({});
        GlScreenshotTest::TearDown();
    }

    // One frame with packing on or off: its pixels, its draw calls.
    Image Frame(bool packing, int* drawCalls = nullptr) {
        GlRenderDevice::TexturePacking p = device->GetTexturePacking();
        p.enabled = packing;
        device->SetTexturePacking(p);
        w.Step();
        Image shot;
        EXPECT_TRUE(device->ReadPixels(nullptr, shot));
        if (drawCalls) *drawCalls = pipeline->LastFrame().drawCalls;
        return shot;
    }

    Color PixelAt(const Image& shot, Camera* camera, Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    SpriteRenderer* AddSprite(std::shared_ptr<Texture> texture, Vector3 at, int order, float pixelsPerUnit = 16) {
        Object* o = w.world.CreateObject("Sprite");
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, pixelsPerUnit);
        r->sortingOrder = order;
        return r;
    }
};

// Pixels that differ between two shots, and the largest difference of a channel (0..255).
struct PixelDifference {
    int differing = 0, largest = 0;
};
PixelDifference Difference(const Image& a, const Image& b) {
    PixelDifference d;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (size_t i = 0; i + 3 < std::min(pa.size(), pb.size()); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(pa[i + c] - pb[i + c]));
        d.differing += most > 0;
        d.largest = std::max(d.largest, most);
    }
    return d;
}

// A texture of its own sizes and colours, every texel different from its
// neighbours, so a sample from the wrong place or a bleeding neighbour shows.
std::shared_ptr<Texture> PatternTexture(int index, int width, int height, FilterMode filter) {
    auto t = std::make_shared<Texture>(Image(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->GetImage().SetPixel(x, y, Color(static_cast<float>((x * 37 + index * 50) % 256) / 255,
                                               static_cast<float>((y * 53 + index * 20) % 256) / 255,
                                               static_cast<float>(index * 30) / 255, index == 3 ? 0.6f : 1.0f));
    t->name = "pattern" + std::to_string(index);
    t->filterMode = filter;
    return t;
}

// Eight textures in four sorting orders, turned, scaled, flipped and tinted:
// drawn from the pages in one call, they give the pixels of their own textures.
TEST_F(GlAtlasPagesTest, PackedSpritesGiveThePixelsOfTheirOwnTextures) {
    struct Case {
        const char* name;
        FilterMode filter;
        int tolerance;  // per channel, of 255: bilinear weights round by the texel's place
    } cases[] = {{"point", FilterMode::Point, 0}, {"bilinear", FilterMode::Bilinear, 1}};
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    const int sizes[8][2] = {{8, 8}, {16, 8}, {5, 7}, {12, 12}, {9, 16}, {16, 16}, {3, 3}, {11, 6}};
    const float k = 1.0f / 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < 8; ++i) textures.push_back(PatternTexture(i, sizes[i][0], sizes[i][1], c.filter));
        std::vector<Object*> objects;
        for (int i = 0; i < 40; ++i) {
            SpriteRenderer* r = AddSprite(textures[static_cast<size_t>(i % 8)],
                                          {-3.4f + 0.85f * static_cast<float>(i % 9), -2.4f + 1.2f * static_cast<float>(i / 9), 0},
                                          (i / 8) % 4, 12);
            Transform& t = r->GetObject()->GetTransform();
            t.SetLocalRotation(EulerDegrees({0, 0, static_cast<float>(i * 17)}));
            t.SetLocalScale({0.8f + 0.4f * static_cast<float>(i % 3), i % 5 == 0 ? -1.0f : 1.0f, 1});
            r->flipX = i % 4 == 1;
            r->flipY = i % 6 == 2;
            if (i % 3 == 1) r->color = Color(200 * k, 1, 120 * k, 1);
            objects.push_back(r->GetObject());
        }
        int separate = 0, packed = 0;
        const Image off = Frame(false, &separate), on = Frame(true, &packed);
        EXPECT_EQ(separate, 32) << "each texture of each order drawn alone";
        // The see-through texture's call in each order stays apart from the
        // opaque ones around it, which skip the blend; the rest join up.
        EXPECT_EQ(packed, 9);
        const PixelDifference d = Difference(off, on);
        EXPECT_LE(d.largest, c.tolerance) << d.differing << " pixels differ";
        EXPECT_GT(Compare(off, on, camera->backgroundColor).drawn, 8000) << "the sprites are on screen";
        for (Object* o : objects) w.world.Destroy(o);
        w.Step();
    }
}

// What cannot be drawn from a page keeps its own texture and its own calls:
// three sprites in three orders, textures A, B, A, which would be one call
// if they could share.
TEST_F(GlAtlasPagesTest, WhatCannotShareAPageDrawsFromItsOwnTexture) {
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    auto gameShader = Shader::Create("Test/GameSprite", Shader::StandardVertexSource(),
                                     Shader::SpriteFragmentSource("vec4 SpriteColour() { return texture(_MainTex, vUV) * vColor; }"));
    struct Case {
        const char* name;
        WrapMode wrap = WrapMode::Clamp;
        Rect rect;  // of texture A; empty: all of it
        std::shared_ptr<Shader> shader;
        Vector2 mainTexScale{1, 1};
        bool renderTextureA = false;
    } cases[] = {
        {"a clamped texture drawn past its edges", WrapMode::Clamp, Rect(-4, -4, 16, 16), nullptr, {1, 1}, false},
        {"a repeating texture drawn twice over", WrapMode::Repeat, Rect(0, 0, 16, 16), nullptr, {1, 1}, false},
        {"a shader made by the game", WrapMode::Clamp, {}, gameShader, {1, 1}, false},
        {"a material with a _MainTex scale", WrapMode::Clamp, {}, nullptr, {0.5f, 0.5f}, false},
        {"a render texture", WrapMode::Clamp, {}, nullptr, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Texture> a = PatternTexture(1, 8, 8, FilterMode::Point);
        a->wrapMode = c.wrap;
        Object* filler = nullptr;
        if (c.renderTextureA) {
            auto target = std::make_shared<RenderTexture>(8, 8);
            filler = w.world.CreateObject("Texture camera");
            auto* cam = filler->AddComponent<Camera>();
            cam->depth = -1;
            cam->cullingMask = 0;
            cam->backgroundColor = Color(0, 1, 0, 1);
            cam->targetTexture = target;
            a = target;
        }
        std::shared_ptr<Texture> b = PatternTexture(2, 8, 8, FilterMode::Point);
        std::shared_ptr<Material> material;
        if (c.shader || c.mainTexScale != Vector2(1, 1)) {
            material = std::make_shared<Material>(c.shader ? c.shader : Shader::Find("Sprites/Default"));
            if (c.mainTexScale != Vector2(1, 1)) material->SetTextureScale("_MainTex", c.mainTexScale);
        }
        std::vector<Object*> objects;
        const std::shared_ptr<Texture>* order[3] = {&a, &b, &a};
        for (int i = 0; i < 3; ++i) {
            SpriteRenderer* r = AddSprite(*order[i], {-2.0f + 2.0f * static_cast<float>(i), 0, 0}, i, 6);
            if (i != 1 && c.rect.width > 0) r->sprite = Sprite::Create(a, c.rect, {0.5f, 0.5f}, 6);
            if (material) r->sharedMaterial = material;
            objects.push_back(r->GetObject());
        }
        int separate = 0, packed = 0;
        const Image off = Frame(false, &separate), on = Frame(true, &packed);
        EXPECT_EQ(separate, 3);
        EXPECT_EQ(packed, 3);
        EXPECT_EQ(Difference(off, on).differing, 0);
        EXPECT_GT(Compare(off, on, camera->backgroundColor).drawn, 1500) << "the sprites are on screen";
        if (c.renderTextureA) EXPECT_TRUE(Near(PixelAt(on, camera, {-2, 0, 0}), Color::Green()));
        for (Object* o : objects) w.world.Destroy(o);
        if (filler) w.world.Destroy(filler);
        w.Step();
    }
}

// A texture changed after it was packed shows its new pixels from the
// page: rewritten in place, moved when its size changes, and taken out
// (drawn from its own copy) when it can no longer share.
TEST_F(GlAtlasPagesTest, AChangedTextureShowsItsNewPixelsThroughThePage) {
    Camera* camera = MakeCamera();
    auto a = std::make_shared<Texture>(Image(8, 8, Color::Red()));
    auto b = std::make_shared<Texture>(Image(8, 8, Color::Blue()));
    a->filterMode = b->filterMode = FilterMode::Point;
    SpriteRenderer* left = AddSprite(a, {-1.5f, 0, 0}, 0, 8);
    AddSprite(b, {1.5f, 0, 0}, 1, 8);
    int calls = 0;
    Image shot = Frame(true, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(PixelAt(shot, camera, {-1.5f, 0, 0}), Color::Red()));

    struct Step {
        const char* name;
        Image image;
        WrapMode wrap;
        Color expected;
        int calls;
    } steps[] = {
        {"new pixels, same size", Image(8, 8, Color::Green()), WrapMode::Clamp, Color::Green(), 1},
        {"a larger image", Image(40, 24, Color(1, 1, 0, 1)), WrapMode::Clamp, Color(1, 1, 0, 1), 1},
        {"now repeating", Image(8, 8, Color::White()), WrapMode::Repeat, Color::White(), 2},
        {"clamped again", Image(8, 8, Color(0, 1, 1, 1)), WrapMode::Clamp, Color(0, 1, 1, 1), 1},
    };
    for (Step& s : steps) {
        SCOPED_TRACE(s.name);
        a->GetImage() = s.image;
        a->wrapMode = s.wrap;
        a->Apply();
        EXPECT_EQ(a->Width(), s.image.Width());
        left->sprite = Sprite::Create(a, {}, {0.5f, 0.5f}, 8);
        shot = Frame(true, &calls);
        EXPECT_EQ(calls, s.calls);
        EXPECT_TRUE(Near(PixelAt(shot, camera, {-1.5f, 0, 0}), s.expected));
        EXPECT_TRUE(Near(PixelAt(shot, camera, {1.5f, 0, 0}), Color::Blue())) << "its neighbour in the page is untouched";
    }
}

// Textures made, drawn and freed over and over take the places the freed
// ones gave back: the pages do not grow.
TEST_F(GlAtlasPagesTest, FreedTexturesGiveTheirPlacesBack) {
    Camera* camera = MakeCamera();
    device->SetTexturePacking({true, 256});
    auto kept = std::make_shared<Texture>(Image(8, 8, Color::Blue()));
    kept->filterMode = FilterMode::Point;
    AddSprite(kept, {2, 0, 0}, 1, 8);
    SpriteRenderer* changing = AddSprite(kept, {-1.5f, 0, 0}, 0, 8);
    const int sizes[] = {60, 20, 40};
    int pagesAfterFirstRound = 0;
    for (int i = 0; i < 60; ++i) {
        const Color colour(static_cast<float>(i % 5) / 4, 1, 0, 1);
        auto t = std::make_shared<Texture>(Image(sizes[i % 3], sizes[i % 3], colour));
        t->filterMode = FilterMode::Point;
        changing->sprite = Sprite::Create(t, {}, {0.5f, 0.5f}, static_cast<float>(sizes[i % 3]));
        t.reset();  // the sprite holds it alone: replacing the sprite frees it
        int calls = 0;
        const Image shot = Frame(true, &calls);
        ASSERT_EQ(calls, 1) << "round " << i;
        ASSERT_TRUE(Near(PixelAt(shot, camera, {-1.5f, 0, 0}), colour, 0.01f)) << "round " << i;
        if (i == 2) pagesAfterFirstRound = device->AtlasPageCount();
    }
    EXPECT_EQ(device->AtlasPageCount(), pagesAfterFirstRound);
    EXPECT_LE(pagesAfterFirstRound, 2);
}

// A page whose textures are all gone starts over: four large textures fill
// a page, then sixteen small ones fit it again (the large ones' places alone
// would hold only four of them).
TEST_F(GlAtlasPagesTest, APageWhoseTexturesAreAllGoneStartsOver) {
    Camera* camera = MakeCamera();
    device->SetTexturePacking({true, 256});
    auto fill = [&](int count, int side, Color colour) {
        std::vector<Object*> objects;
        for (int i = 0; i < count; ++i) {
            auto t = std::make_shared<Texture>(Image(side, side, colour));
            t->filterMode = FilterMode::Point;
            objects.push_back(AddSprite(t, {-3.5f + 0.45f * static_cast<float>(i), 0, 0}, 0, 4.0f * side)->GetObject());
        }
        return objects;
    };
    for (Object* o : fill(4, 124, Color::Red())) w.world.Destroy(o);
    w.Step();
    EXPECT_EQ(device->AtlasPageCount(), 1);
    w.Step();  // the large textures are freed
    fill(16, 60, Color::Green());
    int calls = 0;
    const Image shot = Frame(true, &calls);
    EXPECT_EQ(device->AtlasPageCount(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(PixelAt(shot, camera, {-3.5f + 0.45f * 15, 0, 0}), Color::Green()));
}

// Once warm, frames drawn from the pages allocate nothing.
TEST_F(GlAtlasPagesTest, PackedFramesAllocateNothingOnceWarm) {
    MakeCamera();
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8}) textures.push_back(PatternTexture(i, 8, 8, FilterMode::Point));  // all opaque
    for (int i = 0; i < 40; ++i)
        AddSprite(textures[static_cast<size_t>(i % 8)], {-3.5f + 0.2f * static_cast<float>(i), 0, 0}, (i / 8) % 4);
    w.Step(1.0 / 64, 3);
    EXPECT_EQ(pipeline->LastFrame().drawCalls, 1);
    test::AllocationCounter allocations;
    w.Step(1.0 / 64, 30);
    EXPECT_EQ(allocations.Count(), 0u);
}


// Packed sprites of several textures and orders, turned and tinted, a
// see-through one among them, a vertex-coloured mesh and a line of text,
// over frames in which the sprites move, so the last is drawn from buffers
// the queued frames before it also filled.
Image DrawTheDriverThreadScene(GlRenderDevice& device) {
    test::TestWorld w;
    RenderPipeline pipeline(w.world, device);
    Object* cam = w.world.CreateObject("Main Camera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 3;
    std::vector<Transform*> moving;
    for (int i = 0; i < 24; ++i) {
        Object* o = w.world.CreateObject("Sprite");
        o->GetTransform().SetLocalPosition({-3.5f + 0.3f * static_cast<float>(i), 0.8f * static_cast<float>(i % 3) - 1, 0});
        o->GetTransform().SetLocalEulerAngles({0, 0, 15.0f * static_cast<float>(i)});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(PatternTexture(i % 5, 8 + i % 5, 8, FilterMode::Point), {}, {0.5f, 0.5f}, 12);
        r->sortingOrder = i % 4;
        if (i % 7 == 0) r->color = Color(1, 0.5f, 0.5f, 1);
        moving.push_back(&o->GetTransform());
    }
    w.world.CreateObject("Mesh")->AddComponent<MeshRenderer>()->mesh = CornerColouredQuad();
    Object* text = w.world.CreateObject("Text");
    text->GetTransform().SetLocalPosition({-3.8f, 2.5f, 0});
    auto* line = text->AddComponent<TextMesh>();
    line->text = "Light ^C00FF00FFbeam";
    line->fontSize = 40;
    line->characterSize = 0.025f;
    for (int frame = 0; frame < 4; ++frame) {
        for (Transform* t : moving) t->SetLocalPosition(t->LocalPosition() + Vector3(0.05f, 0, 0));
        w.Step();
        device.Present();
    }
    Image shot;
    device.ReadPixels(nullptr, shot);
    return shot;
}

// The driver's submission thread is read when the driver opens its screen,
// once a process, so each side draws in a process of its own: a death-test
// child started afresh, which writes its frame to `path` and exits 0, or 2
// when a software Mesa driver's thread ("...:gl0") is there when not asked
// or missing when asked (a setting made too late is silently lost).
[[noreturn]] void DrawInAProcessOfItsOwn(bool driverThread, const std::string& path) {
    if (!driverThread) GlRenderDevice::UseDriverThread(false);  // else Create's own choice
    auto device = test::CreateHiddenGlTestDevice(kWidth, kHeight);
    if (!device) std::_Exit(3);
    if (device->RendererName().find("llvmpipe") != std::string::npos && test::MesaDriverThreadRuns() != driverThread)
        std::_Exit(2);

    const Image shot = DrawTheDriverThreadScene(*device);
    std::_Exit(!shot.Empty() && shot.SavePng(path) ? 0 : 4);  // no leak check: the driver goes with the process
}

// Where a child of the test process `testProcess` leaves its frame.
std::string DriverThreadShot(bool driverThread, pid_t testProcess) {
    return (std::filesystem::temp_directory_path() /
            ("morvex-gl-driver-thread-" + std::to_string(testProcess) + (driverThread ? "-on.png" : "-off.png")))
        .string();
}

// The driver's submission thread, which a device asks for unless told
// otherwise, draws what the main thread alone draws, pixel for pixel.
TEST(GlDriverThreadTest, DrawsThePixelsTheMainThreadDrawsAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // each child starts the process afresh
    // The children decide for themselves: a user's setting would decide for both.
    const char* userSetting = std::getenv("mesa_glthread");
    const std::string kept = userSetting ? userSetting : "";
    unsetenv("mesa_glthread");
    // A child runs the test afresh, so it names its file by its parent.
    EXPECT_EXIT(DrawInAProcessOfItsOwn(false, DriverThreadShot(false, getppid())), ::testing::ExitedWithCode(0), "")
        << "without the driver's thread";
    EXPECT_EXIT(DrawInAProcessOfItsOwn(true, DriverThreadShot(true, getppid())), ::testing::ExitedWithCode(0), "")
        << "with the driver's thread, as a device asks by default";
    if (userSetting) setenv("mesa_glthread", kept.c_str(), 1);
    const std::string off = DriverThreadShot(false, getpid()), on = DriverThreadShot(true, getpid());
    const Image a = Image::LoadPng(off), b = Image::LoadPng(on);
    std::filesystem::remove(off);
    std::filesystem::remove(on);
    ASSERT_EQ(a.Width(), kWidth);
    ASSERT_EQ(b.Width(), kWidth);
    const PixelDifference d = Difference(a, b);
    EXPECT_EQ(d.differing, 0) << "largest difference " << d.largest;
    EXPECT_GT(Compare(a, b, Color::Black()).drawn, kWidth * kHeight / 20) << "the scene is drawn";
}

}  // namespace
}  // namespace engine
