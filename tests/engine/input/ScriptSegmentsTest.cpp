// Segmented input scripts: segments anchored to marks the game raises, the
// random source reseeded at each mark, aim as world points, the state checks
// and outcomes, and recording one segment again.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/input/ScriptMarks.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::input::test {
namespace {

// A game of one number: the probe reports it, so checks and outcomes read it.
struct MarkFixture : RawFixture {
    int count = 0;
    MarkFixture() {
        ScriptMarks::SetStateProbe([this](StateFields& out) { out.emplace_back("count", std::to_string(count)); });
    }
    ~MarkFixture() { ScriptMarks::SetStateProbe(nullptr); }
    // Frames until `key` is down; the frame it went down, or -1.
    int FrameOf(KeyCode key, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (raw.GetKeyDown(key)) return i;
        }
        return -1;
    }
};

constexpr const char* kTwoSegments = R"({"segments": [
    {"name": "first", "mark": "go", "within": 50, "length": 10,
     "frames": [{"frame": 3, "events": [{"type": "KeyDown", "key": "A"}]}]},
    {"name": "second", "mark": "go", "within": 50,
     "frames": [{"frame": 0, "events": [{"type": "KeyDown", "key": "B"}]}]}]})";

TEST(ScriptSegments, EachSegmentPlaysFromItsMarkWheneverTheMarkComes) {
    for (int delay : {0, 30}) {  // the same script, the marks 30 frames later
        SCOPED_TRACE(delay);
        MarkFixture f;
        ASSERT_EQ(f.source.LoadScript(kTwoSegments), 2);
        EXPECT_TRUE(f.source.Segmented());
        f.Frame(5 + delay);
        EXPECT_EQ(f.source.CurrentSegment(), "");
        ScriptMarks::Raise("go");  // mid-frame: frame 0 is the next poll
        EXPECT_EQ(f.source.CurrentSegment(), "first");
        EXPECT_EQ(f.FrameOf(KeyCode::A, 10), 3);
        f.Frame(20);
        ScriptMarks::Raise("go");  // the same mark again starts the next segment
        EXPECT_EQ(f.FrameOf(KeyCode::B, 3), 0);
        EXPECT_FALSE(f.source.AllSegmentsPlayed()) << "the last one runs to its length: one frame past its event";
        f.Frame();
        EXPECT_TRUE(f.source.AllSegmentsPlayed());
        EXPECT_TRUE(f.source.Failures().empty());
    }
}

TEST(ScriptSegments, AMarkThatNeverComesFailsWithinItsBoundNamingTheSegment) {
    MarkFixture f;
    ASSERT_EQ(f.source.LoadScript(kTwoSegments), 2);
    f.Frame();
    ScriptMarks::Raise("go");
    // The second waits at most 50 frames past the first one's length of 10.
    f.Frame(61);
    EXPECT_TRUE(f.source.Failures().empty());
    f.Frame();
    ASSERT_EQ(f.source.Failures().size(), 1u);
    EXPECT_EQ(f.source.Failures()[0], "Input script: segment 'second' failed: its mark 'go' did not come within 50 frames");
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "segment 'second' failed"));
    EXPECT_EQ(f.source.FailedSegments(), (std::vector<std::string>{"first", "second"})) << "the one playing first";
    ScriptMarks::Raise("go");  // too late: nothing after the failure plays
    EXPECT_EQ(f.FrameOf(KeyCode::B, 5), -1);
    EXPECT_FALSE(f.source.AllSegmentsPlayed());
}

TEST(ScriptSegments, EachMarkReseedsTheRandomSourceFromItsNameAndTheSeed) {
    auto drawAfter = [](int drawsBefore, const char* script, const char* mark) {
        MarkFixture f;
        f.source.LoadScript(script);
        f.Frame();
        for (int i = 0; i < drawsBefore; ++i) Random::Global().NextUInt();
        ScriptMarks::Raise(mark);
        return Random::Global().NextUInt();
    };
    const char* seed1 = R"({"seed": 1, "segments": [{"name": "a", "mark": "m"}]})";
    const char* seed2 = R"({"seed": 2, "segments": [{"name": "a", "mark": "m"}]})";
    EXPECT_EQ(drawAfter(0, seed1, "m"), drawAfter(17, seed1, "m")) << "what came before moves nothing";
    EXPECT_EQ(drawAfter(0, seed1, "other"), drawAfter(5, seed1, "other")) << "marks no segment waits for too";
    EXPECT_NE(drawAfter(0, seed1, "m"), drawAfter(0, seed1, "other"));
    EXPECT_NE(drawAfter(0, seed1, "m"), drawAfter(0, seed2, "m"));
}

TEST(ScriptSegments, AimStoredAsAWorldPointGoesThroughTheLiveCamera) {
    MarkFixture f;
    ASSERT_EQ(f.source.LoadScript(R"({"segments": [{"name": "aim", "mark": "start", "frames": [
        {"frame": 1, "events": [{"type": "MouseMove", "world": [2, 3]}]},
        {"frame": 2, "events": [{"type": "MouseButtonDown", "button": 0, "world": [2, 3]}]},
        {"frame": 3, "events": [{"type": "MouseMove", "world": [1, 1]}]}]}]})"),
              3);
    float cameraX = 100;
    ScriptMarks::SetAimProjection([&](Vector2 p) { return std::optional<Vector2>(Vector2{cameraX + p.x * 10, p.y * 10}); });
    f.Frame(2);
    EXPECT_EQ(f.raw.MousePosition(), Vector2(120, 30));
    cameraX = 200;  // the camera moved: the same point is elsewhere on the screen
    f.Frame();
    EXPECT_EQ(f.raw.MousePosition(), Vector2(220, 30));
    EXPECT_TRUE(f.raw.GetMouseButtonDown(0));
    ScriptMarks::SetAimProjection(nullptr);  // no camera: skipped, said once
    f.Frame();
    EXPECT_EQ(f.raw.MousePosition(), Vector2(220, 30));
    EXPECT_EQ(f.w.log.Count("aim at a world point skipped"), 1);
    // A world point on an event that has no position is refused.
    EXPECT_EQ(f.source.LoadScript(R"({"segments": [{"name": "a", "mark": "m", "frames": [
        {"frame": 1, "events": [{"type": "KeyDown", "key": "A", "world": [1, 2]}]}]}]})"),
              0);
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "\"world\" is a point [x, y] of a mouse or touch event"));
}

