// Plain sprites reach the device as one quad record each (DrawList.h);
// what a quad cannot carry goes as vertices, and the pipeline keeps both
// kinds in drawing order and merges each only with its own kind.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using test::RenderWorld;

// Keeps a copy of the last pass's list and calls.
class ListDevice final : public RenderDevice {
public:
    std::string_view Name() const override { return "list"; }
    glm::ivec2 ScreenSize() const override { return {800, 600}; }
    void RenderPass(const struct RenderPass& pass) override {
        // Copies the list so a test can read it after the step has ended. A pass without a list
        // leaves an empty one, not the previous pass's. Each pass overwrites the last, so these
        // tests use a single camera.
        list = pass.list ? *pass.list : DrawList{};
        calls = pass.calls;
    }
    void Blit(const Texture&, RenderTexture*, const Material*) override {}
    bool ReadPixels(RenderTexture*, Image&) override { return false; }

    DrawList list;
    std::vector<DrawCall> calls;
};

class SpriteQuadsTest : public ::testing::Test {
protected:
    // Makes a one-unit sprite (16 pixels at 16 per unit) with its pivot a quarter of the way
    // across. With polygon set, the same four corners are given back as an explicit polygon of two
    // triangles: the shape is unchanged, but it must now be drawn from vertices and indices. Each
    // call creates its own Sprite, though all of them share the fixture's texture.
    SpriteRenderer* Add(const std::string& name, Vector3 at, bool polygon = false) {
        Object* o = w.world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(texture, {}, {0.25f, 0.5f}, 16);
        if (polygon) EXPECT_TRUE(r->sprite->SetPolygon(r->sprite->Vertices(), {0, 1, 2, 0, 2, 3}));
        return r;
    }
    void AddCamera() {
        Object* o = w.world.CreateObject("Camera");
        o->GetTransform().SetLocalPosition({0, 0, -10});
        o->AddComponent<Camera>()->orthographicSize = 10;
    }
    // Finds the item by renderer address, since names such as "kept" are used again in every case.
    // Gives null if the renderer was not drawn. The pointer goes into device.list, so it is good
    // only until the next pass replaces that list.
    const DrawItem* ItemOf(const SpriteRenderer* r) const {
        for (const DrawItem& item : device.list.items)
            if (item.renderer == r) return &item;
        return nullptr;
    }

    test::TestWorld w;
    ListDevice device;
    // Built from the world and the device, so it must be declared after both; members are
    // constructed in order of declaration and destroyed in reverse.
    RenderPipeline pipeline{w.world, device};
    std::shared_ptr<Texture> texture = RenderWorld::MakeTexture("t");
};

// Corners are summed from an origin and two edges on one side and read from finished vertices on
// the other, so rounding may differ slightly.
constexpr test::NearWithin Near{1e-5f};

// The quad's corners are where the polygon copy's vertices land, with the
// same UVs, however the object is turned, scaled or mirrored.
TEST_F(SpriteQuadsTest, AQuadHasTheCornersOfItsFourVertices) {
    struct Case {
        const char* name;
        float turn;
        Vector3 scale;
        bool flipX, flipY;
    } cases[] = {
        {"plain", 0, {1, 1, 1}, false, false},
        {"mirrored on x", 0, {1, 1, 1}, true, false},
        {"mirrored on y", 0, {1, 1, 1}, false, true},
        {"turned and stretched", 35, {2, 0.5f, 1}, false, false},
        {"negative scale and both flips", 120, {-1, 3, 1}, true, true},
    };
    AddCamera();
    // Both stand at the same place and get the same colour, turn, scale and flips, so any
    // difference comes from the way they are drawn.
    SpriteRenderer* quad = Add("quad", {1, 2, 0});
    SpriteRenderer* polygon = Add("polygon", {1, 2, 0}, true);
    quad->color = polygon->color = Color(1, 0.5f, 0, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SpriteRenderer* r : {quad, polygon}) {
            r->GetTransform().SetLocalRotation(EulerDegrees({0, 0, c.turn}));
            r->GetTransform().SetLocalScale(c.scale);
            r->flipX = c.flipX;
            r->flipY = c.flipY;
        }
        w.Step();
        const DrawItem* q = ItemOf(quad);
        const DrawItem* p = ItemOf(polygon);
        ASSERT_TRUE(q && p);
        ASSERT_EQ(q->quadCount, 1u);
        EXPECT_EQ(q->indexCount, 0u);
        ASSERT_EQ(p->quadCount, 0u);
        ASSERT_EQ(p->indexCount, 6u);
        const Quad& d = device.list.quads[q->firstQuad];
        // The polygon's indices are 0, 1, 2, 0, 2, 3. Corners 0 to 2 sit at places 0 to 2 of that
        // list, but corner 3 appears only at place 5.
        auto vertex = [&](int k) { return device.list.vertices[device.list.indices[p->firstIndex + (k == 3 ? 5 : k)]]; };
        EXPECT_TRUE(Near(d.origin, vertex(0).position));
        EXPECT_TRUE(Near(d.origin + d.right, vertex(1).position));
        EXPECT_TRUE(Near(d.origin + d.right + d.up, vertex(2).position));
        EXPECT_TRUE(Near(d.origin + d.up, vertex(3).position));
        // A quad stores just two UV corners: x and y belong to corner 0, z and w to the opposite
        // corner 2.
        EXPECT_EQ(Vector2(d.uv.x, d.uv.y), Vector2(vertex(0).uv[0]));
        EXPECT_EQ(Vector2(d.uv.z, d.uv.w), Vector2(vertex(2).uv[0]));
        // Red 1 gives FF, green 0.5 gives 127.5 and rounds to 80, blue 0 gives 00, and alpha 0.25
        // gives 63.75 and rounds to 40, in the top byte.
        EXPECT_EQ(d.color, 0x40'00'80'FFu) << "RGBA8, red in the low byte";
    }
}

