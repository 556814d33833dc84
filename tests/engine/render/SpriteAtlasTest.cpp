/*
 * Packs sprites with SpriteAtlas::Pack and checks where they end up and what that saves in draw
 * calls. Pack works on the sprites it is given: it points them at a shared texture, with a new
 * rect and new UVs, and returns the atlases it made. So the tests note the old vertices first,
 * call Pack, then read the same sprite objects again. Pixels are read straight from the atlas
 * image; only the batching test steps a world with a camera and counts draw calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderWorld;

std::shared_ptr<Texture> Solid(const std::string& name, Color c, int w = 16, int h = 16) {
    auto t = std::make_shared<Texture>(Image(w, h, c));
    t->name = name;
    return t;
}

// The atlas pixel under a UV.
Color Sample(const Texture& t, Vector2 uv) {
    // The cast cuts to the texel holding the point: u 0.5 on a 64-wide texture gives column 32. A
    // coordinate of exactly 1 would give a column or row past the last one, so pass points inside
    // a sprite.
    return t.GetImage().GetPixel(static_cast<int>(uv.x * static_cast<float>(t.Width())),
                                 static_cast<int>(uv.y * static_cast<float>(t.Height())));
}

TEST(SpriteAtlas, PackedSpritesShareATextureAndKeepTheirLooks) {
    const Color colours[] = {Color::Red(), Color::Green(), Color::Blue(), Color(1, 1, 0, 1)};
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Widths 16, 24, 32 and 40, so the packer has to place sprites of unequal size.
    for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Create(Solid("t" + std::to_string(i), colours[i], 16 + 8 * i, 16), {}, {0.5f, 0.5f}, 16));
    // Half of a two-coloured texture, shared with a whole-texture sprite.
    auto halves = std::make_shared<Texture>(Image(32, 16, Color::White()));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) halves->GetImage().SetPixel(x, y, Color::Black());
    // Columns 16 to 31 are black, so this sprite (index 4) is all black, while the next (index 5)
    // is white on its left half and black on its right.
    sprites.push_back(Sprite::Create(halves, Rect(16, 0, 16, 16), {0, 0}, 16));
    sprites.push_back(Sprite::Create(halves));
    auto tiled = Solid("tiled", Color::Red());
    tiled->wrapMode = WrapMode::Repeat;
    sprites.push_back(Sprite::Create(tiled));

    std::vector<std::vector<Vector2>> before;
    for (auto& s : sprites) before.push_back(s->Vertices());
    const auto atlases = SpriteAtlas::Pack(sprites);
    ASSERT_EQ(atlases.size(), 1u);
    const Texture& atlas = *atlases[0];

    // Stops one short of the end: the last sprite is the repeating one, checked on its own below.
    for (size_t i = 0; i + 1 < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprites[i]->texture.get(), &atlas);
        EXPECT_EQ(sprites[i]->Vertices(), before[i]) << "the geometry does not move";
        const auto& uvs = sprites[i]->UVs();
        // UVs 0 and 2 belong to opposite corners, so their mean is the middle of the sprite.
        const Vector2 centre = (uvs[0] + uvs[2]) * 0.5f;
        const Color expected = i < 4 ? colours[i] : i == 4 ? Color::Black() : Color::White();
        // The middle of sprite 5 lies on the seam between white and black, so it is sampled at a
        // quarter and three quarters instead, columns 8 and 24 of its 32.
        if (i != 5) EXPECT_EQ(Sample(atlas, centre), expected);
    }
    // The whole two-coloured sprite still spans both halves.
    const auto& whole = sprites[5]->UVs();
    EXPECT_EQ(Sample(atlas, whole[0] + (whole[2] - whole[0]) * 0.25f), Color::White());
    EXPECT_EQ(Sample(atlas, whole[0] + (whole[2] - whole[0]) * 0.75f), Color::Black());
    EXPECT_EQ(sprites.back()->texture, tiled) << "a repeating texture tiles: it stays alone";

    // A border of edge pixels: just outside the red sprite is still red.
    const Rect r = sprites[0]->rect;
    // The rect is now in atlas pixels. Column x - 1 is the first to the left of the sprite and
    // column xMax the first to its right.
    EXPECT_EQ(atlas.GetImage().GetPixel(static_cast<int>(r.x) - 1, static_cast<int>(r.y)), Color::Red());
    EXPECT_EQ(atlas.GetImage().GetPixel(static_cast<int>(r.xMax()), static_cast<int>(r.yMax()) - 1), Color::Red());
}

TEST(SpriteAtlas, FilterModesDoNotShareAndSmallAtlasesOverflowIntoMore) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 7; ++i) {
        auto t = Solid("t" + std::to_string(i), Color::White(), 24, 24);
        t->filterMode = i < 2 ? FilterMode::Point : FilterMode::Bilinear;
        sprites.push_back(Sprite::Create(t));
    }
    SpriteAtlas::Options small;
    // 24 pixels plus a border of 2 on each side make 28. Two cells take 56 of the 64 pixels, three
    // would need 84.
    small.maxSize = 64;  // two 28-pixel cells a side
    const auto atlases = SpriteAtlas::Pack(sprites, small);
    ASSERT_EQ(atlases.size(), 3u) << "one for the point-filtered two, two for five bilinear (four fit in 64 x 64)";
    EXPECT_EQ(sprites[0]->texture, sprites[1]->texture);
    EXPECT_EQ(sprites[0]->texture->filterMode, FilterMode::Point);
    EXPECT_NE(sprites[2]->texture, sprites[0]->texture);
    // Sprites 2 to 5 fill the first bilinear atlas, and sprite 6 is the fifth, which no longer
    // fits.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(sprites[static_cast<size_t>(i)]->texture, sprites[2]->texture);
    EXPECT_NE(sprites[6]->texture, sprites[2]->texture);
    EXPECT_EQ(sprites[6]->texture, atlases[2]);

    small.maxSize = 32;  // too small for any
    auto lone = Sprite::Create(Solid("a", Color::White(), 24, 24));
    auto other = Sprite::Create(Solid("b", Color::White(), 24, 24));
    // Two cells would need 56 pixels, so these sprites cannot share a side of 32. They must come
    // back with their own textures.
    const std::shared_ptr<Sprite> both[] = {lone, other};
    EXPECT_TRUE(SpriteAtlas::Pack(both, small).empty());
    EXPECT_EQ(lone->texture->name, "a");
}

// Sprites from eight textures in four sorting orders: one draw call per
// texture and order before packing, one in all after.
TEST(SpriteAtlas, PackedSpritesBatchAcrossTextures) {
    RenderWorld r;
    r.AddCamera();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i) sprites.push_back(Sprite::Create(Solid("t" + std::to_string(i), Color::White()), {}, {0.5f, 0.5f}, 16));
    for (int i = 0; i < 64; ++i) {
        SpriteRenderer* s = r.AddSprite("s", {static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 4, 0}, nullptr);
        // Eight renderers share each sprite object, so packing the eight sprites changes what all
        // 64 renderers draw without touching them.
        s->sprite = sprites[static_cast<size_t>(i % 8)];
        s->sortingOrder = i / 16;
    }
    r.w.Step();
    // Sprite i has texture i % 8 and order i / 16, so each pair of texture and order occurs twice,
    // as for i = 0 and i = 8: 8 x 4 = 32 calls.
    EXPECT_EQ(r.device.Passes().at(0).drawCalls, 32);
    SpriteAtlas::Pack(sprites);
    r.w.Step();
    // With one texture left, differing sorting orders alone do not split a call.
    EXPECT_EQ(r.device.Passes().at(0).drawCalls, 1);
    EXPECT_EQ(r.device.Passes().at(0).items.size(), 64u);
}

}  // namespace
}  // namespace engine
