/*
 * Describes two component types, a nested record and an enum, then checks what the field system
 * makes of those descriptions. Register supplies the TypeInfo, and the tests use it to list
 * fields, reach members through untyped addresses and copy one component to another. Thing has a
 * described member for each field kind under test, plus one left out on purpose. The order of the
 * Field calls is part of the contract, since the first test compares it entry by entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// The values have a gap and do not start at 0, so mistaking a value for an index shows up in the
// tests.
enum class Mood { Calm = 1, Angry = 4 };

// A record that holds a reference, used both as a single member and as a list element, so copying
// has to look for references inside records too.
struct Hit {
    float damage = 1;
    std::string type = "Light";
    Ref<Object> source;
    static void Describe(RecordBuilder<Hit>& r) {
        r.Field("damage", &Hit::damage);
        r.Field("type", &Hit::type);
        r.Field("source", &Hit::source);
    }
};

struct Table {
    int rows = 0;
};

// Contributes one inherited field, and serves as the declared type of a ComponentRef that must
// also accept derived components.
struct BaseThing : Component {
    int count = 3;
    static void Describe(TypeBuilder<BaseThing>& t) { t.Field("count", &BaseThing::count); }
};

struct Thing : BaseThing {
    bool on = false;
    double weight = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Vector2 v2{};
    Vector3 v3{};
    Vector4 v4{};
    Quaternion rotation{1, 0, 0, 0};
    Color tint;
    AnimationCurve curve;
    Curve3 curve3;
    std::vector<int> ids;
    std::vector<Hit> hits;
    Hit hit;
    Ref<Object> target;
    Ref<BaseThing> other;
    Asset<Table> table;
    // Has no Field call below, so lookup must not find it and copying must not touch it.
    int notSaved = 9;

    static void Describe(TypeBuilder<Thing>& t) {
        // Brings in the fields of BaseThing ahead of Thing's own, which is why "count" leads the
        // expected list.
        t.Base<BaseThing>();
        t.Field("on", &Thing::on);
        t.Field("weight", &Thing::weight);
        t.Field("label", &Thing::label);
        t.Field("mood", &Thing::mood);
        t.Field("v2", &Thing::v2);
        t.Field("v3", &Thing::v3);
        t.Field("v4", &Thing::v4);
        t.Field("rotation", &Thing::rotation);
        t.Field("tint", &Thing::tint);
        t.Field("curve", &Thing::curve);
        t.Field("curve3", &Thing::curve3);
        t.Field("ids", &Thing::ids);
        t.Field("hits", &Thing::hits);
        t.Field("hit", &Thing::hit);
        t.Field("target", &Thing::target);
        t.Field("other", &Thing::other);
        t.Field("table", &Thing::table);
    }
};

}  // namespace
}  // namespace engine::test

// C++ requires a specialisation to sit in a namespace that encloses the primary template, so
// engine::test is closed above and opened again below.
template <>
struct engine::EnumNames<engine::test::Mood> {
    static constexpr engine::EnumName<engine::test::Mood> values[] = {
        {"Calm", engine::test::Mood::Calm}, {"Angry", engine::test::Mood::Angry}};
};

namespace engine::test {
namespace {

// Registers both types and returns the TypeInfo of the derived one. Several tests call it, so it
// runs more than once under the same names.
const TypeInfo& Register() {
    RegisterType<BaseThing>("FieldsTest.BaseThing");
    return RegisterType<Thing>("FieldsTest.Thing");
}

TEST(Fields, EachRegisteredFieldHasItsKindAndBaseFieldsComeFirst) {
    const TypeInfo& info = Register();
    struct Case {
        const char* name;
        FieldKind kind;
    };
    // Listed in the order of the Field calls, with the inherited field first. A field added to
    // Thing needs a row at the same position.
    const Case cases[] = {
        {"count", FieldKind::Int},         {"on", FieldKind::Bool},           {"weight", FieldKind::Double},
        {"label", FieldKind::String},      {"mood", FieldKind::Enum},         {"v2", FieldKind::Vector2},
        {"v3", FieldKind::Vector3},        {"v4", FieldKind::Vector4},        {"rotation", FieldKind::Quaternion},
        {"tint", FieldKind::Color},        {"curve", FieldKind::Curve},       {"curve3", FieldKind::Curve3},
        {"ids", FieldKind::List},          {"hits", FieldKind::List},         {"hit", FieldKind::Record},
        {"target", FieldKind::ObjectRef},  {"other", FieldKind::ComponentRef}, {"table", FieldKind::Asset},
    };
    auto all = AllFields(info);
    // Stops the test when the counts differ, because the loop below indexes cases by the position
    // in all.
    ASSERT_EQ(all.size(), std::size(cases));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(all[i]->name, cases[i].name);
        EXPECT_EQ(all[i]->type->kind, cases[i].kind);
        // Compares pointers: lookup by name must return the very entry that the listing holds.
        EXPECT_EQ(FindField(info, cases[i].name), all[i]);
    }
    EXPECT_EQ(FindField(info, "notSaved"), nullptr);
    // A list's type describes its elements in turn; here these are Hit records with damage, type
    // and source.
    EXPECT_EQ(FindField(info, "hits")->type->element->kind, FieldKind::Record);
    EXPECT_EQ(FindField(info, "hits")->type->element->fields.size(), 3u);
}

TEST(Fields, EnumsAreNamedBothWays) {
    const FieldType& mood = FieldTypeOf<Mood>();
    ASSERT_NE(mood.EnumByName("Angry"), nullptr);
    EXPECT_EQ(mood.EnumByName("Angry")->value, 4);
    EXPECT_EQ(mood.EnumByValue(1)->name, "Calm");
    EXPECT_EQ(mood.EnumByName("angry"), nullptr) << "names match exactly";
    // 2 lies between the two declared values and has no name, so the lookup gives null and not the
    // nearest entry.
    EXPECT_EQ(mood.EnumByValue(2), nullptr);
    Mood m = Mood::Calm;
    // Writes through an untyped pointer, so the caller has to pass the address of a Mood.
    mood.setEnum(&m, 4);
    EXPECT_EQ(m, Mood::Angry);
}

TEST(Fields, AddressesReachTheMemberThroughTheComponent) {
    const TypeInfo& info = Register();
    TestWorld w;
    auto* t = w.world.CreateObject("o")->AddComponent<Thing>();
    // Address starts from a Component pointer, so it has to find both an inherited member (count)
    // and one of Thing's own (label). The casts below must match the declared member types.
    Component* asComponent = t;
    *static_cast<int*>(FindField(info, "count")->Address(asComponent)) = 12;
    *static_cast<std::string*>(FindField(info, "label")->Address(asComponent)) = "hello";
    EXPECT_EQ(t->count, 12);
    EXPECT_EQ(t->label, "hello");
}

TEST(Fields, CopyRemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
    const TypeInfo& info = Register();
    TestWorld w;
    Object* outside = w.world.CreateObject("outside");
    Object* a = w.world.CreateObject("a");
    Object* b = w.world.CreateObject("b");
    auto* src = a->AddComponent<Thing>();
    auto* dst = b->AddComponent<Thing>();
    src->count = 5;
    src->mood = Mood::Angry;
    src->ids = {1, 2, 3};
    // A straight line from (0, 0) to (1, 2), which makes the copied curve evaluate to 1 at 0.5.
    src->curve = AnimationCurve::Linear(0, 0, 1, 2);
    src->target = a;           // inside: becomes b
    src->other = src;          // inside: becomes dst
    src->hit.source = outside; // outside: kept
    src->hits = {Hit{2, "Dark", Ref<Object>(a)}, Hit{3, "Light", Ref<Object>(outside)}};
    // Differs from the default 9 in dst, so an accidental copy would be noticed.
    src->notSaved = 1;

    // The callback maps each referenced thing to what the copy should point at. Returning the
    // argument unchanged keeps a reference to something outside the copied pair, and the same
    // mapping applies inside hit and to every element of hits.
    CopyFields(info, *src, *dst, [&](Trackable* t) -> Trackable* {
        if (t == a) return b;
        if (t == src) return dst;
        return t;
    });
    EXPECT_EQ(dst->count, 5);
    EXPECT_EQ(dst->mood, Mood::Angry);
    EXPECT_EQ(dst->ids, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(dst->curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(dst->target.Get(), b);
    EXPECT_EQ(dst->other.Get(), dst);
    EXPECT_EQ(dst->hit.source.Get(), outside);
    ASSERT_EQ(dst->hits.size(), 2u);
    EXPECT_EQ(dst->hits[0].source.Get(), b);
    EXPECT_EQ(dst->hits[1].source.Get(), outside);
    EXPECT_EQ(dst->hits[0].type, "Dark");
    EXPECT_EQ(dst->notSaved, 9) << "unregistered members are not copied";
    EXPECT_EQ(src->target.Get(), a) << "the source is untouched";
}

TEST(Fields, AComponentRefRefusesAComponentOfAnotherType) {
    TestWorld w;
    struct Other : Component {};
    auto* o = w.world.CreateObject("o");
    auto* other = o->AddComponent<Other>();
    auto* thing = o->AddComponent<Thing>();
    const FieldType& ref = FieldTypeOf<Ref<BaseThing>>();
    Ref<BaseThing> r;
    // Other does not derive from BaseThing, so the assignment is refused and reported by the
    // return value. Thing is accepted below because it does derive from it.
    EXPECT_FALSE(ref.setRef(&r, other));
    EXPECT_TRUE(ref.setRef(&r, thing));
    EXPECT_EQ(r.Get(), thing);
    // A component reference also yields the object that the component sits on.
    EXPECT_EQ(ref.refObject(&r), o);
    // Null is a valid value that clears the reference, unlike a component of the wrong type.
    EXPECT_TRUE(ref.setRef(&r, nullptr));
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace engine::test
