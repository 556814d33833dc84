/*
 * Gives the animation tests a ready scene: one object with an event receiver and an animator
 * playing a controller parsed from JSON. Stepping the scene makes the animator call the receiver's
 * methods by name, and each call appends a word to the journal, which a test compares as one
 * string. Curves reach the receiver's fields through the same registration. The journal is reached
 * through a static pointer, so one scene at a time can record.
 */
#pragma once
// A receiver of animation events that writes what it hears, and a helper
// that builds a controller from JSON text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

struct EventJournal {
    std::vector<std::string> lines;
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void Clear() { lines.clear(); }
};

class EventReceiver : public Component {
public:
    // Shared by every receiver, on whatever object it sits, so the journal holds the calls of all
    // of them in the order they came.
    static inline EventJournal* journal = nullptr;
    float level = 0;
    Color tint = Color::White();
    bool shown = false;

    void Ping() { Write("Ping"); }
    void Count(int n) { Write("Count:" + std::to_string(n)); }
    // Four characters are kept of the six-decimal text: 2.5 becomes "2.500000" and is written as
    // 2.50.
    void Weigh(float f) { Write("Weigh:" + std::to_string(f).substr(0, 4)); }
    void Say(std::string s) { Write("Say:" + s); }
    void Point(Ref<Object> o) { Write("Point:" + (o ? o->name : std::string("none"))); }
    void Hide() {
        // Written before the component disables itself, so the journal shows that the call
        // arrived.
        Write("Hide");
        SetEnabled(false);
    }

    static void Describe(TypeBuilder<EventReceiver>& t) {
        t.Method("Ping", &EventReceiver::Ping);
        t.Method("Count", &EventReceiver::Count);
        t.Method("Weigh", &EventReceiver::Weigh);
        t.Method("Say", &EventReceiver::Say);
        t.Method("Point", &EventReceiver::Point);
        t.Method("Hide", &EventReceiver::Hide);
        t.Field("level", &EventReceiver::level);
        t.Field("tint", &EventReceiver::tint);
        t.Field("shown", &EventReceiver::shown);
    }

private:
    void Write(const std::string& s) {
        if (journal) journal->lines.push_back(s);
    }
};

// A refused controller fails the test but does not stop it; the caller then gets a null pointer.
inline std::shared_ptr<const AnimatorController> Controller(const char* json) {
    auto c = AnimatorController::FromJson(nlohmann::json::parse(json), "test controller");
    EXPECT_TRUE(c) << "the test controller was refused";
    return c;
}

// A world with one object carrying an event receiver and an animator.
struct AnimScene {
    EventJournal journal;  // outlives the world
    TestWorld w;
    Object* o;
    EventReceiver* receiver;
    Animator* animator;

    explicit AnimScene(const char* json) {
        // The types are registered before any component is added or the controller parsed, since
        // its events and curves refer to them by name.
        RegisterAnimationTypes();
        RegisterType<EventReceiver>("AnimTest.EventReceiver");
        EventReceiver::journal = &journal;
        o = w.world.CreateObject("Actor");
        receiver = o->AddComponent<EventReceiver>();
        animator = o->AddComponent<Animator>();
        animator->SetController(Controller(json));
    }
    // Runs before the members are destroyed, so a receiver called while the world goes down writes
    // nothing.
    ~AnimScene() { EventReceiver::journal = nullptr; }

    // Frames of 1/8 s (binary-exact playheads).
    void Frames(int n) { w.Step(1.0 / 8, n); }
    std::string State(int layer = 0) const { return animator->GetCurrentStateInfo(layer).name; }
};

}  // namespace engine::test
