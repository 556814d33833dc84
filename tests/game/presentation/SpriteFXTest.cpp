// The sprite-lighting effect: what it writes into its quad per vertex, how
// changes are scheduled, its quad cache, flips, children, and what it draws.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "game/presentation/QuadFX.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// Builds lit sprites and reads the per-vertex colours and uv channels that the effect writes into
// its quad. Most tests run outside play mode, where Enable and CheckChanges are called by hand, so
// scheduled changes can be counted check by check. A changed value sets a countdown, and the quad
// is recomputed when it runs out. The last two tests run in play mode, where the quad is baked at
// the first start and only a change of sprite brings a new computation. Quads are cached by
// texture and sprite name, so returning to a sprite brings back its earlier quad.
constexpr engine::Color kSpriteColour{0.2f, 0.4f, 0.6f, 0.8f};

class SpriteFXTest : public ::testing::Test {
protected:
    // The authoring path: the effect builds and refreshes its quad itself.
    SpriteFXTest() {
        // The world, a member, is already built at this point; the mode is switched before the
        // manager is made.
        FXManager::SetPlaying(false);
        manager = fx.MakeManager();
    }

    template <class F>
    FXTestWorld::Lit Sprite(F configure, engine::Vector3 position = {0, 0, 0}) {
        auto lit = fx.MakeLitSprite("Lit", fx.MakeSprite(texture, "idle"), position, configure);
        // The colour goes in before Enable and the first check, so the quad's tint channel is
        // computed from it.
        lit.renderer->color = kSpriteColour;
        lit.fx->Enable();
        lit.fx->CheckChanges();
        return lit;
    }

    // Declared before the texture, whose initializer calls it; members are built in this order.
    FXTestWorld fx;
    FXManager* manager = nullptr;
    std::shared_ptr<engine::Texture> texture = fx.MakeTexture("Sheet");
};

TEST(SpriteFXChannelsTest, ValuesPerVertex) {
    struct Case {
        const char* name;
        float hue;
        bool receive;
        float sensibility;
        bool light;  // a white light on the sprite's centre
        bool zone;   // a red zone of fill 0.5 around it
        bool simple;
        engine::Color colour;
        engine::Vector4 effects, tinted;
    };
    // What channel 3 holds when the tints are neutral: the sprite's own colour, (0.2, 0.4, 0.6,
    // 0.8).
    const engine::Vector4 base(kSpriteColour.r, kSpriteColour.g, kSpriteColour.b, kSpriteColour.a);
    // In the effects, y is the darkness: 1 with no light around, 0.5 inside the half-filled zone,
    // 0 at the light's centre. The last two numbers carry the hue as cosine and sine, so 0 gives
    // (1, 0) and 90 gives (0, 1); in the darkness and zone rows z is 0.5. In those two rows the
    // tint's alpha is 1 instead of the sprite's 0.8.
    const Case kCases[] = {
        {"defaults, no lights", 0, false, 1, false, false, false, {0.5f, 0.5f, 0.5f, 0}, {0, 0, 1, 0}, base},
        {"hue shifted by 90", 90, false, 1, false, false, false, {0.5f, 0.5f, 0.5f, 0}, {0, 0, 0, 1}, base},
        {"lights received, none around: darkness", 0, true, 1, false, false, false, {0, 0, 0, 1}, {0, 1, 0.5f, 0}, {base.x, base.y, base.z, 1}},
        {"zero sensibility ignores the light, the zone applies", 0, true, 0, true, true, false, {1, 0, 0, 1}, {0, 0.5f, 0.5f, 0},
         {base.x, base.y, base.z, 1}},
        {"simple lighting at a light's centre", 0, true, 1, true, false, true, {1, 1, 1, 1}, {0, 0, 1, 0}, base},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since a light or zone left over would change the next case's
        // values.
        FXTestWorld world;
        FXManager::SetPlaying(false);
        world.MakeManager();
        if (c.light) world.MakeLight("Light", {0, 0, 0}, LightFX::Type::MainLight, engine::Color::White(), 100);
        // The fourth case has the white light too. With its sensibility at 0, the zone's red is
        // what remains in the colour, and its fill of 0.5 shows up as the darkness.
        if (c.zone) world.MakeZone("Zone", {0, 0, 0}, engine::Rect(0, 0, 4, 4), {1, 0, 0, 1}, 0.5f);
        auto lit = world.MakeLitSprite("Lit", world.MakeSprite(world.MakeTexture("Sheet"), "idle"), {0, 0, 0}, [&](SpriteFX& f) {
            f._hue = c.hue;
            f._receiveLights = c.receive;
            f._lightSensibility = c.sensibility;
            f._simpleLighting = c.simple;
        });
        lit.renderer->color = kSpriteColour;
        lit.fx->Enable();
        lit.fx->CheckChanges();
        ASSERT_TRUE(lit.fx->currentQuad);
        const SpriteFX::Quad& q = *lit.fx->currentQuad;
        ASSERT_EQ(q.verticesCount, 4);
        for (int i = 0; i < q.verticesCount; ++i) {
            SCOPED_TRACE("vertex " + std::to_string(i));
            // A light of radius 100 is near full strength at every vertex.
            const float eps = c.light && !c.simple ? 2e-3f : 1e-4f;
            // A sprite that takes no light carries grey (0.5, 0.5, 0.5) with alpha 0, not black:
            // black with alpha 1 is what a sprite gets when it asks for light and finds none.
            EXPECT_TRUE(Near(q.colors[i], c.colour, eps)) << Str(q.colors[i]);
            EXPECT_TRUE(Near(q.uvs[1][i], c.effects, eps)) << Str(q.uvs[1][i]);
            EXPECT_TRUE(Near(q.uvs[3][i], c.tinted, eps)) << Str(q.uvs[3][i]);
            // What reached the mesh is what the lists hold.
            EXPECT_TRUE(Near(q.mesh->colors[i], q.colors[i]));
            EXPECT_TRUE(Near(q.mesh->uv[1][i], q.uvs[1][i]));
            EXPECT_TRUE(Near(q.mesh->uv[3][i], q.uvs[3][i]));
        }
    }
}

