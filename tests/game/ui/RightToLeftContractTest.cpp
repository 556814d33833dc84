// The right-to-left contract of LocalizationData.h, end to end: the table
// gives display order, the text helpers work on it, and a right-to-left text
// mesh turns it back into a correct layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/text/Utf8.h"
#include "game/base/Toolbox.h"
#include "game/ui/LocalizationData.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// Carries one Arabic row, with vowel marks, a placeholder and a bracketed word, through the
// localisation table, the formatter and the mesh. The fixture installs a table built in memory as
// the current one. The first test decodes the table's text to code points, so that the two
// character predicates see letters and not UTF-8 bytes. The other two pass the text through
// Toolbox::FormatText into a TextMesh, then judge the result by glyph position and colour.
bool IsPresentationForm(char32_t c) { return (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0xFB50 && c <= 0xFDFF); }
bool IsVowelMark(char32_t c) { return c >= 0x064B && c <= 0x0652; }

class RightToLeftContractTest : public ::testing::Test {
protected:
    // The row below is positional: key, English, French, nine empty columns, then Arabic as the
    // thirteenth string. One empty string more or less would move the Arabic text into another
    // language's column.
    void SetUp() override {
        LocalizationData::systemLanguageName = [] { return std::string("Arabic"); };
        auto t = std::make_shared<LocalizationData>();
        t->name = "Contract";
        // "بَابٌ. لَا {0}" on the first line, "[نُور] 2026" on the second.
        t->ExcelDataList.push_back({{"Dialogue_Zuvir_GameIntro1", "Door. No {0}\n[Light] 2026", "Porte. Non {0}\n[Lumière] 2026",
                                     "", "", "", "", "", "", "", "", "",
                                     "\xD8\xA8\xD9\x8E\xD8\xA7\xD8\xA8\xD9\x8C. \xD9\x84\xD9\x8E\xD8\xA7 {0}\n"
                                     "[\xD9\x86\xD9\x8F\xD9\x88\xD8\xB1] 2026"}});
        // Only this font carries the right-to-left flag. French gets no font entry at all, and the
        // first test still expects a left-to-right answer after switching to it.
        FontData arabic(AvailableLanguage::Arabic, "DejaVuSans.ttf", true);
        arabic.rightToLeft = true;
        t->FontDataList = {FontData(AvailableLanguage::English, "DejaVuSans.ttf", true), arabic};
        table = t;
        // The finder captures the pointer by value, so it shares ownership of the table with the
        // fixture.
        LocalizationData::SetFinder([t] { return std::vector<std::shared_ptr<LocalizationData>>{t}; });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on in the
        // wrong language.
        ASSERT_EQ(LocalizationData::Entity()->CurrentLanguage(), AvailableLanguage::Arabic);
    }

    engine::test::TestWorld w;
    std::shared_ptr<LocalizationData> table;
};

TEST_F(RightToLeftContractTest, TextsComeBackInDisplayOrder) {
    ASSERT_TRUE(LocalizationData::IsCurrentFontRightToLeft());
    const std::string text = table->GetLocalizedText(LocalizedTextKey::Dialogue_Zuvir_GameIntro1);
    const std::u32string cps = engine::Utf8::Decode(text);

    EXPECT_TRUE(std::none_of(cps.begin(), cps.end(), IsVowelMark)) << "vowel marks dropped";
    EXPECT_TRUE(std::any_of(cps.begin(), cps.end(), IsPresentationForm)) << "letters in presentation forms";
    // The stored text has a vowel mark between the lam and the alef, so a joiner that looked only
    // at direct neighbours would miss the pair.
    EXPECT_NE(cps.find(0xFEFB), std::u32string::npos) << "lam-alef as one ligature, its vowel mark out of the way";

    // One line: the first logical line comes last, and within it the first
    // sentence is last, its full stop before it.
    const size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    // The names follow the order in the string: firstShown holds the second logical line,
    // lastShown the first.
    const std::string firstShown = text.substr(0, newline), lastShown = text.substr(newline + 1);
    EXPECT_NE(firstShown.find("2026"), std::string::npos) << "Western digits, in reading order, on the second logical line";
    EXPECT_NE(lastShown.find("{0}"), std::string::npos) << "the placeholder is whole";
    const size_t stop = lastShown.rfind('.');
    ASSERT_NE(stop, std::string::npos);
    // Three code points also means no space: the one that follows the full stop in reading order
    // ends up on the stop's other side.
    const std::u32string firstSentence = engine::Utf8::Decode(lastShown.substr(stop + 1));
    EXPECT_EQ(firstSentence.size(), 3u) << "the last piece after \".\" is the first sentence: beh-alef-beh";

    // The placeholder fills as in any language.
    const std::string filled = Toolbox::FormatString(text, 3);
    EXPECT_EQ(filled.find("{0}"), std::string::npos);
    EXPECT_NE(filled.find('3'), std::string::npos);

    // Other languages: exactly as stored.
    table->ChangeLanguage(AvailableLanguage::French);
    EXPECT_FALSE(LocalizationData::IsCurrentFontRightToLeft());
    EXPECT_EQ(table->GetLocalizedText(LocalizedTextKey::Dialogue_Zuvir_GameIntro1), "Porte. Non {0}\n[Lumi\xC3\xA8re] 2026");
}

