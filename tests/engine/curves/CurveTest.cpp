/*
 * Checks curves built from keys, first as single values, then as areas, then as three axes
 * combined in a Curve3. Between two keys the value follows a cubic shaped by their tangents, and
 * outside the keys the nearest end value holds. Most tests are tables whose expected numbers can
 * be worked out by hand. Input that cannot be used gives a fixed result, 0 or -1, and in some
 * cases a warning in the log as well.
 */
#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct EvalCase {
    const char* name;
    // Keys in the tables are written as time, value, in tangent, out tangent.
    AnimationCurve curve;
    float t;
    float expected;
};

// Halfway through a segment of length 1 the cubic adds an eighth of the out tangent of the left
// key and subtracts an eighth of the in tangent of the right key. The hump with tangents 2 and -2
// thus gives 0.25 + 0.25 = 0.5, and an out tangent of 4 alone gives 0.5 too. An infinite tangent
// holds the left value until the next key, so 0.9 still reads 1.
TEST(AnimationCurveTest, EvaluatesKeysEndsAndSegments) {
    // An S-shaped ease from 0 to 10 over 0..2 is 5 at the middle, 1.5625 at a quarter.
    const EvalCase cases[] = {
        {"empty curve is zero", AnimationCurve(), 3.0f, 0.0f},
        {"one key holds everywhere (before)", AnimationCurve({{1, 4, 0, 0}}), -5.0f, 4.0f},
        {"one key holds everywhere (after)", AnimationCurve({{1, 4, 0, 0}}), 9.0f, 4.0f},
        {"linear before first key clamps", AnimationCurve::Linear(1, 2, 3, 6), 0.0f, 2.0f},
        {"linear after last key clamps", AnimationCurve::Linear(1, 2, 3, 6), 10.0f, 6.0f},
        {"linear at first key", AnimationCurve::Linear(1, 2, 3, 6), 1.0f, 2.0f},
        {"linear at last key", AnimationCurve::Linear(1, 2, 3, 6), 3.0f, 6.0f},
        {"linear midway", AnimationCurve::Linear(1, 2, 3, 6), 2.0f, 4.0f},
        {"linear quarter", AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3.0f},
        {"linear falling", AnimationCurve::Linear(0, 1, 1, 0), 0.25f, 0.75f},
        {"ease midway", AnimationCurve::EaseInOut(0, 0, 2, 10), 1.0f, 5.0f},
        {"ease quarter is slower than linear", AnimationCurve::EaseInOut(0, 0, 2, 10), 0.5f, 1.5625f},
        {"constant inside", AnimationCurve::Constant(0, 5, 7), 2.5f, 7.0f},
        {"constant outside", AnimationCurve::Constant(0, 5, 7), 50.0f, 7.0f},
        {"inner key is hit exactly", AnimationCurve({{0, 0, 0, 0}, {1, 8, 0, 0}, {2, 0, 0, 0}}), 1.0f, 8.0f},
        {"second segment uses its own keys", AnimationCurve({{0, 0, 0, 0}, {1, 8, 0, 0}, {3, 0, 0, 0}}), 2.0f, 4.0f},
        {"rising then falling tangents make a hump", AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}}), 0.5f, 0.5f},
        {"out tangent alone lifts the first half", AnimationCurve({{0, 0, 0, 4}, {1, 0, 0, 0}}), 0.5f, 0.5f},
        {"infinite tangent steps", AnimationCurve({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 3, 0, 0}}),
         0.9f, 1.0f},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, AddKeyKeepsKeysSortedAndRefusesDuplicateTimes) {
    AnimationCurve curve;
    // The result is the index where the key lands. Time 2 goes into the empty curve at 0, time 0
    // then goes in front of it, also at 0, and time 1 fits between them at 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits at 1
    {
        LogCapture log;
        // NaN compares false with every time, so it has no place in a sorted list; it is refused
        // with a warning.
        EXPECT_EQ(curve.AddKey(std::nanf(""), 5), -1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationCurve"));
    }
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0);
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1);
    EXPECT_FLOAT_EQ(curve.Keys()[2].time, 2);
    // Still 10: the refused duplicate did not replace the value of the existing key.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2);
}

