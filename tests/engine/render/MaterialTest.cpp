/*
 * Checks rendering data without drawing a frame: materials and their copies, the sorting layer
 * list, sprite geometry and bounds, and images passing through PNG. Each test compares results
 * with numbers that follow from its own input or from the content it loads. The layer list is
 * reached through static calls and outlives a single load, so the layer tests create a TestWorld
 * before touching it.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(MaterialTest, UnsetParametersReadNeutralAndCopiesAreIndependent) {
    Material m;
    EXPECT_EQ(m.GetShader()->Name(), "Sprites/Default");
    EXPECT_EQ(m.GetFloat("_X"), 0.0f);
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetVector("_V"), Vector4(0));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));
    // Reading _X above must not have created it: an unset parameter gives a neutral value and
    // stays absent.
    EXPECT_FALSE(m.HasProperty("_X"));

    auto texture = std::make_shared<Texture>(4, 4);
    m.SetFloat("_X", 3);
    m.SetTexture("_MainTex", texture);
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    // Taken after the last write to m, so a difference at the end could come only from the writes
    // to the copy.
    const uint64_t before = m.Version();
    Material copy = m;
    copy.SetFloat("_X", 7);
    copy.SetTextureScale("_MainTex", {2, 2});
    EXPECT_EQ(m.GetFloat("_X"), 3.0f);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(copy.GetTexture("_MainTex"), texture) << "textures are shared by copies";
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(m.Version(), before);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

TEST(SortingLayersTest, LoadCases) {
    struct Case {
        const char* name;
        const char* json;
        bool ok;
        std::vector<std::string> layers;
    } cases[] = {
        {"plain list", R"({"sortingLayers": ["Default", "World", "UI"]})", true, {"Default", "World", "UI"}},
        {"Default added first when missing", R"({"sortingLayers": ["Back", "Front"]})", true, {"Default", "Back", "Front"}},
        {"repeats and empties skipped", R"({"sortingLayers": ["Default", "A", "", "A"]})", true, {"Default", "A"}},
        {"wrong shape keeps the list", R"({"layers": []})", false, {"Default"}},
        {"a number is not a name", R"({"sortingLayers": ["Default", 3]})", false, {"Default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row: the third row loads Default and A, yet the failing rows after it
        // expect Default alone, so they rely on a new world starting from that list.
        test::TestWorld w;
        EXPECT_EQ(SortingLayers::Load(nlohmann::json::parse(c.json)), c.ok);
        std::vector<std::string> names;
        for (auto& l : SortingLayers::All()) names.push_back(l.name);
        EXPECT_EQ(names, c.layers);
    }
    test::TestWorld w;
    SortingLayers::Set({"Default", "UI"});
    // An ID is the position in the list, so UI, the second entry, is 1.
    EXPECT_EQ(SortingLayers::NameToID("UI"), 1);
    EXPECT_EQ(SortingLayers::NameToID("Nope"), -1);
    EXPECT_EQ(SortingLayers::IDToName(7), "");
}

TEST(SortingLayersTest, TheGamesLayersComeFromContent) {
    test::TestWorld w;
    ASSERT_TRUE(SortingLayers::LoadFromContent());
    EXPECT_EQ(SortingLayers::IDToName(4), "UI");
    EXPECT_EQ(SortingLayers::DefaultID(), SortingLayers::NameToID("Default"));
    EXPECT_FALSE(SortingLayers::LoadFromContent("render/no_such_table"));
    EXPECT_EQ(SortingLayers::IDToName(4), "UI") << "a failed load keeps the list";
}

TEST(SpriteTest, RegionPivotPolygonAndUVs) {
    auto texture = std::make_shared<Texture>(64, 32);
    // The region is the right half of the texture. At 32 pixels per unit it is 1 x 1 unit, and its
    // left edge has u = 32 / 64 = 0.5.
    auto sprite = Sprite::Create(texture, Rect(32, 0, 32, 32), {0, 0}, 32);
    const auto vs = sprite->Vertices();
    ASSERT_EQ(vs.size(), 4u);
    EXPECT_EQ(vs[0], Vector2(0, 0));
    EXPECT_EQ(vs[2], Vector2(1, 1));
    const auto uvs = sprite->UVs();
    EXPECT_EQ(uvs[0], Vector2(0.5f, 0));
    EXPECT_EQ(uvs[2], Vector2(1, 1));

    test::TestWorld w;
    EXPECT_FALSE(sprite->SetPolygon({{0, 0}, {1, 0}}, {0, 1, 2}));
    EXPECT_TRUE(w.log.Contains("polygon index past its vertices"));
    EXPECT_TRUE(sprite->SetPolygon({{0, 0}, {1, 0}, {0.5f, 1}}, {0, 1, 2}));
    // Polygon points are units from the pivot, mapped back into the region: x 0.5 is 16 pixels, so
    // u = (32 + 16) / 64 = 0.75.
    EXPECT_EQ(sprite->UVs()[2], Vector2(0.75f, 1));
    EXPECT_EQ(sprite->LocalBounds().Size(), Vector3(1, 1, 0));
}

TEST(SpriteTest, FlipsMirrorAroundThePivotInWorldBounds) {
    test::TestWorld w;
    auto sprite = Sprite::Create(std::make_shared<Texture>(32, 16), {}, {0, 0}, 16);  // 2 x 1 units from the pivot
    Object* o = w.world.CreateObject("s");
    o->GetTransform().SetLocalPosition({10, 5, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    struct Case {
        const char* name;
        bool flipX, flipY;
        // The pivot stays at (10, 5) while the extent mirrors around it: flip x turns 10..12 into
        // 8..10, and Min must still be the smaller corner.
        Vector3 min, max;
    } cases[] = {
        {"as drawn", false, false, {10, 5, 0}, {12, 6, 0}},
        {"flip x", true, false, {8, 5, 0}, {10, 6, 0}},
        {"flip y", false, true, {10, 4, 0}, {12, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        EXPECT_EQ(r->WorldBounds().Min(), c.min);
        EXPECT_EQ(r->WorldBounds().Max(), c.max);
    }
}

TEST(ImageTest, PngRoundTripKeepsRowsBottomUp) {
    test::TestWorld w;
    // Marking one bottom and one top corner exposes swapped rows: an image turned over once would
    // bring red back at (0, 1).
    Image image(3, 2, Color::Black());
    image.SetPixel(0, 0, Color::Red());    // bottom left
    image.SetPixel(2, 1, Color::Green());  // top right
    const std::string path = (w.dataDir.Path() / "i.png").string();
    ASSERT_TRUE(image.SavePng(path));
    Image back = Image::LoadPng(path);
    ASSERT_EQ(back.Width(), 3);
    EXPECT_EQ(back.GetPixel(0, 0), Color::Red());
    EXPECT_EQ(back.GetPixel(2, 1), Color::Green());
    EXPECT_EQ(back.GetPixel(9, 9), Color::Clear());

    EXPECT_TRUE(Image::LoadPng((w.dataDir.Path() / "missing.png").string()).Empty());
    EXPECT_TRUE(w.log.Contains("Image: cannot load"));
    // Bytes that are no PNG give an empty image, as a missing file does; the texture loader
    // reports failure as null instead.
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_TRUE(Image::FromPngBytes(junk).Empty());
    EXPECT_EQ(Texture::LoadPng((w.dataDir.Path() / "missing.png").string()), nullptr);
}

}  // namespace
}  // namespace engine