TEST_F(SpriteFXTest, MeshOfAQuadSprite) {
    auto lit = Sprite([](SpriteFX&) {});
    const SpriteFX::Quad& q = *lit.fx->currentQuad;
    EXPECT_EQ(q.mesh->name, "SpriteFXMesh");
    EXPECT_EQ(q.mesh->vertices.size(), 4u);
    EXPECT_EQ(q.mesh->indices.size(), 6u);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(q.mesh->uv[c].size(), 4u) << "channel " << c;
    EXPECT_TRUE(q.mesh->IsValid());
    // A flat quad has no depth, so 100 on z as well shows that the bounds are a set size and are
    // not measured from the vertices.
    EXPECT_EQ(q.mesh->bounds.Size(), engine::Vector3(100, 100, 100));
    // Channel 0 is the sprite's uv with two ones appended.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.uvs[0][i], engine::Vector4(q.uv[i], 1, 1));
}

TEST_F(SpriteFXTest, SimpleLightingGivesEveryVertexTheSameValues) {
    // Both lights sit off the sprite's centre and reach only 1.5, so the corners lie at different
    // distances and get different values when computed one by one.
    fx.MakeLight("Light", {0.4f, 0.3f, 0}, LightFX::Type::MainLight, {1, 0.8f, 0.5f, 1}, 1.5f);
    fx.MakeLight("Add", {-0.3f, 0, 0}, LightFX::Type::AddLight, {0, 0, 1, 1}, 1.5f);
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple" : "per vertex");
        auto lit = Sprite([&](SpriteFX& f) {
            f._receiveLights = true;
            f._simpleLighting = simple;
        });
        const SpriteFX::Quad& q = *lit.fx->currentQuad;
        // A single differing vertex in the colours or in channels 1 to 3 clears this. The
        // per-vertex case needs one difference, while the simple case must have none.
        bool allSame = true;
        for (int i = 1; i < q.verticesCount; ++i)
            allSame = allSame && Near(q.colors[i], q.colors[0]) && Near(q.uvs[1][i], q.uvs[1][0]) && Near(q.uvs[2][i], q.uvs[2][0]) &&
                      Near(q.uvs[3][i], q.uvs[3][0]);
        EXPECT_EQ(allSame, simple);
    }
}

