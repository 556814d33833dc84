/*
 * Renders small scenes to a device that records instead of drawing, then checks what was recorded.
 * Each test fills the world through RenderWorld, steps it, and reads the device: Passes holds the
 * cameras of the latest frame with their sorted items and draw call counts, while Events holds the
 * order of hooks, passes and blits. HookRecorder adds the component's own view of the hooks, so
 * the two records can be compared. Scene changes must come before the step whose result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CameraHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderWorld;

// Records the camera hooks it receives, with the device's events at that time.
class HookRecorder : public Component, public CameraHooks {
public:
    // Not owned, and used by the hooks without a null check, so a test sets it before the first
    // step in which this component is enabled.
    std::vector<std::string>* log = nullptr;
    bool wantsImage = false;
    std::shared_ptr<Material> blitMaterial;

    void OnPreCull(Camera& c) override { log->push_back("OnPreCull " + c.Name()); }
    void OnPreRender(Camera& c) override {
        log->push_back("OnPreRender " + c.Name());
        RenderSettings::fog = true;  // for this camera alone
    }
    void OnPostRender(Camera& c) override {
        log->push_back("OnPostRender " + c.Name());
        // The setting is shared by all cameras, so it is switched off once this camera's pass is
        // over; otherwise the next camera's pass would record fog too.
        RenderSettings::fog = false;
    }
    bool ReceivesRenderImage() const override { return wantsImage; }
    void OnRenderImage(Camera& c, RenderTexture& source, RenderTexture* destination) override {
        // A null destination stands for the screen, which is what a camera without a target
        // texture gets.
        log->push_back("OnRenderImage " + c.Name() + (destination ? " to texture" : " to screen"));
        RenderPipeline::Blit(source, destination, blitMaterial.get());
    }
};

class NullRecorderTest : public ::testing::Test {
protected:
    // Runs after r is constructed, so this list is the one in force during the test. Default sits
    // in the middle so that a layer can sort before it as well as after it.
    void SetUp() override { SortingLayers::Set({"Background", "Default", "Foreground"}); }
    RenderWorld r;
};

TEST_F(NullRecorderTest, DrawListIsSortedByLayerThenOrderWithMaterialParameters) {
    r.AddCamera();
    auto stone = RenderWorld::MakeTexture("stone");
    auto glow = RenderWorld::MakeTexture("glow");

    struct Spec {
        const char* name;
        const char* layer;
        int order;
        float z;
    } specs[] = {
        {"front", "Foreground", 0, 0}, {"sky", "Background", 5, 0},   {"hero", "Default", 2, 0},
        {"rock", "Default", -1, 0},    {"far tree", "Default", 2, 3}, {"near tree", "Default", 2, -3},
    };
    for (const Spec& s : specs) r.AddSprite(s.name, {0, 0, s.z}, stone)->SetSortingLayerName(s.layer);
    int i = 0;
    // Pairs sprites with specs by position, which needs the search to return them in creation
    // order. It also needs exactly these six sprites in the world: one more would read past the
    // end of specs.
    for (auto* sprite : r.w.world.FindObjectsOfType<SpriteRenderer>()) sprite->sortingOrder = specs[i++].order;

    // A mesh with its own material: every kind of parameter.
    auto material = std::make_shared<Material>(Shader::Find("Sprites/Additive"));
    material->name = "Beam";
    material->SetFloat("_Intensity", 2.5f);
    material->SetColor("_Color", Color(1, 0.5f, 0, 1));
    material->SetVector("_Wave", Vector4(1, 2, 3, 4));
    material->SetTexture("_MainTex", glow);
    material->SetTextureOffset("_MainTex", {0.25f, 0});
    material->SetTextureScale("_MainTex", {2, 1});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh->indices = {0, 1, 2};
    mesh->RecalculateBounds();
    Object* beam = r.w.world.CreateObject("beam");
    auto* meshRenderer = beam->AddComponent<MeshRenderer>();
    meshRenderer->mesh = mesh;
    meshRenderer->sharedMaterial = material;
    meshRenderer->SetSortingLayerName("Foreground");
    meshRenderer->sortingOrder = -4;

    r.w.Step();

    ASSERT_EQ(r.device.Passes().size(), 1u);
    const auto& items = r.device.Passes()[0].items;
    std::vector<std::string> order;
    for (auto& item : items) order.push_back(item.object + " " + item.sortingLayer + " " + std::to_string(item.sortingOrder));
    // Layer decides first, so sky comes before rock although its order is 5 against -1. Within
    // Default the lower order wins, and the three sprites with order 2 go from far to near: with
    // the camera at z -10 their distances are 13, 10 and 7. In Foreground the mesh sorts by the
    // same rules as the sprites, -4 before 0.
    const std::vector<std::string> expected = {
        "sky Background 5",   "rock Default -1",     "far tree Default 2", "hero Default 2",
        "near tree Default 2", "beam Foreground -4", "front Foreground 0",
    };
    EXPECT_EQ(order, expected);

    const auto& beamItem = items[5];
    EXPECT_EQ(beamItem.rendererType, "MeshRenderer");
    EXPECT_EQ(beamItem.material, "Beam");
    EXPECT_EQ(beamItem.shader, "Sprites/Additive");
    EXPECT_EQ(beamItem.floats.at("_Intensity"), 2.5f);
    EXPECT_EQ(beamItem.colors.at("_Color"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(beamItem.vectors.at("_Wave"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(beamItem.textures.at("_MainTex"), "glow");
    // The item's main texture comes from _MainTex for this mesh, but from the sprite itself for a
    // sprite renderer, as the stone item below shows.
    EXPECT_EQ(beamItem.texture, "glow");
    EXPECT_EQ(items[0].material, "Default");
    EXPECT_EQ(items[0].texture, "stone");

    // The five stone sprites in a row share material and texture: one call;
    // the beam breaks the run, and "front" after it is another.
    EXPECT_EQ(r.device.Passes()[0].drawCalls, 3);
    EXPECT_EQ(r.pipeline.LastFrame().drawCalls, 3);
    EXPECT_EQ(r.pipeline.LastFrame().items, 7);
}

TEST_F(NullRecorderTest, TiesAreGroupedByTextureSoTheyBatch) {
    r.AddCamera();
    auto a = RenderWorld::MakeTexture("a");
    auto b = RenderWorld::MakeTexture("b");
    // The textures alternate a, b, a, b while layer, order and depth are equal, so the sort is
    // free to group them. Drawn as created, the seven sprites would take seven calls; grouped as
    // aaa, bbb and the separate top they take three.
    for (int i = 0; i < 6; ++i) r.AddSprite("s" + std::to_string(i), {i * 0.1f, 0, 0}, i % 2 ? b : a);
    SpriteRenderer* top = r.AddSprite("top", {0, 0, 0}, a);
    top->sortingOrder = 1;  // a higher order still draws last
    r.w.Step();
    const auto& items = r.device.Passes()[0].items;
    std::string textures;
    for (auto& item : items) textures += item.texture;
    EXPECT_EQ(textures, "aaabbba");
    EXPECT_EQ(items.back().object, "top");
    EXPECT_EQ(r.device.Passes()[0].drawCalls, 3);
}

TEST_F(NullRecorderTest, CullingByViewAndLayerMask) {
    Camera* camera = r.AddCamera();
    // Half the view height, so at 800 x 600 the view reaches 6.67 units to each side and the
    // sprite at x 40 is outside. The camera stands at z -10, which puts the one at z -20 behind
    // it. The remaining sprites lie within the view, so each of them can be dropped only for the
    // reason its name gives.
    camera->orthographicSize = 5;
    auto t = RenderWorld::MakeTexture("t");
    r.AddSprite("inside", {0, 0, 0}, t);
    r.AddSprite("far right", {40, 0, 0}, t);
    r.AddSprite("behind the camera", {0, 0, -20}, t);
    SpriteRenderer* hidden = r.AddSprite("other layer", {1, 1, 0}, t);
    hidden->GetObject()->layer = 5;
    // Clears bit 5 and leaves the other bits set, so objects on layer 5 are the ones this camera
    // ignores.
    camera->cullingMask = ~(1 << 5);
    SpriteRenderer* disabled = r.AddSprite("disabled", {0, 1, 0}, t);
    disabled->SetEnabled(false);
    SpriteRenderer* inactive = r.AddSprite("inactive", {0, 2, 0}, t);
    inactive->GetObject()->SetActive(false);
    r.AddSprite("no sprite", {0, 0, 0}, t)->sprite = nullptr;

    r.w.Step();
    ASSERT_EQ(r.device.Passes().size(), 1u);
    ASSERT_EQ(r.device.Passes()[0].items.size(), 1u);
    EXPECT_EQ(r.device.Passes()[0].items[0].object, "inside");
}

TEST_F(NullRecorderTest, CamerasInDepthOrderWithHooksAroundTheirPass) {
    std::vector<std::string> hooks;
    // The UI camera is created first but has the higher depth, so a pipeline that followed
    // creation order would fail here.
    Camera* ui = r.AddCamera("UI");
    ui->depth = 10;
    ui->clearFlags = CameraClearFlags::Depth;
    Camera* main = r.AddCamera("Main");
    main->depth = -1;
    auto* recorder = main->GetObject()->AddComponent<HookRecorder>();
    recorder->log = &hooks;
    auto* uiRecorder = ui->GetObject()->AddComponent<HookRecorder>();
    uiRecorder->log = &hooks;
    uiRecorder->SetEnabled(false);  // disabled hooks are not called

    r.w.Step();
    const std::vector<std::string> expectedHooks = {"OnPreCull Main", "OnPreRender Main", "OnPostRender Main"};
    EXPECT_EQ(hooks, expectedHooks);
    // The device notes the hook stages of every camera, including UI, whose recorder is disabled.
    // That is why this list has UI entries while the recorder's list has none.
    const std::vector<std::string> expectedEvents = {
        "OnPreCull Main", "OnPreRender Main", "pass Main", "OnPostRender Main",
        "OnPreCull UI",   "OnPreRender UI",   "pass UI",   "OnPostRender UI",
    };
    EXPECT_EQ(r.device.Events(), expectedEvents);
    ASSERT_EQ(r.device.Passes().size(), 2u);
    EXPECT_TRUE(r.device.Passes()[0].environment.fog) << "settings are read after the pre-render hooks";
    EXPECT_FALSE(r.device.Passes()[1].environment.fog) << "and put back for the next camera";
    EXPECT_EQ(r.device.Passes()[1].clearFlags, CameraClearFlags::Depth);
}

TEST_F(NullRecorderTest, RenderImageHookDrawsThroughATemporaryTexture) {
    std::vector<std::string> hooks;
    Camera* main = r.AddCamera("Main");
    // The left half of the 800 x 600 screen, hence the 400 x 600 viewport expected below.
    main->rect = {0, 0, 0.5f, 1};
    auto* recorder = main->GetObject()->AddComponent<HookRecorder>();
    recorder->log = &hooks;
    recorder->wantsImage = true;
    recorder->blitMaterial = std::make_shared<Material>();
    recorder->blitMaterial->name = "Grade";

    r.w.Step();
    ASSERT_EQ(r.device.Passes().size(), 1u);
    // The pass goes to a temporary texture because the hook asked for the image, even though the
    // camera has no target. The blit that then brings it to the screen is an event and not a
    // second pass.
    EXPECT_TRUE(r.device.Passes()[0].toTexture);
    EXPECT_EQ(r.device.Passes()[0].viewport, Rect(0, 0, 400, 600));
    const std::vector<std::string> expected = {"OnPreCull Main", "OnPreRender Main", "pass Main", "OnPostRender Main",
                                               "OnRenderImage Main", "blit Temporary0 -> screen with Grade"};
    EXPECT_EQ(r.device.Events(), expected);
    EXPECT_EQ(hooks.back(), "OnRenderImage Main to screen");
}

TEST_F(NullRecorderTest, ViewportAndTargetOfAPass) {
    Camera* camera = r.AddCamera();
    camera->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    r.w.Step();
    // Fractions of the device size: x 0.5 * 800 = 400, y 0.25 * 600 = 150, width 400, height 300.
    EXPECT_EQ(r.device.Passes()[0].viewport, Rect(400, 150, 400, 300));
    EXPECT_FALSE(r.device.Passes()[0].toTexture);

    camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
    r.w.Step();
    EXPECT_TRUE(r.device.Passes()[0].toTexture);
    // With a target the same fractions apply to its 64 x 32 pixels instead. Index 0 is the new
    // frame's pass, since the device keeps the latest frame only.
    EXPECT_EQ(r.device.Passes()[0].viewport, Rect(32, 8, 32, 16));
}

TEST_F(NullRecorderTest, RendererMaterialInstanceLeavesTheSharedOneAlone) {
    r.AddCamera();
    auto shared = std::make_shared<Material>();
    shared->name = "Stone";
    shared->SetColor("_Color", Color::Red());
    auto t = RenderWorld::MakeTexture("t");
    SpriteRenderer* a = r.AddSprite("a", {0, 0, 0}, t);
    SpriteRenderer* b = r.AddSprite("b", {1, 0, 0}, t);
    a->sharedMaterial = b->sharedMaterial = shared;
    // Asking for the material gives a its own instance, so the green goes there and b keeps
    // drawing with the red shared one. Writing to sharedMaterial would recolour both.
    a->GetMaterial()->SetColor("_Color", Color::Green());
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial()) << "the instance is made once";
    r.w.Step();
    const auto& items = r.device.Passes()[0].items;
    ASSERT_EQ(items.size(), 2u);
    // Both sprites tie on layer, order and depth, so the items are found by name rather than by an
    // assumed position.
    const auto& itemA = items[0].object == "a" ? items[0] : items[1];
    const auto& itemB = items[0].object == "a" ? items[1] : items[0];
    EXPECT_EQ(itemA.material, "Stone (Instance)");
    EXPECT_EQ(itemA.colors.at("_Color"), Color::Green());
    EXPECT_EQ(itemB.material, "Stone");
    EXPECT_EQ(itemB.colors.at("_Color"), Color::Red());
    EXPECT_EQ(r.device.Passes()[0].drawCalls, 2) << "different materials are not merged";
}

TEST_F(NullRecorderTest, InvalidMeshIsSkippedWithOneWarning) {
    r.AddCamera();
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "broken";
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Three vertices allow indices 0 to 2. The mesh is rejected in each of the three frames
    // stepped below, but the warning may appear just once.
    mesh->indices = {0, 1, 7};
    mesh->bounds = Bounds({0, 0, 0}, {2, 2, 2});
    r.w.world.CreateObject("m")->AddComponent<MeshRenderer>()->mesh = mesh;
    r.w.Step(1.0 / 64, 3);
    EXPECT_TRUE(r.device.Passes()[0].items.empty());
    EXPECT_EQ(r.w.log.Count("mesh broken not drawn: index 7 is past the vertices"), 1);
}

}  // namespace
}  // namespace engine
