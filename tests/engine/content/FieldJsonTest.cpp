/*
 * Feeds JSON text through the field reader into a Probe component and checks both the stored
 * values and the messages gathered in a ContentReport. The wrong-shape cases expect the read to
 * return false and the first error to name the file, the object path and the exact field. One test
 * goes the other way: it fills a component, writes its fields to JSON and reads that into a second
 * component. The last test skips the component and reads a single rotation value.
 */
#include <gtest/gtest.h>

#include "engine/content/FieldJson.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// Registration has to come before the lookup, because the pointer that Find returns is
// dereferenced without a check. Tests that go through here need no registration step of their own.
// It runs again on each call, so registering the same types repeatedly has to stay harmless.
const TypeInfo& ProbeType() {
    RegisterContentTestTypes();
    return *Types::Find("Probe");
}

// The pointer becomes a Component* before it becomes a void*, since a void* carries no type and
// the reader must be given the address of the base it expects. The writing test uses the same two
// steps; casting a Probe* straight to void* could give a different address. The hooks stay empty,
// so a {"ref": id} value is an error here. The "Probe." prefix is what turns up in messages, as in
// "field Probe.count".
bool ReadProbe(Probe& p, const Json& fields, ContentReport& report) {
    FieldReadHooks hooks;
    return ReadFields(AllFields(ProbeType()), static_cast<void*>(static_cast<Component*>(&p)), fields, report, "Probe.",
                      hooks);
}

TEST(FieldJson, EveryKindReadsFromItsContentShape) {
    TestWorld w;
    auto* p = w.world.CreateObject("p")->AddComponent<Probe>();
    ContentReport report;
    report.file = "scenes/T.json";
    Json fields = Json::parse(R"({
        "count": 3, "speed": 2.5, "flag": true, "label": "hello", "side": "Right",
        "offset": {"x": 1, "z": 3}, "tint": [0.5, 0.25, 0],
        "curve": [[0, 0], {"time": 1, "value": 2, "inTangent": 0, "outTangent": 0}],
        "names": ["a", "b"],
        "damages": [{"type": "Dark", "amount": 4}, {}]
    })");
    ASSERT_TRUE(ReadProbe(*p, fields, report)) << (report.errors.empty() ? "" : report.errors[0]);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->side, Side::Right);
    // The JSON gives x and z but no y, so {"x": 1, "z": 3} must come out as (1, 0, 3).
    EXPECT_EQ(p->offset, Vector3(1, 0, 3));
    EXPECT_EQ(p->tint, Color(0.5f, 0.25f, 0, 1)) << "three channels leave alpha at 1";
    // The two keys are written in different forms, [0, 0] and an object with tangents, and one
    // array may mix them.
    EXPECT_EQ(p->curve.Length(), 2);
    EXPECT_FLOAT_EQ(p->curve.Evaluate(1), 2.0f);
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p->damages.size(), 2u);
    EXPECT_EQ(p->damages[0].type, "Dark");
    EXPECT_FLOAT_EQ(p->damages[0].amount, 4);
    // The empty record {} still adds an element, so the list has two entries and the second holds
    // just defaults.
    EXPECT_EQ(p->damages[1].type, "Light") << "absent fields keep their defaults";
}

TEST(FieldJson, WrongShapesAreErrorsNamingFileObjectAndField) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Each expected text is a fragment of the message, not the whole of it. The range cases use
    // numbers that are valid JSON but too big for the field: 9999999999 is above 2147483647, the
    // top of a 32-bit int, and 1e300 fits a double but not a float, which ends near 3.4e38. Errors
    // inside lists carry the index, as in "names[1]" for the second element.
    const Case cases[] = {
        {"string for int", R"({"count": "3"})", "field Probe.count: expected a whole number, found a string"},
        {"fraction for int", R"({"count": 1.5})", "field Probe.count: expected a whole number, found a fraction"},
        {"int out of range", R"({"count": 9999999999})", "field Probe.count: the number is out of range"},
        {"float out of range", R"({"speed": 1e300})", "field Probe.speed: the number is out of range"},
        {"number for bool", R"({"flag": 1})", "field Probe.flag: expected true or false"},
        {"unknown enum name", R"({"side": "Up"})", "unknown value \"Up\" (expected one of Left, Right)"},
        {"unknown enum number", R"({"side": 7})", "no value of the enumeration has that number"},
        {"short vector", R"({"offset": [1, 2]})", "expected 3 numbers, found 2"},
        {"unknown vector key", R"({"offset": {"q": 1}})", "unknown key \"q\""},
        {"bad curve key", R"({"curve": [[1, 2, 3]]})", "field Probe.curve[0]: a key is [time, value]"},
        {"object for list", R"({"names": {}})", "field Probe.names: expected an array, found an object"},
        {"bad element", R"({"names": ["a", 2]})", "field Probe.names[1]: expected a string, found a number"},
        {"unknown record field", R"({"damages": [{"kind": "x"}]})", "field Probe.damages[0].kind: no such field"},
        {"unknown field", R"({"speeed": 1})", "field Probe.speeed: no such field"},
        {"ref without hook", R"({"target": {"ref": 1}})", "field Probe.target: references are not allowed here"},
        {"ref of a wrong shape", R"({"target": 5})", "expected null, {\"ref\": id} or {\"template\": path}"},
        {"asset of a wrong shape", R"({"table": 5})", "field Probe.table: expected the path of a resource"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and report for each case keep errors[0] from being a message left by the
        // case before.
        TestWorld w;
        auto* p = w.world.CreateObject("p")->AddComponent<Probe>();
        ContentReport report;
        report.file = "scenes/T.json";
        report.objectPath = "Root/p";
        EXPECT_FALSE(ReadProbe(*p, Json::parse(c.json), report));
        // This must be an ASSERT because the lines below index errors[0]. It also ends the whole
        // test, so later cases do not run after it fails.
        ASSERT_FALSE(report.errors.empty());
        // The place and the cause are searched for separately, so a case lists just the cause. For
        // the first case the message holds "Content error in scenes/T.json at Root/p, " and then
        // "field Probe.count: expected a whole number, found a string".
        EXPECT_NE(report.errors[0].find("Content error in scenes/T.json at Root/p, "), std::string::npos) << report.errors[0];
        EXPECT_NE(report.errors[0].find(c.expected), std::string::npos) << report.errors[0];
    }
}