TEST_F(SpriteFXTest, AdditiveLightsGoToChannelTwoAndStayWhenLightsStop) {
    fx.MakeLight("Add", {0, 0, 0}, LightFX::Type::AddLight, {0, 0, 1, 1}, 100);
    auto lit = Sprite([](SpriteFX& f) {
        f._receiveLights = true;
        f._simpleLighting = true;
        f._addLightSensibility = 0.5f;
    });
    // A reference, not a copy. The later checks refill this same quad, so the values read below
    // are the new ones.
    const SpriteFX::Quad& q = *lit.fx->currentQuad;
    // The blue light (0, 0, 1, 1) at full strength times the additive sensibility of 0.5.
    EXPECT_TRUE(Near(q.uvs[2][0], {0, 0, 0.5f, 0.5f}, 1e-4f)) << Str(q.uvs[2][0]);

    lit.fx->ReceiveLights(false);
    EXPECT_EQ(lit.fx->updateEffectsRemainingFrame, 3);  // a slow parameter
    // Three checks run the countdown out, and the last one recomputes the quad.
    for (int i = 0; i < 3; ++i) lit.fx->CheckChanges();
    EXPECT_TRUE(Near(q.uvs[2][0], {0, 0, 0.5f, 0.5f}, 1e-4f)) << "kept";
    // The recomputation did happen: the colours went back to the unlit grey while channel 2 kept
    // the last additive light.
    EXPECT_TRUE(Near(q.colors[0], FXManager::clearedGrey)) << Str(q.colors[0]);
}

TEST_F(SpriteFXTest, SettersScheduleWithoutPostponing) {
    struct Case {
        const char* name;
        int pending;
        float value;  // the applied hue is 10
        int expected;
    };
    // A new value takes the smaller of the pending count and 3, or 3 when nothing is pending.
    // Repeated changes therefore cannot push an update further away, and an equal value schedules
    // nothing.
    constexpr Case kCases[] = {
        {"same value, nothing pending", 0, 10, 0},
        {"same value keeps what is pending", 2, 10, 2},
        {"new value, nothing pending: the slow delay", 0, 20, 3},
        {"new value with 1 pending keeps 1", 1, 20, 1},
        {"new value with 5 pending brings it to 3", 5, 20, 3},
    };
    auto lit = Sprite([](SpriteFX& f) { f._hue = 10; });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The applied value and the authored field are both set back to 10; otherwise the previous
        // case's 20 would decide whether the next value counts as new.
        lit.fx->hue = lit.fx->_hue = 10;
        lit.fx->updateEffectsRemainingFrame = c.pending;
        lit.fx->Hue(c.value);
        EXPECT_EQ(lit.fx->updateEffectsRemainingFrame, c.expected);
    }
    // Clears the countdown left by the last case, so the 1 below comes from Luminosity alone.
    lit.fx->ClearUpdate();
    lit.fx->Luminosity(0.3f);
    EXPECT_EQ(lit.fx->updateEffectsRemainingFrame, 1);  // a fast parameter
    // Additive lights have a countdown of their own, which a change of luminosity leaves alone.
    EXPECT_EQ(lit.fx->updateAddLightsRemainingFrame, 0);
}

TEST_F(SpriteFXTest, AnAnimatedValueIsPickedUpAtTheNextChecks) {
    auto lit = Sprite([](SpriteFX&) {});
    const SpriteFX::Quad& q = *lit.fx->currentQuad;
    // Written past the setter, so nothing is scheduled until a check compares the field with the
    // applied value. That check already counts as the first of the three.
    lit.fx->_hue = 90;  // an animation wrote the authored field
    lit.fx->CheckChanges();
    lit.fx->CheckChanges();
    EXPECT_TRUE(Near(q.uvs[1][0], {0, 0, 1, 0})) << "not yet, in the third check";
    lit.fx->CheckChanges();
    EXPECT_TRUE(Near(q.uvs[1][0], {0, 0, 0, 1})) << Str(q.uvs[1][0]);
}

