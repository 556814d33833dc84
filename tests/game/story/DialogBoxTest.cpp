// The typewriter: one character per charDelay of game time, pauses after
// punctuation, emphasis markers, and the full-text event.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/story/DialogBox.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/TranslatedText.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

// Holds one typewriter box on its own text mesh, with done counting how often the full-text event
// has been raised.
struct BoxWorld {
    engine::test::TestWorld w;
    engine::Object* o = w.world.CreateObject("Box");
    engine::TextMesh* mesh = o->AddComponent<engine::TextMesh>();
    // Members initialise in declaration order, so o and mesh must stay above this line for MakeBox
    // to use them. done gets its 0 only afterwards, which is harmless because the callback merely
    // gets registered here.
    DialogBox* box = MakeBox();
    int done = 0;

    DialogBox* MakeBox() {
        auto* b = o->AddComponent<DialogBox>();
        b->textMesh = mesh;
        b->emphaseChars = {"[", "]"};
        b->charDelay = 1.0f / 16;  // four frames of 1/64 s
        b->pauseDelay = 1;
        // The callback captures this, so a BoxWorld has to stay where it was built; a copy would
        // still count in the first object.
        b->onTextFullyDisplayed.Add(nullptr, "done", [this](DialogBox*) { ++done; });
        return b;
    }
};

// Frames of 1/64 s after Init, and what is revealed then.
TEST(DialogBox, TypesOneCharacterPerDelayAndPausesAfterPunctuation) {
    // The frame counts follow from four frames per character and 64 per second of pause. In
    // "ab.cd" the full stop lands on frame 12, so "c" comes at 12 + 64 + 4 = 80 and frame 79 still
    // shows "ab.". A comma waits 32 frames: 8 + 32 + 4 = 44.
    struct Case {
        const char* name;
        const char* text;
        int frames;
        const char* revealed;
    };
    // After "!" or "?" the pause is held back until the following space is typed: "a! " is
    // complete at frame 12 and "b" follows at 80. A second mark only adds its own four frames,
    // hence 84.
    constexpr Case kCases[] = {
        {"three characters", "ab.cd", 12, "ab."},
        {"a full stop waits a second more", "ab.cd", 79, "ab."},
        {"... then the next", "ab.cd", 80, "ab.c"},
        {"a comma half a second", "a,b", 43, "a,"},
        {"... then the next", "a,b", 44, "a,b"},
        {"a semicolon a second", "a;b", 75, "a;"},
        {"... then the next", "a;b", 76, "a;b"},
        {"after a cry the space pauses", "a! b", 79, "a! "},
        {"... then the next", "a! b", 80, "a! b"},
        {"two cries, one pause", "a?! b", 83, "a?! "},
        {"... then the next", "a?! b", 84, "a?! b"},
        {"markers take a step", "[a]b", 12, "[a]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        BoxWorld b;
        b.box->Init(c.text, engine::Color::White(), {1, 0, 0, 1});
        b.w.Step(1.0 / 64, c.frames);
        // currentText keeps the markers, which is why "[a]" is expected here rather than "a".
        EXPECT_EQ(b.box->currentText, c.revealed);
    }
}

TEST(DialogBox, EmphasisShowsInItsColourAndMarkersNeverShow) {
    BoxWorld b;
    b.box->Init("a[b]c", engine::Color::White(), {1, 0.5f, 0, 1});
    // The code is "^C" followed by red, green, blue and alpha in hex. Half intensity is cut, not
    // rounded: 0.5 * 255 = 127.5 gives 7F.
    EXPECT_EQ(DialogBox::GetColorCode({1, 0.5f, 0, 1}), "^CFF7F00FF");
    EXPECT_EQ(b.box->formattedText, "^CFFFFFFFFa^CFF7F00FFb^CFFFFFFFFc");
    EXPECT_EQ(b.mesh->text, b.box->formattedText);
    // Eight frames type two characters, but the bracket is not in the mesh's text, so just one
    // counts as visible.
    b.w.Step(1.0 / 64, 8);  // "a["
    EXPECT_EQ(b.mesh->visibleCharacters, 1);
    b.w.Step(1.0 / 64, 8);  // "a[b]"
    EXPECT_EQ(b.mesh->visibleCharacters, 2);
}

TEST(DialogBox, TheWholeTextRaisesTheEventOnceAndAnEndingCryAddsNoPause) {
    BoxWorld b;
    b.box->Init("hi!", engine::Color::White(), engine::Color::White());
    b.w.Step(1.0 / 64, 12);
    EXPECT_TRUE(b.box->FullTextIsDisplayed());
    EXPECT_EQ(b.done, 1);
    b.w.Step(1.0 / 64, 8);
    EXPECT_EQ(b.done, 1);
    EXPECT_EQ(b.mesh->visibleCharacters, -1) << "everything shows";

    // A new Init arms the event again, so completing this line by hand brings the count to 2.
    b.box->Init("a longer line", engine::Color::White(), engine::Color::White());
    b.box->DisplayFullText();
    EXPECT_TRUE(b.box->FullTextIsDisplayed());
    EXPECT_EQ(b.done, 2);
}

TEST(DialogBox, WithoutTwoMarkersNothingIsTyped) {
    BoxWorld b;
    // Init must come after this replacement. Forty frames would otherwise be ample, as "abc" needs
    // 12.
    b.box->emphaseChars = {"*"};
    b.box->Init("abc", engine::Color::White(), engine::Color::White());
    b.w.Step(1.0 / 64, 40);
    EXPECT_TRUE(b.box->currentText.empty());
    EXPECT_EQ(b.done, 0);
}

TEST(DialogBox, InArabicTheWholeLineShowsAtOnce) {
    BoxWorld b;
    LocalizationData* table = LocalizationData::Entity();
    ASSERT_NE(table, nullptr);
    table->ChangeLanguage(AvailableLanguage::Arabic, false);
    b.box->Init(TranslatedText(LocalizedTextKey::Dialogue_Zuvir_GameIntro1).ToString(), engine::Color::White(), engine::Color::White());
    EXPECT_TRUE(b.box->FullTextIsDisplayed());
    EXPECT_EQ(b.done, 1) << "the completion event at once";
    // The language stays Arabic, so the switch alone makes the difference between the two lines.
    b.box->disableAnimationInRTLLanguages = false;
    b.box->Init("abc", engine::Color::White(), engine::Color::White());
    EXPECT_FALSE(b.box->FullTextIsDisplayed()) << "typed when the switch is off";
}

TEST(DialogBox, TypingStopsWhileTheTimeScaleIsZero) {
    BoxWorld b;
    b.box->Init("abc", engine::Color::White(), engine::Color::White());
    // Stopped after Init, so this covers a line already under way; at normal scale all three
    // characters would be out by frame 12.
    engine::Time::SetTimeScale(0);
    b.w.Step(1.0 / 64, 40);
    EXPECT_TRUE(b.box->currentText.empty());
}

}  // namespace
}  // namespace morvex::test
