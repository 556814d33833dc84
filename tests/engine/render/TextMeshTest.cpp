/*
 * Lays out short strings with TextMesh and checks the quads, sizes, bounds and draw lists that
 * result. Make puts a new text object in the fixture's world; the layout tests then set fields and
 * call Commit before reading anything back, while the drawing tests step a frame or call Emit
 * without a commit. The right-to-left tests feed in display-order strings, mostly from
 * Bidi::ToDisplayOrder, so their expected glyphs hold only while the two classes agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderWorld;

class TextMeshTest : public ::testing::Test {
protected:
    // Leaves the commit to the caller, so that fields such as the anchor or the wrap width can be
    // set before the first layout.
    TextMesh* Make(const std::string& text) {
        auto* t = r.w.world.CreateObject("text")->AddComponent<TextMesh>();
        t->text = text;
        t->fontSize = 20;
        return t;
    }
    // Joins characters in quad order, which need not be screen order. A character without a quad,
    // such as a newline, is missing from the result.
    static std::string Characters(const TextMesh& t) {
        std::u32string s;
        for (auto& q : t.Quads()) s.push_back(q.character);
        return Utf8::Encode(s);
    }
    RenderWorld r;
};

TEST_F(TextMeshTest, ColourCodes) {
    struct Case {
        const char* name;
        const char* text;
        bool styling;
        std::string drawn;
        // Colours expected on the first and last quad; they differ only where a code stands in the
        // middle of the text.
        Color first, last;
    } cases[] = {
        {"code colours what follows", "ab^C00FF00FFcd", true, "abcd", Color::White(), Color::Green()},
        {"lower-case hex reads too", "^Cff0000ffx", true, "x", Color::Red(), Color::Red()},
        {"a broken code is text", "^C12x", true, "^C12x", Color::White(), Color::White()},
        {"styling off draws the code", "^C00FF00FFa", false, "^C00FF00FFa", Color::White(), Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMesh* t = Make(c.text);
        t->inlineStyling = c.styling;
        t->Commit();
        EXPECT_EQ(Characters(*t), c.drawn);
        // front() and back() are undefined on an empty vector, so the case has to stop here if
        // nothing was laid out.
        ASSERT_FALSE(t->Quads().empty());
        EXPECT_EQ(t->Quads().front().color, c.first);
        EXPECT_EQ(t->Quads().back().color, c.last);
    }
    TextMesh* tinted = Make("^C00FF00FFa");
    // White at half alpha keeps the code's green and halves its opacity: (0, 1, 0, 1) times (1, 1,
    // 1, 0.5) is (0, 1, 0, 0.5).
    tinted->color = Color(1, 1, 1, 0.5f);
    tinted->Commit();
    EXPECT_EQ(tinted->Quads()[0].color, Color(0, 1, 0, 0.5f)) << "codes are multiplied by the mesh colour";
}

TEST_F(TextMeshTest, AnchorPlacesTheBlock) {
    struct Case {
        TextAnchor anchor;
        float x0, y1;  // where the block's left and top edges fall, in block sizes
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},       {TextAnchor::UpperCenter, -0.5f, 0}, {TextAnchor::UpperRight, -1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f},   {TextAnchor::MiddleCenter, -0.5f, 0.5f},
        {TextAnchor::LowerRight, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextMesh* t = Make("Wave\nLight");
        t->anchor = c.anchor;
        t->Commit();
        ASSERT_EQ(t->LineCount(), 2);
        const Vector2 size = t->Size();
        const Bounds b = t->WorldBounds();
        // Size is in layout units and characterSize turns it into world units. World y points up,
        // so MiddleCenter has its left edge at minus half the width and its top edge at plus half
        // the height.
        EXPECT_NEAR(b.Min().x, c.x0 * size.x * t->characterSize, 1e-4f);
        EXPECT_NEAR(b.Max().y, c.y1 * size.y * t->characterSize, 1e-4f);
    }
}

TEST_F(TextMeshTest, WordWrapAndVisibleCharacters) {
    TextMesh* t = Make("one two three");
    t->Commit();
    const float oneLine = t->Size().x;
    EXPECT_EQ(t->LineCount(), 1);

    // Deriving the wrap from the measured width avoids assuming the font's metrics: at 60 percent
    // the text cannot stay on one line, yet two lines are enough.
    t->wordWrapWidth = static_cast<int>(oneLine * 0.6f);
    t->Commit();
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_LE(t->Size().x, static_cast<float>(t->wordWrapWidth));
    // Lines count from zero, so the last glyph is on the second line.
    EXPECT_EQ(t->Quads().back().line, 1);

    t->text = "unbreakableword";
    t->wordWrapWidth = 40;
    t->Commit();
    EXPECT_GE(t->LineCount(), 3) << "a word wider than the wrap is broken between letters";
    EXPECT_LE(t->Size().x, 40.0f);

    t->text = "abc\ndef";
    t->wordWrapWidth = 0;
    // The newline uses up none of the four: if it counted, only "abc" would be drawn.
    t->visibleCharacters = 4;
    t->Commit();
    const Vector2 size = t->Size();
    EXPECT_EQ(Characters(*t), "abcd");
    t->visibleCharacters = -1;
    t->Commit();
    EXPECT_EQ(t->Size(), size) << "the layout is the whole text's";
}

TEST_F(TextMeshTest, RightToLeftReversesAndLaysOutFromTheRight) {
    // Display order as the table gives it: the first logical line comes last.
    const std::string display = Bidi::ToDisplayOrder("\xD8\xA8\xD8\xA8 12\n\xD9\x84\xD8\xA7");  // "بب 12" / "لا"
    TextMesh* t = Make(display);
    t->rightToLeft = true;
    t->anchor = TextAnchor::UpperRight;
    t->Commit();
    ASSERT_EQ(t->LineCount(), 2);
    // Line 0 is the first logical line: beh beh, then "12" to its left.
    std::vector<const TextMesh::GlyphQuad*> line0;
    for (auto& q : t->Quads())
        if (q.line == 0) line0.push_back(&q);
    ASSERT_EQ(line0.size(), 4u);  // two beh, then the digits (the space has no pixels)
    EXPECT_EQ(line0[0]->character, 0xFE91u) << "the first letter read is the initial beh";
    EXPECT_GT(line0[0]->rect.x, line0[1]->rect.x) << "and it is the rightmost";
    // Named for their place among the quads, not for the digit they hold: the third quad is the 2.
    const auto& one = *line0[2];
    const auto& two = *line0[3];
    EXPECT_EQ(one.character, U'2') << "reversed, the digits are met 2 then 1";
    EXPECT_EQ(two.character, U'1');
    EXPECT_LT(two.rect.x, one.rect.x) << "so they read 12 on screen";
    EXPECT_EQ(t->Quads().back().character, 0xFEFBu) << "the lam-alef ligature on the second line";

    // Reversed colour codes read forward once the mesh reverses the text.
    TextMesh* coded = Make(std::string("\xD8\xA8") + "FF0000FFC^" + "\xD8\xA8");
    // Reversed as a whole, the text becomes beh, ^CFF0000FF, beh: the first letter comes before
    // the code and stays white, the second follows it and is red.
    coded->rightToLeft = true;
    coded->Commit();
    ASSERT_EQ(coded->Quads().size(), 2u);
    EXPECT_EQ(coded->Quads()[0].color, Color::White());
    EXPECT_EQ(coded->Quads()[1].color, Color::Red());
}

TEST_F(TextMeshTest, RightToLeftMirrorsBracketsOutsideLatinRuns) {
    TextMesh* t = Make(Bidi::ToDisplayOrder("(\xD8\xA8) (ab)"));
    t->rightToLeft = true;
    t->Commit();
    // Read on screen from left to right: "(ab)" then "(beh)", each pair of brackets facing its text.
    std::vector<TextMesh::GlyphQuad> quads = t->Quads();
    // Quads come in reading order, so a copy is sorted by x to get what is seen from left to
    // right. The space has no quad, which is why nothing separates the two pairs below.
    std::sort(quads.begin(), quads.end(), [](auto& a, auto& b) { return a.rect.x < b.rect.x; });
    std::u32string seen;
    for (auto& q : quads) seen.push_back(q.character);
    EXPECT_EQ(Utf8::Encode(seen), "(ab)(\xEF\xBA\x8F)");
}

TEST_F(TextMeshTest, MissingFontDrawsNothing) {
    TextMesh* t = Make("x");
    t->fontName = "NoSuchFont.ttf";
    t->Commit();
    EXPECT_TRUE(t->Quads().empty());
    EXPECT_TRUE(r.w.log.Contains("no font file named NoSuchFont.ttf"));
    // The log still holds the first failure, but the two messages differ, so the earlier one
    // cannot satisfy this check.
    t->fontName = "../../etc/passwd";
    t->Commit();
    EXPECT_TRUE(r.w.log.Contains("refused the font name"));
}

TEST_F(TextMeshTest, DrawsAfterAChangeWithoutACommit) {
    r.AddCamera();
    TextMesh* t = Make("Hi");
    r.w.Step();
    ASSERT_EQ(r.device.Passes()[0].items.size(), 1u);
    // Six indices per glyph, two triangles: 12 for "Hi" and 18 once the "!" is added.
    EXPECT_EQ(r.device.Passes()[0].items[0].indexCount, 12u);
    EXPECT_EQ(r.device.Passes()[0].items[0].texture, "DejaVuSans.ttf atlas");
    t->text = "Hi!";
    // Stands in for Commit after a text change: the new layout is then made in time for the next
    // draw.
    t->SetDirty();
    r.w.Step();
    EXPECT_EQ(r.device.Passes()[0].items[0].indexCount, 18u);
}

// A still text reuses its world-space glyphs; moving, resizing or changing it
// gives the vertices a fresh build, the same as a first draw would.
TEST_F(TextMeshTest, GlyphsFollowTheObjectTheSizeAndTheText) {
    Camera* camera = r.AddCamera();
    TextMesh* t = Make("Hi");
    // Each call fills a new list, so the counts below are those of a single Emit.
    auto draw = [&] {
        DrawList list;
        t->Emit(list, *camera);
        return list;
    };
    const DrawList first = draw();
    ASSERT_EQ(first.vertices.size(), 8u);
    ASSERT_EQ(first.indices.size(), 12u);
    const DrawList again = draw();
    EXPECT_EQ(again.vertices[5].position, first.vertices[5].position);
    EXPECT_EQ(again.indices, first.indices);

    t->GetTransform().SetLocalPosition({2, 1, 0});
    const DrawList moved = draw();
    for (size_t i = 0; i < first.vertices.size(); ++i)
        EXPECT_EQ(moved.vertices[i].position, first.vertices[i].position + Vector3(2, 1, 0)) << i;

    // Unlike a new text, a new size is picked up by the next Emit with no SetDirty.
    t->characterSize *= 2;
    const DrawList bigger = draw();
    // The object stands at x = 2, so that is taken off first: only the glyph's offset from the
    // object doubles, not the object's position.
    EXPECT_NEAR(bigger.vertices[2].position.x - 2, (moved.vertices[2].position.x - 2) * 2, 1e-4f);

    t->text = "Hi!";
    t->SetDirty();
    const DrawList longer = draw();
    EXPECT_EQ(longer.vertices.size(), 12u);
    // The third glyph owns vertices 8 to 11, so a last index of 11 shows that the indices were
    // rebuilt along with the vertices.
    EXPECT_EQ(longer.indices.back(), 11u);
}

}  // namespace
}  // namespace engine
