/*
 * Checks what animation curves write into components and transforms: which fields they reach, how
 * layers mix, what happens to a curve without a target, and which clock moves them. Each test
 * builds an AnimScene from JSON, adds a child where a path needs one, steps frames of 1/8 s and
 * reads the fields directly. Keys hold time, value and, where given, the slopes on either side, so
 * equal slopes that match the line between two keys make a straight ramp with easily worked
 * values.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

TEST(AnimatedValues, CurvesDriveFieldsOfComponentsBelowTheAnimator) {
    AnimScene s(R"({"layers": [{"name": "Base", "states": [{"name": "Fade", "length": 1, "curves": [
        {"type": "AnimTest.EventReceiver", "field": "level", "keys": [[0, 0, 2, 2], [1, 2, 2, 2]]},
        {"type": "AnimTest.EventReceiver", "field": "tint.g", "keys": [[0, 1, -1, -1], [1, 0, -1, -1]]},
        {"type": "AnimTest.EventReceiver", "field": "shown", "keys": [[0, 0], [0.75, 1]]},
        {"path": "Child", "type": "Transform", "field": "localScale.x", "keys": [[0, 1, 1, 1], [1, 2, 1, 1]]},
        {"path": "Child", "type": "Transform", "field": "localEulerAngles.z", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]}]}]}]})");
    // The child is added after the controller was set but before the first frame, so the paths to
    // it have to be resolved later than SetController.
    Object* child = s.w.world.CreateChild(*s.o, "Child");
    s.Frames(2);  // 0.25 s
    // At 0.25 s the ramps give level 2 * 0.25 = 0.5, green 1 - 0.25 = 0.75, scale 1 + 0.25 = 1.25
    // and angle 90 * 0.25 = 22.5.
    EXPECT_FLOAT_EQ(s.receiver->level, 0.5f);
    EXPECT_FLOAT_EQ(s.receiver->tint.g, 0.75f);
    EXPECT_FLOAT_EQ(s.receiver->tint.r, 1.0f) << "other channels untouched";
    EXPECT_FALSE(s.receiver->shown);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().x, 1.25f);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 22.5f, 1e-3f);
    s.Frames(6);  // the end, where it holds
    // Half a second past the end of a clip that does not loop: the values must stay at the last
    // keys and neither wrap nor run on.
    s.Frames(4);
    EXPECT_FLOAT_EQ(s.receiver->level, 2.0f);
    EXPECT_TRUE(s.receiver->shown);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().x, 2.0f);
}

TEST(AnimatedValues, AnEnabledCurveSwitchesItsComponent) {
    AnimScene s(R"({"layers": [{"name": "Base", "states": [{"name": "Arm", "length": 1, "curves": [
        {"path": "Child", "type": "AnimTest.EventReceiver", "field": "enabled", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]}]})");
    Object* child = s.w.world.CreateChild(*s.o, "Child");
    auto* switched = child->AddComponent<EventReceiver>();
    // With flat slopes at both keys a cubic curve is at about 0.16 here and 0.84 at 0.75 s, so a
    // value between the keys has to be read as off or on.
    s.Frames(2);  // 0.25 s
    EXPECT_FALSE(switched->IsEnabled());
    EXPECT_TRUE(child->ActiveSelf()) << "the object stays; only the component goes";
    s.Frames(4);  // 0.75 s
    EXPECT_TRUE(switched->IsEnabled());
}

TEST(AnimatedValues, UpperLayersBlendByTheirWeight) {
    AnimScene s(R"({"layers": [
        {"name": "Base", "states": [{"name": "Low", "length": 1, "loop": true, "curves": [
            {"type": "AnimTest.EventReceiver", "field": "level", "keys": [[0, 10], [1, 10]]}]}]},
        {"name": "Over", "weight": 0.25, "states": [{"name": "High", "length": 1, "loop": true, "curves": [
            {"type": "AnimTest.EventReceiver", "field": "level", "keys": [[0, 20], [1, 20]]}]}]}]})");
    s.Frames(1);
    // The upper layer covers a quarter of the way from the lower value to its own: 10 + (20 - 10)
    // * 0.25 = 12.5. Weight 1 replaces the lower value and weight 0 leaves it alone.
    EXPECT_FLOAT_EQ(s.receiver->level, 12.5f);
    s.animator->SetLayerWeight(1, 1);
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.receiver->level, 20.0f);
    s.animator->SetLayerWeight(1, 0);
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.receiver->level, 10.0f);
}

// Each case pairs one curve that cannot bind with a good one on the same state. The bad curve
// holds the value 3 and the good one 5, so level shows which of them wrote.
TEST(AnimatedValues, CurvesThatCannotBindAreReportedOnceAndSkipped) {
    struct Case {
        const char* name;
        const char* curve;
        const char* why;
    };
    const Case cases[] = {
        {"no such object", R"({"path": "Nowhere", "type": "AnimTest.EventReceiver", "field": "level"})", "no such object"},
        {"no such type", R"({"type": "Ghost", "field": "level"})", "no registered type"},
        {"no such component", R"({"type": "Animator", "field": "speed", "path": "Child"})", "has no such component"},
        {"no such field", R"({"type": "AnimTest.EventReceiver", "field": "volume"})", "no registered field"},
        {"a colour without a channel", R"({"type": "AnimTest.EventReceiver", "field": "tint"})", "name a channel"},
        {"a channel on a number", R"({"type": "AnimTest.EventReceiver", "field": "level.x"})", "has no channels"},
        {"a channel on a switch", R"({"type": "AnimTest.EventReceiver", "field": "enabled.x"})", "a switch has no channels"},
        {"a transform field that is not there", R"({"type": "Transform", "field": "position.x"})", "a transform animates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string curve = std::string(c.curve);
        // Puts the keys in front of the closing brace, so the table can leave them out and each
        // curve differs only in its target.
        curve.insert(curve.size() - 1, R"(, "keys": [[0, 3], [1, 3]])");
        std::string json = R"({"layers": [{"name": "Base", "states": [{"name": "S", "length": 1, "loop": true, "curves": [)" + curve +
                           R"(, {"type": "AnimTest.EventReceiver", "field": "level", "keys": [[0, 5], [1, 5]]}]}]}]})";
        AnimScene s(json.c_str());
        // Lets the path "Child" resolve, so the case of the missing component fails on the
        // component and not on the object.
        s.w.world.CreateChild(*s.o, "Child");
        s.Frames(4);
        // Four frames have played by now, so a report made on every frame would count 4.
        EXPECT_EQ(s.w.log.Count(c.why), 1);
        EXPECT_FLOAT_EQ(s.receiver->level, 5.0f) << "the other curve still plays";
    }
}

TEST(AnimatedValues, AnimatorSpeedScalesTheClock) {
    AnimScene s(R"({"layers": [{"name": "Base", "states": [{"name": "Ramp", "length": 4, "curves": [
        {"type": "AnimTest.EventReceiver", "field": "level", "keys": [[0, 0, 1, 1], [4, 4, 1, 1]]}]}]}]})");
    s.animator->SetSpeed(2);
    // 4 * 1/8 s * 2 = 1 s of the ramp, which rises by 1 per second.
    s.Frames(4);  // half a second at twice the speed
    EXPECT_FLOAT_EQ(s.receiver->level, 1.0f);
    engine::Time::SetTimeScale(0);
    s.Frames(4);
    EXPECT_FLOAT_EQ(s.receiver->level, 1.0f) << "paused with the game clock";
    // The direct call ignores the time scale of 0 but still applies the animator's speed: 0.5 * 2
    // = 1 s more, so level goes from 1 to 2.
    s.animator->Update(0.5f);  // a menu may step it by unscaled time
    EXPECT_FLOAT_EQ(s.receiver->level, 2.0f);
}

}  // namespace
}  // namespace engine::test
