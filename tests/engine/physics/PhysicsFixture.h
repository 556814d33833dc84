#pragma once
// Small scene builders and a contact journal shared by the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider3D.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// One line per call: "<fixed step> <listener> <what> <other object>".
struct ContactJournal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(std::to_string(Time::FixedStepCount()) + " " + s); }
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " | ") + l;
        return out;
    }
    void Clear() { lines.clear(); }
};

class ContactRecorder : public Component, public ContactListener {
public:
    ContactRecorder(ContactJournal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override { journal_.Add(label_ + " enter " + other.GetObject()->name); }
    void OnTriggerStay(Collider& other) override { journal_.Add(label_ + " stay " + other.GetObject()->name); }
    void OnTriggerExit(Collider& other) override { journal_.Add(label_ + " exit " + other.GetObject()->name); }
    void OnCollisionBegin(const Collision& c) override {
        journal_.Add(label_ + " hit " + c.otherObject->name + " tagged " + c.otherTag);
    }

private:
    ContactJournal& journal_;
    std::string label_;
};

inline Object* MakeObject(TestWorld& w, const std::string& name, Vector2 at) {
    Object* o = w.world.CreateObject(name);
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    return o;
}

// A 2D box, optionally a trigger, optionally on a body of the given kind.
inline BoxCollider2D* AddBox(Object* o, Vector2 size, bool trigger) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

inline Rigidbody2D* AddBody(Object* o, BodyType type) {
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    return body;
}

// Frames of exactly one fixed step each.
inline void FixedSteps(TestWorld& w, int n) { w.Step(0.02, n); }

}  // namespace engine::test