// A renderer keeps its quad and bounds while nothing they come from moves.
// After each change below, what it draws is what a renderer set up afresh
// the same way draws.
TEST_F(SpriteQuadsTest, AKeptQuadFollowsEveryChangeAfterItWasDrawn) {
    // Each change gets the parent's transform as well, because a kept quad also goes stale when
    // something above the renderer moves. The lambdas capture nothing, so they convert to plain
    // function pointers. To cover another input of the quad, add a row here and make sure the
    // fresh renderer below copies that input.
    struct Case {
        const char* name;
        void (*change)(SpriteRenderer&, Transform& parent);
    } cases[] = {
        {"moved", [](SpriteRenderer& r, Transform&) { r.GetTransform().SetLocalPosition({3, -1, 0}); }},
        {"its parent moved", [](SpriteRenderer&, Transform& parent) { parent.SetLocalPosition({-2, 4, 0}); }},
        {"its parent turned", [](SpriteRenderer&, Transform& parent) { parent.SetLocalRotation(EulerDegrees({0, 0, 40})); }},
        {"scaled", [](SpriteRenderer& r, Transform&) { r.GetTransform().SetLocalScale({2, 3, 1}); }},
        {"mirrored", [](SpriteRenderer& r, Transform&) { r.flipX = true; }},
        {"a smaller rect", [](SpriteRenderer& r, Transform&) { r.sprite->rect = Rect(4, 2, 8, 6); }},
        {"another pivot", [](SpriteRenderer& r, Transform&) { r.sprite->pivot = {1, 0}; }},
        {"more pixels per unit", [](SpriteRenderer& r, Transform&) { r.sprite->pixelsPerUnit = 64; }},
        {"a larger texture", [](SpriteRenderer& r, Transform&) { r.sprite->texture = std::make_shared<Texture>(Image(32, 8, Color::White())); }},
        {"another sprite", [](SpriteRenderer& r, Transform&) { r.sprite = Sprite::Create(r.sprite->texture, Rect(0, 0, 4, 4), {0, 0}, 8); }},
        {"tinted", [](SpriteRenderer& r, Transform&) { r.color = Color(0.5f, 1, 0.25f, 1); }},
        {"see-through texels", [](SpriteRenderer& r, Transform&) {
             r.sprite->texture->GetImage() = Image(16, 16, Color(1, 1, 1, 0.5f));
             // The new pixels count for opacity once Apply is called.
             r.sprite->texture->Apply();
         }},
    };
    AddCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* parent = w.world.CreateObject("parent");
        parent->GetTransform().SetLocalPosition({1, 1, 0});
        SpriteRenderer* kept = Add("kept", {0.5f, 0.25f, 0});
        kept->GetObject()->SetParent(parent, false);
        // Set after parenting, so the offset is relative to the parent: (1, 1) plus (0.5, 0.25)
        // puts the object at (1.5, 1.25).
        kept->GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
        // The fixture's texture is shared, so changing its pixels would leak into the cases that
        // follow.
        kept->sprite->texture = RenderWorld::MakeTexture("own");  // the case may change its pixels
        // Without this step the renderer would have nothing kept when the change comes, and the
        // comparison would prove nothing.
        w.Step();  // drawn once, so it keeps what it drew
        c.change(*kept, parent->GetTransform());

        // Added only after the change, so it has never drawn anything older. It takes its
        // transform, colour and flips from the kept renderer as they are now, under the same
        // parent.
        SpriteRenderer* fresh = Add("fresh", {0, 0, 0});
        fresh->GetObject()->SetParent(parent, false);
        fresh->GetTransform().SetLocalPosition(kept->GetTransform().LocalPosition());
        fresh->GetTransform().SetLocalRotation(kept->GetTransform().LocalRotation());
        fresh->GetTransform().SetLocalScale(kept->GetTransform().LocalScale());
        // Builds a new Sprite from the four fields instead of sharing the kept one, so anything
        // the old sprite object may hold on to cannot hide a difference.
        fresh->sprite = Sprite::Create(kept->sprite->texture, kept->sprite->rect, kept->sprite->pivot, kept->sprite->pixelsPerUnit);
        fresh->color = kept->color;
        fresh->flipX = kept->flipX;
        fresh->flipY = kept->flipY;
        w.Step();

        const DrawItem* a = ItemOf(kept);
        const DrawItem* b = ItemOf(fresh);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->quadCount, 1u);
        ASSERT_EQ(b->quadCount, 1u);
        const Quad& qa = device.list.quads[a->firstQuad];
        const Quad& qb = device.list.quads[b->firstQuad];
        // Compared exactly, without a tolerance: both renderers start from the same values, so a
        // kept result must match a new one bit for bit.
        EXPECT_EQ(qa.origin, qb.origin);
        EXPECT_EQ(qa.right, qb.right);
        EXPECT_EQ(qa.up, qb.up);
        EXPECT_EQ(qa.uv, qb.uv);
        EXPECT_EQ(qa.color, qb.color);
        EXPECT_EQ(a->opaque, b->opaque);
        EXPECT_EQ(a->tinted, b->tinted);
        EXPECT_EQ(a->depth, b->depth);
        // Bounds are kept like the quad, so they must follow the same changes.
        EXPECT_EQ(kept->WorldBounds().center, fresh->WorldBounds().center);
        EXPECT_EQ(kept->WorldBounds().extents, fresh->WorldBounds().extents);
        w.world.Destroy(parent);
        w.Step();
    }
}

