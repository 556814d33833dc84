/*
 * Checks how animator controllers are read from JSON, first from inline text and then through the
 * content folder. A table of broken controllers goes through the parser, each expected to give no
 * controller and an error that holds a given fragment. The shipped logo controller is then stepped
 * frame by frame while a probe component writes the events it hears into the scene's journal, so
 * both the states and the order of events can be compared. The last test covers paths that give no
 * controller. The content root is set by a static call, so the logo test sets it and resets it on
 * each pass.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

TEST(ControllerFiles, BrokenControllersAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* json;
        // A fragment the logged error must contain, not the whole message, so wording around it
        // may change freely.
        const char* why;
    };
    // Each text is well-formed JSON with a broken rule in its content. The int default shows why
    // the reason matters: 4294967305 is 2^32 + 9, so a plain 32-bit wrap would turn it into a
    // believable 9.
    const Case cases[] = {
        {"no layers", R"({"parameters": []})", "needs at least one layer"},
        {"a layer without states", R"({"layers": [{"name": "L", "states": []}]})", "needs at least one state"},
        {"two states of one name", R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "a second state named \"A\""},
        {"an unknown default", R"({"layers": [{"name": "L", "default": "B", "states": [{"name": "A"}]}]})", "no state named \"B\""},
        {"a zero-length clip", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})", "must be above zero"},
        {"an event past the end",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "events": [{"time": 2, "method": "M"}]}]}]})",
         "within the clip"},
        {"an event without a method",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "events": [{"time": 0}]}]}]})", "needs a method"},
        {"an event with two arguments",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "events": [{"time": 0, "method": "M", "int": 1, "string": "x"}]}]}]})",
         "one argument at most"},
        {"an unknown clip", R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "Ghost"}]}]})", "no clip named \"Ghost\""},
        {"an int default past the int range, not wrapped",
         R"({"parameters": [{"name": "P", "type": "int", "default": 4294967305}], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         "past the int range"},
        {"a transition to nowhere",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "no state named \"B\""},
        {"a transition that would always fire",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
         "needs a condition or an exit time"},
        {"an unknown parameter in a condition",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"any": true, "to": "A", "conditions": [{"parameter": "P"}]}]}]})",
         "no parameter named \"P\""},
        {"a trigger compared as a number",
         R"({"parameters": [{"name": "T", "type": "trigger"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"any": true, "to": "A", "conditions": [{"parameter": "T", "mode": "greater", "value": 1}]}]}]})",
         "tested with \"true\" or \"false\""},
        {"a float tested for equality",
         R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A"}],
            "transitions": [{"any": true, "to": "A", "conditions": [{"parameter": "F", "mode": "equals", "value": 1}]}]}]})",
         "compared with \"greater\" or \"less\""},
        {"a speed parameter that is not a float",
         R"({"parameters": [{"name": "I", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "A", "speedParameter": "I"}]}]})",
         "is not a float parameter"},
        {"two parameters of one name",
         R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         "a second parameter named \"P\""},
        {"an unknown parameter type", R"({"parameters": [{"name": "P", "type": "vector"}], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         "expected \"trigger\""},
        {"a typo in a key", R"({"layers": [{"name": "L", "states": [{"name": "A", "lenght": 1}]}]})", "unknown key \"lenght\""},
        {"both a clip and its own", R"({"clips": [{"name": "C", "length": 1}], "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "loop": true}]}]})",
         "not both"},
        {"a bad curve", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "curves": [{"type": "T", "field": "f", "keys": 3}]}]}]})",
         "expected an array of keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so an error logged by an earlier case cannot satisfy the
        // checks of this one.
        TestWorld w;
        // The parse call throws on malformed text, so a typo in the table shows up as an exception
        // and not as the expected refusal.
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "broken.json"));
        // On failure the first logged line is printed; the empty check comes first because front()
        // on an empty list is undefined.
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, c.why)) << (w.log.Lines().empty() ? "" : w.log.Lines().front().text);
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, "broken.json"));
    }
}

// Stands in for the splash component: hears the logo's events by name.
class LogoProbe : public Component {
public:
    // Borrowed from the scene. The handlers use it unchecked, so it must be set before the first
    // frame that can raise an event.
    EventJournal* journal = nullptr;
    void PlayStartupMusic() { journal->lines.push_back("music"); }
    void OnLoadingStart() { journal->lines.push_back("loading"); }
    void OnOpeningEnd() { journal->lines.push_back("opening-end"); }
    void OnDestroySplashScreen() { journal->lines.push_back("destroy"); }
    // The strings bound here are the names a clip's events have to use. The journal words are
    // shorter labels of the probe's own.
    static void Describe(TypeBuilder<LogoProbe>& t) {
        t.Method("PlayStartupMusic", &LogoProbe::PlayStartupMusic);
        t.Method("OnLoadingStart", &LogoProbe::OnLoadingStart);
        t.Method("OnOpeningEnd", &LogoProbe::OnOpeningEnd);
        t.Method("OnDestroySplashScreen", &LogoProbe::OnDestroySplashScreen);
    }
};

// The logo splash as the game's content has it.
TEST(ControllerFiles, TheLogoSplashRunsItsOpening) {
    struct Case {
        const char* name;
        bool skip;  // "Display" asked for during the fade-in
        // Counted from the "FadeIn" trigger, including the two frames run before the skip is
        // decided.
        int framesToDisplay;
    };
    // A frame is an eighth of a second, so 13 frames are 1.625 s and 3 frames are 0.375 s.
    const Case cases[] = {{"played through", false, 13}, {"skipped during the fade-in", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one-state controller only gets the scene built; the logo's replaces it below.
        AnimScene s(R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})");
        Content::SetRoot(MORVEX_SOURCE_DIR "/content");
        RegisterType<LogoProbe>("AnimTest.LogoProbe");
        s.o->AddComponent<LogoProbe>()->journal = &s.journal;
        auto logo = AnimatorController::Load("animations/controllers/CorvaldenLogo");
        ASSERT_TRUE(logo);
        // Compares the pointers, so the path with and without the extension must lead to the same
        // loaded object.
        EXPECT_EQ(AnimatorController::Load("animations/controllers/CorvaldenLogo.json"), logo) << "loaded once, shared";
        s.animator->SetController(logo);
        // Checked before any frame has run: setting the controller alone puts it in its default
        // state.
        EXPECT_EQ(s.State(), "Hidden");
        s.animator->SetTrigger("FadeIn");
        s.Frames(1);
        EXPECT_EQ(s.State(), "FadeIn");
        s.Frames(1);
        // The skip asks for "Display" only while the fade-in plays, telling
        // that state by the hash of its name.
        if (c.skip && s.animator->GetCurrentStateInfo(0).shortNameHash == StateHash("FadeIn")) s.animator->SetTrigger("Display");
        // Two frames have already run, which leaves 11 when played through and 1 after a skip.
        s.Frames(c.framesToDisplay - 2);
        EXPECT_EQ(s.State(), "Display");
        // 17 frames make 2.125 s, one frame more than the display lasts.
        s.Frames(17);  // the 2 s display
        // Both cases expect the same list, so skipping the fade-in must not lose or repeat an
        // event.
        EXPECT_EQ(s.journal.Joined(), "music loading opening-end");
        s.animator->SetTrigger("FadeOut");
        s.Frames(9);
        EXPECT_EQ(s.State(), "FadeOut");
        // The journal is not cleared in between, so "destroy" is the one event the fade-out adds.
        EXPECT_EQ(s.journal.Joined(), "music loading opening-end destroy");
        // A curve whose target is absent costs a warning only; the states and events above still
        // ran.
        EXPECT_TRUE(s.w.log.Contains(LogLevel::Warning, "cannot animate SpriteRenderer.color.a")) << "no sprite in this test";
        EXPECT_FALSE(s.w.log.Contains(LogLevel::Error, ""));
        Content::SetRoot({});
    }
}

TEST(ControllerFiles, MissingFilesGiveNoController) {
    TestWorld w;
    // No animation scene is built in this test, so the types are registered by hand.
    RegisterAnimationTypes();
    EXPECT_FALSE(AnimatorController::Load("animations/controllers/NoSuchThing"));
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "NoSuchThing"));
    // A path that climbs out of the content root is turned down as a path, with a message of its
    // own, and not reported as a missing file.
    EXPECT_FALSE(AnimatorController::Load("../outside"));
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "path refused"));
}

}  // namespace
}  // namespace engine::test