// The constructor accepts keys in any order, so the last key is the one with the greatest time,
// not the last one given: times 4, -1 and 2 give 4. A curve without keys gives 0.
TEST(AnimationCurveTest, LastKeyTime) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float expected;
    } cases[] = {
        {"empty", AnimationCurve(), 0.0f},
        {"one key", AnimationCurve({{3.5f, 1, 0, 0}}), 3.5f},
        {"keys given out of order", AnimationCurve({{4, 0, 0, 0}, {-1, 0, 0, 0}, {2, 0, 0, 0}}), 4.0f},
        {"linear preset", AnimationCurve::Linear(0.5f, 0, 1.5f, 1), 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.curve.LastKeyTime(), c.expected);
    }
}

// The clamped tail is a ramp of area 0.5 followed by two seconds at 1, together 2.5; its 30 steps
// of 0.1 put a boundary at the corner. With reversed bounds the step width is negative: from 5 to
// 1 in 4 steps it is -1, and 4 * -1 * 3 = -12.
TEST(AnimationCurveTest, IntegratesByTrapezoids) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float a, b;
        int steps;
        float expected;
        float tolerance;
    } cases[] = {
        {"line is exact with one step", AnimationCurve::Linear(0, 0, 2, 4), 0, 2, 1, 4.0f, 1e-5f},
        {"constant", AnimationCurve::Constant(0, 10, 3), 1, 5, 4, 12.0f, 1e-5f},
        {"clamped tail counts its end value", AnimationCurve::Linear(0, 0, 1, 1), 0, 3, 30, 2.5f, 1e-4f},
        {"symmetric ease is half the box", AnimationCurve::EaseInOut(0, 0, 1, 2), 0, 1, 100, 1.0f, 1e-4f},
        {"reversed bounds give the negative", AnimationCurve::Constant(0, 10, 3), 5, 1, 4, -12.0f, 1e-5f},
        {"empty curve", AnimationCurve(), 0, 10, 10, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Integrate(c.a, c.b, c.steps), c.expected, c.tolerance);
    }
}

TEST(AnimationCurveTest, IntegrateWithoutStepsWarnsAndGivesZero) {
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 5);
    for (int steps : {0, -3}) {
        SCOPED_TRACE(steps);
        // A new capture for each count, so the warning from the first pass cannot satisfy the
        // second.
        LogCapture log;
        EXPECT_EQ(curve.Integrate(0, 1, steps), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Integrate"));
    }
}

TEST(Curve3Test, EvaluatesEachAxisWithItsCurve) {
    Curve3 separate(AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Constant(0, 1, 5),
                    AnimationCurve::Linear(0, 2, 1, 0));
    Curve3 shared(AnimationCurve::Linear(0, 0, 1, 10));
    struct Case {
        const char* name;
        // One entry binds this to a temporary Curve3(). Brace initialisation of an aggregate
        // extends the life of that temporary to that of the array; giving Case a constructor would
        // end this and leave the reference dangling.
        const Curve3& curve;
        float t;
        Vector3 expected;
    } cases[] = {
        {"three curves at a quarter", separate, 0.25f, {0.25f, 5, 1.5f}},
        {"three curves past the end", separate, 4.0f, {1, 5, 0}},
        {"one curve for all", shared, 0.5f, {5, 5, 5}},
        {"default has empty curves", Curve3(), 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 v = c.curve.Evaluate(c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
    }
}

TEST(Curve3Test, LerpWeighsEachAxisClampedToUnit) {
    // x overshoots to 2 (clamped to 1), y dips to -1 (clamped to 0), z follows a line.
    Curve3 curve(AnimationCurve::Linear(0, 0, 1, 2), AnimationCurve::Linear(0, 0, 1, -1),
                 AnimationCurve::Linear(0, 0, 1, 1));
    struct Case {
        const char* name;
        float t;
        Vector3 expected;
    } cases[] = {
        {"start", 0.0f, {10, 20, 30}},
        {"midway: x at target, y at start, z half", 0.5f, {20, 20, 35}},
        {"x weight past one is held at one", 1.0f, {20, 20, 40}},
    };
    const Vector3 from{10, 20, 30}, target{20, 40, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // t goes into the curves, and what they return is the weight for each axis. At 0.5 the
        // weights are 1, -0.5 held at 0, and 0.5, so x is 20, y stays at 20 and z is 30 + 0.5 * 10
        // = 35.
        Vector3 v = curve.Lerp(from, target, c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