TEST_F(SpriteQuadsTest, WhatAQuadCannotCarryGoesAsVertices) {
    // A quad holds its colour in 8 bits per channel, so a channel outside 0 to 1, or one that is
    // not a number, has to go through vertices, which carry floats. A polygon goes that way
    // whatever its colour. Clear is within range and stays a quad.
    struct Case {
        const char* name;
        Color color;
        bool polygon;
        bool asQuad;
    } cases[] = {
        {"white", Color::White(), false, true},
        {"clear", Color::Clear(), false, true},
        {"brighter than white", Color(2, 1, 1, 1), false, false},
        {"below black", Color(1, -0.1f, 1, 1), false, false},
        {"not a number", Color(1, 1, std::numeric_limits<float>::quiet_NaN(), 1), false, false},
        {"a polygon", Color::White(), true, false},
    };
    AddCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* r = Add(c.name, {0, 0, 0}, c.polygon);
        r->color = c.color;
        w.Step();
        const DrawItem* item = ItemOf(r);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->quadCount, c.asQuad ? 1u : 0u);
        if (!c.asQuad) {
            ASSERT_EQ(item->indexCount, 6u);
            const Color kept = device.list.vertices[device.list.indices[item->firstIndex]].color;
            // NaN is not equal even to itself, so the colours cannot compare equal in that case;
            // it is let through by the isnan test on blue.
            EXPECT_TRUE(kept == c.color || std::isnan(c.color.b)) << "the colour as it was";
        }
        // Switched off so that the cases after it draw without this sprite.
        r->GetObject()->SetActive(false);
    }
}