TEST(ScriptSegments, ChecksNameTheSegmentTheFrameAndTheFirstDifferingFieldAndOutcomesAreChecked) {
    // Recorded: count 0 at the mark, 1 at frame 60; the outcome asks for a gain of 2.
    const std::string script = R"({"segments": [
        {"name": "fight", "mark": "m", "length": 100, "outcome": {"count": {"gainedAtLeast": 2}},
         "checks": [{"at": 0, "fields": {"count": "0"}}, {"at": 60, "fields": {"count": "1"}}]}]})";
    struct Case {
        const char* name;
        int at30, at90;  // the count from these frames on
        std::vector<std::string> failures;  // beginnings
    };
    const Case cases[] = {
        {"as recorded", 1, 2, {}},
        {"differs at frame 60", 2, 2,
         {"Input script: segment 'fight', frame 60 from its mark 'm': the state differs from the recording first in 'count': 2, recorded 1"}},
        {"short of its outcome", 1, 1,
         {"Input script: segment 'fight' ended (frame 100 from its mark 'm') without its outcome: 'count' went from 0 to 1, it should "
          "gain at least 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkFixture f;
        f.source.LoadScript(script);
        f.Frame();
        ScriptMarks::Raise("m");
        for (int i = 0; i <= 100; ++i) {
            f.count = i >= 90 ? c.at90 : i >= 30 ? c.at30 : 0;
            f.Frame();
        }
        EXPECT_TRUE(f.source.AllSegmentsPlayed());
        ASSERT_EQ(f.source.Failures().size(), c.failures.size());
        for (size_t i = 0; i < c.failures.size(); ++i) EXPECT_EQ(f.source.Failures()[i].rfind(c.failures[i], 0), 0u) << f.source.Failures()[i];
    }
    // A field the game does not give fails the outcome too.
    MarkFixture f;
    f.source.LoadScript(R"({"segments": [{"name": "fight", "mark": "m", "length": 10, "outcome": {"extra": "yes"}}]})");
    f.Frame();
    ScriptMarks::Raise("m");
    f.Frame(12);
    ASSERT_FALSE(f.source.Failures().empty());
    EXPECT_NE(f.source.Failures().back().find("the game gives no 'extra'"), std::string::npos);
}

TEST(ScriptSegments, RecordingOneSegmentKeepsTheOthersAndTakesTheLaterChecksAnew) {
    std::string recorded;
    {
        // A whole recording: both segments pressed by the recorder.
        MarkFixture f;
        f.source.LoadScript(R"({"seed": 7, "segments": [{"name": "one", "mark": "m1"}, {"name": "two", "mark": "m2", "outcome": {"count": 5}}]})");
        f.source.RecordSegments({"*"});
        f.Frame();
        ScriptMarks::Raise("m1");
        EXPECT_TRUE(f.source.Recording());
        f.source.Record(R"({"type": "KeyDown", "key": "A"})", 2);
        EXPECT_EQ(f.FrameOf(KeyCode::A, 5), 2) << "what is recorded plays";
        f.Frame(10);
        ScriptMarks::Raise("m2");
        f.count = 5;
        f.source.Record(R"({"type": "KeyDown", "key": "B"})");
        f.Frame(70);
        f.source.EndRun();
        EXPECT_TRUE(f.source.AllSegmentsPlayed());
        EXPECT_TRUE(f.source.Failures().empty());
        recorded = f.source.SegmentedText();
    }
    EXPECT_NE(recorded.find("\"seed\": 7"), std::string::npos);
    std::string again;
    {
        // Only "one" again, a frame later; "two" replays as it was and its checks are taken anew.
        MarkFixture f;
        ASSERT_EQ(f.source.LoadScript(recorded), 2);
        f.source.RecordSegments({"one"});
        f.Frame(4);
        ScriptMarks::Raise("m1");
        f.source.Record(R"({"type": "KeyDown", "key": "C"})", 3);
        EXPECT_EQ(f.FrameOf(KeyCode::A, 6), -1) << "the recorded segment's old events are dropped";
        f.Frame(10);
        ScriptMarks::Raise("m2");
        f.count = 5;
        EXPECT_EQ(f.FrameOf(KeyCode::B, 2), 0) << "the later segment replays";
        EXPECT_FALSE(f.source.Recording());
        f.Frame(80);
        EXPECT_TRUE(f.source.AllSegmentsPlayed());
        EXPECT_TRUE(f.source.Failures().empty());
        again = f.source.SegmentedText();
    }
    // The new recording replays on its own, checks and outcome met.
    MarkFixture f;
    ASSERT_EQ(f.source.LoadScript(again), 2);
    f.Frame();
    ScriptMarks::Raise("m1");
    EXPECT_EQ(f.FrameOf(KeyCode::C, 6), 3);
    f.Frame(5);
    ScriptMarks::Raise("m2");
    f.count = 5;
    f.Frame(80);
    EXPECT_TRUE(f.source.AllSegmentsPlayed());
    EXPECT_TRUE(f.source.Failures().empty()) << f.source.Failures().front();
}

}  // namespace
}  // namespace engine::input::test
