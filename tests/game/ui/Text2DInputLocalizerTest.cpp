// Text2DInputLocalizer on virtual SDL pads: the save-slot popup's prompt
// follows the controller model in use, once per change, with the emphasis
// colour on the bracketed part in every language, right to left included;
// the default text when nothing matches; listening only while enabled.

#include "game/ui/Text2DInputLocalizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text/Bidi.h"
#include "game/base/Toolbox.h"
#include "game/ui/Text2DLocalizer.h"
#include "tests/game/ui/PromptWorld.h"

namespace morvex::test {
namespace {

using K = LocalizedTextKey;
using L = AvailableLanguage;
using Model = ControllerManager::ControllerModel;

// Adds to PromptWorld a way to build a prompt with chosen entries, and the expected text in the
// form the mesh holds it.
struct Text2DInputLocalizerTest : PromptWorld {
    // Has to equal the colour of the shipped prompt, since the expected strings are compared with
    // the mesh's whole text, colour markup included.
    static constexpr engine::Color kGold{1, 0.82f, 0.3f, 1};  // the shipped prompt's emphasis
    // Expected texts go through the game's own formatter, so the tests spell out only the
    // bracketed sentence. That the right part is emphasised is checked separately through Read.
    static std::string Formatted(const std::string& text) {
        return Toolbox::FormatText(text, engine::Color::White(), kGold);
    }
    static TranslatedText Text(K key) { return TranslatedText(key); }