TEST_F(SpriteFXTest, ChildrenReadTheRootsLookButKeepTheirOwnTintAndSensibilities) {
    // The root and the child differ in hue, tint and self tint, so each getter below shows whose
    // value it returns.
    auto root = fx.MakeLitSprite("Root", fx.MakeSprite(texture, "root"), {0, 0, 0}, [](SpriteFX& f) {
        f._overrideChildren = true;
        f.autoLoadChildren = true;
        f._hue = 90;
        f._tint = {1, 0, 0, 1};
        f._selfTint = {0, 1, 0, 1};
    });
    auto child = fx.MakeLitSprite(
        "Child", fx.MakeSprite(texture, "child"), {0.5f, 0, 0},
        [](SpriteFX& f) {
            f._hue = 10;
            f._tint = {0, 0, 1, 1};
            f._selfTint = {0.5f, 0.5f, 0.5f, 1};
            f._lightSensibility = 0.25f;
        },
        root.object);
    child.fx->Enable();
    root.fx->Enable();
    // Only the root is checked. The child's own CheckChanges is not called, so its quad has to be
    // brought up to date from here.
    root.fx->CheckChanges();

    ASSERT_EQ(root.fx->children.size(), 1u);
    EXPECT_EQ(child.fx->parent.Get(), root.fx);
    // The getter answers with the root's 90 while the child's own field still holds 10.
    EXPECT_EQ(child.fx->Hue(), 90);
    EXPECT_EQ(child.fx->Tint(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(child.fx->SelfTint(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(child.fx->LightSensibility(), 0.25f);
    // The child's quad was recomputed from the root's values in the same check.
    const SpriteFX::Quad& q = *child.fx->currentQuad;
    EXPECT_TRUE(Near(q.uvs[1][0], {0, 0, 0, 1})) << Str(q.uvs[1][0]);
    // Red is 1 * 0.5 * 1 = 0.5; green and blue are multiplied by the red tint's zeros. The root's
    // green self tint is not passed down, or red would be 0 as well.
    EXPECT_TRUE(Near(q.uvs[3][0], {0.5f, 0, 0, 1})) << "white x grey self tint x red tint: " << Str(q.uvs[3][0]);

    // A child that never gets overridden keeps its own look.
    child.fx->neverGetsOverrided = true;
    // The list is collected anew, and the flag keeps the child out of it.
    root.fx->InitChildren();
    EXPECT_TRUE(root.fx->children.empty());
}

TEST_F(SpriteFXTest, FlipsTurnTheQuadObject) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        engine::Vector3 euler;
    };
    // A flip is a half turn of the quad object, not a mirrored mesh: flipX turns it about y and
    // flipY about x.
    constexpr Case kCases[] = {
        {"none", false, false, {0, 0, 0}}, {"x", true, false, {0, 180, 0}}, {"y", false, true, {180, 0, 0}}, {"both", true, true, {180, 180, 0}}};
    auto lit = Sprite([](SpriteFX&) {});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lit.renderer->flipX = c.flipX;
        lit.renderer->flipY = c.flipY;
        // Called directly, so the turn shows without waiting for a check.
        lit.fx->UpdateRenderer(false);
        // Compared as rotations: (180, 180, 0) and (0, 0, 180) are one turn.
        const engine::Quaternion got = lit.fx->quadObject->GetTransform().LocalRotation();
        const engine::Quaternion want = engine::EulerDegrees(c.euler);
        for (engine::Vector3 axis : {engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)}) {
            // Turning the three axes and comparing where they land also avoids the sign of
            // quaternions, where q and -q are the same rotation.
            const engine::Vector3 a = got * axis, b = want * axis;
            EXPECT_NEAR(glm::length(a - b), 0, 1e-4f);
        }
    }
}

