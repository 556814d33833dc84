/*
 * Steps a small physics world and checks which trigger contacts a sensor passes on through its
 * events. Box2D places the colliders, Heard turns each callback into a line of text, and the tests
 * compare the whole list, so order and repeats count as much as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider3D.h"
#include "game/core/Sensor.h"
#include "game/core/Sensor3D.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

using engine::test::TestWorld;

// Each test declares its Heard before the world, so it outlives the world whose listeners hold it
// by reference.
struct Heard {
    std::vector<std::string> lines;
    void Enter(Sensor* s, engine::Collider2D* c) { lines.push_back(s->Name() + " enter " + c->Name()); }
    void Stay(Sensor* s, engine::Collider2D* c) { lines.push_back(s->Name() + " stay " + c->Name()); }
    void Exit(Sensor* s, engine::Collider2D* c) { lines.push_back(s->Name() + " exit " + c->Name()); }
    void Enter3D(Sensor3D* s, engine::Collider3D* c) { lines.push_back(s->Name() + " enter3D " + c->Name()); }
};

// `moving` decides whether the object gets a kinematic body at all, not just its type. The object
// is returned so that the caller can add a sensor to it or move it later.
engine::Object* Box2D(TestWorld& w, const char* name, float x, bool trigger, bool moving) {
    engine::Object* o = w.world.CreateObject(name);
    o->GetTransform().SetLocalPosition({x, 0, 0});
    if (moving) o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetTrigger(trigger);
    return o;
}

TEST(Sensor, RelaysTheTwoDimensionalTriggerContactsOfItsObject) {
    Heard heard;
    TestWorld w;
    engine::Object* drop = Box2D(w, "Drop", 0, true, true);
    auto* sensor = drop->AddComponent<Sensor>();
    sensor->onTriggerEnter.Add(nullptr, "t", [&](Sensor* s, engine::Collider2D* c) { heard.Enter(s, c); });
    sensor->onTriggerStay.Add(nullptr, "t", [&](Sensor* s, engine::Collider2D* c) { heard.Stay(s, c); });
    sensor->onTriggerExit.Add(nullptr, "t", [&](Sensor* s, engine::Collider2D* c) { heard.Exit(s, c); });
    // Half a unit away the box overlaps the one at 0; the move to 9 below ends the contact.
    engine::Object* player = Box2D(w, "Player", 0.5f, false, false);
    // A 3D collider on the same spot is not this sensor's business.
    engine::Object* solid = w.world.CreateObject("Solid");
    solid->AddComponent<engine::Rigidbody3D>();
    solid->AddComponent<engine::SphereCollider3D>()->SetTrigger(true);
    auto* sensor3D = solid->AddComponent<Sensor3D>();
    sensor3D->onTriggerEnter.Add(nullptr, "t", [&](Sensor3D* s, engine::Collider3D* c) { heard.Enter3D(s, c); });
    engine::Object* other3D = w.world.CreateObject("Other3D");
    other3D->AddComponent<engine::BoxCollider3D>();

    // Two steps give the enter and then one stay, and the step after the move gives the exit
    // without another stay. The 3D pair adds a single line because its sensor has a listener for
    // enter alone.
    w.Step(0.02, 2);
    player->GetTransform().SetLocalPosition({9, 0, 0});
    w.Step(0.02, 1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Drop enter Player", "Solid enter3D Other3D", "Drop stay Player",
                                                     "Drop exit Player"}));
}

TEST(Sensor, WithoutListenersNothingIsRaisedAndADisabledSensorHearsNothing) {
    Heard heard;
    TestWorld w;
    engine::Object* drop = Box2D(w, "Drop", 0, true, true);
    auto* sensor = drop->AddComponent<Sensor>();
    Box2D(w, "Player", 0.5f, false, false);
    w.Step(0.02, 1);  // no listener: nothing to call
    sensor->onTriggerStay.Add(nullptr, "t", [&](Sensor* s, engine::Collider2D* c) { heard.Stay(s, c); });
    sensor->SetEnabled(false);
    w.Step(0.02, 1);
    EXPECT_TRUE(heard.lines.empty());
    // The boxes still overlap after the disabled step, so the first step with the sensor enabled
    // again brings a stay.
    sensor->SetEnabled(true);
    w.Step(0.02, 1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Drop stay Player"}));
}

}  // namespace
}  // namespace morvex