    // A prompt made here: a text mesh and the localiser with these entries.
    Text2DInputLocalizer* MadePrompt(std::vector<Text2DInputLocalizer::ControllerToText> texts) {
        engine::Object* o = w.world.CreateObject("prompt");
        // Kept inactive until every field is set, so that the localiser is first enabled with its
        // entries, default text and colour in place. The text can then be checked as soon as this
        // returns.
        o->SetActive(false);
        o->AddComponent<engine::TextMesh>();
        auto* prompt = o->AddComponent<Text2DInputLocalizer>();
        prompt->texts = std::move(texts);
        prompt->defaultTranslatedText = Text(K::Controls_PressToStart_Touch);
        prompt->emphasisColor = kGold;
        o->SetActive(true);
        return prompt;
    }
    // Follows the prompt's own reference, which MadePrompt does not set; it is valid once the
    // localiser has been enabled beside a mesh.
    static engine::TextMesh& MeshOf(Text2DInputLocalizer* prompt) { return *prompt->textMesh.Get(); }
};

TEST_F(Text2DInputLocalizerTest, ThePromptFollowsTheControllerInUseOncePerChange) {
    Start();
    Text2DInputLocalizer* prompt = ShippedPrompt();
    ASSERT_NE(prompt, nullptr);
    engine::TextMesh& mesh = MeshOf(prompt);
    EXPECT_EQ(mesh.text, Formatted("Press [Enter] to start")) << "the keyboard is in use";
    EXPECT_EQ(Read(mesh).emphasised, U"Enter");
    EXPECT_TRUE(Read(mesh).plainBothSides);

    // Each step: the controller in use changes once, the prompt is rewritten
    // (the text is blanked before, so any rewrite shows), then the same
    // controller again rewrites nothing.
    struct Step {
        const char* name;
        std::function<void()> act, again;
        const char* text;
        std::u32string emphasised;
    };
    // Declared outside the table because the first step's action sets it and its repeat presses
    // it; the lambdas see it by reference.
    VirtualPad* pad = nullptr;
    const Step steps[] = {
        {"a PlayStation-style pad", [&] { pad = &AttachActive("Wireless Controller"); }, [&] { Press(*pad); },
         "Press [\xE2\x9C\x95] to start", U"\u2715"},
        {"back to the keyboard", [&] { PressKey(); }, [&] { PressKey(); }, "Press [Enter] to start", U"Enter"},
    };
    int changes = 0;
    // Added after Start, so the count covers only the changes made by the steps: 1 after the
    // first, 2 after the second.
    ControllerManager::onControllerChange.Add(nullptr, "count", [&] { ++changes; });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = changes;
        mesh.text.clear();
        s.act();
        EXPECT_EQ(changes, before + 1);
        EXPECT_EQ(mesh.text, Formatted(s.text));
        EXPECT_EQ(Read(mesh).emphasised, s.emphasised);
        // Blanked a second time and followed by three frames, so that a late rewrite would show as
        // well as an immediate one.
        mesh.text.clear();
        s.again();
        Frame(3);
        EXPECT_EQ(changes, before + 1);
        EXPECT_EQ(mesh.text, "") << "no change, no refresh";
    }
}

TEST_F(Text2DInputLocalizerTest, TheEmphasisLandsOnTheBracketedPartRightToLeft) {
    Start();
    Text2DInputLocalizer* prompt = ShippedPrompt();
    ASSERT_NE(prompt, nullptr);
    engine::TextMesh& mesh = MeshOf(prompt);
    table->ChangeLanguage(L::Arabic);
    ASSERT_TRUE(mesh.rightToLeft) << "the Text2DLocalizer beside it sets the direction";

    struct Case {
        const char* name;
        std::function<void()> use;
        std::u32string emphasised;  // read left to right on screen
    };
    VirtualPad* pad = nullptr;
    // Takes the previous pad away before the next is attached, so at most one of this test's pads
    // is connected. On the first call there is none to detach.
    auto use = [&](const char* name) {
        if (pad) Detach(*pad);
        pad = &AttachActive(name);
    };
    // The rows run in order and build on each other: the first uses the keyboard active since
    // Start, and the last turns the mouse off before a key press to reach the touch model. An
    // empty expected string marks that last row, which is checked by letter count and direction
    // instead.
    const Case cases[] = {
        {"keyboard: a Latin word in an Arabic line", [] {}, U"Enter"},
        {"PlayStation-style", [&] { use("Wireless Controller"); }, U"\u2715"},
        {"Switch-style", [&] { use("Pro Controller"); }, U"B"},
        {"touch: an Arabic word", [&] { parameters->useMouse = false; PressKey(); }, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.use();
        // Read lists the glyphs in screen order from left to right, so the start of a
        // right-to-left line is at the back of the list.
        const Shown shown = Read(mesh);
        EXPECT_TRUE(shown.contiguous);
        EXPECT_TRUE(shown.plainBothSides) << "the bracketed part stands between the two plain words";
        // The line's first letter (alef of the verb) is the rightmost glyph, in plain white.
        ASSERT_FALSE(shown.all.empty());
        EXPECT_TRUE(engine::Bidi::IsRightToLeftLetter(shown.all.back()));
        if (!c.emphasised.empty()) {
            EXPECT_EQ(shown.emphasised, c.emphasised);
        } else {
            // "حفظا": four letters once its vowel marks are dropped, all emphasised.
            EXPECT_EQ(shown.emphasised.size(), 4u);
            for (char32_t ch : shown.emphasised) EXPECT_TRUE(engine::Bidi::IsRightToLeftLetter(ch));
        }
        EXPECT_EQ(mesh.text.find('['), std::string::npos) << "the brackets are markup, never drawn";
    }
    EXPECT_EQ(ControllerManager::Instance()->GetCurrentModel(), Model::Touch);
}

TEST_F(Text2DInputLocalizerTest, ALanguageChangeWhileShownRewritesThePrompt) {
    Start();
    Text2DInputLocalizer* prompt = ShippedPrompt();
    ASSERT_NE(prompt, nullptr);
    // No controller changes here, so the rewrite can come only from the change of language.
    table->ChangeLanguage(L::French);
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // "e" after the accented letter is one.
    EXPECT_EQ(MeshOf(prompt).text, Formatted("Appuie sur [Entr\xC3\xA9" "e] pour commencer"));
    EXPECT_EQ(Read(MeshOf(prompt)).emphasised, U"Entr\u00E9e");
}

TEST_F(Text2DInputLocalizerTest, TheDefaultTextWhenNoEntryMatches) {
    Start();
    // The cases below count on the keyboard being in use: their entries are for other models, or
    // for the keyboard with an empty text first.
    ASSERT_EQ(manager->GetCurrentModel(), Model::Keyboard);
    using Entry = Text2DInputLocalizer::ControllerToText;
    // In the second case a later entry for the same model does have a text, yet the default is
    // expected: the first match decides, and the search does not go on.
    struct Case {
        const char* name;
        std::vector<Entry> texts;
    } cases[] = {
        {"entries for two other models", {{Model::XboxController, Text(K::Controls_PressToStart_Xbox)},
                                          {Model::SonyController, Text(K::Controls_PressToStart_Sony)}}},
        {"the first matching entry has no text", {{Model::Keyboard, TranslatedText()},
                                                  {Model::Keyboard, Text(K::Controls_PressToStart_Keyboard)}}},
        {"no entries", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text2DInputLocalizer* prompt = MadePrompt(c.texts);
        EXPECT_EQ(MeshOf(prompt).text, Formatted("Tap [a save] to start"));
        // Destroyed at once, so the prompt of one case is not still listening in the next.
        w.world.DestroyImmediate(prompt->GetObject());
    }
    // The opposite case: with a usable entry for the keyboard the default text is not taken.
    Text2DInputLocalizer* matching = MadePrompt({{Model::Keyboard, Text(K::Controls_PressToStart_Keyboard)}});
    EXPECT_EQ(MeshOf(matching).text, Formatted("Press [Enter] to start"));
}

// Start is not called, so there is no controller manager. Even though the entry is for the
// keyboard, the prompt shows its default text and must not create the manager by asking for it.
TEST_F(Text2DInputLocalizerTest, WithoutAControllerManagerTheDefaultTextAndNoListening) {
    const int listening = ControllerManager::onControllerChange.Count();
    Text2DInputLocalizer* prompt = MadePrompt({{Model::Keyboard, Text(K::Controls_PressToStart_Keyboard)}});
    EXPECT_EQ(MeshOf(prompt).text, Formatted("Tap [a save] to start"));
    EXPECT_EQ(ControllerManager::onControllerChange.Count(), listening);
    EXPECT_FALSE(ControllerManager::HasInstance()) << "none was made on demand";
}

TEST_F(Text2DInputLocalizerTest, ListensOnlyWhileEnabledWithOneSubscriptionAfterManyCycles) {
    Start();
    // Counted after Start, when the shipped scene may already have its own listeners; the checks
    // below compare only the difference.
    const int controllerListeners = ControllerManager::onControllerChange.Count();
    const int languageListeners = table->OnUpdateLocalizer.Count();
    Text2DInputLocalizer* prompt = MadePrompt({{Model::Keyboard, Text(K::Controls_PressToStart_Keyboard)},
                                               {Model::SonyController, Text(K::Controls_PressToStart_Sony)}});
    // Each round switches off the component and then the object, and brings them back in the other
    // order, so the object wakes while the component is still disabled. A subscription left behind
    // in any round would raise the counts above one.
    for (int i = 0; i < 5; ++i) {
        prompt->SetEnabled(false);
        prompt->GetObject()->SetActive(false);
        prompt->GetObject()->SetActive(true);
        prompt->SetEnabled(true);
    }
    EXPECT_EQ(ControllerManager::onControllerChange.Count(), controllerListeners + 1);
    EXPECT_EQ(table->OnUpdateLocalizer.Count(), languageListeners + 1);

    prompt->SetEnabled(false);
    EXPECT_EQ(ControllerManager::onControllerChange.Count(), controllerListeners);
    EXPECT_EQ(table->OnUpdateLocalizer.Count(), languageListeners);
    // With the text blank, a reaction to either the pad or the language would leave something in
    // it.
    MeshOf(prompt).text.clear();
    AttachActive("Wireless Controller");
    table->ChangeLanguage(L::French);
    EXPECT_EQ(MeshOf(prompt).text, "") << "deaf while disabled";

    // Enabling reads both the controller and the language as they are now: French from the
    // language change, the cross sign from the pad attached while disabled.
    prompt->SetEnabled(true);
    EXPECT_EQ(MeshOf(prompt).text, Formatted("Appuie sur [\xE2\x9C\x95] pour commencer")) << "caught up at enabling";
}

TEST_F(Text2DInputLocalizerTest, ContentNamesItsFields) {
    const engine::TypeInfo* type = engine::Types::Find("Text2DInputLocalizer");
    ASSERT_NE(type, nullptr);
    // The fields are looked up by string, so renaming a member's registered name fails here, where
    // the compiler would say nothing.
    for (const char* field : {"texts", "defaultTranslatedText", "emphasisColor", "textMesh"})
        EXPECT_NE(engine::FindField(*type, field), nullptr) << field;
    Text2DInputLocalizer* prompt = ShippedPrompt();
    ASSERT_NE(prompt, nullptr);
    // Must hold before entry 2 is read below.
    ASSERT_EQ(prompt->texts.size(), 5u);
    EXPECT_EQ(prompt->texts[2].model, Model::DefaultController);
    EXPECT_EQ(prompt->texts[2].translatedText.key, K::Controls_PressToStart_Xbox) << "generic pads read like an Xbox pad";
    EXPECT_EQ(prompt->defaultTranslatedText.key, K::Controls_PressToStart_Touch);
    EXPECT_NE(prompt->GetComponent<Text2DLocalizer>(), nullptr);
    // Two localisers sit on one object. The Text2DLocalizer is there with autoText off, and the
    // prompt's words come from the entries checked above.
    EXPECT_FALSE(prompt->GetComponent<Text2DLocalizer>()->autoText);
}

}  // namespace
}  // namespace morvex::test