TEST_F(SpriteFXTest, QuadsAreCachedPerSprite) {
    auto lit = Sprite([](SpriteFX&) {});
    // Holds a shared pointer to the first quad, so that the later comparison is by identity: an
    // equal but rebuilt quad would fail it.
    auto idleQuad = lit.fx->currentQuad;
    auto run = fx.MakeSprite(texture, "run");
    auto idle = lit.renderer->sprite;
    lit.renderer->sprite = run;
    lit.fx->CheckSpriteChange();
    EXPECT_NE(lit.fx->currentQuad, idleQuad);
    lit.renderer->sprite = idle;
    lit.fx->CheckSpriteChange();
    EXPECT_EQ(lit.fx->currentQuad, idleQuad);
    EXPECT_EQ(lit.fx->quads.size(), 2u);
    // The key is the texture's name followed directly by the sprite's.
    EXPECT_TRUE(lit.fx->quads.contains("Sheetidle"));
    EXPECT_TRUE(lit.fx->quads.contains("Sheetrun"));
    // The renderer has to follow the switch back too, or it would go on drawing the other sprite's
    // mesh.
    EXPECT_EQ(lit.fx->quadRenderer->mesh, idleQuad->mesh);
}

TEST_F(SpriteFXTest, PreviewBuildsTheQuadWhileTheEffectsAreOff) {
    // With the manager inactive the effects count as off: no quad is built, and the plain sprite
    // stays visible.
    manager->active = false;
    ASSERT_FALSE(FXManager::IsActivated());
    auto off = Sprite([](SpriteFX&) {});
    EXPECT_FALSE(off.fx->currentQuad);
    EXPECT_TRUE(off.renderer->IsEnabled());
    auto preview = Sprite([](SpriteFX& f) { f._preview = true; });
    EXPECT_TRUE(preview.fx->currentQuad);
    // The quad now draws in the sprite's place; with both enabled, the sprite would show twice.
    EXPECT_FALSE(preview.renderer->IsEnabled());
}

TEST_F(SpriteFXTest, RemovingTheQuadRestoresTheSprite) {
    auto lit = Sprite([](SpriteFX&) {});
    ASSERT_TRUE(lit.fx->quadObject);
    lit.fx->RemoveQuad(true);
    EXPECT_FALSE(lit.fx->quadObject);
    EXPECT_FALSE(lit.fx->currentQuad);
    EXPECT_TRUE(lit.renderer->IsEnabled());
    // Only the shown quad is let go. The computed one stays under its key and can be used again.
    EXPECT_EQ(lit.fx->quads.size(), 1u);  // the cache stays
    EXPECT_EQ(lit.object->ChildCount(), 0);  // removed at once outside play
}

