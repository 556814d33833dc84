// The character's sprite replacements: shown on the body and extra renderers,
// and given back with none and none.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Dudoz.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"
#include "tests/support/Sprites.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using engine::test::Square;

// Builds a character with a body part and an extra part, gives it outfits, and checks which sprite
// its renderers show. An outfit is a table that pairs a part's own sprite with a replacement, and
// the part's switcher is enabled for as long as that table is applied. The tests apply tables
// through SetReplacements, then pass null to get the first sprites back. The last test does the
// same on an instance of the shipped template, so the authored wiring is covered as well.
struct CharacterWorld {
    engine::test::TestWorld w;
    engine::Object* root = w.world.CreateObject("Dudoz");
    Dudoz* character = root->AddComponent<Dudoz>();
    struct Part {
        engine::SpriteRenderer* renderer;
        SpriteSwitcher* switcher;
        std::shared_ptr<engine::Sprite> own;
        SpriteReplacement* table;
    };
    // MakePart uses w and root, so both parts must be declared after them: members are initialised
    // in declaration order.
    Part body = MakePart("Sprite"), extra = MakePart("Hair");

    CharacterWorld() {
        character->bodySwitcher = {body.switcher};
        character->extraSwitcher = {extra.switcher};
    }
    Part MakePart(const std::string& name) {
        engine::Object* o = w.world.CreateChild(*root, name);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = Square();
        // Three different channel values, so a tint reset to white or written in the wrong order
        // shows up in the comparison.
        r->color = {1, 0.5f, 0.25f, 1};
        auto* s = o->AddComponent<SpriteSwitcher>();
        // Starts off, so a switcher found enabled later was enabled by SetReplacements.
        s->SetEnabled(false);
        auto* table = w.world.CreateObject(name + " outfit")->AddComponent<SpriteReplacement>();
        // The table is keyed by the very sprite the renderer holds, so the renderer's sprite has
        // to be set first.
        table->sprites = {r->sprite};
        table->replacements = {Square()};
        return {r, s, r->sprite, table};
    }
};

TEST(Dudoz, ReplacementsShowOnTheBodyAndExtraSpritesAndNoneGivesTheOwnBack) {
    CharacterWorld f;
    f.character->SetReplacements(f.body.table, f.extra.table);
    EXPECT_EQ(f.character->spriteReplacement.Get(), f.body.table);
    EXPECT_EQ(f.character->extraReplacement.Get(), f.extra.table);
    for (const auto* part : {&f.body, &f.extra}) {
        EXPECT_EQ(part->renderer->sprite, part->table->replacements[0]);
        EXPECT_TRUE(part->switcher->IsEnabled());
        EXPECT_EQ(part->renderer->color, engine::Color(1, 0.5f, 0.25f, 1)) << "the tint stays";
    }
    // Lets frames run with the switchers enabled, so the return to the own sprites is also tested
    // after updates.
    f.w.Step(1.0 / 64, 2);

    f.character->SetReplacements(nullptr, nullptr);
    EXPECT_EQ(f.character->spriteReplacement.Get(), nullptr);
    EXPECT_EQ(f.character->extraReplacement.Get(), nullptr);
    for (const auto* part : {&f.body, &f.extra}) {
        EXPECT_EQ(part->renderer->sprite, part->own);
        EXPECT_FALSE(part->switcher->IsEnabled());
    }
}

TEST(Dudoz, ABodyOnlyOutfitLeavesTheExtraSpriteAlone) {
    CharacterWorld f;
    f.character->SetReplacements(f.body.table, nullptr);
    EXPECT_EQ(f.body.renderer->sprite, f.body.table->replacements[0]);
    EXPECT_EQ(f.extra.renderer->sprite, f.extra.own);
    EXPECT_FALSE(f.extra.switcher->IsEnabled());
}

TEST(Dudoz, TheShippedCharacterShowsAnOutfitOnItsBodySprite) {
    engine::test::TestWorld w;
    engine::Object* t = engine::Resources::LoadTemplate("entities/player/Dudoz");
    ASSERT_NE(t, nullptr);
    engine::Object* copy = engine::Instantiate(*t);
    auto* character = copy->GetComponent<Dudoz>();
    ASSERT_NE(character, nullptr);
    auto* renderer = copy->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    auto* outfit = w.world.CreateObject("Outfit")->AddComponent<SpriteReplacement>();
    // Records the shipped sprite before the swap; the last check reads it back from here.
    outfit->sprites = {renderer->sprite};
    outfit->replacements = {Square()};
    character->SetReplacements(outfit, nullptr);
    EXPECT_EQ(renderer->sprite, outfit->replacements[0]);
    character->SetReplacements(nullptr, nullptr);
    EXPECT_EQ(renderer->sprite, outfit->sprites[0]);
}

}  // namespace
}  // namespace morvex::test
