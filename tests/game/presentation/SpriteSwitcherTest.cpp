// Sprite switchers and their replacement tables: what is replaced, when it
// is replaced again, and what a switcher without a table leaves alone.

#include <gtest/gtest.h>

#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// Every test starts with the renderer showing sprites[0] and a switcher that has been given no
// table. The table holds six sprites but only five replacements, so index 5 is listed without a
// counterpart.
class SpriteSwitcherTest : public ::testing::Test {
protected:
    SpriteSwitcherTest() {
        auto sheet = fx.MakeTexture("Body");
        auto outfit = fx.MakeTexture("Outfit");
        for (int i = 0; i < 6; ++i) sprites.push_back(fx.MakeSprite(sheet, "body" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) replacements.push_back(fx.MakeSprite(outfit, "outfit" + std::to_string(i)));
        table = fx.w.world.CreateObject("Outfit")->AddComponent<SpriteReplacement>();
        table->sprites = sprites;
        table->replacements = replacements;
        engine::Object* o = fx.w.world.CreateObject("Body");
        renderer = o->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprites[0];
        switcher = o->AddComponent<SpriteSwitcher>();
    }

    // Declared first, so it is destroyed last. The raw pointers below refer to components created
    // in its world and own nothing.
    FXTestWorld fx;
    std::vector<std::shared_ptr<engine::Sprite>> sprites, replacements;
    SpriteReplacement* table;
    engine::SpriteRenderer* renderer;
    SpriteSwitcher* switcher;
};

TEST_F(SpriteSwitcherTest, TheTableGivesTheReplacementAtTheSpritesIndex) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Sprite> sprite, expected;
    };
    auto stranger = fx.MakeSprite(fx.MakeTexture("Other"), "stranger");
    // The two lists pair up by index: sprites[4] gives replacements[4], while sprites[5] and a
    // sprite missing from the list both come back unchanged, not as null.
    const Case kCases[] = {
        {"first", sprites[0], replacements[0]},
        {"last with a replacement", sprites[4], replacements[4]},
        {"index past the replacements", sprites[5], sprites[5]},
        {"not listed", stranger, stranger},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table->GetReplacementSprite(c.sprite), c.expected);
    }
}

TEST_F(SpriteSwitcherTest, ReplacesAtOnceAndAgainAfterAnAnimationChangesTheSprite) {
    // No frame runs before the checks that follow, so the swap and the tint must happen inside
    // this call.
    switcher->SetSpriteReplacement(table, {1, 0.5f, 0.5f, 1});
    EXPECT_TRUE(switcher->IsEnabled());
    EXPECT_EQ(renderer->sprite, replacements[0]);
    EXPECT_EQ(renderer->color, engine::Color(1, 0.5f, 0.5f, 1));
    fx.Frames();
    // Writing an original sprite over the replacement makes the switcher look it up again: index 2
    // must give replacements[2] after the frames run.
    renderer->sprite = sprites[2];  // the animation's next frame
    fx.Frames();
    EXPECT_EQ(renderer->sprite, replacements[2]);
    // An all-zero colour counts as no tint and gives white; applied literally, it would make the
    // sprite invisible.
    switcher->SetSpriteReplacement(table, {0, 0, 0, 0});
    EXPECT_EQ(renderer->color, engine::Color::White());
}

TEST_F(SpriteSwitcherTest, ADisabledSwitcherGivenATableKeepsTheColourAskedFor) {
    // Disabled first, so that only the call with a table can turn the switcher back on; the colour
    // passed in must survive that enabling.
    switcher->SetEnabled(false);
    switcher->SetSpriteReplacement(table, {0.2f, 0.3f, 0.4f, 1});
    EXPECT_TRUE(switcher->IsEnabled());
    EXPECT_EQ(renderer->color, engine::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(renderer->sprite, replacements[0]);
}

TEST_F(SpriteSwitcherTest, NoTableDisablesItAndLeavesTheSprite) {
    switcher->SetSpriteReplacement(nullptr, {0, 0, 0, 0});
    EXPECT_FALSE(switcher->IsEnabled());
    EXPECT_EQ(renderer->sprite, sprites[0]);
    // Further frames show that no later update replaces the sprite either.
    fx.Frames(2);
    EXPECT_EQ(renderer->sprite, sprites[0]);
}

}  // namespace
}  // namespace morvex::test