TEST_F(SpriteFXTest, AMeshSourceDrawsItsQuadInPlaceAndIsRestored) {
    engine::Object* o = fx.w.world.CreateObject("Mesh");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>();
    // A triangle, so the vertex count of 3 below can only come from this mesh and not from a
    // sprite's quad of 4.
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->uv[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    mesh->indices = {0, 1, 2};
    mesh->RecalculateBounds();
    renderer->mesh = mesh;
    // A copy, because setting the texture on the world's source material would change it for
    // everything else that uses it.
    auto material = std::make_shared<engine::Material>(*fx.sourceMaterial);
    material->SetMainTexture(texture);
    renderer->sharedMaterial = material;
    auto* effect = o->AddComponent<SpriteFX>();
    effect->meshRenderer = renderer;
    effect->Enable();
    effect->CheckChanges();
    ASSERT_TRUE(effect->currentQuad);
    // Unlike a sprite, a mesh gets no separate quad object: its own renderer is given the effect's
    // mesh and has to get the old one back later.
    EXPECT_EQ(effect->quadRenderer.Get(), renderer);
    EXPECT_NE(renderer->mesh, mesh);
    EXPECT_EQ(renderer->mesh->vertices.size(), 3u);
    EXPECT_EQ(renderer->sharedMaterial->GetMainTexture(), texture);
    // There is no sprite here, so the texture's name alone is the key.
    EXPECT_TRUE(effect->quads.contains("Sheet"));
    effect->RemoveQuad(true);
    // Compared as pointers: the very mesh and material from before the effect come back, not
    // copies of them.
    EXPECT_EQ(renderer->mesh, mesh);
    EXPECT_EQ(renderer->sharedMaterial, material);
}

TEST(SpriteFXPlayTest, BakedAtStartAndDrawnWithTheSharedMaterial) {
    FXTestWorld fx;
    fx.MakeCamera();
    fx.MakeManager();
    fx.MakeLight("Light", {0, 0, 0});
    auto texture = fx.MakeTexture("Sheet");
    auto lit = fx.MakeLitSprite("Lit", fx.MakeSprite(texture, "idle"), {0, 0, 0}, [](SpriteFX& f) {
        f._receiveLights = true;
        f._simpleLighting = true;
    });
    EXPECT_FALSE(lit.fx->currentQuad);  // not before its first start
    fx.Frames();
    ASSERT_TRUE(lit.fx->currentQuad);
    EXPECT_FALSE(lit.renderer->IsEnabled());
    ASSERT_EQ(fx.device.Passes().size(), 1u);
    const auto& items = fx.device.Passes()[0].items;
    // One item in the one pass: the quad is drawn, and the disabled sprite renderer adds nothing
    // of its own.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].object, "SpriteFX");
    EXPECT_EQ(items[0].shader, SpriteLightingShader::kName);
    EXPECT_EQ(items[0].floats.at("_Active"), 1.0f);
    EXPECT_EQ(items[0].texture, "Sheet");
    // Lit at the light's centre: the quad's light colour is bright.
    EXPECT_GT(lit.fx->currentQuad->colors[0].r, 0.9f);
    QuadFX* quad = lit.fx->quadObject->GetComponent<QuadFX>();
    ASSERT_NE(quad, nullptr);
    EXPECT_GE(quad->id, 0);
    EXPECT_LT(quad->id, 1000000);
    EXPECT_TRUE(quad->hiddenInHierarchy);
}

TEST(SpriteFXPlayTest, DuringPlayOnlyASpriteChangeRecomputes) {
    FXTestWorld fx;
    fx.MakeCamera();
    fx.MakeManager();
    auto texture = fx.MakeTexture("Sheet");
    LightFX* light = fx.MakeLight("Light", {0, 0, 0});
    auto lit = fx.MakeLitSprite("Lit", fx.MakeSprite(texture, "idle"), {0, 0, 0}, [](SpriteFX& f) { f._receiveLights = true; });
    int draws = 0;
    lit.fx->onWillRender.Add(nullptr, "count", [&] { ++draws; });
    fx.Frames();
    // Copied by value, since the quad it is read from could be refilled later.
    const engine::Color baked = lit.fx->currentQuad->colors[0];

    // The light walks away: the baked quad is drawn as it is.
    light->GetObject()->GetTransform().SetLocalPosition({50, 0, 0});
    fx.Frames(5);
    EXPECT_TRUE(Near(lit.fx->currentQuad->colors[0], baked));
    // One draw in the first frame and five more since. The callback ran each time, yet the colours
    // stayed as baked.
    EXPECT_EQ(draws, 6);

    // The animation shows another frame: the draw callback switches to its quad, computed anew.
    lit.renderer->sprite = fx.MakeSprite(texture, "run");
    fx.Frames();
    EXPECT_EQ(lit.fx->quads.size(), 2u);
    ASSERT_TRUE(lit.fx->quads.contains("Sheetrun"));
    EXPECT_EQ(lit.fx->currentQuad, lit.fx->quads["Sheetrun"]);
    EXPECT_EQ(lit.fx->quadRenderer->mesh, lit.fx->currentQuad->mesh);
    // The light is now 50 units away, so the new quad comes out black. It was computed from the
    // lights of this moment, not copied from the baked one.
    EXPECT_TRUE(Near(lit.fx->currentQuad->colors[0], FXManager::black, 1e-3f)) << Str(lit.fx->currentQuad->colors[0]);
}

}  // namespace
}  // namespace morvex::test