TEST(FieldJson, WrittenFieldsReadBackToTheSameValues) {
    TestWorld w;
    auto* a = w.world.CreateObject("a")->AddComponent<Probe>();
    a->count = -4;
    a->speed = 0.125f;
    a->flag = true;
    // Quotes must be escaped in JSON and é takes more than one byte in UTF-8, so this label shows
    // damage that plain ASCII letters would hide.
    a->label = "é and \"quotes\"";
    a->side = Side::Right;
    a->offset = {1.5f, -2, 3};
    a->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    a->curve = AnimationCurve::EaseInOut(0, 1, 2, 3);
    // The empty string in the middle must survive as an element; dropping it would leave two names
    // instead of three.
    a->names = {"x", "", "z"};
    a->damages = {Damage{"Hurt", 2, {}}};
    Json written = WriteFields(AllFields(ProbeType()), static_cast<const void*>(static_cast<Component*>(a)), {});
    EXPECT_EQ(written["side"], "Right") << "enums are written by name";

    auto* b = w.world.CreateObject("b")->AddComponent<Probe>();
    ContentReport report;
    FieldReadHooks hooks;
    // Without a reference hook the reader reports "references are not allowed here". This one
    // accepts a reference and does nothing, which is enough because a's references are never set
    // and b's are not compared.
    hooks.reference = [](const FieldType&, void*, const Json&, const std::string&) {};
    ASSERT_TRUE(ReadFields(AllFields(ProbeType()), static_cast<void*>(static_cast<Component*>(b)), written, report, "",
                           hooks))
        << (report.errors.empty() ? "" : report.errors[0]);
    EXPECT_EQ(b->count, a->count);
    // This comparison is exact. 0.125 is a power of two, so it has an exact binary form and no
    // rounding can excuse a difference.
    EXPECT_EQ(b->speed, a->speed);
    EXPECT_EQ(b->flag, a->flag);
    EXPECT_EQ(b->label, a->label);
    EXPECT_EQ(b->side, a->side);
    EXPECT_EQ(b->offset, a->offset);
    EXPECT_EQ(b->tint, a->tint);
    // The curve is compared by its number of keys and one sample at time 1, not key by key.
    EXPECT_EQ(b->curve.Length(), 2);
    EXPECT_FLOAT_EQ(b->curve.Evaluate(1), a->curve.Evaluate(1));
    EXPECT_EQ(b->names, a->names);
    ASSERT_EQ(b->damages.size(), 1u);
    EXPECT_EQ(b->damages[0].type, "Hurt");
}

// The length of the array picks the meaning: three numbers are Euler angles in degrees, four are
// quaternion parts. [0, 0, 90] must convert back to about 90 degrees around z, with a small
// tolerance for rounding. [0, 0, 0, 1] has w last in JSON while the constructor takes it first,
// hence Quaternion(1, 0, 0, 0).
TEST(FieldJson, RotationsReadAsEulerDegreesOrAQuaternion) {
    ContentReport report;
    Quaternion q;
    ASSERT_TRUE(ReadFieldValue(FieldTypeOf<Quaternion>(), &q, Json::parse("[0, 0, 90]"), report, "r", {}));
    Vector3 e = ToEulerDegrees(q);
    EXPECT_NEAR(e.z, 90, 1e-3);
    ASSERT_TRUE(ReadFieldValue(FieldTypeOf<Quaternion>(), &q, Json::parse("[0, 0, 0, 1]"), report, "r", {}));
    EXPECT_EQ(q, Quaternion(1, 0, 0, 0)) << "[x, y, z, w]";
}

}  // namespace
}  // namespace engine::test