TEST_F(RightToLeftContractTest, EmphasisCodesAndTheMeshTurnItBack) {
    const std::string text = table->GetLocalizedText(LocalizedTextKey::Dialogue_Zuvir_GameIntro1);
    const std::string formatted = Toolbox::FormatText(text, engine::Color::White(), engine::Color::Red());
    // The code for opaque red is ^CFF0000FF. Its hex digits read the same both ways, so the C^ at
    // the end is what proves the reversal.
    EXPECT_NE(formatted.find("FF0000FFC^"), std::string::npos) << "codes reversed for a right-to-left font";

    auto* mesh = w.world.CreateObject("line")->AddComponent<engine::TextMesh>();
    mesh->text = formatted;
    mesh->rightToLeft = LocalizationData::IsCurrentFontRightToLeft();
    mesh->anchor = engine::TextAnchor::UpperRight;
    mesh->Commit();
    ASSERT_EQ(mesh->LineCount(), 2);

    // Line 0 is the first logical line; its first letter (initial beh) is the rightmost glyph.
    const engine::TextMesh::GlyphQuad* rightmost = nullptr;
    for (auto& q : mesh->Quads())
        if (q.line == 0 && (!rightmost || q.rect.x > rightmost->rect.x)) rightmost = &q;
    ASSERT_NE(rightmost, nullptr);
    // The first word begins and ends with beh. The first one joins the alef after it and takes the
    // initial form U+FE91; the last stands alone as U+FE8F, so the shape tells which end of the
    // word is on the right.
    EXPECT_EQ(rightmost->character, 0xFE91u);

    // Line 1: the bracketed word is red, the digits white, and read 2026 left to right.
    std::vector<engine::TextMesh::GlyphQuad> line1;
    for (auto& q : mesh->Quads())
        if (q.line == 1) line1.push_back(q);
    // Sorting by x gives screen order, so the digits gathered below are compared as a reader sees
    // them.
    std::sort(line1.begin(), line1.end(), [](auto& a, auto& b) { return a.rect.x < b.rect.x; });
    std::u32string digits;
    int red = 0;
    for (auto& q : line1) {
        if (q.character >= U'0' && q.character <= U'9') {
            digits.push_back(q.character);
            EXPECT_EQ(q.color, engine::Color::White());
        } else if (q.color == engine::Color::Red()) {
            ++red;
        }
    }
    EXPECT_EQ(engine::Utf8::Encode(digits), "2026");
    // Exactly three also means that the brackets leave no red glyph behind and that the word's
    // vowel mark is gone.
    EXPECT_EQ(red, 3) << "the three letters of the emphasised word";
}

TEST_F(RightToLeftContractTest, TheTextColourReachesTheFirstWords) {
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1};
    const std::string text = table->GetLocalizedText(LocalizedTextKey::Dialogue_Zuvir_GameIntro1);
    auto* mesh = w.world.CreateObject("line")->AddComponent<engine::TextMesh>();
    mesh->text = Toolbox::FormatText(text, grey, engine::Color::Red());
    mesh->rightToLeft = true;
    mesh->Commit();
    int plain = 0, red = 0;
    for (auto& q : mesh->Quads()) {
        if (q.color == engine::Color::Red()) {
            ++red;
            continue;
        }
        ++plain;
        // The colour travels as two hex digits a channel: 0.6 becomes 153 of 255. One such step is
        // about 0.004, well inside the tolerance, while white at 1.0 fails.
        EXPECT_NEAR(q.color.r, 0.6f, 0.01f) << "every plain glyph in the text colour, the first line's too";
    }
    EXPECT_EQ(red, 3);
    // The first line has eight plain characters besides spaces (three letters, the stop, the
    // ligature and the unfilled {0}) and the second has four digits. Twelve pass; the first line
    // alone, even with its two spaces, stops at ten.
    EXPECT_GT(plain, 10);
}

}  // namespace
}  // namespace morvex
