// What sprites tell a device about their pixels: opaque when every texel
// they can sample has alpha 1, tinted unless their colour is white.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderWorld;

TEST(SpriteOpacity, OpaqueWhenEveryTexelItCanSampleHasFullAlpha) {
    // Rect (0, 0, 8, 8) covers texels 0 to 7. Filtering at its edge blends in texel 8 but not
    // texel 9, which is why those two cases differ. With a repeating texture the whole image
    // counts, even texel (15, 15).
    struct Case {
        const char* name;
        Rect rect;        // of a 16 x 16 texture; empty: the whole texture
        int clearX, clearY;  // a texel made transparent (-1: none)
        WrapMode wrap;
        bool opaque;
    };
    const Case cases[] = {
        {"solid texture", {}, -1, -1, WrapMode::Clamp, true},
        {"a clear texel inside", {}, 5, 9, WrapMode::Clamp, false},
        {"a clear texel beside the rect, where filtering reaches", {0, 0, 8, 8}, 8, 3, WrapMode::Clamp, false},
        {"a clear texel two away from the rect", {0, 0, 8, 8}, 9, 3, WrapMode::Clamp, true},
        {"repeating: a clear texel anywhere counts", {0, 0, 8, 8}, 15, 15, WrapMode::Repeat, false},
    };
    for (const Case& c : cases) {
        auto texture = RenderWorld::MakeTexture(c.name);
        texture->wrapMode = c.wrap;
        // Changed before the sprite is first asked, so no Apply is needed here, unlike in the next
        // test.
        if (c.clearX >= 0) texture->GetImage().SetPixel(c.clearX, c.clearY, Color::Clear());
        auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, 16);
        EXPECT_EQ(sprite->IsOpaque(), c.opaque) << c.name;
    }

    auto rendered = std::make_shared<RenderTexture>(16, 16);
    EXPECT_FALSE(Sprite::Create(rendered, {}, {0.5f, 0.5f}, 16)->IsOpaque()) << "a render texture's pixels are not known";
}

TEST(SpriteOpacity, ChangedPixelsAreSeenOnceApplied) {
    auto texture = RenderWorld::MakeTexture("t");
    auto sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 16);
    // Asks once before the change, so an answer remembered from here would show up as a failure
    // below.
    ASSERT_TRUE(sprite->IsOpaque());
    // One texel at half alpha among the 256 is enough to make the sprite not opaque.
    texture->GetImage().SetPixel(3, 3, Color(1, 1, 1, 0.5f));
    texture->Apply();
    EXPECT_FALSE(sprite->IsOpaque());
    texture->GetImage().SetPixel(3, 3, Color::White());
    texture->Apply();
    EXPECT_TRUE(sprite->IsOpaque());
    // Swapping the texture takes effect without an Apply call.
    sprite->texture = RenderWorld::MakeTexture("clear", Color::Clear());
    EXPECT_FALSE(sprite->IsOpaque()) << "another texture";
}

TEST(SpriteOpacity, DrawItemsCarryOpacityAndTint) {
    // Opaque needs full alpha in both the texels and the renderer's colour. Tinted looks at the
    // colour alone, so a half-clear white colour is tinted, while a half-clear texture under plain
    // white is not.
    struct Case {
        const char* name;
        Color texel;
        Color color;
        bool opaque, tinted;
    };
    const Case cases[] = {
        {"white on solid", Color::Red(), Color::White(), true, false},
        {"tinted on solid", Color::Red(), Color(1, 0.5f, 1, 1), true, true},
        {"see-through colour", Color::Red(), Color(1, 1, 1, 0.5f), false, true},
        {"see-through texture", Color(1, 0, 0, 0.5f), Color::White(), false, false},
    };
    RenderWorld r;
    r.AddCamera();
    float x = -3;
    // Each object carries its case's name, which is how its draw item is found again below. The x
    // positions run from -3 to 0, one unit apart.
    for (const Case& c : cases) r.AddSprite(c.name, {x++, 0, 0}, RenderWorld::MakeTexture(c.name, c.texel))->color = c.color;
    r.w.Step();
    const auto& items = r.device.Passes().at(0).items;
    ASSERT_EQ(items.size(), std::size(cases));
    // Items are matched by name, so the check does not depend on the order they were drawn in.
    for (const auto& item : items)
        for (const Case& c : cases)
            if (item.object == c.name) {
                EXPECT_EQ(item.opaque, c.opaque) << c.name;
                EXPECT_EQ(item.tinted, c.tinted) << c.name;
            }
}

}  // namespace
}  // namespace engine
