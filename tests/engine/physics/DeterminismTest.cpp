/*
 * Runs one scripted 2D scene twice and demands identical output, so that equal input gives equal
 * simulation to the last bit. RunScript builds the scene in a fresh TestWorld, steps it, and
 * returns the movers' state after each step, followed by the contact journal. The script must
 * depend on nothing but its own constants: a clock, a random number or state left from the first
 * run would make the strings differ.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// A scripted scene: bodies of every shape falling into a bowl of static
// walls, pushed by accelerations, crossing triggers. Returns every position
// (bit-exact) and every contact call of 200 fixed steps.
std::string RunScript() {
    TestWorld w;
    ContactJournal j;
    Physics2D::SetGravity({0, -9.81f});
    auto wall = [&](const char* name, Vector2 at, Vector2 size) { AddBox(MakeObject(w, name, at), size, false); };
    wall("Floor", {0, -5}, {20, 1});
    wall("Left", {-10, 0}, {1, 10});
    wall("Right", {10, 0}, {1, 10});
    for (int i = 0; i < 3; ++i) {
        Object* zone = MakeObject(w, "Zone" + std::to_string(i), {-6.0f + 6 * i, -3});
        AddBox(zone, {2, 2}, true);
        zone->AddComponent<ContactRecorder>(j, zone->name);
    }
    std::vector<Object*> movers;
    for (int i = 0; i < 12; ++i) {
        // Twelve bodies start from x -8 to 7.4, inside the walls' inner faces at -9.5 and 9.5, at
        // four slightly different heights so that they do not all land together.
        Object* o = MakeObject(w, "Body" + std::to_string(i), {-8.0f + 1.4f * i, 2.0f + 0.3f * (i % 4)});
        auto* rb = AddBody(o, BodyType::Dynamic);
        rb->SetMass(0.5f + 0.25f * (i % 3));
        switch (i % 3) {
            case 0: AddBox(o, {0.8f, 0.6f}, false); break;
            case 1: o->AddComponent<CircleCollider2D>()->SetRadius(0.4f); break;
            // The point (0.4, 0.3) cuts a notch into the top edge, so this outline is concave.
            case 2: o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.8f, 0}, {0.8f, 0.8f}, {0.4f, 0.3f}, {0, 0.8f}}); break;
        }
        // Odd bodies go right and even ones left, faster as i grows: body 3 gets 1.5 and body 4
        // gets -2. That makes them run into each other.
        rb->SetVelocity({(i % 2 ? 1.0f : -1.0f) * 0.5f * i, 0});
        o->AddComponent<ContactRecorder>(j, o->name);
        movers.push_back(o);
    }
    std::ostringstream out;
    for (int step = 0; step < 200; ++step) {
        // The even-numbered bodies get a sideways push in every twentieth step, in turns: left at
        // step 0, right at 20, left at 40.
        if (step % 20 == 0)
            for (size_t i = 0; i < movers.size(); i += 2)
                movers[i]->GetComponent<Rigidbody2D>()->AddForce({step % 40 ? 40.0f : -40.0f, 0}, ForceMode::Acceleration);
        FixedSteps(w, 1);
        for (Object* o : movers) {
            Vector3 p = o->GetTransform().Position();
            Vector3 e = o->GetTransform().EulerAngles();
            uint32_t bits[3];
            // The raw bits are compared because a stream prints floats to six digits by default
            // and would hide a small drift.
            std::memcpy(&bits[0], &p.x, 4), std::memcpy(&bits[1], &p.y, 4), std::memcpy(&bits[2], &e.z, 4);
            out << bits[0] << ',' << bits[1] << ',' << bits[2] << ';';
        }
        out << '\n';
    }
    // The journal lines carry the fixed step number, so the order and timing of contacts are
    // compared too, and the step count must start alike in both worlds.
    out << j.Joined();
    return out.str();
}

TEST(Determinism, TheSameScriptGivesTheSamePositionsAndContacts) {
    std::string first = RunScript();
    std::string second = RunScript();
    EXPECT_EQ(first, second);
    // The script does exercise contacts: triggers, and bodies landing on each other.
    EXPECT_NE(first.find("enter"), std::string::npos);
    EXPECT_NE(first.find("stay"), std::string::npos);
    EXPECT_NE(first.find("hit Floor"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