TEST(QuadColor, PacksToTheNearestStepWithinZeroToOne) {
    // Red is the lowest byte and alpha the highest. 0.5 x 255 is 127.5, which rounds up to 128, or
    // 80 in hex; steps 1, 2, 3 and 4 read back as 04030201. A value outside the range is refused,
    // not clamped, even when it is as close as 1.0001.
    struct Case {
        const char* name;
        Color color;
        bool packs;
        uint32_t packed;
    } cases[] = {
        {"white", Color::White(), true, 0xFFFFFFFFu},
        {"clear", Color::Clear(), true, 0},
        {"halves round up", Color(0.5f, 0, 0, 1), true, 0xFF000080u},
        {"one step each", Color(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f), true, 0x04030201u},
        {"just over one", Color(1.0001f, 1, 1, 1), false, 0},
        {"negative alpha", Color(1, 1, 1, -1), false, 0},
        {"infinite", Color(std::numeric_limits<float>::infinity(), 0, 0, 1), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t packed = 0;
        // The return value has to be checked on its own: a clear colour packs to 0, the same
        // number the variable starts with.
        EXPECT_EQ(Quad::PackColor(c.color, packed), c.packs);
        if (c.packs) EXPECT_EQ(packed, c.packed);
    }
}

// Created out of order so the pipeline moves them: quads merge with the
// quads next to them, never across an item drawn from indices, and each
// call's quads are its own items' quads.
TEST_F(SpriteQuadsTest, QuadsAndIndexedItemsMergeOnlyWithTheirOwnKindInDrawingOrder) {
    AddCamera();
    struct Placed {
        const char* name;
        int order;
        bool polygon;
        float x;
    } sprites[] = {
        {"d", 2, false, 4}, {"p", 1, true, 3}, {"a", 0, false, 1}, {"c", 2, false, 5}, {"b", 0, false, 2}, {"q", 3, true, 6},
    };
    // Sorted by order, the drawing sequence is a, b, p, d, c, q. Within one order the sprites stay
    // as they were created, so d at x 4 comes before c at x 5.
    for (const Placed& s : sprites) Add(s.name, {s.x, 0, 0}, s.polygon)->sortingOrder = s.order;
    w.Step();
    // a and b merge into one call of two quads, p is six indices, d and c merge, and q is six
    // indices again. The four quads share a texture, yet they make two calls because p is drawn
    // between them.
    struct Expected {
        uint32_t quads, indices;
        std::vector<float> xs;  // of the quads' objects, in order
    } expected[] = {{2, 0, {1, 2}}, {0, 6, {}}, {2, 0, {4, 5}}, {0, 6, {}}};
    ASSERT_EQ(device.calls.size(), std::size(expected));
    for (size_t i = 0; i < device.calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        const DrawCall& call = device.calls[i];
        EXPECT_EQ(call.quadCount, expected[i].quads);
        EXPECT_EQ(call.indexCount, expected[i].indices);
        for (uint32_t k = 0; k < call.quadCount; ++k) {
            const Quad& q = device.list.quads[call.firstQuad + k];
            // Pivot at a quarter of the one-unit width: the origin sits 0.25 left of the object.
            EXPECT_NEAR(q.origin.x, expected[i].xs[k] - 0.25f, 1e-5f);
            // Within a quad call, items and quads run in step: item firstItem + k owns quad
            // firstQuad + k. This checks that both were moved together when the pipeline sorted
            // them.
            const DrawItem& item = device.list.items[call.firstItem + k];
            EXPECT_EQ(item.firstQuad, call.firstQuad + k);
            EXPECT_NEAR(item.renderer->GetTransform().Position().x, expected[i].xs[k], 1e-5f);
        }
    }
}

// The null recorder counts a quad as the six indices of its two triangles.
TEST(SpriteQuadsRecord, TheNullRecorderCountsAQuadAsSixIndices) {
    RenderWorld r;
    r.AddCamera();
    r.AddSprite("s", {0, 0, 0}, RenderWorld::MakeTexture("t"));
    r.w.Step();
    ASSERT_EQ(r.device.Passes().size(), 1u);
    ASSERT_EQ(r.device.Passes()[0].items.size(), 1u);
    // The sprite goes out as a quad, yet the recorded count is that of two triangles, so tests
    // reading the recorder need not know which way a sprite was drawn.
    EXPECT_EQ(r.device.Passes()[0].items[0].indexCount, 6u);
    EXPECT_EQ(r.device.Passes()[0].drawCalls, 1);
}

}  // namespace
}  // namespace engine
