/*
 * Checks the animator as a state machine: when events are raised, when transitions are taken, and
 * what survives a reset or a change of controller. Most tests play one shared controller in an
 * AnimScene and compare the journal of events and the name of the current state. The expected
 * strings rest on the order within a frame: the playhead advances and raises the events it passes,
 * then a transition may be taken, and the new state raises its own first events on the next frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

// Idle loops a half-second clip (events at 0 and 0.25); the trigger "Go"
// leads to Act (a one-second clip with events at 0, 0.5 and 1), whose end
// leads to After.
constexpr const char* kActor = R"({
  "name": "Actor",
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fast", "type": "float", "default": 1},
                 {"name": "Mode", "type": "int"}, {"name": "On", "type": "bool"}],
  "clips": [
    {"name": "Once", "length": 1, "events": [{"time": 0, "method": "Count", "int": 0},
                                            {"time": 0.5, "method": "Count", "int": 5},
                                            {"time": 1, "method": "Count", "int": 10}]},
    {"name": "Loop", "length": 0.5, "loop": true, "events": [{"time": 0, "method": "Ping"},
                                                           {"time": 0.25, "method": "Say", "string": "mid"}]}
  ],
  "layers": [{"name": "Base", "default": "Idle",
    "states": [{"name": "Idle", "clip": "Loop", "speedParameter": "Fast"},
               {"name": "Act", "clip": "Once"},
               {"name": "After", "length": 1, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Act", "conditions": [{"parameter": "Go"}]},
                    {"from": "Act", "to": "After", "exitTime": 1},
                    {"any": true, "to": "Idle", "toSelf": false,
                     "conditions": [{"parameter": "Mode", "mode": "equals", "value": 3}]}]}]
})";

// Each case runs its steps in order on a fresh scene, so no parameter or playhead carries over
// from one case to the next.
TEST(Animator, PlaybackTable) {
    struct Step {
        // Runs once ahead of its step's frames, so a trigger set here can already be taken in the
        // first of them.
        std::function<void(AnimScene&)> act;  // before the frames; may be empty
        int frames;                           // of 1/8 s
    };
    struct Case {
        const char* name;
        std::vector<Step> script;
        const char* events;
        const char* state;
    };
    auto trigger = [](const char* t) { return [t](AnimScene& s) { s.animator->SetTrigger(t); }; };
    // In the first case eight frames make 1 s, two passes of the half-second loop. The playhead
    // lands exactly on the end of the second pass, and that already raises the third Ping. In the
    // second case the frame that takes the trigger still brings Idle to 0.25 s, so "mid" is heard,
    // while Act's Count:0 would come a frame later.
    const Case cases[] = {
        {"a looping clip raises its events on every pass",
         {{{}, 8}}, "Ping Say:mid Ping Say:mid Ping", "Idle"},
        {"a trigger leads into its state", {{{}, 1}, {trigger("Go"), 1}}, "Ping Say:mid", "Act"},
        {"the clip's end leads into the next state",
         {{trigger("Go"), 1}, {{}, 8}, {{}, 1}}, "Ping Count:0 Count:5 Count:10", "After"},
        {"each event once per pass, however the frames fall",
         {{trigger("Go"), 1}, {{}, 3}, {{}, 5}}, "Ping Count:0 Count:5 Count:10", "After"},
        {"a jump raises nothing it jumps over, nor where it lands",
         {{[](AnimScene& s) { s.animator->Play("Act", 0, 0.5f); }, 2}, {{}, 3}}, "Count:10", "After"},
        {"playing a state from its start raises its first events",
         {{[](AnimScene& s) { s.animator->Play("Act"); }, 1}}, "Count:0", "Act"},
        {"speed 0 raises nothing", {{[](AnimScene& s) { s.animator->SetSpeed(0); }, 16}}, "", "Idle"},
        {"a speed parameter of 0 raises nothing", {{[](AnimScene& s) { s.animator->SetFloat("Fast", 0); }, 16}}, "", "Idle"},
        {"a negative speed stands still", {{[](AnimScene& s) { s.animator->SetSpeed(-1); }, 16}}, "", "Idle"},
        {"the speed parameter multiplies", {{[](AnimScene& s) { s.animator->SetFloat("Fast", 2); }, 4}},
         "Ping Say:mid Ping Say:mid Ping", "Idle"},
        {"missing or mistyped parameters do nothing",
         {{[](AnimScene& s) {
               s.animator->SetTrigger("Nope");
               s.animator->SetFloat("Nope", 3);
               // Were this accepted, Go would be set and the case would end in Act.
               s.animator->SetBool("Go", true);  // a trigger, not a bool
               // Fast is a float and also Idle's speed. Were the integer accepted, the speed would
               // be 0 and the journal would stay empty.
               s.animator->SetInteger("Fast", 0);
               s.animator->ResetTrigger("Nope");
           },
           2}},
         "Ping Say:mid", "Idle"},
        {"a reset trigger is not taken",
         {{[](AnimScene& s) { s.animator->SetTrigger("Go"), s.animator->ResetTrigger("Go"); }, 2}}, "Ping Say:mid", "Idle"},
        {"a trigger waits until a transition takes it",
         {{[](AnimScene& s) { s.animator->Play("After"); }, 2}, {trigger("Go"), 2}, {[](AnimScene& s) { s.animator->Play("Idle"); }, 1}},
         "Ping", "Act"},
        {"any-state transitions on an int", {{trigger("Go"), 2}, {[](AnimScene& s) { s.animator->SetInteger("Mode", 3); }, 1}, {{}, 1}},
         "Ping Count:0 Ping", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimScene s(kActor);
        for (const Step& step : c.script) {
            // A step without an action holds an empty std::function, and calling that would throw.
            if (step.act) step.act(s);
            s.Frames(step.frames);
        }
        EXPECT_EQ(s.journal.Joined(), c.events);
        EXPECT_EQ(s.State(), c.state);
        // Setting or resetting a parameter that does not exist is silent, unlike Play with an
        // unknown state, which warns.
        EXPECT_FALSE(s.w.log.Contains(LogLevel::Warning, "")) << "nothing to report";
        EXPECT_FALSE(s.w.log.Contains(LogLevel::Error, ""));
    }
}

TEST(Animator, ALongUpdateRaisesEveryPassInOrder) {
    AnimScene s(kActor);
    // One update of 1 s must give the same journal as eight frames of 1/8 s, so a slow frame loses
    // no events.
    s.animator->Update(1.0f);
    EXPECT_EQ(s.journal.Joined(), "Ping Say:mid Ping Say:mid Ping");
    // Normalised time counts whole passes and does not wrap at 1: 1 s / 0.5 s = 2.
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo(0).normalizedTime, 2.0f);
}

TEST(Animator, MissingParametersReadAsZero) {
    AnimScene s(kActor);
    EXPECT_FALSE(s.animator->HasParameter("Nope"));
    EXPECT_TRUE(s.animator->HasParameter("Fast"));
    EXPECT_EQ(s.animator->GetFloat("Nope"), 0.0f);
    // Fast holds 1, yet reading it as an integer gives 0: a value is not converted between types.
    EXPECT_EQ(s.animator->GetInteger("Fast"), 0) << "another type";
    EXPECT_FLOAT_EQ(s.animator->GetFloat("Fast"), 1.0f) << "the default";
    s.animator->SetTrigger("Go");
    // A trigger can be read through GetBool, although SetBool does not set one.
    EXPECT_TRUE(s.animator->GetBool("Go"));
    // The calls below must cope with an animator that has no controller: setting does nothing and
    // the queries answer false.
    Animator bare;  // no controller, not even in a world
    bare.SetTrigger("Go");
    EXPECT_FALSE(bare.GetBool("Go"));
    EXPECT_FALSE(bare.HasState(0, StateHash("Idle")));
}

TEST(Animator, StateHashesAndInfo) {
    // CRC-32 of the UTF-8 name, as a signed integer.
    EXPECT_EQ(StateHash("FadeIn"), static_cast<int>(0xBD78C7A3u));
    EXPECT_EQ(StateHash("Display"), static_cast<int>(0xC36C4B3Fu));
    EXPECT_EQ(StateHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("Idle"), StateHash("Idle"));

    AnimScene s(kActor);
    s.Frames(1);
    AnimatorStateInfo info = s.animator->GetCurrentStateInfo(0);
    EXPECT_EQ(info.shortNameHash, StateHash("Idle"));
    // The full path is the layer's name, a dot and the state's name. IsName accepts this form as
    // well as the short one.
    EXPECT_EQ(info.fullPathHash, StateHash("Base.Idle"));
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    // One frame into the half-second clip: 0.125 / 0.5 = 0.25.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_TRUE(info.loop);
    EXPECT_TRUE(s.animator->HasState(0, StateHash("Act")));
    EXPECT_FALSE(s.animator->HasState(0, StateHash("Nope")));
    EXPECT_FALSE(s.animator->HasState(1, StateHash("Act"))) << "no such layer";
    // A layer that does not exist gives an info with hash 0, so callers may ask without checking
    // LayerCount first.
    EXPECT_EQ(s.animator->GetCurrentStateInfo(4).shortNameHash, 0);

    s.animator->Play("Nope");
    EXPECT_TRUE(s.w.log.Contains(LogLevel::Warning, "no state \"Nope\" on layer 0"));
    // A refused Play leaves the current state playing.
    EXPECT_EQ(s.State(), "Idle");
}

TEST(Animator, EventArgumentsAndReceivers) {
    AnimScene s(R"({"layers": [{"name": "Base", "states": [{"name": "Only", "length": 1, "events": [
        {"time": 0.125, "method": "Count", "int": 7},
        {"time": 0.125, "method": "Weigh", "float": 2.5},
        {"time": 0.25, "method": "Say", "string": {"key": "value"}},
        {"time": 0.25, "method": "Point", "object": "Hand"},
        {"time": 0.25, "method": "Point", "object": ""},
        {"time": 0.375, "method": "Point", "object": "Missing"},
        {"time": 0.5, "method": "Hide"},
        {"time": 0.625, "method": "Ping"},
        {"time": 0.75, "method": "Nobody"},
        {"time": 0.875, "method": "Nobody"}]}]}]})");
    // Has to exist before the playhead reaches 0.25 s, when an event passes this object to Point
    // by its name.
    s.w.world.CreateChild(*s.o, "Hand");
    s.Frames(8);
    // The event whose string is a JSON object arrives as that object's compact text. The one that
    // names a missing object is still delivered, with a null reference, which the receiver writes
    // as none.
    EXPECT_EQ(s.journal.Joined(),
              "Count:7 Weigh:2.50 Say:{\"key\":\"value\"} Point:Hand Point:Actor Point:none Hide Ping")
        << "a component that disabled itself still hears the next event";
    // Two events name this method, at 0.75 and 0.875 s, but the log holds a single line for both.
    EXPECT_EQ(s.w.log.Count("no component takes the animation event Nobody"), 1) << "reported once";
    EXPECT_TRUE(s.w.log.Contains(LogLevel::Warning, "names the object \"Missing\""));
}

// Plays another state from inside an event.
class Jumper : public Component {
public:
    // Called while the animator is still going through the events of the current frame, so the
    // state changes under its loop.
    void Jump() { GetComponent<Animator>()->Play("Other"); }
    void Stop() { GetComponent<Animator>()->SetEnabled(false); }
    static void Describe(TypeBuilder<Jumper>& t) {
        t.Method("Jump", &Jumper::Jump);
        t.Method("Stop", &Jumper::Stop);
    }
};

// Three events share the time 0.125: Count:1, the handler, then Count:2, which must not be heard
// in either case. After Jump the second frame starts Other and raises its Count:9. After Stop the
// second frame adds nothing, and the state still reads Only.
TEST(Animator, HandlersThatChangeTheAnimatorCutTheRestShort) {
    struct Case {
        const char* name;
        const char* method;
        const char* events;
        const char* state;
    };
    const Case cases[] = {
        {"a handler plays another state", "Jump", "Count:1 Count:9", "Other"},
        {"a handler disables the animator", "Stop", "Count:1", "Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = std::string(R"({"layers": [{"name": "Base", "states": [
            {"name": "Only", "length": 1, "events": [{"time": 0.125, "method": "Count", "int": 1},
                                                     {"time": 0.125, "method": ")") +
                           c.method + R"("}, {"time": 0.125, "method": "Count", "int": 2}]},
            {"name": "Other", "length": 1, "events": [{"time": 0, "method": "Count", "int": 9}]}]}]})";
        AnimScene s(json.c_str());
        RegisterType<Jumper>("AnimTest.Jumper");
        // The method is found by name among the object's components: Count goes to the receiver
        // and Jump or Stop to this one.
        s.o->AddComponent<Jumper>();
        s.Frames(2);
        EXPECT_EQ(s.journal.Joined(), c.events);
        EXPECT_EQ(s.State(), c.state);
    }
}

// Sets the trigger in its frame hook, before or after the animator's.
class TriggerSetter : public Component {
public:
    void OnFrame() override {
        if (auto* a = GetComponent<Animator>()) a->SetTrigger("Go");
    }
};

// A component added earlier has its frame hook called earlier. With the setter first, the animator
// sees the trigger in the same frame and is in Act after one step; with the setter second, it sees
// the trigger only in the next frame.
TEST(Animator, RunsInItsOwnFrameHookInComponentOrder) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "setter before the animator" : "setter after the animator");
        // Built by hand because AnimScene adds its animator itself, which leaves no room for a
        // component in front of it. The journal is declared before the world so that it is
        // destroyed after it.
        EventJournal journal;
        TestWorld w;
        RegisterAnimationTypes();
        RegisterType<EventReceiver>("AnimTest.EventReceiver");
        EventReceiver::journal = &journal;
        Object* o = w.world.CreateObject("Actor");
        o->AddComponent<EventReceiver>();
        if (before) o->AddComponent<TriggerSetter>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(Controller(kActor));
        if (!before) o->AddComponent<TriggerSetter>();
        w.Step(1.0 / 8);
        EXPECT_EQ(a->GetCurrentStateInfo(0).name, before ? "Act" : "Idle");
        w.Step(1.0 / 8);
        EXPECT_EQ(a->GetCurrentStateInfo(0).name, "Act");
        // Cleared before the journal goes out of scope, or the static pointer would be left
        // dangling for the next round.
        EventReceiver::journal = nullptr;
    }
}

TEST(Animator, EnablingStartsAfresh) {
    AnimScene s(kActor);
    s.animator->SetFloat("Fast", 3);
    s.animator->SetTrigger("Go");
    s.Frames(2);
    EXPECT_EQ(s.State(), "Act");
    s.o->SetActive(false);
    s.o->SetActive(true);
    // No frame has run since the object was switched on again, so the reset belongs to the
    // activation itself. It brings back the default state, the parameters' default values and a
    // playhead at 0.
    EXPECT_EQ(s.State(), "Idle");
    EXPECT_FLOAT_EQ(s.animator->GetFloat("Fast"), 1.0f);
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST(Animator, LayersRunSideBySide) {
    AnimScene s(R"({"parameters": [{"name": "Wave", "type": "trigger"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0, "method": "Count", "int": 0}]}]},
        {"name": "Arms", "weight": 0.5, "default": "Rest", "states": [
           {"name": "Rest"},
           {"name": "Waving", "length": 0.25, "events": [{"time": 0.25, "method": "Count", "int": 1}]}],
         "transitions": [{"from": "Rest", "to": "Waving", "conditions": [{"parameter": "Wave"}]}]}]})");
    EXPECT_EQ(s.animator->LayerCount(), 2);
    EXPECT_EQ(s.animator->GetLayerIndex("Arms"), 1);
    EXPECT_FLOAT_EQ(s.animator->GetLayerWeight(1), 0.5f);
    s.animator->SetTrigger("Wave");
    s.Frames(4);
    // Frame 1 raises Walk's first event and moves Arms to Waving. Frame 3 brings Waving to 0.25 s,
    // which raises Count:1, and frame 4 brings Walk to 0.5 s, where its loop starts again. The
    // weight of 0.5 does not hold back the events of Arms.
    EXPECT_EQ(s.journal.Joined(), "Count:0 Count:1 Count:0");
    EXPECT_EQ(s.animator->GetCurrentStateInfo(0).name, "Walk");
    // Waving does not loop and has no transition out, so it stays the current state after its end.
    EXPECT_EQ(s.animator->GetCurrentStateInfo(1).name, "Waving");
}

TEST(Animator, ControllerSwapAndOverrideSets) {
    AnimScene s(kActor);
    s.animator->SetTrigger("Go");
    // The first frame is spent in Idle and takes the trigger at its end; the other two give 2 *
    // 1/8 = 0.25 s of Act.
    s.Frames(3);  // Act, 0.25 s in
    EXPECT_EQ(s.State(), "Act");

    // Same controller, a slower "Once": state and normalised time are kept.
    auto base = std::shared_ptr<const AnimatorController>(s.animator->Controller(), [](const AnimatorController*) {});
    // The set is built on the very controller the animator holds. The base pointer has a deleter
    // that does nothing, so it does not own that controller and must not be used after it is gone.
    auto slow = AnimatorOverrideController::FromJson(nlohmann::json::parse(R"({"name": "Slow", "clips": {
        "Once": {"length": 2, "events": [{"time": 1.5, "method": "Say", "string": "slow"}]}}})"),
                                                     "slow set", base);
    ASSERT_TRUE(slow);
    s.journal.Clear();
    s.animator->SetOverrides(slow);
    EXPECT_EQ(s.State(), "Act");
    // The fraction is kept and not the seconds: 0.25 of the 2 s clip puts the playhead at 0.5 s.
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo(0).length, 2.0f);
    s.Frames(10);  // 0.5 s .. 1.75 s into the slower clip
    // The playhead also passes 1 s, where the original clip has its Count:10. Its absence shows
    // that the events of the set replace those of the clip and are not added to them.
    EXPECT_EQ(s.journal.Joined(), "Say:slow");
    s.animator->SetOverrides(nullptr);
    EXPECT_FLOAT_EQ(s.animator->GetCurrentStateInfo(0).length, 1.0f);

    // Another controller: afresh.
    s.animator->SetController(Controller(R"({"parameters": [{"name": "Go", "type": "bool", "default": true}],
        "layers": [{"name": "Other", "states": [{"name": "Stand"}]}]})"));
    // Nothing carries over from the old controller, even where names match: Go is now a bool with
    // its own default, and Fast is gone.
    EXPECT_EQ(s.State(), "Stand");
    EXPECT_TRUE(s.animator->GetBool("Go"));
    EXPECT_FALSE(s.animator->HasParameter("Fast"));
}

TEST(Animator, OverrideSetsThatDoNotFitAreRefused) {
    TestWorld w;
    auto base = Controller(kActor);
    // A set that fails to load comes back as a null pointer with an error in the log. The base is
    // valid here, so the unknown clip name is the only reason to refuse.
    EXPECT_FALSE(AnimatorOverrideController::FromJson(nlohmann::json::parse(R"({"clips": {"Missing": {"length": 1}}})"), "bad set", base));
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "the controller has no clip named \"Missing\""));
    // Here neither the call nor the JSON says which controller the set is for, so it is refused
    // although it changes no clip.
    EXPECT_FALSE(AnimatorOverrideController::FromJson(nlohmann::json::parse(R"({"clips": {}})"), "no base"));
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, "names the controller it changes"));
}

}  // namespace
}  // namespace engine::test
