/*
 * Table-driven checks of the Toolbox helpers: colour codes, text and number formatting, angles,
 * plane geometry, curve sums and short GUIDs. Most tests loop over rows of named cases, and
 * SCOPED_TRACE puts the row's name into a failure message. Some helpers depend on process-wide
 * state such as the current culture, the font direction, the debug line hook and the shared random
 * generator. The fixture resets the statics around each test, and a test that needs another
 * setting makes it before calling the helper. Where bad input is expected to be reported, a
 * LogCapture reads the log lines back.
 */
#include "game/base/Toolbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/text/Cultures.h"
#include "game/ui/LocalizationData.h"
#include "tests/support/Near.h"

namespace morvex {
namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Culture, font direction and the debug hook are process-wide: put them back.
class ToolboxTest : public ::testing::Test {
protected:
    // Resetting before the test as well means that state left behind by tests outside this fixture
    // cannot change a result here.
    void SetUp() override { engine::Statics::ResetAll(); }
    void TearDown() override { engine::Statics::ResetAll(); }
};

// Absolute tolerance for the geometry checks, whose results pass through float arithmetic and
// rarely come out exact.
constexpr engine::test::ExpectNearWithin ExpectNear{1e-5f};

TEST_F(ToolboxTest, ToByteClampsAndTruncates) {
    struct Case {
        const char* name;
        float value;
        int expected;
    } cases[] = {
        {"zero", 0.0f, 0},        {"one", 1.0f, 255},      {"half truncates", 0.5f, 127},
        {"above one", 1.5f, 255}, {"below zero", -2.0f, 0}, {"not a number", std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::ToByte(c.value), c.expected);
    }
}

// A code is "^C" followed by two hex digits for each of red, green, blue and alpha. A channel of
// 0.7 scales to about 178.5 and is cut to 178, which is B2. For right-to-left fonts the whole code
// is reversed character by character, so 00B2FF00 comes out as 00FF2B00 with "C^" behind it.
TEST_F(ToolboxTest, ColorCodes) {
    struct Case {
        const char* name;
        Color color;
        bool rightToLeft;
        const char* expected;
    } cases[] = {
        {"red", Color::Red(), false, "^CFF0000FF"},
        {"grey halves truncate", {0.5f, 0.5f, 0.5f, 1}, false, "^C7F7F7FFF"},
        {"upper-case hex, alpha last", {0.0f, 0.7f, 1.0f, 0.0f}, false, "^C00B2FF00"},
        {"channels out of range clamp", {2.0f, -1.0f, 1.0f, 1.0f}, false, "^CFF00FFFF"},
        {"right to left reverses the code", Color::Red(), true, "FF0000FFC^"},
        {"right to left, uneven code", {0.0f, 0.7f, 1.0f, 0.0f}, true, "00FF2B00C^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction is shared state, so every row sets it, including the left-to-right ones;
        // otherwise a row would inherit the setting of the one before.
        LocalizationData::SetCurrentFontRightToLeft(c.rightToLeft);
        EXPECT_EQ(Toolbox::GetColorCode(c.color), c.expected);
    }
}

// The output opens with the text colour's code, then "[" becomes the emphasis code and "]" the
// text colour's code. Brackets are not matched up, they only switch. The last row is easiest to
// read backwards: reversed, its result is "^CFFFFFFFFa^CFF0000FFb" followed by two white codes, so
// "a" is white and "b" is red.
TEST_F(ToolboxTest, FormatTextSwitchesColoursOnBrackets) {
    struct Case {
        const char* name;
        const char* text;
        bool rightToLeft;
        std::string expected;
    } cases[] = {
        {"emphasis in the middle", "a[b]c", false, "^CFFFFFFFFa^CFF0000FFb^CFFFFFFFFc"},
        {"no brackets", "plain", false, "^CFFFFFFFFplain"},
        {"empty text is the text colour alone", "", false, "^CFFFFFFFF"},
        {"unbalanced brackets still switch", "]x[", false, "^CFFFFFFFF^CFFFFFFFFx^CFF0000FF"},
        {"right to left codes", "a[b]", true, "FFFFFFFFC^aFF0000FFC^bFFFFFFFFC^"},
        {"right to left: the first words, shown last, in the text colour", "]b[a", true,
         "FFFFFFFFC^FFFFFFFFC^bFF0000FFC^aFFFFFFFFC^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationData::SetCurrentFontRightToLeft(c.rightToLeft);
        EXPECT_EQ(Toolbox::FormatText(c.text, Color::White(), Color::Red()), c.expected);
    }
}

// One value fills every {0}, and doubled braces stand for single ones, so "{{{0}}}" with 3 gives
// "{3}". A positive alignment pads on the left to the given width, a negative one on the right. A
// text with any fault comes back whole and unfilled, even if it also holds a correct {0}, as in "a
// } b {0}".
TEST_F(ToolboxTest, FormatStringWithNumber) {
    struct Case {
        const char* name;
        const char* text;
        int value;
        const char* expected;
        bool valid;
    } cases[] = {
        {"placeholder", "Slot {0}", 3, "Slot 3", true},
        {"placeholder twice", "{0}/{0}", 7, "7/7", true},
        {"negative", "{0} hp", -12, "-12 hp", true},
        {"no placeholder", "Nothing here", 3, "Nothing here", true},
        {"escaped braces", "{{0}}", 3, "{0}", true},
        {"escapes next to a placeholder", "{{{0}}}", 3, "{3}", true},
        {"right alignment", "[{0,4}]", 42, "[  42]", true},
        {"left alignment", "[{0,-4}]", 42, "[42  ]", true},
        {"spaces after the index", "{0 }", 5, "5", true},
        {"zero padded", "{0:D3}", 7, "007", true},
        {"hexadecimal", "{0:X}", 255, "FF", true},
        {"grouped", "{0:N0}", 12345, "12,345", true},
        {"second argument", "{1}", 3, "{1}", false},
        {"unclosed", "Slot {0", 3, "Slot {0", false},
        {"stray closing brace", "a } b {0}", 3, "a } b {0}", false},
        {"stray opening brace", "a { b", 3, "a { b", false},
        {"space before the index", "{ 0}", 3, "{ 0}", false},
        {"no index", "{}", 3, "{}", false},
        {"alignment without digits", "{0,}", 3, "{0,}", false},
        {"unknown number format", "{0:Q}", 3, "{0:Q}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps a warning from an earlier row from being counted for
        // this one.
        LogCapture log;
        EXPECT_EQ(Toolbox::FormatString(c.text, c.value), c.expected);
        // Comparing with !c.valid checks both directions: a faulty text must warn, and a correct
        // one must not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "not a valid format"), !c.valid);
    }
}

// The text overload follows the same brace rules but has no number format to apply, so "{0:D5}"
// with "ab" is just "ab". The value is inserted as it is, never scanned for placeholders. Width is
// counted in code points: "é" takes two bytes in UTF-8 but still gets two spaces to fill a width
// of 3.
TEST_F(ToolboxTest, FormatStringWithText) {
    struct Case {
        const char* name;
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        {"placeholder", "Hello {0}!", "Ana", "Hello Ana!"},
        {"value with braces is not reparsed", "<{0}>", "{1}", "<{1}>"},
        {"format part is ignored for text", "{0:D5}", "ab", "ab"},
        {"alignment counts code points", "[{0,3}]", "é", "[  é]"},
        {"invalid stays", "{0} {1}", "x", "{0} {1}"},
        {"opening brace inside a format part", "{0:a{b}", "x", "{0:a{b}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::FormatString(c.text, std::string_view(c.value)), c.expected);
    }
}

TEST_F(ToolboxTest, FormatStringNumberFormatsFollowTheCulture) {
    // German swaps the two separators: a dot between groups and a comma before the one decimal
    // that N1 asks for.
    engine::Cultures::SetCurrent("de-DE");
    EXPECT_EQ(Toolbox::FormatString("{0:N1}", 1234), "1.234,0");
}

// Without displaySeconds the result is minutes and seconds; with it, seconds within the minute and
// hundredths. So 75.5 is "01:15" or "15:50", and 6000.25, a hundred full minutes and a quarter
// second, is "00:25". Both forms cut instead of rounding: 9.875 shows 87 hundredths. The fractions
// used are exact in binary, so float error cannot move a digit.
TEST_F(ToolboxTest, FormatTime) {
    struct Case {
        const char* name;
        float time;
        bool displaySeconds;
        const char* expected;
    } cases[] = {
        {"minutes and seconds", 75.5f, false, "01:15"},
        {"seconds and hundredths", 75.5f, true, "15:50"},
        {"zero", 0.0f, false, "00:00"},
        {"zero with hundredths", 0.0f, true, "00:00"},
        {"just under a minute", 59.75f, false, "00:59"},
        {"hundredths truncate", 9.875f, true, "09:87"},
        {"an hour less a second", 3599.0f, false, "59:59"},
        {"a hundred minutes written in full", 6000.0f, false, "100:00"},
        {"seconds wrap with hundredths", 6000.25f, true, "00:25"},
        {"negative shows zero", -5.0f, false, "00:00"},
        {"not a number shows zero", std::nanf(""), true, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::FormatTime(c.time, c.displaySeconds), c.expected);
    }
}

// Fractions are rounded up before the digits are grouped, so 999.2 becomes 1000 and gains a
// separator. For negative numbers rounding up means towards zero: -0.5 gives "0" with no minus
// sign. Negative numbers are not grouped at all. The separator comes from the current culture and
// may take more than one byte, as the French and Russian spaces do.
TEST_F(ToolboxTest, FormatThousands) {
    struct Case {
        const char* name;
        const char* culture;
        double number;
        std::string expected;
    } cases[] = {
        {"grouped", "en-US", 12345, "12,345"},
        {"rounds up into a group", "en-US", 999.2, "1,000"},
        {"rounds up below a thousand", "en-US", 998.5, "999"},
        {"exactly a thousand", "en-US", 1000, "1,000"},
        {"just under", "en-US", 999, "999"},
        {"millions", "en-US", 1234567, "1,234,567"},
        {"zero", "en-US", 0, "0"},
        {"negative is plain", "en-US", -12345, "-12345"},
        {"negative fraction rounds towards zero", "en-US", -0.5, "0"},
        {"German dots", "de-DE", 12345, "12.345"},
        {"French narrow no-break space", "fr-FR", 1234567, "1\u202F234\u202F567"},
        {"Russian no-break space", "ru-RU", 5000, "5\u00A0000"},
        {"Japanese commas", "ja-JP", 10000, "10,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If the culture cannot be set the test stops here, since the row would otherwise be
        // judged under whatever culture was current before.
        ASSERT_TRUE(engine::Cultures::SetCurrent(c.culture));
        EXPECT_EQ(Toolbox::FormatThousands(c.number), c.expected);
    }
}

// NaN and infinity have no digits to group, so each gives "0" and one log line, which makes two in
// total.
TEST_F(ToolboxTest, FormatThousandsOfNonFiniteWarns) {
    LogCapture log;
    EXPECT_EQ(Toolbox::FormatThousands(std::nan("")), "0");
    EXPECT_EQ(Toolbox::FormatThousands(INFINITY), "0");
    EXPECT_EQ(log.Count("FormatThousands"), 2);
}

// Both helpers step through whole UTF-8 code points, because reversing or marking single bytes
// would tear longer letters apart. Striking through puts U+0336, a combining stroke, after each
// one. A byte that starts no valid sequence counts as a unit of its own: 0xC3 followed by "z" is
// kept and struck alone. The literal is split before the final "a" because "a" is a hex digit and
// would otherwise be read as part of the \xC3 escape.
TEST_F(ToolboxTest, ReverseAndStrikeThroughWorkOnCodePoints) {
    struct Case {
        const char* name;
        std::string text;
        std::string reversed;
        std::string struck;
    } cases[] = {
        {"ascii", "abc", "cba", "a\u0336b\u0336c\u0336"},
        {"empty", "", "", ""},
        {"two-byte letters", "h\u00E9llo", "oll\u00E9h", "h\u0336\u00E9\u0336l\u0336l\u0336o\u0336"},
        {"three-byte letters", "\u65E5\u672C", "\u672C\u65E5", "\u65E5\u0336\u672C\u0336"},
        {"four-byte letters", "a\U0001F600b", "b\U0001F600a", "a\u0336\U0001F600\u0336b\u0336"},
        {"broken byte kept alone", "a\xC3z", "z\xC3"
                                              "a",
         "a\u0336\xC3\u0336z\u0336"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::ReverseString(c.text), c.reversed);
        EXPECT_EQ(Toolbox::StrikeThrough(c.text, true), c.struck);
        // With the flag off the text must come back byte for byte, the broken one included.
        EXPECT_EQ(Toolbox::StrikeThrough(c.text, false), c.text);
    }
}

TEST_F(ToolboxTest, ColourAlphaHelpers) {
    Color a{0.1f, 0.2f, 0.3f, 0.4f};
    Color b{0.9f, 0.8f, 0.7f, 0.6f};
    EXPECT_EQ(Toolbox::ColorAlpha(a, 1.0f), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // KeepAlpha takes red, green and blue from its second argument and alpha from its first. The
    // next check swaps the arguments to prove that the order matters.
    EXPECT_EQ(Toolbox::KeepAlpha(a, b), (Color{0.9f, 0.8f, 0.7f, 0.4f}));
    EXPECT_EQ(Toolbox::KeepAlpha(b, a), (Color{0.1f, 0.2f, 0.3f, 0.6f}));
}

// Whole turns are added or removed until the angle lies from 0 up to but not including 360: -450
// plus two turns is 270. NaN gives 0.
TEST_F(ToolboxTest, ClampAngle) {
    struct Case {
        const char* name;
        float angle;
        float expected;
    } cases[] = {
        {"inside", 45, 45},
        {"negative quarter", -90, 270},
        {"two turns", 720, 0},
        {"one turn", 360, 0},
        {"minus one turn", -360, 0},
        {"minus a turn and a quarter", -450, 270},
        {"just under a turn", 359.5f, 359.5f},
        {"fraction past a turn", 370.25f, 10.25f},
        {"tiny negative stays below a turn", -1e-6f, 0},
        {"not a number", std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float a = Toolbox::ClampAngle(c.angle);
        EXPECT_NEAR(a, c.expected, 1e-4f);
        EXPECT_GE(a, 0.0f);
        // This bound matters for -1e-6. Adding 360 to it in float gives exactly 360, as
        // neighbouring floats there are about 3e-5 apart, so the result has to become 0 instead.
        EXPECT_LT(a, 360.0f);
    }
}

// Angles run counter-clockwise from the positive x axis, so 90 points up and -90 down. Each row is
// checked in degrees and again after conversion to radians.
TEST_F(ToolboxTest, AnglesToVectors) {
    struct Case {
        const char* name;
        float degrees;
        Vector2 expected;
    } cases[] = {
        {"right", 0, {1, 0}}, {"up", 90, {0, 1}}, {"left", 180, {-1, 0}}, {"down", -90, {0, -1}},
        {"diagonal", 45, {0.70710678f, 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Toolbox::DegreeToVector2(c.degrees), c.expected);
        ExpectNear(Toolbox::RadianToVector2(c.degrees * engine::kDeg2Rad), c.expected);
    }
}

// ProjectPoint drops the point onto the endless line through start and end, while ClampPoint keeps
// the result within the segment: x 15 projects to 15 but clamps to 10. On the slanted segment the
// share along it is (0*2 + 2*2) / 8 = 0.5, giving (1, 1). A zero-length segment has no direction
// and would mean dividing by zero, so start is returned.
TEST_F(ToolboxTest, ProjectAndClampPoints) {
    const Vector3 start{0, 0, 0}, end{10, 0, 0};
    struct Case {
        const char* name;
        Vector3 point, start, end;
        Vector3 projected, clamped;
    } cases[] = {
        {"above the middle", {4, 3, 0}, start, end, {4, 0, 0}, {4, 0, 0}},
        {"beyond the end", {15, 2, 0}, start, end, {15, 0, 0}, {10, 0, 0}},
        {"before the start", {-3, -1, 0}, start, end, {-3, 0, 0}, {0, 0, 0}},
        {"on a slanted segment", {0, 2, 0}, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}, {1, 1, 0}},
        {"out of the plane", {5, 1, 7}, start, end, {5, 0, 0}, {5, 0, 0}},
        {"zero-length segment", {3, 4, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Toolbox::ProjectPoint(c.point, c.start, c.end), c.projected);
        ExpectNear(Toolbox::ClampPoint(c.point, c.start, c.end), c.clamped);
        Vector2 flat = Toolbox::ProjectPointOnLine(Vector2(c.point), Vector2(c.start), Vector2(c.end));
        if (c.point.z == 0) ExpectNear(flat, Vector2(c.projected));
    }
}

// For the row off the line, the distance to start is the root of 36.25, about 6.02, and the
// segment is only 4 long. The end is 4.5 away, so the end is chosen.
TEST_F(ToolboxTest, ClampProjectionPicksTheNearerEnd) {
    const Vector3 start{0, 0, 0}, end{4, 0, 0};
    struct Case {
        const char* name;
        Vector3 point, expected;
    } cases[] = {
        {"inside stays", {1, 0, 0}, {1, 0, 0}},
        {"far past the end", {9, 0, 0}, {4, 0, 0}},
        {"far before the start", {-9, 0, 0}, {0, 0, 0}},
        // Off the line: farther from start than the segment is long, nearer the end.
        {"off the line near the end", {4, 4.5f, 0}, {4, 0, 0}},
        {"at an end", {4, 0, 0}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Toolbox::ClampProjection(c.point, start, end), c.expected);
    }
}

// The four points define two endless lines, not segments, so a crossing at x 5 counts even though
// the first pair stops at x 1. Parallel and coinciding lines have no single crossing and report
// false with a zero point.
TEST_F(ToolboxTest, IntersectionOfLines) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        bool found;
        Vector2 expected;
    } cases[] = {
        {"axes cross at the origin", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true, {0, 0}},
        {"diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"crossing beyond the segments", {0, 0}, {1, 0}, {5, 1}, {5, 2}, true, {5, 0}},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {0, 0}},
        {"same line", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected answer proves that the call writes the flag
        // in both outcomes.
        bool found = !c.found;
        Vector2 p = Toolbox::GetIntersectionPoint(c.a1, c.a2, c.b1, c.b2, found);
        EXPECT_EQ(found, c.found);
        ExpectNear(p, c.expected);
    }
}

// The two tests differ. "On" needs the point to lie in the direction of b and no farther from a
// than b is: (2, 3) is about 3.61 away and passes, (2, 3.5) about 4.03 and fails against 4.
// "Between" looks at the position along the line and ignores the distance to the side. The far end
// is on but not between; the start is neither.
TEST_F(ToolboxTest, PointOnSegmentAndBetweenPoints) {
    const Vector3 a{0, 0, 0}, b{4, 0, 0};
    struct Case {
        const char* name;
        Vector3 point;
        bool onSegment, between;
    } cases[] = {
        {"middle", {2, 0, 0}, true, true},
        {"near the middle", {2, 1, 0}, true, true},
        // Only direction and distance count: off the line but within reach is "on".
        {"beside the middle, within reach", {2, 3, 0}, true, true},
        {"beside the middle, out of reach", {2, 3.5f, 0}, false, true},
        {"at the far end", {4, 0, 0}, true, false},
        {"at the start", {0, 0, 0}, false, false},
        {"past the end", {5, 0, 0}, false, false},
        {"behind the start", {-1, 0, 0}, false, false},
        {"beside, past the end", {5, 1, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::IsPointOnSegment(c.point, a, b), c.onSegment);
        EXPECT_EQ(Toolbox::IsPointBetweenPoints(c.point, a, b), c.between);
    }
}

TEST_F(ToolboxTest, GizmoSquareDrawsFourSidesOnlyWithAHook) {
    Toolbox::GizmoSquare({0, 0, 0}, 2);  // no hook: nothing to see, nothing breaks
    std::vector<std::pair<Vector3, Vector3>> lines;
    // The lambda refers to the local vector, so the hook must not be used once this test has
    // returned; the reset in TearDown removes it.
    Toolbox::SetDebugLine([&](Vector3 from, Vector3 to) { lines.emplace_back(from, to); });
    // The first argument is the centre and the second the side length: a square of side 2 around
    // (1, 1) spans 0 to 2 on both axes, and z stays 5.
    Toolbox::GizmoSquare({1, 1, 5}, 2);
    ASSERT_EQ(lines.size(), 4u);
    const Vector3 corners[] = {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A closed loop through the four corners of the 2 x 2 square.
        EXPECT_EQ(lines[i].second, lines[(i + 1) % 4].first);
        EXPECT_NEAR(glm::length(lines[i].second - lines[i].first), 2.0f, 1e-5f);
        // The search accepts any starting corner and either direction round the square. The length
        // check above rules out diagonals.
        EXPECT_NE(std::find(std::begin(corners), std::end(corners), lines[i].first), std::end(corners));
    }
}

// Evaluate maps the function's 0 to 1 onto the given range: 2 + 0.5 * (4 - 2) = 3, and with the
// range reversed 4 - 0.25 * 2 = 3.5. Integrate sums trapezoids: a line rising from 2 to 4 over a
// width of 1 has area 3. Past its last key the curve holds its value, so 0.5 + 1 = 1.5. One step
// under x squared from 0 to 2 gives (0 + 4) / 2 * 2 = 4, above the true 8/3.
TEST_F(ToolboxTest, EvaluateAndIntegrateScaleToTheRange) {
    std::function<float(float)> identity = [](float x) { return x; };
    engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        const char* name;
        std::function<float()> run;
        float expected;
    } cases[] = {
        {"function midway", [&] { return Toolbox::Evaluate(identity, 0.5f, 2, 4); }, 3.0f},
        {"curve midway", [&] { return Toolbox::Evaluate(line, 0.5f, 2, 4); }, 3.0f},
        {"reversed range", [&] { return Toolbox::Evaluate(identity, 0.25f, 4, 2); }, 3.5f},
        {"function area", [&] { return Toolbox::Integrate(identity, 0, 1, 10, 2, 4); }, 3.0f},
        {"curve area", [&] { return Toolbox::Integrate(line, 0, 1, 10, 2, 4); }, 3.0f},
        {"curve area past its end", [&] { return Toolbox::Integrate(line, 0, 2, 20, 0, 1); }, 1.5f},
        {"one step is one trapezoid", [&] { return Toolbox::Integrate([](float x) { return x * x; }, 0, 2, 1, 0, 1); },
         4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.run(), c.expected, 1e-4f);
    }
}

TEST_F(ToolboxTest, EvaluateAndIntegrateGuardBadInput) {
    // An empty std::function throws when called, so both helpers have to notice it first. Evaluate
    // then falls back to the start of the range and Integrate to 0, with one log line each.
    std::function<float(float)> none;
    std::function<float(float)> one = [](float) { return 1.0f; };
    LogCapture log;
    EXPECT_EQ(Toolbox::Evaluate(none, 0.5f, 2, 4), 2.0f);
    EXPECT_EQ(Toolbox::Integrate(none, 0, 1, 10, 2, 4), 0.0f);
    EXPECT_EQ(log.Count("no function"), 2);
    // Zero steps would divide the width by zero, and a negative count makes no sense, so both give
    // 0 and are logged.
    EXPECT_EQ(Toolbox::Integrate(one, 0, 1, 0, 0, 1), 0.0f);
    EXPECT_EQ(Toolbox::Integrate(engine::AnimationCurve::Constant(0, 1, 1), 0, 1, -1, 0, 1), 0.0f);
    EXPECT_EQ(log.Count("at least one step"), 2);
}

// A GUID's 16 bytes are 128 bits, which take 22 base64 characters of 6 bits each; the usual two
// "=" at the end are left off. Every row is also parsed back, so the two directions have to stay
// each other's inverse.
TEST_F(ToolboxTest, ShortGuidKnownValues) {
    Toolbox::Guid counting{};
    // Sixteen different bytes make any reordering visible.
    for (int i = 0; i < 16; ++i) counting[i] = static_cast<uint8_t>(i);
    // Only six bytes are listed; aggregate initialisation sets the other ten to zero.
    Toolbox::Guid urlSafe{0xFB, 0xEF, 0xBE, 0xFF, 0xFF, 0xFF};
    Toolbox::Guid ones;
    ones.fill(0xFF);
    struct Case {
        const char* name;
        Toolbox::Guid guid;
        const char* shortGuid;
    } cases[] = {
        {"all zero", Toolbox::Guid{}, "AAAAAAAAAAAAAAAAAAAAAA"},
        {"bytes in stored order", counting, "AAECAwQFBgcICQoLDA0ODw"},
        {"plus and slash become dash and underscore", urlSafe, "----____AAAAAAAAAAAAAA"},
        {"all ones", ones, "_____________________w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Toolbox::ToShortGuid(c.guid), c.shortGuid);
        std::optional<Toolbox::Guid> parsed = Toolbox::ParseShortGuid(c.shortGuid);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.guid);
    }
}

TEST_F(ToolboxTest, ShortGuidRoundTripsRandomGuids) {
    // The fixed seed makes every run use the same 200 GUIDs, so a failing index can be reproduced.
    engine::Random random(1234);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        Toolbox::Guid guid = random.NewGuid();
        std::string s = Toolbox::ToShortGuid(guid);
        ASSERT_EQ(s.size(), 22u);
        EXPECT_EQ(s.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(Toolbox::ParseShortGuid(s), guid);
    }
}

// Only 22 characters of the URL-safe alphabet are accepted. Length alone is not enough: rows that
// have the right length must still fail on a padding sign, a foreign character or a NUL. The last
// row passes its length explicitly, because building the string from a plain literal would stop at
// the NUL.
TEST_F(ToolboxTest, ParseShortGuidRejectsBadText) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"too short", "AAAAAAAAAAAAAAAAAAAAA"},
        {"too long", "AAAAAAAAAAAAAAAAAAAAAAA"},
        {"already padded", "AAAAAAAAAAAAAAAAAAAA=="},
        {"bad character", "AAAAAAAAAA!AAAAAAAAAAA"},
        {"padding inside", "AAAA=AAAAAAAAAAAAAAAAA"},
        {"a full padded GUID", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not text at all", std::string("AAAAAAAAAAA\0AAAAAAAAAA", 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Toolbox::ParseShortGuid(c.text).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a short GUID"));
    }
}

TEST_F(ToolboxTest, GenerateGuidUsesTheSharedRandom) {
    // Seeding the shared generator makes the result predictable: a separate Random with the same
    // seed must yield the same two GUIDs in the same order, so GenerateGUID may draw nothing else
    // from it in between.
    engine::Random::Global().Seed(99);
    std::string first = Toolbox::GenerateGUID();
    std::string second = Toolbox::GenerateGUID();
    engine::Random same(99);
    EXPECT_EQ(first, Toolbox::ToShortGuid(same.NewGuid()));
    EXPECT_EQ(second, Toolbox::ToShortGuid(same.NewGuid()));
    EXPECT_NE(first, second);
    std::optional<Toolbox::Guid> parsed = Toolbox::ParseShortGuid(first);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)[7] & 0xF0, 0x40);  // still a version-4 GUID after the trip
}

}  // namespace
}  // namespace morvex
