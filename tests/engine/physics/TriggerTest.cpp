/*
 * Steps small 2D scenes through fixed physics steps and compares the trigger messages their
 * listeners receive with exact expected text. Most tests put a ContactRecorder on the objects; it
 * writes to a shared ContactJournal, whose entries read "step label what other", as in "2 T stay
 * M", and Joined() strings them together with " | ". Clearing the journal drops the lines but not
 * the step count, so an expectation after a Clear() shows just the latest change, still numbered
 * from the start of the world. A message sent between two steps carries the number of the step
 * already done, which is how the tests tell "at once" from "at the next step". The later tests let
 * the handlers themselves disable, move or destroy colliders while messages are going out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// A static trigger "T" at the origin and a kinematic solid box "M" overlapping it.
struct TriggerScene {
    ContactJournal j;  // outlives the world: teardown still reaches the recorders
    TestWorld w;
    // Members are initialized in the order they are declared, so the world must stand above the
    // objects, and the objects above the colliders and the body added to them. The boxes are 1
    // wide: T covers x from -0.5 to 0.5 and M from 0 to 1.
    Object* t = MakeObject(w, "T", {0, 0});
    Object* m = MakeObject(w, "M", {0.5f, 0});
    BoxCollider2D* trigger = AddBox(t, {1, 1}, true);
    Rigidbody2D* body = AddBody(m, BodyType::Kinematic);
    BoxCollider2D* solid = AddBox(m, {1, 1}, false);
    TriggerScene() {
        t->AddComponent<ContactRecorder>(j, "T");
        m->AddComponent<ContactRecorder>(j, "M");
    }
};

TEST(Triggers, EnterThenStayEveryFixedStep) {
    TriggerScene s;
    // The first step of an overlap gives an enter and no stay; stays begin with the second. Within
    // a step T's side is told before M's.
    FixedSteps(s.w, 3);
    EXPECT_EQ(s.j.Joined(), "1 T enter M | 1 M enter T | 2 T stay M | 2 M stay T | 3 T stay M | 3 M stay T");
    s.j.Clear();
    // A fixed step lasts 0.02 s, so 0.0601 is just over three of them and rounding cannot leave
    // the frame with two. Stays follow the fixed steps, not the frames: one frame brings three
    // rounds.
    s.w.Step(0.0601);  // one frame, three fixed steps
    EXPECT_EQ(s.j.Joined(), "4 T stay M | 4 M stay T | 5 T stay M | 5 M stay T | 6 T stay M | 6 M stay T");
}

TEST(Triggers, ExitWhenTheContactEnds) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> end;
        const char* expected;  // after the end and one more frame
    };
    // The number in front shows when the exit was sent. Disabling a collider or deactivating its
    // object tells it at once, under step 2, which is already done. A move or a lost body is
    // noticed by step 3. Destroying waits for the end of the frame, so step 3 still delivers its
    // stays before the exit.
    const Case cases[] = {
        {"moved apart", [](TriggerScene& s) { s.m->GetTransform().SetLocalPosition({5, 0, 0}); },
         "3 T exit M | 3 M exit T"},
        {"collider disabled (told at once)", [](TriggerScene& s) { s.solid->SetEnabled(false); },
         "2 T exit M | 2 M exit T"},
        {"trigger disabled (told at once)", [](TriggerScene& s) { s.trigger->SetEnabled(false); },
         "2 T exit M | 2 M exit T"},
        // Its own components are inactive by then: only the other side hears it.
        {"object deactivated", [](TriggerScene& s) { s.m->SetActive(false); }, "2 T exit M"},
        // A collider that goes away is not heard by its own object.
        {"object destroyed (end of frame)", [](TriggerScene& s) { s.w.world.Destroy(s.m); },
         "3 T stay M | 3 M stay T | 3 T exit M"},
        {"collider destroyed (end of frame)", [](TriggerScene& s) { s.w.world.Destroy(s.solid); },
         "3 T stay M | 3 M stay T | 3 T exit M"},
        {"body removed: static against static", [](TriggerScene& s) { s.body->SetEnabled(false); },
         "3 T exit M | 3 M exit T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case starts the step count over, so the expected strings can all
        // speak of steps 2 and 3.
        TriggerScene s;
        // Brings the contact past its enter and first stay; the journal is then cleared, so that
        // what follows stems from the change alone.
        FixedSteps(s.w, 2);
        s.j.Clear();
        c.end(s);
        FixedSteps(s.w, 1);
        EXPECT_EQ(s.j.Joined(), c.expected);
        s.j.Clear();
        FixedSteps(s.w, 2);
        EXPECT_EQ(s.j.Joined(), "") << "nothing after the exit";
    }
}

TEST(Triggers, ToggledTriggerRestartsItsContacts) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> restart;
    };
    // These changes end the contact and begin a new one although the boxes overlap throughout. The
    // last one reshapes the solid side, which restarts the contact; reshaping the trigger side
    // keeps it, as the next test shows.
    const Case cases[] = {
        {"disabled and enabled", [](TriggerScene& s) { s.trigger->SetEnabled(false), s.trigger->SetEnabled(true); }},
        {"made solid and trigger again", [](TriggerScene& s) { s.trigger->SetTrigger(false), s.trigger->SetTrigger(true); }},
        {"other side resized (a solid)", [](TriggerScene& s) { s.solid->SetSize({1.2f, 1.2f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        FixedSteps(s.w, 2);
        s.j.Clear();
        c.restart(s);
        // Checked before another step runs: the exit comes from within the call itself, while the
        // new enter has to wait for step 3 to find the overlap.
        EXPECT_EQ(s.j.Joined(), "2 T exit M | 2 M exit T") << "exit at once";
        FixedSteps(s.w, 1);
        EXPECT_EQ(s.j.Joined(), "2 T exit M | 2 M exit T | 3 T enter M | 3 M enter T") << "enter again at the next step";
    }
}

TEST(Triggers, ReshapedTriggerKeepsTheContactsThatStillOverlap) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> reshape;
        const char* expected;  // at the next step
    };
    // M's left edge is at x = 0. A trigger 1.2 wide reaches 0.6 and one 0.1 wide still reaches
    // 0.05, so both stay in touch. With offset -3 the trigger ends at -2.5 and the contact is
    // lost.
    const Case cases[] = {
        {"resized, still over M", [](TriggerScene& s) { s.trigger->SetSize({1.2f, 1.2f}); }, "3 T stay M | 3 M stay T"},
        {"moved offset, still over M", [](TriggerScene& s) { s.trigger->SetOffset({0.1f, 0}); }, "3 T stay M | 3 M stay T"},
        {"the same size", [](TriggerScene& s) { s.trigger->SetSize({1, 1}); }, "3 T stay M | 3 M stay T"},
        {"shrunk, still over M's edge", [](TriggerScene& s) { s.trigger->SetSize({0.1f, 0.1f}); }, "3 T stay M | 3 M stay T"},
        {"offset off M", [](TriggerScene& s) { s.trigger->SetOffset({-3, 0}); }, "3 T exit M | 3 M exit T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        FixedSteps(s.w, 2);
        s.j.Clear();
        c.reshape(s);
        // Reshaping a trigger sends nothing by itself; the next step compares the new shape with
        // the contacts held and chooses between stay and exit.
        EXPECT_EQ(s.j.Joined(), "") << "nothing at once";
        FixedSteps(s.w, 1);
        EXPECT_EQ(s.j.Joined(), c.expected);
    }
    // Back over M after parting: a new contact.
    TriggerScene s;
    // Steps 1 and 2 touch, step 3 runs with the trigger moved away and sends the exits, which are
    // cleared, and step 4 finds the overlap again. It must be an enter, since the old contact
    // ended in between.
    FixedSteps(s.w, 2);
    s.trigger->SetOffset({-3, 0});
    FixedSteps(s.w, 1);
    s.j.Clear();
    s.trigger->SetOffset({0, 0});
    FixedSteps(s.w, 1);
    EXPECT_EQ(s.j.Joined(), "4 T enter M | 4 M enter T");
}

// A beam-like outline rewritten before every step, and a growing circle, over
// a dynamic body resting inside them: one enter, then stays, never an exit.
TEST(Triggers, ShapeRewrittenEveryStepOverARestingBody) {
    TestWorld w;
    ContactJournal j;
    Object* beam = MakeObject(w, "Beam", {0, 0});
    AddBody(beam, BodyType::Kinematic);
    auto* outline = beam->AddComponent<PolygonCollider2D>();
    outline->SetTrigger(true);
    Object* blast = MakeObject(w, "Blast", {0, 0});
    auto* circle = blast->AddComponent<CircleCollider2D>();
    circle->SetTrigger(true);
    Object* rock = MakeObject(w, "Rock", {0, 1});
    AddBody(rock, BodyType::Dynamic);
    AddBox(rock, {0.2f, 0.2f}, false);
    std::map<std::string, int> counts;
    // Counts messages by text instead of listing them, as a hundred steps with two triggers would
    // make a long journal. It is default constructed, so its map and label must be set before the
    // first step calls a handler.
    struct Counter : Component, ContactListener {
        std::map<std::string, int>* counts = nullptr;
        std::string label;
        void OnTriggerEnter(Collider& o) override { ++(*counts)[label + " enter " + o.GetObject()->name]; }
        void OnTriggerExit(Collider& o) override { ++(*counts)[label + " exit " + o.GetObject()->name]; }
        void OnTriggerStay(Collider& o) override { ++(*counts)[label + " stay " + o.GetObject()->name]; }
    };
    auto* counter = rock->AddComponent<Counter>();
    counter->counts = &counts;
    counter->label = "Rock";
    for (int step = 0; step < 100; ++step) {
        // The outline's top moves between 2.00 and 2.06 while its half width grows from 0.5 to
        // 0.698, and the circle grows from 1.5 to 2.49. The rock, 0.2 wide at (0, 1), lies well
        // inside both at every step, so a lost contact could come only from the rebuilding.
        const float reach = 2 + 0.01f * static_cast<float>(step % 7);
        const float halfWidth = 0.5f + 0.002f * static_cast<float>(step);
        outline->SetPoints({{-halfWidth, 0}, {halfWidth, 0}, {halfWidth * 1.5f, reach}, {-halfWidth * 1.5f, reach}});
        circle->SetRadius(1.5f + 0.01f * static_cast<float>(step));
        FixedSteps(w, 1);
    }
    // A hundred steps make one enter and 99 stays. A rebuild that dropped the contact would show
    // up as a second enter and an exit.
    EXPECT_EQ(counts["Rock enter Beam"], 1);
    EXPECT_EQ(counts["Rock stay Beam"], 99);
    // Looking up a key that was not counted adds it with 0, so the missing exit compares as
    // expected.
    EXPECT_EQ(counts["Rock exit Beam"], 0);
    EXPECT_EQ(counts["Rock enter Blast"], 1);
    EXPECT_EQ(counts["Rock stay Blast"], 99);
    EXPECT_EQ(counts["Rock exit Blast"], 0);
    // The triggers overlap the rock for a hundred steps and must not push it, although it is
    // dynamic.
    EXPECT_NEAR(rock->GetTransform().Position().y, 1, 1e-4f) << "the body rests (no gravity)";
}

TEST(Triggers, WhoCanTouch) {
    struct Case {
        const char* name;
        BodyType* triggerBody;  // null: no body
        BodyType* otherBody;
        bool otherIsTrigger;
        bool touch;
    };
    // Variables with names, because the cases hold pointers to them and use null for "no body".
    static BodyType kinematic = BodyType::Kinematic, dynamic = BodyType::Dynamic, staticBody = BodyType::Static;
    // One side must have a body that is not static; a kinematic one is enough, even against a
    // collider with no body or against another trigger. An object without a body and one with a
    // static body count alike.
    const Case cases[] = {
        {"kinematic trigger meets a static collider", &kinematic, nullptr, false, true},
        {"kinematic trigger meets a static trigger", &kinematic, nullptr, true, true},
        {"static trigger meets a dynamic body", nullptr, &dynamic, false, true},
        {"two static colliders never touch", nullptr, nullptr, false, false},
        {"a static body counts as static", &staticBody, nullptr, false, false},
        {"two kinematic triggers", &kinematic, &kinematic, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        ContactJournal j;
        Object* a = MakeObject(w, "A", {0, 0});
        // The boxes overlap by 0.7 in x and 0.8 in y, so where no contact is expected the reason
        // is the body types and not the distance.
        Object* b = MakeObject(w, "B", {0.3f, 0.2f});
        if (c.triggerBody) AddBody(a, *c.triggerBody);
        if (c.otherBody) AddBody(b, *c.otherBody);
        // A is a trigger in all cases; otherIsTrigger changes B alone.
        AddBox(a, {1, 1}, true);
        AddBox(b, {1, 1}, c.otherIsTrigger);
        a->AddComponent<ContactRecorder>(j, "A");
        b->AddComponent<ContactRecorder>(j, "B");
        FixedSteps(w, 1);
        EXPECT_EQ(j.Joined(), c.touch ? "1 A enter B | 1 B enter A" : "");
    }
}

TEST(Triggers, ContactsFollowBodiesAndMovesMadeLater) {
    ContactJournal j;
    TestWorld w;
    Object* zone = MakeObject(w, "Zone", {0, 0});
    AddBox(zone, {1, 1}, true);
    zone->AddComponent<ContactRecorder>(j, "Zone");
    Object* crate = MakeObject(w, "Crate", {0.2f, 0});
    AddBox(crate, {1, 1}, false);
    Object* far = MakeObject(w, "Far", {30, 0});
    AddBody(far, BodyType::Kinematic);
    AddBox(far, {1, 1}, false);
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "") << "static against static";
    // Zone and crate have overlapped since the start. The body makes the pair able to touch, and
    // the next step must find it without a move to point it out.
    AddBody(crate, BodyType::Kinematic);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "3 Zone enter Crate") << "a body added later, nothing moved";
    j.Clear();
    // Far spans y from -0.5 to 0.5 and the zone now 0 to 1, so they overlap by half. One step both
    // ends the old contact and starts the new one, with the exit sent first.
    zone->GetTransform().SetLocalPosition({30, 0.5f, 0});  // the static trigger carried onto another
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "4 Zone exit Crate | 4 Zone enter Far");
}

// Pairs of two unmoving colliders are not kept; a body made kinematic in
// place finds its pairs without moving, and made static again loses them.
TEST(Triggers, ABodyTypeChangeInPlaceStartsAndEndsContacts) {
    ContactJournal j;
    TestWorld w;
    Object* zone = MakeObject(w, "Zone", {0, 0});
    AddBox(zone, {1, 1}, true);
    zone->AddComponent<ContactRecorder>(j, "Zone");
    Object* crate = MakeObject(w, "Crate", {0.2f, 0});
    auto* body = AddBody(crate, BodyType::Static);
    AddBox(crate, {1, 1}, false);
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "");
    // Changes the type on the existing body, with no move and no new collider, so the type change
    // alone has to bring up the pair that was passed over for two steps.
    body->SetBodyType(BodyType::Kinematic);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "3 Zone enter Crate");
    j.Clear();
    // The boxes still overlap, but with both sides static the contact cannot go on, so the
    // listener gets an exit as if they had parted.
    body->SetBodyType(BodyType::Static);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "4 Zone exit Crate");
}

TEST(Triggers, AColliderMovedUnderABodyMovesWithIt) {
    ContactJournal j;
    TestWorld w;
    Object* zone = MakeObject(w, "Zone", {5, 0});
    AddBox(zone, {1, 1}, true);
    zone->AddComponent<ContactRecorder>(j, "Zone");
    Object* cart = MakeObject(w, "Cart", {0, 0});
    auto* body = AddBody(cart, BodyType::Kinematic);
    Object* box = MakeObject(w, "Box", {0, 3});
    AddBox(box, {0.5f, 0.5f}, false);
    // The box goes through this step without a body and away from the cart, so the parenting below
    // has to hand an already simulated collider over to the cart's body.
    FixedSteps(w, 1);
    box->SetParent(cart, false);
    // Puts the box exactly on the cart, whatever position the change of parent left it with.
    box->GetTransform().SetLocalPosition({0, 0, 0});
    body->SetVelocity({50, 0});  // one unit per step
    FixedSteps(w, 6);
    // The zone covers x from 4.5 to 5.5 and the box is 0.5 wide. Moving starts in step 2 at x = 1,
    // so step 6 puts the box at 5, inside. Step 7 puts it at 6, where its left edge is 5.75, and
    // the zone is behind it.
    EXPECT_EQ(j.Joined(), "6 Zone enter Box | 7 Zone exit Box") << "carried through the zone";
    EXPECT_NEAR(box->GetTransform().Position().x, 6.0f, 1e-4f);
}

TEST(Triggers, CollidersOfOneBodyDoNotTouchEachOther) {
    TestWorld w;
    ContactJournal j;
    Object* root = MakeObject(w, "Root", {0, 0});
    AddBody(root, BodyType::Kinematic);
    AddBox(root, {1, 1}, true);
    // The child has no body of its own, so its box belongs to the root's body. It lies right on
    // the root's trigger, yet no line between the two may appear.
    Object* child = w.world.CreateChild(*root, "Child");
    AddBox(child, {1, 1}, false);
    // The body's object hears the child's contacts too.
    root->AddComponent<ContactRecorder>(j, "Root");
    Object* wall = MakeObject(w, "Wall", {0.5f, 0});
    AddBox(wall, {1, 1}, true);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "1 Root enter Wall | 1 Root enter Wall") << "once for the root's trigger, once for the child's box";
}

TEST(Triggers, TheLayerMatrixDecides) {
    TestWorld w;
    // Names layer 9 and makes it ignore the Default layer, on which A was left. The ghost overlaps
    // A throughout, so the layers alone decide.
    ASSERT_TRUE(PhysicsLayers::Load(nlohmann::json::parse(R"({"layers": {"Ghost": 9}, "ignore": [["Ghost", "Default"]]})")));
    ContactJournal j;
    Object* a = MakeObject(w, "A", {0, 0});
    AddBody(a, BodyType::Kinematic);
    AddBox(a, {1, 1}, true);
    a->AddComponent<ContactRecorder>(j, "A");
    Object* ghost = MakeObject(w, "Ghost", {0.2f, 0});
    ghost->layer = PhysicsLayers::NameToLayer("Ghost");
    AddBox(ghost, {1, 1}, false);
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "");
    // A plain field is written here and no physics call follows, so the step itself has to notice
    // that the layer is different now.
    ghost->layer = 0;
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "3 A enter Ghost") << "a layer change counts from the next step";
}

// Records stays only while it wants them; enter and exit always.
class GatedRecorder : public ContactRecorder {
public:
    // The wish is a public field, so a test can change it between steps while the component stays
    // in place.
    GatedRecorder(ContactJournal& journal, std::string label, bool wants) : ContactRecorder(journal, std::move(label)), wants(wants) {}
    bool WantsTriggerStay() const override { return wants; }
    bool wants;
};

TEST(Triggers, StaysGoOnlyToListenersThatWantThem) {
    struct Case {
        const char* name;
        bool tWants, mWants;
        bool separate;         // moved apart before the second step
        const char* expected;  // of the second step
    };
    // The wish is each listener's own: with one wanting, its side gets the stay and the other side
    // gets nothing. The last case shows that exits arrive even where no stay was wanted.
    const Case cases[] = {
        {"both want, touching", true, true, false, "2 T stay M | 2 M stay T"},
        {"one wants, touching", false, true, false, "2 M stay T"},
        {"none wants, touching", false, false, false, ""},
        {"both want, separating", true, true, true, "2 T exit M | 2 M exit T"},
        {"none wants, separating", false, false, true, "2 T exit M | 2 M exit T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJournal j;
        TestWorld w;
        Object* t = MakeObject(w, "T", {0, 0});
        Object* m = MakeObject(w, "M", {0.5f, 0});
        AddBox(t, {1, 1}, true);
        AddBody(m, BodyType::Kinematic);
        AddBox(m, {1, 1}, false);
        auto* tl = t->AddComponent<GatedRecorder>(j, "T", c.tWants);
        auto* ml = m->AddComponent<GatedRecorder>(j, "M", c.mWants);
        FixedSteps(w, 1);
        EXPECT_EQ(j.Joined(), "1 T enter M | 1 M enter T");
        j.Clear();
        // Moves M before the second step, which then finds the contact ended and sends exits in
        // place of stays.
        if (c.separate) m->GetTransform().SetLocalPosition({5, 0, 0});
        FixedSteps(w, 1);
        EXPECT_EQ(j.Joined(), c.expected);
        // Asked as each stay goes out: wanting again brings them back.
        j.Clear();
        tl->wants = ml->wants = true;
        // The third step must bring stays and not enters: the contact was kept while its stays
        // went unheard. Parted objects are still apart and stay silent.
        FixedSteps(w, 1);
        EXPECT_EQ(j.Joined(), c.separate ? "" : "3 T stay M | 3 M stay T");
    }
}

// A listener that leaves stays empty is asked once; enters and exits still come.
TEST(Triggers, AListenerWithoutStaysIsAskedOnce) {
    // Leaves OnTriggerStay to the empty one of ContactListener, which is what switches further
    // stays off for this listener. A class that overrides it, as ContactRecorder does, is not
    // affected by that.
    class Doorbell : public Component, public ContactListener {
    public:
        explicit Doorbell(ContactJournal& j) : j_(j) {}
        void OnTriggerEnter(Collider& other) override { j_.Add("bell enter " + other.GetObject()->name); }
        void OnTriggerExit(Collider& other) override { j_.Add("bell exit " + other.GetObject()->name); }

    private:
        ContactJournal& j_;
    };
    TriggerScene s;
    auto* bell = s.t->AddComponent<Doorbell>(s.j);
    FixedSteps(s.w, 1);
    // The first step sent an enter and no stay, so the empty handler has not run yet and the
    // answer is still yes.
    EXPECT_TRUE(bell->MayHearTriggerStay());
    FixedSteps(s.w, 1);
    EXPECT_FALSE(bell->MayHearTriggerStay()) << "its empty stay noted it";
    s.m->GetTransform().SetLocalPosition({5, 0, 0});
    FixedSteps(s.w, 1);
    // Listeners on one object are called in the order they were added: T's recorder, then the
    // bell, then M's side. The exit still reaches the bell after its stays were switched off.
    EXPECT_EQ(s.j.Joined(), "1 T enter M | 1 bell enter M | 1 M enter T | 2 T stay M | 2 M stay T | 3 T exit M | 3 bell exit M | 3 M exit T");
}

// Two colliders whose sides hold no listener are not kept as a contact; a
// listener that comes later hears the overlap as a new contact.
TEST(Triggers, ContactsNobodyHearsAreNotKept) {
    ContactJournal j;
    TestWorld w;
    Object* a = MakeObject(w, "A", {0, 0});
    AddBody(a, BodyType::Kinematic);
    a->AddComponent<CircleCollider2D>()->SetTrigger(true);
    Object* b = MakeObject(w, "B", {0.5f, 0});
    AddBody(b, BodyType::Kinematic);
    b->AddComponent<CircleCollider2D>()->SetTrigger(true);
    PhysicsScene& scene = PhysicsWorld::Of(w.world).Scene(PhysicsDimension::Two);
    FixedSteps(w, 2);
    // The circles have overlapped for two steps, so zero means the pair was left out for want of a
    // listener and not for want of contact.
    EXPECT_EQ(scene.TriggerContactCount(), 0);
    // A listener on one side is enough to have the contact kept. It hears an enter in step 3,
    // although the overlap is as old as the world.
    b->AddComponent<ContactRecorder>(j, "B");
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "3 B enter A | 4 B stay A");
    EXPECT_EQ(scene.TriggerContactCount(), 1);
}

TEST(Triggers, TwoTriggersMeetOncePerSide) {
    TestWorld w;
    ContactJournal j;
    Object* a = MakeObject(w, "A", {0, 0});
    AddBody(a, BodyType::Kinematic);
    a->AddComponent<CircleCollider2D>()->SetTrigger(true);
    a->AddComponent<ContactRecorder>(j, "A");
    Object* b = MakeObject(w, "B", {0.5f, 0});
    b->AddComponent<CircleCollider2D>()->SetTrigger(true);
    b->AddComponent<ContactRecorder>(j, "B");
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "1 A enter B | 1 B enter A");
    // Both sides are triggers and both were told, yet the scene holds a single contact for the
    // pair and not one for each trigger.
    EXPECT_EQ(PhysicsWorld::Of(w.world).Scene(PhysicsDimension::Two).TriggerContactCount(), 1);
}

TEST(Triggers, ConcavePolygonLeavesItsNotchEmpty) {
    // An L: the square's upper-right quarter is cut away.
    TestWorld w;
    ContactJournal j;
    Object* l = MakeObject(w, "L", {0, 0});
    // The notch is the square from (1, 1) to (2, 2). The probe's centre at (1.5, 1.5) lies on the
    // line from (2, 1) to (1, 2), so a shape that merely wrapped the corners in a convex hull
    // would touch it.
    l->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    l->GetComponent<PolygonCollider2D>()->SetTrigger(true);
    l->AddComponent<ContactRecorder>(j, "L");
    Object* probe = MakeObject(w, "Probe", {1.5f, 1.5f});
    AddBody(probe, BodyType::Kinematic);
    probe->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "") << "inside the notch";
    // Moves the probe to the arm that covers x from 0 to 1 and y from 1 to 2, which shows that
    // cutting out the notch left the rest in place.
    probe->GetTransform().SetLocalPosition({0.5f, 1.5f, 0});
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "2 L enter Probe") << "inside the upper arm";
}

// A reshaped collider keeps its shapes where it can: going from one piece to
// several (and back) must still cover exactly the new outline.
TEST(Triggers, PolygonReshapedBetweenOnePieceAndManyCoversTheNewOutline) {
    TestWorld w;
    ContactJournal j;
    Object* area = MakeObject(w, "Area", {0, 0});
    auto* polygon = area->AddComponent<PolygonCollider2D>();
    // The outlines differ in the quarter from (1, 1) to (2, 2), and the probe sits wholly inside
    // it. Whether the probe is touched therefore tells which outline the shapes really cover.
    const std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    polygon->SetPoints(square);
    polygon->SetTrigger(true);
    area->AddComponent<ContactRecorder>(j, "Area");
    Object* probe = MakeObject(w, "Probe", {1.5f, 1.5f});
    AddBody(probe, BodyType::Kinematic);
    probe->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "1 Area enter Probe") << "inside the square";
    j.Clear();
    // If a shape of the old square were left behind, the probe would still be touched and step 2
    // would give a stay instead of an exit.
    polygon->SetPoints(ell);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "2 Area exit Probe") << "the notch is cut away";
    j.Clear();
    polygon->SetPoints(square);
    FixedSteps(w, 1);
    EXPECT_EQ(j.Joined(), "3 Area enter Probe") << "one piece again";
}

// Outlines made from a mesh repeat corners (two strips of the same length
// share one) and put corners on straight edges; both still make a shape.
TEST(Triggers, RepeatedAndFlatCornersStillMakeAShape) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // All three lists describe the square from (0, 0) to (2, 2). The second has ten points, more
    // than the eight a Box2D polygon can hold, but just four are real corners once repeats and
    // points along the top edge are dropped.
    const Case cases[] = {
        {"a repeated corner", {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 2}, {0, 2}}},
        {"corners on an edge, more than 8 points",
         {{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 2}, {1, 2}, {1, 2}, {0.5f, 2}, {0.5f, 2}, {0, 2}}},
        {"the first point repeated last", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        ContactJournal j;
        Object* area = MakeObject(w, "Area", {0, 0});
        area->AddComponent<PolygonCollider2D>()->SetPoints(c.points);
        area->GetComponent<PolygonCollider2D>()->SetTrigger(true);
        area->AddComponent<ContactRecorder>(j, "Area");
        // Close under the top edge, where the extra points lie: with radius 0.1 the probe reaches
        // y = 1.9, inside the square.
        Object* probe = MakeObject(w, "Probe", {1.2f, 1.8f});
        AddBody(probe, BodyType::Kinematic);
        probe->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        FixedSteps(w, 1);
        EXPECT_EQ(j.Joined(), "1 Area enter Probe");
        // The contact alone would not show that the collider complained about its outline, so the
        // log is checked as well.
        EXPECT_FALSE(w.log.Contains(LogLevel::Warning, "PolygonCollider2D"));
    }
}

TEST(Triggers, EmptyShapeWarnsAndTouchesNothing) {
    TestWorld w;
    ContactJournal j;
    Object* a = MakeObject(w, "Flat", {0, 0});
    AddBody(a, BodyType::Kinematic);
    // A width of 0 leaves no area. B is centred on the same spot, so a shape built regardless
    // would be likely to touch it.
    AddBox(a, {0, 1}, true);
    a->AddComponent<ContactRecorder>(j, "A");
    Object* b = MakeObject(w, "B", {0, 0});
    AddBox(b, {1, 1}, false);
    FixedSteps(w, 2);
    EXPECT_EQ(j.Joined(), "");
    // The warning must name the component and the object, so that the empty collider can be found
    // in a scene.
    EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "BoxCollider2D on Flat: the shape is empty"));
}

// A handler that ends other contacts while the pass is delivering.
class Breaker : public Component, public ContactListener {
public:
    // Takes a reference to the pointer and not its value: the test adds this component while the
    // pointer is still null and fills it in later, before the first step.
    explicit Breaker(Collider*& victim) : victim_(victim) {}
    void OnTriggerEnter(Collider&) override {
        if (victim_) victim_->SetEnabled(false);
    }

private:
    Collider*& victim_;
};

TEST(Triggers, HandlersMayDisableOtherCollidersMidPass) {
    TestWorld w;
    ContactJournal j;
    Collider* victim = nullptr;
    Object* a = MakeObject(w, "A", {0, 0});
    AddBody(a, BodyType::Kinematic);
    AddBox(a, {1, 1}, true);
    // Added ahead of A's recorder, so it acts first and the recorder shows what is delivered after
    // the contact with C has been ended.
    a->AddComponent<Breaker>(victim);
    a->AddComponent<ContactRecorder>(j, "A");
    Object* b = MakeObject(w, "B", {0.2f, 0});
    AddBox(b, {1, 1}, false);
    b->AddComponent<ContactRecorder>(j, "B");
    Object* c = MakeObject(w, "C", {-0.2f, 0});
    victim = AddBox(c, {1, 1}, false);
    c->AddComponent<ContactRecorder>(j, "C");
    FixedSteps(w, 1);
    // A's first enter disables C's box: the A-C contact ends at once (before
    // A's recorder hears the enter) and its own enter, still queued, is dropped.
    EXPECT_EQ(j.Joined(), "1 A exit C | 1 C exit A | 1 A enter B | 1 B enter A");
}

// A listener that may end its own contact: at its first call of `phase` it
// disables, moves or destroys one of the two colliders. Every listener writes
// to the journal, so a later one on the same object shows what it heard.
enum class Deed { Disable, Move, Destroy };
// Builds on the recorder, so each message is written down first and the deed follows. Lines caused
// by the deed then stand after the message that set it off.
class Meddler : public ContactRecorder {
public:
    Meddler(ContactJournal& journal, std::string label, const char* phase, std::function<void(Collider& other)> deed)
        : ContactRecorder(journal, std::move(label)), phase_(phase), deed_(std::move(deed)) {}
    void OnTriggerEnter(Collider& other) override {
        ContactRecorder::OnTriggerEnter(other);
        Act("enter", other);
    }
    void OnTriggerStay(Collider& other) override {
        ContactRecorder::OnTriggerStay(other);
        Act("stay", other);
    }

private:
    void Act(std::string_view phase, Collider& other) {
        // An empty deed marks a meddler that just records, as well as one whose deed is already
        // done.
        if (phase != phase_ || !deed_) return;
        // Taken out and cleared before the call, because a deed such as disabling sends messages
        // at once, from inside this handler. A nested enter or stay then finds no deed and cannot
        // run it twice. The explicit null is needed, as a moved-from std::function need not be
        // empty.
        auto deed = std::move(deed_);
        deed_ = nullptr;
        deed(other);
    }
    // Holds no copy of the text, so the phase passed in must outlive the component; the test
    // passes string literals.
    std::string_view phase_;
    std::function<void(Collider&)> deed_;
};

// Per listener and other object: no enter while inside, no stay while
// outside; returns the pairs still inside at the end.
std::string CheckSequence(const ContactJournal& j, std::string& errors) {
    std::map<std::string, bool> inside;
    for (const std::string& line : j.lines) {
        // Splits at spaces, so labels and object names must not contain one. "1 T enter M" gives
        // the step 1, the label T, the message enter and the other object M, and is tracked under
        // "T M".
        std::istringstream in(line);
        std::string step, label, what, other;
        in >> step >> label >> what >> other;
        // A pair not seen before starts as outside. An exit while outside is let through without
        // an error, since a contact may end before a later listener has heard its enter.
        bool& now = inside[label + " " + other];
        if (what == "enter" && now) errors += "[" + line + ": enter while inside] ";
        if (what == "stay" && !now) errors += "[" + line + ": stay while outside] ";
        // A stay also counts as being inside, so a stray one is reported once and not again for
        // the stays after it.
        now = what != "exit";
    }
    std::string open;
    for (const auto& [pair, in] : inside)
        if (in) open += (open.empty() ? "" : ", ") + pair;
    return open;
}

TEST(Triggers, HandlersThatEndTheirOwnContactLeaveEveryListenerConsistent) {
    // The trigger T is static, the box M is on a kinematic body; each object has
    // a meddler first and a plain recorder after it ("T2", "M2").
    const char* sides[] = {"T", "M"};
    const char* targets[] = {"own", "other"};
    const Deed deeds[] = {Deed::Disable, Deed::Move, Deed::Destroy};
    const char* deedNames[] = {"disables", "moves", "destroys"};
    const char* phases[] = {"enter", "stay"};
    // Two sides, two targets, three deeds and two phases make 24 runs, each in a world of its own.
    for (const char* side : sides)
        for (const char* target : targets)
            for (Deed deed : deeds)
                for (const char* phase : phases) {
                    std::string name = std::string(side) + "'s handler " + deedNames[static_cast<int>(deed)] + " the " +
                                       target + " collider during " + phase;
                    SCOPED_TRACE(name);
                    ContactJournal j;
                    TestWorld w;
                    Object* t = MakeObject(w, "T", {0, 0});
                    Object* m = MakeObject(w, "M", {0.5f, 0});
                    BoxCollider2D* trigger = AddBox(t, {1, 1}, true);
                    AddBody(m, BodyType::Kinematic);
                    BoxCollider2D* solid = AddBox(m, {1, 1}, false);
                    std::string exempt;  // the object of a destroyed collider: it does not hear it go
                    auto act = [&, deed](Collider& c) {
                        switch (deed) {
                            case Deed::Disable: c.SetEnabled(false); break;
                            case Deed::Move: c.GetObject()->GetTransform().SetLocalPosition({40, 0, 0}); break;
                            // The name can still be read after the call, because destroying waits
                            // for the end of the frame and the collider exists until then.
                            case Deed::Destroy: w.world.Destroy(&c), exempt = c.GetObject()->name; break;
                        }
                    };
                    // Gives the deed to the listener on the acting side and an empty function to
                    // the other, whose meddler then does nothing but record.
                    auto deedFor = [&](const char* who) -> std::function<void(Collider&)> {
                        if (std::string_view(side) != who) return nullptr;
                        Collider* own = std::string_view(who) == "T" ? static_cast<Collider*>(trigger) : solid;
                        // The collider pointer is a local of this lambda and gone when the deed
                        // runs, so it must be copied. What is captured by reference belongs to the
                        // surrounding loop body and lives through all the steps.
                        if (std::string_view(target) == "own") return [&, own](Collider&) { act(*own); };
                        return [&](Collider& other) { act(other); };
                    };
                    // The meddler comes before the plain recorder on each object, so the recorder
                    // is the listener whose messages are still due when the deed strikes.
                    t->AddComponent<Meddler>(j, "T", phase, deedFor("T"));
                    t->AddComponent<ContactRecorder>(j, "T2");
                    m->AddComponent<Meddler>(j, "M", phase, deedFor("M"));
                    m->AddComponent<ContactRecorder>(j, "M2");

                    // Covers the enter, the first stay and one step more, so a deed done in step 2
                    // still has a full step after it to show its effects.
                    FixedSteps(w, 3);
                    // Part them for good, so that every contact still open ends.
                    m->GetTransform().SetLocalPosition({-40, 0, 0});
                    FixedSteps(w, 2);

                    ASSERT_NE(j.lines.size(), 0u);
                    // The ten characters are exactly "1 T enter ": T's meddler comes first in
                    // every run, before any deed can have changed the order.
                    EXPECT_EQ(j.lines.front().substr(0, 10), "1 T enter ") << j.Joined();
                    std::string errors;
                    std::string open = CheckSequence(j, errors);
                    // This pass looks at the order of messages alone. Pairs left open are not
                    // judged yet, because the listeners beside a destroyed collider rightly miss
                    // its exit.
                    EXPECT_EQ(errors, "") << j.Joined();
                    // A destroyed collider's own object does not hear it go (ContactListener.h).
                    if (!exempt.empty())
                        std::erase_if(j.lines, [&](const std::string& l) { return l.find(" " + exempt + " ") != std::string::npos ||
                                                                               l.find(" " + exempt + "2 ") != std::string::npos; });
                    // The filter drops the lines written by the exempt object's own listeners and
                    // keeps those about it. With M exempt, "2 M stay T" contains M between spaces
                    // and goes, while "2 T stay M" ends with M and stays, so T's side must still
                    // show its exit.
                    errors.clear();
                    EXPECT_EQ(CheckSequence(j, errors), "") << "every enter is closed by an exit: " << j.Joined();
                }
}

}  // namespace
}  // namespace engine::test
